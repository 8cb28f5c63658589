// Folder listings on Windows: Qt's, and the system's drives.
#include "platform/files/folder_listing.h"
#include "platform/files/folder_listing_system.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

std::optional<FileListing> listFolderFiles(const QString &hostFolder, const QString &pattern)
{
    // Name filters of QDir ignore letter case unless told otherwise.
    std::optional<QStringList> names = folderEntries(hostFolder, QStringList{pattern}, QDir::Files);
    if (!names)
        return std::nullopt;
    FileListing listing;
    listing.names = std::move(*names);
    sortByName(listing.names);
    return listing;
}

QList<Drive> drives()
{
    QList<Drive> result;
    for (const QFileInfo &root : QDir::drives()) {
        QString path = root.absoluteFilePath();
        result.append(Drive{path.left(2).toLower(), path});
    }
    return result;
}

}   // namespace platform
