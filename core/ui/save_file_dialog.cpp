/*
 * Lets the user pick a folder and a file name, has the server configuration written there, then
 * offers to start the server from that file. A change in either list ends in showFolder, which
 * fills the path box and records the folder in driveFolders. Saving reads only the two text boxes,
 * so a folder typed by hand counts even where the lists show another. A successful save leads
 * straight to startServer, which decides whether the window closes.
 */
#include "core/ui/save_file_dialog.h"

#include "core/init_writer.h"
#include "core/ui/create_server_list.h"
#include "core/server_launch.h"

#include "platform/dialogs.h"
#include "platform/ui/drive_list.h"
#include "platform/ui/folder_list.h"
#include "platform/ui/form_layout.h"
#include "platform/files/paths.h"
#include "platform/files/text_file.h"
#include "platform/ui/twips.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace core {
namespace {

using platform::boldLabel;

}   // namespace

SaveFileDialog::SaveFileDialog(MainForm &mainForm, QWidget *parent) : QDialog(parent), form(mainForm)
{
    using platform::button;
    using platform::place;
    using platform::textBox;
    using platform::twipsRect;
    platform::setUpFixedDialog(this, "SaveFileDialog", QStringLiteral("Save File"), platform::OuterTwips{4680, 6135});

    TOLVANE_CONTROL(promptLabel, boldLabel, this,
                    QStringLiteral("Please choose where you would like to save the server "
                                   "configuration file..."),
                    twipsRect(120, 120, 4350, 615));
    promptLabel->setWordWrap(true);
    TOLVANE_CONTROL(driveList, place, new platform::DriveList(this), twipsRect(120, 800, 4350, 315));
    TOLVANE_CONTROL(folderList, place, new platform::FolderList(this), twipsRect(120, 1200, 4350, 2505));
    TOLVANE_CONTROL(folderLabel, boldLabel, this, QStringLiteral("Save Path:"), twipsRect(120, 3810, 4350, 255));
    TOLVANE_CONTROL(folderEdit, textBox, this, twipsRect(120, 4080, 4350, 315));
    TOLVANE_CONTROL(fileNameLabel, boldLabel, this, QStringLiteral("File Name:"), twipsRect(120, 4500, 4350, 255));
    TOLVANE_CONTROL(fileNameEdit, textBox, this, twipsRect(120, 4770, 4350, 315));
    fileNameEdit->setText(QStringLiteral("init.txt"));
    TOLVANE_CONTROL(saveHereButton, button, this, QStringLiteral("Save Here"), twipsRect(120, 5250, 2115, 375));
    TOLVANE_CONTROL(cancelButton, button, this, QStringLiteral("Cancel"), twipsRect(2355, 5250, 2115, 375));
    saveHereButton->setDefault(true);

    // The program's current folder, shown even when it cannot be listed.
    const QString start = QDir::currentPath();
    // The slots are connected further down, so the lists and the box are each set by hand here,
    // and no slot runs halfway through the setup.
    driveList->showFolder(start);
    folderList->setFolder(start);
    showFolder(folderList->folder().isEmpty() ? start : folderList->folder());

    connect(driveList, &platform::DriveList::driveChanged, this, &SaveFileDialog::onDriveChanged);
    connect(folderList, &platform::FolderList::folderChanged, this, &SaveFileDialog::onFolderChanged);
    connect(saveHereButton, &QPushButton::clicked, this, &SaveFileDialog::onSaveHereClicked);
    connect(cancelButton, &QPushButton::clicked, this, &SaveFileDialog::onCancelClicked);

    platform::centreOnScreen(this);
}

void SaveFileDialog::showFolder(const QString &hostFolder)
{
    folderEdit->setText(QDir::toNativeSeparators(hostFolder));
    driveFolders.remember(hostFolder);
}

void SaveFileDialog::onDriveChanged(const platform::Drive &drive)
{
    // On failure the path box and the remembered folder stay as they were. On success the folder
    // is read back from the list that show() was given.
    if (!driveFolders.show(*folderList, drive)) {
        platform::warn(QStringLiteral("This drive was unable to be accessed!"), this);
        return;
    }
    showFolder(folderList->folder());
}

void SaveFileDialog::onFolderChanged(const QString &hostFolder)
{
    driveList->showFolder(hostFolder);
    showFolder(hostFolder);
}

void SaveFileDialog::onSaveHereClicked()
{
    // Joined with a backslash first, then turned into a host path: C:\halo and init.txt reach
    // hostPath as C:\halo\init.txt. Writing the file and starting the server both use this one
    // result.
    const QString file = platform::hostPath(folderEdit->text() + QLatin1Char('\\') + fileNameEdit->text());
    // A refusal or failure has already been shown in a box, so the window just stays open for
    // another try.
    if (!writeInitFileTo(form.settings(), Writer::ChosenFolder, file, form, this))
        return;
    platform::inform(savedMessage(QDir::toNativeSeparators(file), form.settings().motdName), this);
    startServer(file);
}

void SaveFileDialog::startServer(const QString &initFileHost)
{
    // Set before the offer and never cleared: after a failed start the window stays open, and a
    // Cancel then closes it as rejected while offeredStart() still gives true.
    startOffered = true;
    if (!reportedWriterFailure(startServerDirectly(this, initFileHost), this))
        accept();
}

void SaveFileDialog::onCancelClicked()
{
    if (platform::askYesNo(QStringLiteral("Are you sure you don't want to save your settings?"), this))
        reject();
}

}   // namespace core
