#pragma once
// The map and game type list files, the rotation entry, and the map list rebuilt from a folder.
#include "platform/text_file.h"

#include <QString>
#include <QStringList>

namespace maps {

// The map text, one blank, and the game type text between double quotes.
inline QString makeRotationEntry(const QString &map, const QString &gameType)
{
    return map + QLatin1Char(' ') + QLatin1Char('"') + gameType + QLatin1Char('"');
}

// The lines of a list file, in order and unchanged, or the failure to read it.
platform::LinesRead loadNameFile(const QString &hostPath);

// The five file names never written into maplist.txt, compared exactly (letter case significant).
const QStringList &mapListExclusions();

// The lines of maplist.txt for a folder listing, in the listing's order.
QStringList mapListNames(const QStringList &listing);

struct RebuiltList {
    QStringList written;        // the names written, in order; none when the write failed
    platform::Failure failure;  // number 0 when the file was written
};

// Writes maplist.txt from a folder listing: every name but the exclusions, less its last four
// characters, one a line, CR LF after each. The old file stays as it was when the write fails.
RebuiltList rebuildMapList(const QStringList &listing, const QString &mapListHostPath);

} // namespace maps
