#include "map_sizes.h"

#include <limits>

namespace maps {
namespace {

constexpr qint64 bytesPerMegabyte = 1024 * 1024;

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

} // namespace

Map_Size Map_Size_MB(qint64 bytes)
{
    if (bytes <= 0)
        return {};
    // Whole megabytes apart first, so that ten times the rest cannot overflow; they add an even
    // number of tenths and so leave the tie rule to the rest.
    const qint64 whole = bytes / bytesPerMegabyte;
    const qint64 rest = bytes % bytesPerMegabyte;
    return {whole * 10 + roundHalfEven(rest * 10, bytesPerMegabyte)};
}

QString Map_Size_Text(Map_Size size, const QLocale &locale)
{
    const qint64 tenths = size.tenths < 0 ? -size.tenths : size.tenths;
    QString text = QString::number(tenths / 10);
    if (tenths % 10 != 0)
        text += locale.decimalPoint() + QString::number(tenths % 10);
    return size.tenths < 0 ? QLatin1Char('-') + text : text;
}

qint64 wholeMegabytes(qint64 tenths) { return roundHalfEven(tenths, 10); }

const Stock_Maps_Table &Stock_Maps()
{
    static const Stock_Maps_Table table{
        {QStringLiteral("beavercreek.map"), QStringLiteral("bloodgulch.map"),
         QStringLiteral("boardingaction.map"), QStringLiteral("chillout.map"),
         QStringLiteral("damnation.map"), QStringLiteral("dangercanyon.map"),
         QStringLiteral("deathisland.map"), QStringLiteral("gephyrophobia.map"),
         QStringLiteral("hangemhigh.map"), QStringLiteral("icefields.map"),
         QStringLiteral("infinity.map"), QStringLiteral("longest.map"),
         QStringLiteral("prisoner.map"), QStringLiteral("ratrace.map"),
         QStringLiteral("sidewinder.map"), QStringLiteral("timberland.map"),
         QStringLiteral("wizard.map")},
        {QStringLiteral("bitmaps.map"), QStringLiteral("sounds.map"), QStringLiteral("ui.map")}};
    return table;
}

Map_Class classOf(const QString &fileName)
{
    if (Stock_Maps().requiredFiles.contains(fileName, Qt::CaseSensitive))
        return Map_Class::Required_File;
    if (Stock_Maps().gameMaps.contains(fileName, Qt::CaseSensitive))
        return Map_Class::Game_Map;
    return Map_Class::Ordinary;
}

qint32 saturated32(qint64 value)
{
    constexpr qint64 low = std::numeric_limits<qint32>::min();
    constexpr qint64 high = std::numeric_limits<qint32>::max();
    return qint32(value < low ? low : value > high ? high : value);
}

qint32 Find_Original_Size(qint32 stockSizeTotal, const QString &fileName, Map_Size size)
{
    if (classOf(fileName) == Map_Class::Ordinary)
        return stockSizeTotal;
    return saturated32(wholeMegabytes(qint64(stockSizeTotal) * 10 + size.tenths));
}

Map_Totals Get_Information_Totals(const QList<Listed_Map> &maps)
{
    Map_Totals totals;
    for (const Listed_Map &map : maps) {
        const Map_Size size = Map_Size_MB(map.bytes);
        totals.allMaps = saturated32(qint64(totals.allMaps) + wholeMegabytes(size.tenths));
        totals.originalMaps = Find_Original_Size(totals.originalMaps, map.name, size);
    }
    totals.moddedMaps = saturated32(qint64(totals.allMaps) - totals.originalMaps);
    return totals;
}

} // namespace maps
