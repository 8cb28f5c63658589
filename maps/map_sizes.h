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

// The game's own files in the maps folder, compared by exact name (letter case significant).
struct StockMapsTable {
    QStringList gameMaps;        // may be deleted after a second warning
    QStringList requiredFiles;   // never deleted
};
const StockMapsTable &stockMaps();

enum class MapClass { Ordinary, GameMap, RequiredFile };
// What the deletion rules make of a file name.
MapClass classOf(const QString &fileName);

// Totals are 32-bit; a sum that would leave that range stops at its end instead of wrapping.
qint32 saturated32(qint64 value);

// The running total of the game's own files: a name of stockMaps raises it by the file's size,
// the sum brought to whole megabytes; any other name leaves it as it is.
qint32 findOriginalSize(qint32 stockSizeTotal, const QString &fileName, MapSize size);

struct ListedMap {
    QString name;
    qint64 bytes = 0;   // 0 for a file that has gone since it was listed
};

struct MapTotals {
    qint32 allMaps = 0;        // each file brought to whole megabytes, then added
    qint32 originalMaps = 0;   // the game's own files: each running sum brought to whole megabytes
    qint32 moddedMaps = 0;     // allMaps - originalMaps
};

// The figures of "Get Information" over the maps in list order.
MapTotals informationTotals(const QList<ListedMap> &maps);

} // namespace maps
