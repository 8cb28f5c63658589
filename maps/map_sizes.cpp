#include "maps/map_sizes.h"

namespace maps {
namespace {

constexpr qint64 bytesPerMegabyte = qint64(1024) * 1024;

// numerator / denominator (denominator > 0) to the nearest whole number, an exact half going to
// the even neighbour.
qint64 roundHalfEven(qint64 numerator, qint64 denominator)
{
    if (numerator < 0)
        return -roundHalfEven(-numerator, denominator);
    const qint64 quotient = numerator / denominator;
    const qint64 twiceRest = (numerator % denominator) * 2;
    if (twiceRest > denominator || (twiceRest == denominator && quotient % 2 != 0))
        return quotient + 1;
    return quotient;
}

}   // namespace

MapSize mapSizeMb(qint64 bytes)
{
    if (bytes <= 0)
        return {};
    // Whole megabytes apart first, so that ten times the rest cannot overflow; they add an even
    // number of tenths and so leave the tie rule to the rest.
    const qint64 whole = bytes / bytesPerMegabyte;
    const qint64 rest = bytes % bytesPerMegabyte;
    return {whole * 10 + roundHalfEven(rest * 10, bytesPerMegabyte)};
}

QString mapSizeText(MapSize size, const QLocale &locale)
{
    const qint64 tenths = size.tenths < 0 ? -size.tenths : size.tenths;
    QString text = QString::number(tenths / 10);
    if (tenths % 10 != 0)
        text += locale.decimalPoint() + QString::number(tenths % 10);
    return size.tenths < 0 ? QLatin1Char('-') + text : text;
}

qint64 wholeMegabytes(qint64 tenths) { return roundHalfEven(tenths, 10); }

const StockMapsTable &stockMaps()
{
    static const StockMapsTable table{
        {QStringLiteral("beavercreek.map"), QStringLiteral("bloodgulch.map"), QStringLiteral("boardingaction.map"),
         QStringLiteral("chillout.map"), QStringLiteral("damnation.map"), QStringLiteral("dangercanyon.map"),
         QStringLiteral("deathisland.map"), QStringLiteral("gephyrophobia.map"), QStringLiteral("hangemhigh.map"),
         QStringLiteral("icefields.map"), QStringLiteral("infinity.map"), QStringLiteral("longest.map"),
         QStringLiteral("prisoner.map"), QStringLiteral("ratrace.map"), QStringLiteral("sidewinder.map"),
         QStringLiteral("timberland.map"), QStringLiteral("wizard.map")},
        {QStringLiteral("bitmaps.map"), QStringLiteral("sounds.map"), QStringLiteral("ui.map")}};
    return table;
}

MapClass classOf(const QString &fileName)
{
    if (stockMaps().requiredFiles.contains(fileName, Qt::CaseInsensitive))
        return MapClass::RequiredFile;
    if (stockMaps().gameMaps.contains(fileName, Qt::CaseInsensitive))
        return MapClass::GameMap;
    return MapClass::Ordinary;
}

qint64 findOriginalSize(qint64 stockSizeTotal, const QString &fileName, MapSize size)
{
    if (classOf(fileName) == MapClass::Ordinary)
        return stockSizeTotal;
    return stockSizeTotal + wholeMegabytes(size.tenths);
}

MapTotals informationTotals(const QList<ListedMap> &maps)
{
    MapTotals totals;
    for (const ListedMap &map : maps) {
        const MapSize size = mapSizeMb(map.bytes);
        if (classOf(map.name) == MapClass::Ordinary)
            totals.moddedMaps += wholeMegabytes(size.tenths);
        else
            totals.originalMaps = findOriginalSize(totals.originalMaps, map.name, size);
    }
    totals.allMaps = totals.originalMaps + totals.moddedMaps;
    return totals;
}

}   // namespace maps
