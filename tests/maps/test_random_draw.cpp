// Drawing random rotation entries and the checks on "Randomize".
#include "maps/random_draw.h"

#include <QLocale>
#include <cmath>
#include <QTest>

using namespace maps;

namespace {
// Gives the listed values in turn, then starts again.
RandomSource fixedValues(const QList<double> &values)
{
    // The position sits behind a shared pointer, so copies of the returned callable go on from one
    // common place instead of each starting over. The list must not be empty, because its size is
    // the divisor.
    auto next = std::make_shared<int>(0);
    return [values, next] { return values[(*next)++ % values.size()]; };
}
}   // namespace

// Lets the enum be a column type in the test table; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(maps::RandomizeRefusal)

class TestRandomDraw : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void check_data()
    {
        QTest::addColumn<QString>("gameType");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("maps");
        QTest::addColumn<RandomizeRefusal>("refusal");
        // Rows that expect a refusal put 0 here as a filler, which check() does not compare.
        QTest::addColumn<int>("n");
        using R = RandomizeRefusal;
        QTest::newRow("lower bound") << "ctf"
                                     << "2" << 5 << R::None << 2;
        QTest::newRow("upper bound") << "ctf"
                                     << "10" << 5 << R::None << 10;
        QTest::newRow("half down to even") << "ctf"
                                           << "2.5" << 5 << R::None << 2;
        QTest::newRow("half up to even") << "ctf"
                                         << "3.5" << 5 << R::None << 4;
        QTest::newRow("9.5 gives 10") << "ctf"
                                      << "9.5" << 5 << R::None << 10;
        // Blanks around the number are accepted, and 6.6 goes to the nearest whole, 7.
        QTest::newRow("nearest") << "ctf"
                                 << " 6.6 " << 5 << R::None << 7;
        // 10.4 would round to 10, yet it is refused, so the range applies to the number as typed,
        // before rounding. The next row shows the same at the other end, where 1.9 would round to
        // 2.
        QTest::newRow("above 10") << "ctf"
                                  << "10.4" << 5 << R::CountOutOfRange << 0;
        QTest::newRow("below 2") << "ctf"
                                 << "1.9" << 5 << R::CountOutOfRange << 0;
        QTest::newRow("negative") << "ctf"
                                  << "-4" << 5 << R::CountOutOfRange << 0;
        // A count that is no plain number gets the same refusal as an empty game type, not the one
        // for the range.
        QTest::newRow("empty count") << "ctf"
                                     << "" << 5 << R::InvalidGameType << 0;
        QTest::newRow("words") << "ctf"
                               << "five" << 5 << R::InvalidGameType << 0;
        QTest::newRow("exponent") << "ctf"
                                  << "5e0" << 5 << R::InvalidGameType << 0;
        // Both inputs are bad here; the game type is judged first, then the range of the count,
        // and the number of maps last.
        QTest::newRow("empty game type first") << ""
                                               << "99" << 5 << R::InvalidGameType << 0;
        QTest::newRow("range before map count") << "ctf"
                                                << "11" << 0 << R::CountOutOfRange << 0;
        QTest::newRow("one map") << "ctf"
                                 << "3" << 1 << R::TooFewMaps << 0;
        // Three entries from two maps are allowed, since a map may be drawn more than once.
        QTest::newRow("two maps") << "ctf"
                                  << "3" << 2 << R::None << 3;
    }
    void check()
    {
        QFETCH(QString, gameType);
        QFETCH(QString, count);
        QFETCH(int, maps);
        QFETCH(RandomizeRefusal, refusal);
        QFETCH(int, n);
        const RandomizeCheck result = checkRandomize(gameType, count, maps, QStringLiteral("."));
        QCOMPARE(result.refusal, refusal);
        if (refusal == RandomizeRefusal::None)
            QCOMPARE(result.count, n);
    }

    void roundsHalfToEven()
    {
        // Halves are exact in binary, so these are true ties. Negative ones go to the even
        // neighbour as well: -2.5 to -2, but -3.5 to -4.
        const QList<std::pair<double, double>> cases = {{0.5, 0},    {1.5, 2},    {2.5, 2},   {4.5, 4},  {5.5, 6},
                                                        {2.4999, 2}, {2.5001, 3}, {-2.5, -2}, {-3.5, -4}};
        for (const auto &[x, expected] : cases)
            QCOMPARE(roundHalfEven(x), expected);
    }

    void indexCoversEveryMap()
    {
        // Each map takes an equal share of [0, 1); out-of-range values stay inside.
        QCOMPARE(randomMapIndex(4, 0.0), 0);
        // 4 * 0.2499 is 0.9996, still map 0, while 4 * 0.25 is exactly 1 and starts the next
        // share.
        QCOMPARE(randomMapIndex(4, 0.2499), 0);
        QCOMPARE(randomMapIndex(4, 0.25), 1);
        QCOMPARE(randomMapIndex(4, 0.74), 2);
        QCOMPARE(randomMapIndex(4, 0.9999999), 3);
        QCOMPARE(randomMapIndex(4, 1.0), 3);
        QCOMPARE(randomMapIndex(4, -0.5), 0);
        // Every ordered comparison with NaN is false, so a clamp built on comparisons alone could
        // let it through; index 0 is the required answer.
        QCOMPARE(randomMapIndex(4, std::nan("")), 0);
        QCOMPARE(randomMapIndex(2, 0.4999), 0);
        QCOMPARE(randomMapIndex(2, 0.5), 1);
        // This is the largest double below 1. Three times it stays just under 3, so the last index
        // is 2.
        QCOMPARE(randomMapIndex(3, 1.0 - 0x1.0p-53), 2);
        QCOMPARE(randomMapIndex(1, 0.99), 0);
        // With no maps there is no valid index, and -1 says so; callers must not use it as a
        // position.
        QCOMPARE(randomMapIndex(0, 0.5), -1);
    }

    void drawBuildsEntries()
    {
        const QStringList maps = {"A", "B", "C", "D"};
        // With four maps, 0.9 gives 3.6 and so D, 0.0 gives A, 0.5 gives 2 and so C, and the
        // second 0.9 gives D again.
        const DrawnEntries drawn = drawRandomEntries(maps, "Team Slayer", 4, fixedValues({0.9, 0.0, 0.5, 0.9}));
        QCOMPARE(drawn.entries,
                 (QStringList{"D \"Team Slayer\"", "A \"Team Slayer\"", "C \"Team Slayer\"", "D \"Team Slayer\""}));
        // Indices run parallel to the entries and point into the map list that was passed in.
        QCOMPARE(drawn.indices, (QList<qsizetype>{3, 0, 2, 3}));
        // A single map works here; the minimum of two is enforced by checkRandomize, not by the
        // draw.
        QCOMPARE(drawRandomEntries({"only"}, "ctf", 2, fixedValues({0.5})).entries,
                 (QStringList{"only \"ctf\"", "only \"ctf\""}));
        QVERIFY(drawRandomEntries({}, "ctf", 3, fixedValues({0.5})).entries.isEmpty());
    }

    void seededSourceRepeatsAndStaysInRange()
    {
        RandomSource a = seededSource(42), b = seededSource(42), c = seededSource(43);
        bool differs = false;
        for (int i = 0; i < 1000; ++i) {
            // Kept in a variable because every call moves the source on; b and c must be compared
            // with this same step.
            const double x = a();
            QVERIFY(x >= 0.0 && x < 1.0);
            QCOMPARE(b(), x);
            // Once a difference is found, c is no longer called, which does no harm because its
            // later values are not needed.
            differs = differs || c() != x;
        }
        QVERIFY(differs);
    }

    void everyMapComesUpAboutEquallyOften_data()
    {
        QTest::addColumn<int>("mapCount");
        QTest::newRow("two maps") << 2;
        QTest::newRow("four maps") << 4;
        QTest::newRow("seven maps") << 7;
    }
    void everyMapComesUpAboutEquallyOften()
    {
        QFETCH(int, mapCount);
        QStringList maps;
        for (int i = 0; i < mapCount; ++i)
            maps.append(QString::number(i));
        const int perMap = 10000;
        // Up to 70000 entries are asked for, far beyond the 10 that checkRandomize accepts, so the
        // draw itself sets no such limit.
        const DrawnEntries drawn = drawRandomEntries(maps, "g", perMap * mapCount, seededSource(7));
        QList<int> seen(mapCount, 0);
        for (qsizetype index : drawn.indices)
            ++seen[index];
        // A fair draw strays about a hundred from ten thousand; five percent is five times that,
        // and the seed is fixed, so this holds for every uniform rule and fails for any that
        // leaves a map out or favours one.
        for (int i = 0; i < mapCount; ++i)
            QVERIFY2(seen[i] > perMap * 95 / 100 && seen[i] < perMap * 105 / 100,
                     qPrintable(QStringLiteral("map %1 drawn %2 times").arg(i).arg(seen[i])));
    }
};

// Runs the tests without creating an application object, so nothing here may rely on an event
// loop.
QTEST_APPLESS_MAIN(TestRandomDraw)
#include "test_random_draw.moc"
