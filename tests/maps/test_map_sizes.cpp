// Map sizes in megabytes, the whole-megabyte rounding, the classes of names and the totals.
#include "maps/map_sizes.h"

#include <QTest>

using namespace maps;

namespace {
// The 64-bit type carries into products such as 3072 * MB, which is 3221225472 bytes; in plain int
// arithmetic that would overflow.
constexpr qint64 MB = qint64(1024) * 1024;
}

class TestMapSizes : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs a slot ending in _data to fill the table, then calls the slot of the same name
    // without the ending once for each row, so the two names have to change together.
    void sizeText_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty file") << qint64(0) << "0";
        QTest::newRow("one byte") << qint64(1) << "0";
        // A quarter megabyte is 0.25, exactly between 0.2 and 0.3, and the tie goes to the even
        // digit 2. The rows one byte to either side show that this holds for the exact tie alone:
        // a byte more already gives 0.3.
        QTest::newRow("quarter: half goes down to even") << MB / 4 << "0.2";
        QTest::newRow("a byte under a quarter") << MB / 4 - 1 << "0.2";
        QTest::newRow("a byte over a quarter") << MB / 4 + 1 << "0.3";
        // 0.75 lies midway between 0.7 and 0.8, and 8 is the even digit. Rounding every half down
        // would pass the quarter row and fail here.
        QTest::newRow("three quarters: half goes up to even") << 3 * MB / 4 << "0.8";
        QTest::newRow("a byte under three quarters") << 3 * MB / 4 - 1 << "0.7";
        QTest::newRow("1.25 MB") << 5 * MB / 4 << "1.2";
        QTest::newRow("1.75 MB") << 7 * MB / 4 << "1.8";
        // One byte short of a megabyte is about 0.999999, which rounds to 1.0 and is written
        // without the ".0".
        QTest::newRow("rounds up to a whole: no trailing zero") << MB - 1 << "1";
        QTest::newRow("exactly 20 MB") << 20 * MB << "20";
        // 12.3 * 1048576 is 12897484.8 and the conversion cuts it to 12897484, a trace below 12.3;
        // rounding to one decimal hides the loss.
        QTest::newRow("12.3 MB") << qint64(12.3 * MB) << "12.3";
        QTest::newRow("no thousands separator") << 1234 * MB + MB / 2 << "1234.5";
        QTest::newRow("beyond 32 bits") << 3072 * MB << "3072";
        QTest::newRow("half above 32 bits") << 4096 * MB + MB / 4 << "4096.2";
    }
    void sizeText()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(mapSizeText(mapSizeMb(bytes), QLocale::c()), text);
    }

    void sizeTextUsesTheLocalesSeparator()
    {
        const QLocale german(QLocale::German, QLocale::Germany);
        // Integer division makes 3 * MB / 10 equal 314572, just under three tenths, and the added
        // byte lifts it just over, so the expected digit does not hang on a tie.
        QCOMPARE(mapSizeText(mapSizeMb(12 * MB + 3 * MB / 10 + 1), german), QStringLiteral("12,3"));
        // German number formatting would group this as 1.234, so the separator has to be switched
        // off even when a locale is followed for the decimal sign.
        QCOMPARE(mapSizeText(mapSizeMb(1234 * MB), german), QStringLiteral("1234"));
    }

    void wholeMegabytes_data()
    {
        // Sizes come in as whole tenths of a megabyte, 25 for 2.5, which keeps every half an exact
        // integer case.
        QTest::addColumn<qint64>("tenths");
        QTest::addColumn<qint64>("whole");
        QTest::newRow("0") << qint64(0) << qint64(0);
        QTest::newRow("0.5 to even 0") << qint64(5) << qint64(0);
        QTest::newRow("1.5 to even 2") << qint64(15) << qint64(2);
        QTest::newRow("2.5 to even 2") << qint64(25) << qint64(2);
        QTest::newRow("3.5 to even 4") << qint64(35) << qint64(4);
        QTest::newRow("2.4 down") << qint64(24) << qint64(2);
        QTest::newRow("2.6 up") << qint64(26) << qint64(3);
        QTest::newRow("20") << qint64(200) << qint64(20);
    }
    void wholeMegabytes()
    {
        QFETCH(qint64, tenths);
        QFETCH(qint64, whole);
        // The namespace has to be spelled out: inside this class the bare name finds the test
        // slot, which takes no arguments and hides the function.
        QCOMPARE(maps::wholeMegabytes(tenths), whole);
    }

    void classes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        // Classes travel through the table as int, a type Qt already knows, so MapClass needs no
        // meta-type declaration.
        const int game = int(MapClass::GameMap), required = int(MapClass::RequiredFile),
                  ordinary = int(MapClass::Ordinary);
        for (const char *name : {"beavercreek.map", "bloodgulch.map", "boardingaction.map", "chillout.map",
                                 "damnation.map", "dangercanyon.map", "deathisland.map", "gephyrophobia.map",
                                 "hangemhigh.map", "icefields.map", "infinity.map", "longest.map", "prisoner.map",
                                 "ratrace.map", "sidewinder.map", "timberland.map", "wizard.map"})
            QTest::newRow(name) << QString::fromLatin1(name) << game;
        for (const char *name : {"bitmaps.map", "sounds.map", "ui.map"})
            QTest::newRow(name) << QString::fromLatin1(name) << required;
        // The maps folder ignores letter case, and so do its protections.
        for (const char *name : {"Bloodgulch.map", "WIZARD.MAP", "DeathIsland.Map"})
            QTest::newRow(name) << QString::fromLatin1(name) << game;
        for (const char *name : {"UI.map", "ui.MAP", "Sounds.Map", "BITMAPS.MAP"})
            QTest::newRow(name) << QString::fromLatin1(name) << required;
        // The whole name has to match. A missing extension, a trailing blank, a further suffix or
        // a leading backslash each make a known name ordinary. loc.map is ordinary here too,
        // although mapListNames leaves it out of the list file.
        for (const char *name : {"loc.map", "putput.map", "MyMap.map", "bloodgulch", "bloodgulch.map ",
                                 "bloodgulch.map.bak", "\\ui.map", "ui", ""})
            QTest::newRow(name) << QString::fromLatin1(name) << ordinary;
    }
    void classes()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QCOMPARE(int(classOf(name)), kind);
    }

    void totals_data()
    {
        QTest::addColumn<QStringList>("names");
        // Sizes run parallel to the names: the entry at one index belongs to the name at the same
        // index, so both lists of a row need equal length.
        QTest::addColumn<QList<qint64>>("bytes");
        // In every row this total equals the original and modded parts added together.
        QTest::addColumn<qint64>("all");
        QTest::addColumn<qint64>("original");
        QTest::addColumn<qint64>("modded");
        QTest::newRow("none") << QStringList{} << QList<qint64>{} << qint64(0) << qint64(0) << qint64(0);
        // Every file is brought to whole megabytes alike (1 + 2): a running sum rounded again
        // (1, then 3.5 to 4) would leave the modded maps at -1.
        QTest::newRow("halves do not make a negative part")
            << QStringList{"beavercreek.map", "bloodgulch.map"} << QList<qint64>{MB, 5 * MB / 2} << qint64(3)
            << qint64(3) << qint64(0);
        // Each 0.5 goes to the even 0 before adding. Adding first would give 1.5 and a total of 2.
        QTest::newRow("three halves of stock maps")
            << QStringList{"wizard.map", "ui.map", "sounds.map"} << QList<qint64>{MB / 2, MB / 2, MB / 2} << qint64(0)
            << qint64(0) << qint64(0);
        QTest::newRow("a stock map and a modded one")
            << QStringList{"bloodgulch.map", "MyMap.map"} << QList<qint64>{20 * MB, 5 * MB / 4} << qint64(21)
            << qint64(20) << qint64(1);
        // 3 MB and 1.75 MB, rounded to 2, make 5 for the stock names, and loc.map adds 1 on the
        // modded side.
        QTest::newRow("letter case ignored, loc.map modded")
            << QStringList{"Bloodgulch.map", "loc.map", "UI.map"} << QList<qint64>{3 * MB, MB, 7 * MB / 4} << qint64(6)
            << qint64(5) << qint64(1);
        // Stock names give 1.5 to 2, 2 and 0.5 to 0, together 4; the others give 2.5 to 2, 0.5 to
        // 0 and 3.5 to 4, together 6. Rounding halves up would make the whole 13 instead of 10.
        QTest::newRow("halves to even in each part")
            << QStringList{"sounds.map", "a.map", "wizard.map", "b.map", "ui.map", "c.map"}
            << QList<qint64>{3 * MB / 2, 5 * MB / 2, 2 * MB, MB / 2, MB / 2, 7 * MB / 2} << qint64(10) << qint64(4)
            << qint64(6);
        QTest::newRow("a gone file counts nothing")
            << QStringList{"wizard.map", "gone.map"} << QList<qint64>{MB, 0} << qint64(1) << qint64(1) << qint64(0);
        // Past the 32-bit range the parts still add up to the whole.
        const qint64 huge = (qint64(1) << 31) * MB;
        // Each file is 2^31 megabytes, one more than a signed 32-bit total can hold, while the
        // three together, 3 * 2^51 bytes, still fit in qint64.
        QTest::newRow("beyond 32 bits") << QStringList{"a.map", "bitmaps.map", "b.map"}
                                        << QList<qint64>{huge, huge, huge} << (qint64(3) << 31) << (qint64(1) << 31)
                                        << (qint64(2) << 31);
    }
    void totals()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<qint64>, bytes);
        QList<ListedMap> maps;
        for (int i = 0; i < names.size(); ++i)
            maps.append({names[i], bytes[i]});
        const MapTotals totals = informationTotals(maps);
        QFETCH(qint64, all);
        QFETCH(qint64, original);
        QFETCH(qint64, modded);
        QCOMPARE(totals.allMaps, all);
        QCOMPARE(totals.originalMaps, original);
        QCOMPARE(totals.moddedMaps, modded);
    }
};

QTEST_GUILESS_MAIN(TestMapSizes)
#include "test_map_sizes.moc"
