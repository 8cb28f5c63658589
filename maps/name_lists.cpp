#include "maps/name_lists.h"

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

MapListNames mapListNames(const QStringList &listing, const QStringList &undecodable)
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
        // A line break would split the name into two items, a letter the 8-bit file cannot hold
        // would be written as another name, a start like a byte order mark would change how the
        // whole file is read, and a name the host could not decode is not the file's own: either
        // way a map the server would not find, so it is left out and the user is told.
        if (platform::firstLineBreak(file) >= 0 || !platform::fitsCodePage(file) ||
            platform::beginsAsByteOrderMark(file) || undecodable.contains(file)) {
            result.leftOut.append(file);
            continue;
        }
        result.names.append(file.left(file.size() - extension));
    }
    return result;
}

RebuiltList rebuildMapList(const QStringList &listing, const QString &mapListHostPath, const QStringList &undecodable)
{
    return rebuildMapList(mapListNames(listing, undecodable), mapListHostPath);
}

RebuiltList rebuildMapList(const MapListNames &found, const QString &mapListHostPath)
{
    RebuiltList result;
    result.leftOut = found.leftOut;
    // A list the program would refuse to read at its next start is not written at all.
    result.failure = platform::writeLines(mapListHostPath, found.names, kNameFileLimit);
    if (result.failure.number == 0)
        result.written = found.names;
    return result;
}

}   // namespace maps
