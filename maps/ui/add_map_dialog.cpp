#include "maps/ui/add_map_dialog.h"

#include "maps/map_files.h"

#include "platform/dialogs.h"
#include "platform/elevation/elevated_file_step_offer.h"
#include "platform/files/folder_listing.h"
#include "platform/ui/drive_list.h"
#include "platform/ui/folder_list.h"
#include "platform/ui/file_list.h"
#include "platform/ui/form_layout.h"
#include "platform/files/paths.h"
#include "platform/ui/twips.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace maps {
namespace {

const QString kCopyFailed = QStringLiteral("The file maybe in use, or you do not have permission to move this "
                                           "file to the program file location!");

}   // namespace

AddMapDialog::AddMapDialog(QWidget *parent) : QDialog(parent)
{
    using platform::button;
    using platform::label;
    using platform::place;
    using platform::twipsRect;
    platform::setUpFixedDialog(this, "AddMapDialog", QStringLiteral("Add New Map"), platform::OuterTwips{7575, 5175},
                               platform::TitleBar::CaptionOnly);
    setFont(platform::tahoma(8.25));

    TOLVANE_CONTROL(driveLabel, label, this, QStringLiteral("Drive:"), twipsRect(120, 120, 3375, 255));
    TOLVANE_CONTROL(driveList, place, new platform::DriveList(this), twipsRect(120, 405, 3375, 315));
    TOLVANE_CONTROL(folderLabel, label, this, QStringLiteral("Map Is Located In:"), twipsRect(120, 840, 3375, 255));
    TOLVANE_CONTROL(folderList, place, new platform::FolderList(this), twipsRect(120, 1125, 3375, 3000));
    TOLVANE_CONTROL(fileList, place, new platform::FileList(QStringLiteral("*.map"), this),
                    twipsRect(3615, 405, 3750, 3240));
    TOLVANE_CONTROL(browseButton, button, this, QStringLiteral("Browse..."), twipsRect(6030, 3765, 1335, 360));
    TOLVANE_CONTROL(moveButton, button, this, QStringLiteral("Move To Maps (Cut)"), twipsRect(120, 4245, 2335, 420));
    TOLVANE_CONTROL(copyButton, button, this, QStringLiteral("Copy To Maps (Copy)"), twipsRect(2575, 4245, 2335, 420));
    TOLVANE_CONTROL(cancelButton, button, this, QStringLiteral("Cancel"), twipsRect(5030, 4245, 2335, 420));
    // Enter in a list presses no button: opening a folder or picking a file never moves a map.
    for (QPushButton *b : {browseButton, moveButton, copyButton, cancelButton})
        b->setAutoDefault(false);

    // The program's current folder; the home folder when that cannot be listed.
    if (!folderList->setFolder(QDir::currentPath()))
        folderList->setFolder(QDir::homePath());
    driveList->showFolder(folderList->folder());
    fileList->setFolder(folderList->folder());
    driveFolders.remember(folderList->folder());

    connect(driveList, &platform::DriveList::driveChanged, this, &AddMapDialog::onDriveChanged);
    connect(folderList, &platform::FolderList::folderChanged, this, &AddMapDialog::onFolderChanged);
    connect(moveButton, &QPushButton::clicked, this, &AddMapDialog::onMoveClicked);
    connect(copyButton, &QPushButton::clicked, this, &AddMapDialog::onCopyClicked);
    connect(browseButton, &QPushButton::clicked, this, &AddMapDialog::onBrowseClicked);
    connect(cancelButton, &QPushButton::clicked, this, &AddMapDialog::onCancelClicked);

    platform::centreOnScreen(this);
}

void AddMapDialog::onDriveChanged(const platform::Drive &drive)
{
    if (!driveFolders.show(*folderList, drive)) {
        platform::warn(QStringLiteral("This drive was unable to be accessed!"), this);
        // The lists stay where they were, so the drive list goes back to their drive; later, as
        // the drive list is still busy announcing the change.
        QTimer::singleShot(0, this, [this] { driveList->showFolder(folderList->folder()); });
        return;
    }
    fileList->setFolder(folderList->folder());
    driveFolders.remember(folderList->folder());
}

void AddMapDialog::onFolderChanged(const QString &hostFolder)
{
    fileList->setFolder(hostFolder);
    driveList->showFolder(hostFolder);
    driveFolders.remember(hostFolder);
}

bool AddMapDialog::chosenFile(QString &source, QString &target)
{
    const QString name = fileList->selectedName();
    if (name.isEmpty()) {
        platform::warn(kCopyFailed, this);
        return false;
    }
    return fileAndTarget(fileList->folder(), name, source, target);
}

bool AddMapDialog::fileAndTarget(const QString &hostFolder, const QString &name, QString &source, QString &target)
{
    // Both joined on the host: the name is never parsed again as a path, so the copy reads exactly
    // the file chosen and lands in the maps folder under that name.
    const std::optional<QString> from = fileInFolder(hostFolder, name);
    const std::optional<QString> to = targetInFolder(platform::hostPath(platform::mapsDir()), name);
    if (!from || !to) {
        platform::warn(kCopyFailed, this);
        return false;
    }
    source = *from;
    target = *to;
    return true;
}

void AddMapDialog::warnCopyFailed(const platform::Failure &failure, bool copied, const QString &mapName)
{
    QString text = kCopyFailed;
    if (copied)
        text += QStringLiteral("\r\n\r\nThe map was copied to the maps folder, but the file it was copied from "
                               "could not be removed.");
    text += QStringLiteral("\r\n\r\nError Description: ") + failure.description;
    if (!mapName.isEmpty())
        text += QStringLiteral("\r\n\r\nMap: ") + mapName;
    platform::warn(text, this);
}

void AddMapDialog::onMoveClicked()
{
    QString source, target;
    if (!chosenFile(source, target))
        return;
    // A maps folder that needs administrator rights is offered them for the copy.
    MoveOutcome moved{MoveResult::CopyFailed, {}};
    const platform::GameFolderResult copied = platform::doInGameFolder(
        {platform::FileStepKind::Copy, target, source},
        [&] { return (moved = moveMapFile(source, target)).result != MoveResult::CopyFailed; }, this);
    if (copied.told)
        return;
    // Copied with administrator rights: the source is then deleted as this user deletes it.
    if (copied.done() && moved.result == MoveResult::CopyFailed) {
        const DeleteOutcome removed = deleteMapFile(source);
        moved = removed.result == DeleteResult::Refused ? MoveOutcome{MoveResult::DeleteFailed, removed.failure}
                                                        : MoveOutcome{MoveResult::Moved, {}};
    }
    if (moved.result != MoveResult::Moved)
        warnCopyFailed(undecodableOr(moved.failure), moved.result == MoveResult::DeleteFailed);
    showFolderAsItIs();
}

void AddMapDialog::onCopyClicked()
{
    QString source, target;
    if (!chosenFile(source, target))
        return;
    if (copyToMaps(source, target, true))
        showFolderAsItIs();
}

bool AddMapDialog::copyToMaps(const QString &source, const QString &target, bool fromList, const QString &mapName)
{
    // A maps folder that needs administrator rights is offered them; after a No the user was told.
    platform::Failure failure;
    const platform::GameFolderResult copied = platform::doInGameFolder(
        {platform::FileStepKind::Copy, target, source},
        [&] { return (failure = copyMapFile(source, target)).number == 0; }, this);
    if (copied.told)
        return false;
    if (!copied.done())
        warnCopyFailed(fromList ? undecodableOr(failure) : failure, false, mapName);
    return true;
}

void AddMapDialog::onBrowseClicked()
{
    const QStringList chosen = platform::chooseOpenFiles(
        {QStringLiteral("Add New Map"), folderList->folder(), QStringLiteral("Map Files (*.map)")}, this);
    for (const QString &path : chosen) {
        const QFileInfo file(path);
        // With several maps, each failure box names the one it is about.
        const QString named = chosen.size() > 1 ? file.fileName() : QString();
        QString source, target;
        if (!fileAndTarget(file.absolutePath(), file.fileName(), source, target))
            continue;
        // After a No to administrator rights the others would only ask again.
        if (!copyToMaps(source, target, false, named))
            break;
    }
    if (chosen.isEmpty())
        return;
    // The lists go to the folder the maps came from, where the next Browse opens, and show the
    // first of them chosen as a copy from the list leaves it.
    const QFileInfo first(chosen.first());
    if (folderList->setFolder(first.absolutePath()))
        onFolderChanged(folderList->folder());
    else
        fileList->setFolder(fileList->folder());
    if (const int row = int(fileList->fileNames().indexOf(first.fileName())); row >= 0)
        fileList->select(row);
}

platform::Failure AddMapDialog::undecodableOr(platform::Failure failure) const
{
    if (fileList->undecodableNames().contains(fileList->selectedName()))
        failure.description = platform::undecodableNameDescription();
    return failure;
}

void AddMapDialog::showFolderAsItIs()
{
    // A moved map has gone from here; a copy into the folder shown is there now.
    const QString selected = fileList->selectedName();
    fileList->setFolder(fileList->folder());
    if (const int row = int(fileList->fileNames().indexOf(selected)); row >= 0)
        fileList->select(row);
}

void AddMapDialog::onCancelClicked()
{
    closing = true;
    QDialog::reject();
}

void AddMapDialog::reject()
{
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

}   // namespace maps
