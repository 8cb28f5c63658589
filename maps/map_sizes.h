#pragma once
// Map file sizes as the map management window shows them, the game's own files, and the totals.
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace maps {

// A size in tenths of a megabyte: the one decimal the window shows, held exactly.
struct MapSize {
    qint64 tenths = 0;
    friend bool operator==(MapSize, MapSize) = default;
};

// bytes / 1024 / 1024 to one decimal, an exact half going to the even neighbour, decided on the
// exact byte count.
MapSize mapSizeMb(qint64 bytes);

// "12", "12.3", "0.5": no trailing zero, no thousands separator, the locale's decimal separator.
QString mapSizeText(MapSize size, const QLocale &locale);

// A value in tenths brought to whole megabytes, an exact half going to the even neighbour.
qint64 wholeMegabytes(qint64 tenths);

// The game's own files in the maps folder. The maps folder is a Windows folder (on Windows, or on
// one of Wine's drives), where letter case does not tell files apart: "UI.map" is the game's ui.map.
struct StockMapsTable {
    QStringList gameMaps;   // may be deleted after a second warning
    QStringList requiredFiles;   // never deleted
};
const StockMapsTable &stockMaps();

enum class MapClass { Ordinary, GameMap, RequiredFile };
// What the deletion rules make of a file name, letter case ignored.
MapClass classOf(const QString &fileName);

// The running total of the game's own files: a name of stockMaps raises it by the file's size
// brought to whole megabytes; any other name leaves it as it is.
qint64 findOriginalSize(qint64 stockSizeTotal, const QString &fileName, MapSize size);

struct ListedMap {
    QString name;
    qint64 bytes = 0;   // 0 for a file that has gone since it was listed
};

// Each file counts its size brought to whole megabytes, in all three figures alike, so that they are
// never negative and the two parts add up to the whole as shown. 64 bits, so that no sum can leave
// the range and stop adding up.
struct MapTotals {
    qint64 allMaps = 0;   // originalMaps + moddedMaps
    qint64 originalMaps = 0;   // the game's own files
    qint64 moddedMaps = 0;   // every other file
};

// The figures of "Get Information" over the maps in list order.
MapTotals informationTotals(const QList<ListedMap> &maps);

}   // namespace maps
