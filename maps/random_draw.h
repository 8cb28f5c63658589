#pragma once
// Drawing random rotation entries from the map list, and the checks on the count asked for.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace maps {

// Gives the next value, uniform on [0, 1).
using RandomSource = std::function<double()>;

// A uniform source started from seed; the same seed gives the same values.
RandomSource seededSource(std::uint64_t seed);

// The map drawn for r: floor(N x r), so that every one of the N maps is equally likely. A value
// outside [0, 1) is held to the nearest index. -1 when there is no map.
qsizetype randomMapIndex(qsizetype mapCount, double r);

struct DrawnEntries {
    QStringList entries;   // rotation entries (map "game type"), in the order drawn
    QList<qsizetype> indices;   // the map drawn for each
};

// n independent draws from mapNames, each paired with gameType. No maps give nothing.
DrawnEntries drawRandomEntries(const QStringList &mapNames, const QString &gameType, int n, const RandomSource &source);

// Why a press of "Randomize" draws nothing, in the order the checks are made.
enum class RandomizeRefusal {
    None,
    InvalidGameType,   // no game type text, or a count that does not read as a number
    CountOutOfRange,   // below 2 or above 10
    TooFewMaps,   // the map list holds fewer than two maps
};

struct RandomizeCheck {
    RandomizeRefusal refusal = RandomizeRefusal::None;
    int count = 0;   // maps to draw, when nothing refuses
};

// Checks a press: the game type text, the count text (2 to 10, fractions allowed, an exact half
// going to the even neighbour) and the number of maps to draw from.
RandomizeCheck checkRandomize(const QString &gameType, const QString &countText, qsizetype mapCount,
                              QStringView decimalPoint);

// x to the nearest whole number, an exact half to the even neighbour.
double roundHalfEven(double x);

}   // namespace maps
