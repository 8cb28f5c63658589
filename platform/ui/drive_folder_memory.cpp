/*
 * Keeps one folder per drive letter, matching each remembered path against a fresh drives() list,
 * and hands it back to a FolderList.
 */
#include "platform/ui/drive_folder_memory.h"

#include "platform/ui/folder_list.h"

namespace platform {

void DriveFolderMemory::remember(const QString &hostFolder)
{
    const QList<Drive> all = drives();
    const int drive = driveOf(all, hostFolder);
    if (drive >= 0)
        folders.insert(all[drive].letter, hostFolder);
}

QString DriveFolderMemory::folderOn(const Drive &drive) const { return folders.value(drive.letter, drive.hostRoot); }

bool DriveFolderMemory::show(FolderList &list, const Drive &drive) const
{
    const QString folder = folderOn(drive);
    // A drive with nothing remembered already gives its root, so a failed root is not listed
    // twice.
    return driveReadable(drive) &&
           (list.setFolder(folder) || (folder != drive.hostRoot && list.setFolder(drive.hostRoot)));
}

}   // namespace platform
