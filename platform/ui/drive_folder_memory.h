#pragma once
#include "platform/files/folder_listing.h"

#include <QHash>
#include <QString>

namespace platform {

class FolderList;

// The folder last shown on each drive, so that going back to a drive returns there; a drive not
// shown yet opens at its root.
class DriveFolderMemory {
public:
    // Notes hostFolder as the folder of the drive that holds it.
    void remember(const QString &hostFolder);
    QString folderOn(const Drive &drive) const;
    // Lists the drive's folder in list, or its root when that folder cannot be listed any more.
    // Gives false, and leaves list unchanged, when the drive cannot be read.
    bool show(FolderList &list, const Drive &drive) const;

private:
    QHash<QString, QString> folders;   // by drive letter
};

}   // namespace platform
