/*
 * Reads folders for a file list and works out which drive letter a host folder belongs to. File
 * names come from two passes over the folder, Qt's and then a raw one for the names Qt drops, and
 * the joined list is sorted again; subfolders take the first pass alone. driveOf gives an index
 * into the list it was handed, so it means nothing for a list made by another call of drives.
 * Nothing is kept between calls.
 */
#include "platform/folder_listing.h"

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#ifndef Q_OS_WIN
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace platform {
namespace {

void sortNames(QStringList &names)
{
    // Names that differ only in case are ordered by their exact characters, "A.txt" before
    // "a.txt", so the result does not depend on the order on disk.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
}

std::optional<QStringList> list(const QString &hostFolder, const QStringList &filters, QDir::Filters kind)
{
    QFileInfo info(hostFolder);
    // A null result means no readable folder; a folder without matches gives an empty list. The
    // empty path is refused here because QDir would take it as the current folder.
    if (hostFolder.isEmpty() || !info.isDir() || !info.isReadable())
        return std::nullopt;
    QDir dir(hostFolder);
    dir.setFilter(kind | QDir::NoDotAndDotDot);
    dir.setNameFilters(filters);
    dir.setSorting(QDir::Unsorted);
    QStringList names = dir.entryList();
#ifndef Q_OS_WIN
    // A backslash separates folders in the game's paths, so a name holding one would be read back
    // as another file; no such name can exist on Windows.
    names.removeIf([](const QString &name) { return name.contains(QLatin1Char('\\')); });
#endif
    sortNames(names);
    return names;
}

// Qt leaves out of every listing the files whose names are not UTF-8 (it could not name them): they
// are found here, so that none is hidden from the user. Plain files (through links too), not hidden,
// matching pattern ignoring letter case, shown with U+FFFD in place of the bytes.
QStringList undecodableFiles(const QString &hostFolder, const QString &pattern)
{
    QStringList found;
#ifndef Q_OS_WIN
    DIR *dir = ::opendir(QFile::encodeName(hostFolder).constData());
    if (!dir)
        return found;
    const QRegularExpression whole = QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive);
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        // Only a name that fails to decode goes on: Qt has listed the others, which would
        // otherwise appear twice.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString shown = utf8.decode(name);
        if (name.startsWith('.') || !utf8.hasError())
            continue;
        struct stat info {};
        // The raw bytes are looked up relative to the open folder, as no QString could name this
        // file.
        if (::fstatat(::dirfd(dir), entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode))
            continue;
        // Different files can show the same text: names differing only in a byte E8 or E9 both get
        // one U+FFFD there, so found may hold duplicates.
        if (whole.match(shown).hasMatch() && !shown.contains(QLatin1Char('\\')))
            found.append(shown);
    }
    ::closedir(dir);
#else
    Q_UNUSED(hostFolder);
    Q_UNUSED(pattern);
#endif
    return found;
}

}   // namespace

std::optional<FileListing> listFolderFiles(const QString &hostFolder, const QString &pattern)
{
    // Name filters of QDir ignore letter case unless told otherwise.
    std::optional<QStringList> names = list(hostFolder, QStringList{pattern}, QDir::Files);
    if (!names)
        return std::nullopt;
    FileListing listing;
    // If this pass cannot open the folder it adds nothing, and the listing still succeeds.
    listing.undecodable = undecodableFiles(hostFolder, pattern);
    listing.names = *names + listing.undecodable;
    sortNames(listing.names);
    return listing;
}

std::optional<QStringList> listFiles(const QString &hostFolder, const QString &pattern)
{
    std::optional<FileListing> listing = listFolderFiles(hostFolder, pattern);
    return listing ? std::optional<QStringList>(listing->names) : std::nullopt;
}

QString undecodableNameDescription()
{
    return QStringLiteral("The file's name is not valid text on this system (it is not UTF-8), so the file cannot be "
                          "opened by it; please rename the file");
}

// The empty filter list lets every name through.
std::optional<QStringList> listFolders(const QString &hostFolder) { return list(hostFolder, {}, QDir::Dirs); }

QList<Drive> drives()
{
    QList<Drive> result;
#ifdef Q_OS_WIN
    for (const QFileInfo &root : QDir::drives()) {
        QString path = root.absoluteFilePath();
        result.append(Drive{path.left(2).toLower(), path});
    }
#else
    const QString prefix = winePrefix();
    const QString cRoot = prefix + QStringLiteral("/drive_c");
    bool haveC = false, haveRoot = false;
    QDir devices(prefix + QStringLiteral("/dosdevices"));
    const QStringList entries = devices.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : entries) {
        // Takes "c:" but not "c::", the form Wine gives its links to raw devices.
        if (name.size() != 2 || !name[0].isLetter() || name[1] != QLatin1Char(':'))
            continue;
        QFileInfo link(devices.filePath(name));
        QString target = link.isSymLink() ? link.symLinkTarget() : link.absoluteFilePath();
        target = QDir::cleanPath(target);
        result.append(Drive{name.toLower(), target});
        if (name.toLower() == QLatin1String("c:"))
            haveC = true;
        // A root link under any letter counts, so "y:" leading to "/" is enough to leave out the
        // added "z:".
        if (target == QLatin1String("/"))
            haveRoot = true;
    }
    if (!haveC)
        result.prepend(Drive{QStringLiteral("c:"), cRoot});
    if (!haveRoot)
        result.append(Drive{QStringLiteral("z:"), QStringLiteral("/")});
    std::sort(result.begin(), result.end(), [](const Drive &a, const Drive &b) { return a.letter < b.letter; });
#endif
    return result;
}

int driveOf(const QList<Drive> &list, const QString &hostFolder)
{
    const QString folder = QDir::cleanPath(QFileInfo(hostFolder).absoluteFilePath());
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < list.size(); ++i) {
        QString root = QDir::cleanPath(list[i].hostRoot);
        const bool inside =
            folder.compare(root, Qt::CaseInsensitive) == 0 ||
            folder.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'), Qt::CaseInsensitive);
        // The added slash keeps "/data" from holding "/database"; the root "/" already ends in
        // one. With c: at "/w/drive_c" and z: at "/", the folder "/w/drive_c/games" is inside both
        // and c: wins by length. Of equal roots the first stays.
        if (inside && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    return best;
}

bool driveReadable(const Drive &drive)
{
    QFileInfo info(drive.hostRoot);
    return info.isDir() && info.isReadable() && QDir(drive.hostRoot).exists();
}

}   // namespace platform
