#include "platform/files/folder_listing.h"
#include "platform/files/folder_listing_system.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace platform {

// The listing's names unsorted: the caller sorts once, whatever it adds.
std::optional<QStringList> folderEntries(const QString &hostFolder, const QStringList &filters, QDir::Filters kind)
{
    QFileInfo info(hostFolder);
    if (hostFolder.isEmpty() || !info.isDir() || !info.isReadable())
        return std::nullopt;
    QDir dir(hostFolder);
    dir.setFilter(kind | QDir::NoDotAndDotDot);
    dir.setNameFilters(filters);
    dir.setSorting(QDir::Unsorted);
    QStringList names = dir.entryList();
#ifndef Q_OS_WIN
    // As for files (unixFiles): a name holding a backslash would be read back as a path.
    names.removeIf([](const QString &name) { return name.contains(QLatin1Char('\\')); });
#endif
    return names;
}

std::optional<QStringList> listFiles(const QString &hostFolder, const QString &pattern)
{
    std::optional<FileListing> listing = listFolderFiles(hostFolder, pattern);
    return listing ? std::optional<QStringList>(listing->names) : std::nullopt;
}

namespace {

// Each code point folded by itself, a surrogate that pairs with none left as it is: a
// case-insensitive compare folds the same way, one unit of each name at a time.
QString folded(const QString &name)
{
    QString key = name;
    char16_t *units = nullptr;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        const bool pair =
            QChar::isHighSurrogate(unit) && i + 1 < name.size() && QChar::isLowSurrogate(name[i + 1].unicode());
        const char32_t point = pair ? QChar::surrogateToUcs4(unit, name[i + 1].unicode()) : unit;
        const char32_t fold = QChar::toCaseFolded(point);
        if (fold != point && (fold > 0xFFFF) == pair) {
            if (!units)
                units = reinterpret_cast<char16_t *>(key.data());
            if (pair) {
                units[i] = QChar::highSurrogate(fold);
                units[i + 1] = QChar::lowSurrogate(fold);
            } else {
                units[i] = char16_t(fold);
            }
        }
        if (pair)
            ++i;
    }
    return key;
}

}   // namespace

void sortByName(QStringList &names)
{
    // Each name is folded once, not in every comparison: a folder of thousands of maps is sorted
    // in a few milliseconds.
    struct Keyed {
        QString folded;
        QString name;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(std::size_t(names.size()));
    for (QString &name : names)
        keyed.push_back({folded(name), std::move(name)});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        const int folded = QStringView(a.folded).compare(QStringView(b.folded));
        return folded != 0 ? folded < 0 : a.name < b.name;
    });
    for (qsizetype i = 0; i < names.size(); ++i)
        names[i] = std::move(keyed[std::size_t(i)].name);
}

QString undecodableNameDescription()
{
    return QStringLiteral("The file's name is not valid text on this system (it is not UTF-8), so the file cannot be "
                          "opened by it; please rename the file");
}

std::optional<QStringList> listFolders(const QString &hostFolder)
{
    std::optional<QStringList> names = folderEntries(hostFolder, {}, QDir::Dirs);
    if (names)
        sortByName(*names);
    return names;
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
