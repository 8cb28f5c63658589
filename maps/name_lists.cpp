#include "maps/name_lists.h"

#include <cerrno>

namespace maps {

platform::LinesRead loadNameFile(const QString &hostPath)
{
    // The line rule and the failures (missing, a folder, unreadable, too large) are those of every
    // text file.
    return platform::readLines(hostPath, kNameFileLimit);
}

const QStringList &mapListExclusions()
{
    static const QStringList names{QStringLiteral("loc.map"), QStringLiteral("bitmaps.map"),
                                   QStringLiteral("putput.map"), QStringLiteral("sounds.map"),
                                   QStringLiteral("ui.map")};
    return names;
}

MapListNames mapListNames(const QStringList &listing)
{
    constexpr qsizetype extension = 4;   // ".map", in whatever letter case
    MapListNames result;
    result.names.reserve(listing.size());
    for (const QString &file : listing) {
        if (mapListExclusions().contains(file, Qt::CaseSensitive))
            continue;
        // A file called just ".map" would give an empty line, and the list holds none.
        if (file.size() <= extension)
            continue;
        // A line break would split the name into two items, and a letter the 8-bit file cannot
        // hold would be written as another name: either way a map the server would not find, so
        // it is left out and the user is told.
        if (file.contains(QLatin1Char('\r')) || file.contains(QLatin1Char('\n')) || !platform::fitsCodePage(file)) {
            result.leftOut.append(file);
            continue;
        }
        result.names.append(file.left(file.size() - extension));
    }
    return result;
}

RebuiltList rebuildMapList(const QStringList &listing, const QString &mapListHostPath)
{
    RebuiltList result;
    const MapListNames found = mapListNames(listing);
    result.leftOut = found.leftOut;
    qint64 bytes = 0;
    for (const QString &name : found.names)
        bytes += platform::encode8bit(name).size() + 2;
    // A list the program would refuse to read at its next start is not written at all.
    if (bytes > kNameFileLimit) {
        result.failure.number = EFBIG;
        result.failure.description =
            QStringLiteral("maplist.txt would be larger than %1 KB").arg(kNameFileLimit / 1024);
        return result;
    }
    result.failure = platform::writeLines(mapListHostPath, found.names);
    if (result.failure.number == 0)
        result.written = found.names;
    return result;
}

}   // namespace maps
