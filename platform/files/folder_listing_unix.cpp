// Folder listings off Windows: files in one pass of the system's listing, so that a name that is not
// UTF-8 is listed too, and the drives of the Wine prefix.
#include "platform/files/folder_listing.h"
#include "platform/files/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace platform {
namespace {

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

}   // namespace

std::optional<FileListing> listFolderFiles(const QString &hostFolder, const QString &pattern)
{
    std::optional<FileListing> listing = unixFiles(hostFolder, pattern);
    if (listing)
        sortByName(listing->names);
    return listing;
}

QList<Drive> drives()
{
    QList<Drive> result;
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
    return result;
}

}   // namespace platform
