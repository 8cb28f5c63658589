#include "name_lists.h"

namespace maps {

platform::LinesRead loadNameFile(const QString &hostPath)
{
    // The line rule and the failures (missing, a folder, unreadable) are those of every text file.
    return platform::readLines(hostPath);
}

const QStringList &mapListExclusions()
{
    static const QStringList names{QStringLiteral("loc.map"), QStringLiteral("bitmaps.map"),
                                   QStringLiteral("putput.map"), QStringLiteral("sounds.map"),
                                   QStringLiteral("ui.map")};
    return names;
}

QStringList mapListNames(const QStringList &listing)
{
    constexpr qsizetype extension = 4;   // ".map", in whatever letter case
    QStringList names;
    names.reserve(listing.size());
    for (const QString &file : listing) {
        if (mapListExclusions().contains(file, Qt::CaseSensitive))
            continue;
        // A file called just ".map" would give an empty line, and the list holds none.
        if (file.size() <= extension)
            continue;
        // A line break would split the name into two items, and a letter the 8-bit file cannot
        // hold would be written as another name: either way a map the server would not find.
        if (file.contains(QLatin1Char('\r')) || file.contains(QLatin1Char('\n')) ||
            platform::decode8bit(platform::encode8bit(file)) != file)
            continue;
        names.append(file.left(file.size() - extension));
    }
    return names;
}

RebuiltList rebuildMapList(const QStringList &listing, const QString &mapListHostPath)
{
    RebuiltList result;
    const QStringList names = mapListNames(listing);
    result.failure = platform::writeLines(mapListHostPath, names);
    if (result.failure.number == 0)
        result.written = names;
    return result;
}

} // namespace maps
