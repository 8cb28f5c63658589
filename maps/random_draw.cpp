#include "maps/random_draw.h"

#include "core/server_settings.h"
#include "maps/name_lists.h"

#include <cmath>
#include <memory>
#include <random>

namespace maps {

RandomSource seededSource(std::uint64_t seed)
{
    auto engine = std::make_shared<std::mt19937_64>(seed);
    // 53 random bits scaled by 2^-53: exactly representable, never 1.
    return [engine] { return double((*engine)() >> 11) * 0x1.0p-53; };
}

qsizetype randomMapIndex(qsizetype mapCount, double r)
{
    if (mapCount < 1)
        return -1;
    if (!(r >= 0.0))   // negative or NaN
        return 0;
    // r just under 1 may still round up to N in the product.
    const double scaled = std::floor(double(mapCount) * r);
    if (scaled >= double(mapCount - 1))
        return mapCount - 1;
    return qsizetype(scaled);
}

DrawnEntries drawRandomEntries(const QStringList &mapNames, const QString &gameType, int n, const RandomSource &source)
{
    DrawnEntries drawn;
    if (mapNames.isEmpty())
        return drawn;
    for (int i = 0; i < n; ++i) {
        const qsizetype index = randomMapIndex(mapNames.size(), source());
        drawn.indices.append(index);
        drawn.entries.append(makeRotationEntry(mapNames[index], gameType));
    }
    return drawn;
}

double roundHalfEven(double x)
{
    const double below = std::floor(x);
    const double fraction = x - below;
    if (fraction < 0.5)
        return below;
    if (fraction > 0.5)
        return below + 1;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1;
}

RandomizeCheck checkRandomize(const QString &gameType, const QString &countText, qsizetype mapCount,
                              QStringView decimalPoint)
{
    RandomizeCheck check;
    const std::optional<double> number = core::readsAsNumber(countText, decimalPoint);
    if (gameType.isEmpty() || !number) {
        check.refusal = RandomizeRefusal::InvalidGameType;
        return check;
    }
    if (*number < 2 || *number > 10) {
        check.refusal = RandomizeRefusal::CountOutOfRange;
        return check;
    }
    if (mapCount < 2) {
        check.refusal = RandomizeRefusal::TooFewMaps;
        return check;
    }
    check.count = int(roundHalfEven(*number));
    return check;
}

}   // namespace maps
