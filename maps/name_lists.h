#pragma once
// The map and game type list files, the rotation entry, and the map list rebuilt from a folder.
#include "platform/files/text_file.h"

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

// The lines of a list file are read up to this size (maplist.txt and gametypes.txt are kilobytes);
// a larger file is refused rather than read.
inline constexpr qint64 kNameFileLimit = platform::kTextFileLimit;

struct MapListNames {
    QStringList names;   // the lines of maplist.txt, in the listing's order
    QStringList leftOut;   // files whose names the list cannot hold: a line break, a character the
                           // 8-bit code page lacks, a start that would read back as a byte order
                           // mark, or a name the host could not decode; as listed, in order
};

// What maplist.txt holds for a folder listing: every name but the exclusions (and a bare ".map"),
// less its last four characters. undecodable: names of the listing that the host could not decode
// (platform::FileListing), which the list cannot hold either.
MapListNames mapListNames(const QStringList &listing, const QStringList &undecodable = {});

struct RebuiltList {
    QStringList written;   // the names written, in order; none when the write failed
    QStringList leftOut;   // as mapListNames gives them
    platform::Failure failure;   // number 0 when the file was written; EFBIG when it would be larger
                                 // than kNameFileLimit, and so could not be read back
};

// Writes maplist.txt from a folder listing: the names of mapListNames, one a line, CR LF after
// each. The old file stays as it was when the write fails or is refused (failure.oldFile).
RebuiltList rebuildMapList(const QStringList &listing, const QString &mapListHostPath,
                           const QStringList &undecodable = {});
// The same from the names mapListNames gave, for a caller that has them already.
RebuiltList rebuildMapList(const MapListNames &found, const QString &mapListHostPath);

}   // namespace maps
