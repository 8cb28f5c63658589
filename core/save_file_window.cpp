/*
 * Lets the user pick a folder and a file name, writes the settings there and goes on to the offer
 * to start the server. The drive list, the folder list and the path box show one folder between
 * them: a change in either list runs its handler, which brings the others into step through
 * showFolder. Saving reads the two text boxes, not the lists, so a path typed by hand is the one
 * used.
 */
#include "save_file_window.h"

#include "init_writer.h"
#include "server_launch.h"

#include "platform/dialogs.h"
#include "platform/file_controls.h"
#include "platform/form_layout.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "platform/twips.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace core {
namespace {

using platform::boldLabel;

} // namespace

SaveFileDialog::SaveFileDialog(MainForm &form_, QWidget *parent) : QDialog(parent), form(form_)
{
    using platform::button;
    using platform::place;
    using platform::textBox;
    using platform::twipsRect;
    platform::setUpFixedDialog(this, "SaveFileDialog", QStringLiteral("Save File"), platform::OuterTwips{4680, 6135});

    Label1 = boldLabel(this, "Label1",
                       QStringLiteral("Please choose where you would like to save the server "
                                      "configuration file..."),
                       twipsRect(120, 120, 4350, 615));
    Label1->setWordWrap(true);
    Drive1 = place(new platform::DriveList(this), "Drive1", twipsRect(120, 800, 4350, 315));
    Dir1 = place(new platform::FolderList(this), "Dir1", twipsRect(120, 1200, 4350, 2505));
    Label2 = boldLabel(this, "Label2", QStringLiteral("Save Path:"), twipsRect(120, 3810, 4350, 255));
    Text1 = textBox(this, "Text1", twipsRect(120, 4080, 4350, 315));
    Label3 = boldLabel(this, "Label3", QStringLiteral("File Name:"), twipsRect(120, 4500, 4350, 255));
    Text2 = textBox(this, "Text2", twipsRect(120, 4770, 4350, 315));
    Text2->setText(QStringLiteral("init.txt"));
    Command1 = button(this, "Command1", QStringLiteral("Save Here"), twipsRect(120, 5250, 2115, 375));
    Command2 = button(this, "Command2", QStringLiteral("Cancel"), twipsRect(2355, 5250, 2115, 375));
    Command1->setDefault(true);

    // The program's current folder, shown even when it cannot be listed.
    const QString start = QDir::currentPath();
    Drive1->showFolder(start);
    Dir1->setFolder(start);
    showFolder(Dir1->folder().isEmpty() ? start : Dir1->folder());

    // Connected after the first fill, so that no handler runs while the start folder is being set.
    connect(Drive1, &platform::DriveList::driveChanged, this, &SaveFileDialog::Drive1_Change);
    connect(Dir1, &platform::FolderList::folderChanged, this, &SaveFileDialog::Dir1_Change);
    connect(Command1, &QPushButton::clicked, this, &SaveFileDialog::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &SaveFileDialog::Command2_Click);

    platform::centreOnScreen(this);
}

// Sets the path box and the remembered folder together; the remembered one is what Drive1_Change
// relies on when it asks driveFolders to show a drive.
void SaveFileDialog::showFolder(const QString &hostFolder)
{
    Text1->setText(QDir::toNativeSeparators(hostFolder));
    driveFolders.remember(hostFolder);
}

void SaveFileDialog::Drive1_Change(const platform::Drive &drive)
{
    // Returning on failure skips showFolder, so this handler does not put a folder that could not
    // be opened into the path box.
    if (!driveFolders.show(*Dir1, drive)) {
        platform::warn(QStringLiteral("This drive was unable to be accessed!"), this);
        return;
    }
    showFolder(Dir1->folder());
}

void SaveFileDialog::Dir1_Change(const QString &hostFolder)
{
    Drive1->showFolder(hostFolder);
    showFolder(hostFolder);
}

void SaveFileDialog::Command1_Click()
{
    // With C:\Games and init.txt in the boxes this names C:\Games\init.txt, which hostPath turns
    // into the form the host opens.
    const QString file = platform::hostPath(Text1->text() + QLatin1Char('\\') + Text2->text());
    // A failed write is reported and ends the click here: the window stays open for another folder
    // or name, and no start is offered.
    if (reportedWriterFailure(platform::writeLines(file, chosenFolderLines(form.settings())),
                              this))
        return;
    platform::inform(QStringLiteral("Server Setup File Created Successfully!"), this);
    Start_Server();
}

void SaveFileDialog::Start_Server()
{
    // A No to the start question also counts as no failure, so the window closes on either answer
    // and stays only when a start has failed.
    if (!reportedWriterFailure(startServerDirectly(this), this))
        accept();
}

void SaveFileDialog::Command2_Click()
{
    if (platform::askYesNo(QStringLiteral("Are you sure you don't want to save your settings?"), this))
        reject();
}

} // namespace core
