/*
 * Shows drives, folders and map files in three linked lists and copies or moves the selected map
 * into the maps folder. Dir1 holds the current folder, and a change there or in Drive1 carries
 * over to File1 and to driveFolders. Both transfer buttons take their paths from chosenFile and
 * report trouble through copyFailed; neither closes the window. Only Command3_Click sets closing,
 * the flag that lets reject() and closeEvent() through.
 */
#include "add_map_window.h"

#include "map_files.h"

#include "platform/dialogs.h"
#include "platform/file_controls.h"
#include "platform/form_layout.h"
#include "platform/paths.h"
#include "platform/twips.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace maps {

AddMapDialog::AddMapDialog(QWidget *parent) : QDialog(parent)
{
    using platform::button;
    using platform::label;
    using platform::place;
    using platform::twipsRect;
    platform::setUpFixedDialog(this, "AddMapDialog", QStringLiteral("Add New Map"), platform::OuterTwips{7575, 5175},
                               platform::TitleBar::CaptionOnly);
    setFont(platform::tahoma(8.25));

    Label1 = label(this, "Label1", QStringLiteral("Drive:"), twipsRect(120, 120, 3375, 255));
    Drive1 = place(new platform::DriveList(this), "Drive1", twipsRect(120, 405, 3375, 315));
    Label2 = label(this, "Label2", QStringLiteral("Map Is Located In:"), twipsRect(120, 840, 3375, 255));
    Dir1 = place(new platform::FolderList(this), "Dir1", twipsRect(120, 1125, 3375, 3000));
    File1 = place(new platform::FileList(QStringLiteral("*.map"), this), "File1",
                  twipsRect(3615, 405, 3750, 3720));
    Command1 = button(this, "Command1", QStringLiteral("Move To Maps (Cut)"), twipsRect(120, 4245, 2335, 420));
    Command2 = button(this, "Command2", QStringLiteral("Copy To Maps (Copy)"), twipsRect(2575, 4245, 2335, 420));
    Command3 = button(this, "Command3", QStringLiteral("Cancel"), twipsRect(5030, 4245, 2335, 420));
    // Enter in a list presses no button: opening a folder or picking a file never moves a map.
    for (QPushButton *b : {Command1, Command2, Command3})
        b->setAutoDefault(false);

    // The program's current folder; the home folder when that cannot be listed.
    if (!Dir1->setFolder(QDir::currentPath()))
        Dir1->setFolder(QDir::homePath());
    // Dir1 is asked for its folder because the fallback above may have taken it away from the
    // current one. The signals are not connected yet, so the other two lists and the memory are
    // set by hand.
    Drive1->showFolder(Dir1->folder());
    File1->setFolder(Dir1->folder());
    driveFolders.remember(Dir1->folder());

    connect(Drive1, &platform::DriveList::driveChanged, this, &AddMapDialog::Drive1_Change);
    connect(Dir1, &platform::FolderList::folderChanged, this, &AddMapDialog::Dir1_Change);
    connect(Command1, &QPushButton::clicked, this, &AddMapDialog::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &AddMapDialog::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &AddMapDialog::Command3_Click);

    platform::centreOnScreen(this);
}

void AddMapDialog::Drive1_Change(const platform::Drive &drive)
{
    if (!driveFolders.show(*Dir1, drive)) {
        platform::warn(QStringLiteral("This drive was unable to be accessed!"), this);
        // The lists stay where they were, so the drive list goes back to their drive; later, as
        // the drive list is still busy announcing the change.
        QTimer::singleShot(0, this, [this] { Drive1->showFolder(Dir1->folder()); });
        return;
    }
    // The file list and the memory are brought up to date here, without relying on Dir1 to
    // announce its move.
    File1->setFolder(Dir1->folder());
    driveFolders.remember(Dir1->folder());
}

void AddMapDialog::Dir1_Change(const QString &hostFolder)
{
    File1->setFolder(hostFolder);
    Drive1->showFolder(hostFolder);
    driveFolders.remember(hostFolder);
}

// Builds both paths from the name selected in File1: beach.map in /srv/new gives the source
// /srv/new/beach.map, and the target is the same name in the maps folder, turned from Windows form
// into a host path. With nothing selected, both strings are left untouched.
bool AddMapDialog::chosenFile(QString &source, QString &target)
{
    const QString name = File1->selectedName();
    if (name.isEmpty()) {
        copyFailed();
        return false;
    }
    source = File1->folder() + QLatin1Char('/') + name;
    target = platform::hostPath(platform::joinWindows(platform::mapsDir(), name));
    return true;
}

void AddMapDialog::copyFailed()
{
    platform::warn(QStringLiteral("The file maybe in use, or you do not have permission to move this file "
                                  "to the program file location!"),
                   this);
}

void AddMapDialog::Command1_Click()
{
    QString source, target;
    // The && also keeps a missing selection, which chosenFile has already reported, from bringing
    // up the warning twice.
    if (chosenFile(source, target) && moveMapFile(source, target) != MoveResult::Moved)
        copyFailed();
}

void AddMapDialog::Command2_Click()
{
    QString source, target;
    if (chosenFile(source, target) && !copyMapFile(source, target))
        copyFailed();
}

void AddMapDialog::Command3_Click()
{
    // Set before closing, since QDialog's own way out can come back through reject() and
    // closeEvent(), which refuse while the flag is false.
    closing = true;
    QDialog::reject();
}

void AddMapDialog::reject()
{
    // QDialog turns Escape into a call of reject(), so doing nothing here keeps the window open.
    if (closing)
        QDialog::reject();
}

void AddMapDialog::closeEvent(QCloseEvent *event)
{
    if (closing)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

} // namespace maps
