#include "platform/files/folder_listing.h"

#include "platform/files/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <vector>
#ifndef Q_OS_WIN
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace platform {
namespace {

// The listing's names unsorted: the caller sorts once, whatever it adds.
std::optional<QStringList> list(const QString &hostFolder, const QStringList &filters, QDir::Filters kind)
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

#ifndef Q_OS_WIN
// Whether a name matches a pattern, letter case ignored, as a QDir name filter would match it; the
// usual "*.map" is an ending, compared without a regular expression.
class NameMatch {
public:
    explicit NameMatch(const QString &pattern)
        : whole(QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive)),
          ending(pattern.startsWith(QLatin1Char('*')) &&
                 !pattern.mid(1).contains(QRegularExpression(QStringLiteral("[*?\\[\\]\\\\]"))))
    {
        if (ending)
            end = pattern.mid(1);
    }
    bool operator()(const QString &name) const
    {
        return ending ? name.endsWith(end, Qt::CaseInsensitive) : whole.match(name).hasMatch();
    }

private:
    QRegularExpression whole;
    bool ending;
    QString end;
};

// The plain files of a folder in one pass (through links too, not hidden), matching pattern. Qt
// leaves out of its listings the files whose names are not UTF-8 (it could not name them): they are
// listed here with U+FFFD in place of the bytes, and marked, so that none is hidden from the user.
std::optional<FileListing> unixFiles(const QString &hostFolder, const QString &pattern)
{
    QFileInfo info(hostFolder);
    if (hostFolder.isEmpty() || !info.isDir() || !info.isReadable())
        return std::nullopt;
    DIR *dir = ::opendir(QFile::encodeName(hostFolder).constData());
    if (!dir)
        return std::nullopt;
    const NameMatch matches(pattern);
    FileListing listing;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        if (name.startsWith('.'))
            continue;
        QString shown = utf8.decode(name);
        const bool undecodable = utf8.hasError();
        utf8.resetState();
        // A backslash separates folders in the game's paths, so a name holding one would be read
        // back as another file; no such name can exist on Windows.
        if (!matches(shown) || shown.contains(QLatin1Char('\\')))
            continue;
        bool plain = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat target {};
            plain = ::fstatat(::dirfd(dir), entry->d_name, &target, 0) == 0 && S_ISREG(target.st_mode);
        }
        if (!plain)
            continue;
        if (undecodable)
            listing.undecodable.append(shown);
        listing.names.append(std::move(shown));
    }
    ::closedir(dir);
    return listing;
}
#endif

}   // namespace

std::optional<FileListing> listFolderFiles(const QString &hostFolder, const QString &pattern)
{
#ifndef Q_OS_WIN
    std::optional<FileListing> listing = unixFiles(hostFolder, pattern);
    if (listing)
        sortByName(listing->names);
    return listing;
#else
    // Name filters of QDir ignore letter case unless told otherwise.
    std::optional<QStringList> names = list(hostFolder, QStringList{pattern}, QDir::Files);
    if (!names)
        return std::nullopt;
    FileListing listing;
    listing.names = std::move(*names);
    sortByName(listing.names);
    return listing;
#endif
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
    std::optional<QStringList> names = list(hostFolder, {}, QDir::Dirs);
    if (names)
        sortByName(*names);
    return names;
}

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
        if (name.size() != 2 || !name[0].isLetter() || name[1] != QLatin1Char(':'))
            continue;
        QFileInfo link(devices.filePath(name));
        QString target = link.isSymLink() ? link.symLinkTarget() : link.absoluteFilePath();
        target = QDir::cleanPath(target);
        result.append(Drive{name.toLower(), target});
        if (name.toLower() == QLatin1String("c:"))
            haveC = true;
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
