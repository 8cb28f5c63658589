// The rules of the check: versions, the size as a number, items, failures, the progress model,
// and which processes count as the main program.
#include "update/check_rules.h"
#include "update/process_match.h"
#include "update/progress_model.h"

#include <QtTest>
#include <cmath>
#include <limits>

using namespace update;

class CheckRules : public QObject {
    Q_OBJECT
private slots:
    void versions_data()
    {
        QTest::addColumn<QString>("latest");
        QTest::addColumn<QString>("installed");
        QTest::addColumn<bool>("newer");
        QTest::newRow("next revision") << "114" << "113" << true;
        QTest::newRow("second character decides") << "12" << "113" << true;
        QTest::newRow("longer is not larger") << "1110" << "119" << false;
        QTest::newRow("trailing blank") << "114 " << "114" << true;
        QTest::newRow("equal") << "114" << "114" << false;
        QTest::newRow("older") << "113" << "114" << false;
        QTest::newRow("never recorded") << "100" << "" << true;
        QTest::newRow("empty latest") << "" << "113" << false;
        QTest::newRow("both empty") << "" << "" << false;
        QTest::newRow("capitals come first") << "a" << "B" << true;
    }
    void versions()
    {
        QFETCH(QString, latest);
        QFETCH(QString, installed);
        QFETCH(bool, newer);
        QCOMPARE(isNewer(latest, installed), newer);
    }

    void singles_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("point");
        QTest::addColumn<int>("failure");
        QTest::addColumn<float>("value");
        QTest::newRow("bytes") << "5242880" << QChar('.') << 0 << 5242880.0f;
        QTest::newRow("blanks around") << "  12 " << QChar('.') << 0 << 12.0f;
        QTest::newRow("negative") << "-5" << QChar('.') << 0 << -5.0f;
        QTest::newRow("decimal point") << "1.5" << QChar('.') << 0 << 1.5f;
        QTest::newRow("decimal comma") << "1,5" << QChar(',') << 0 << 1.5f;
        QTest::newRow("beyond 32 bits") << "3000000000" << QChar('.') << 0 << 3e9f;
        QTest::newRow("rounds to single") << "16777217" << QChar('.') << 0 << 16777216.0f;
        QTest::newRow("letters") << "abc" << QChar('.') << 13 << 0.0f;
        QTest::newRow("empty") << "" << QChar('.') << 13 << 0.0f;
        QTest::newRow("trailing text") << "12 bytes" << QChar('.') << 13 << 0.0f;
        QTest::newRow("other separator") << "1,5" << QChar('.') << 13 << 0.0f;
        QTest::newRow("two points") << "1.2.3" << QChar('.') << 13 << 0.0f;
        QTest::newRow("exponent") << "1e5" << QChar('.') << 13 << 0.0f;
        QTest::newRow("sign alone") << "-" << QChar('.') << 13 << 0.0f;
        QTest::newRow("too large") << QString(40, '9') << QChar('.') << 6 << 0.0f;
    }
    void singles()
    {
        QFETCH(QString, text);
        QFETCH(QChar, point);
        QFETCH(int, failure);
        QFETCH(float, value);
        const auto read = readSingle(text, point);
        if (failure == 0) {
            QVERIFY(std::holds_alternative<float>(read));
            QCOMPARE(std::get<float>(read), value);
        } else {
            QVERIFY(std::holds_alternative<platform::Failure>(read));
            QCOMPARE(std::get<platform::Failure>(read).number, failure);
            QVERIFY(std::get<platform::Failure>(read).number != kInvalidValue);
        }
    }

    void itemsByPosition()
    {
        const QStringList lines{"114", "today"};
        QCOMPARE(std::get<QString>(manifestItem(lines, 1)), QStringLiteral("today"));
        QCOMPARE(std::get<platform::Failure>(manifestItem(lines, 2)).number, kInvalidValue);
        QCOMPARE(std::get<platform::Failure>(manifestItem({}, 0)).number, kInvalidValue);
    }

    void failureReports_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("report");
        QTest::newRow("380") << 380 << int(FailureReport::NotConnected);
        QTest::newRow("1") << 1 << int(FailureReport::UnexpectedError);
        QTest::newRow("379") << 379 << int(FailureReport::UnexpectedError);
        QTest::newRow("381") << 381 << int(FailureReport::UnexpectedError);
        QTest::newRow("404") << 404 << int(FailureReport::UnexpectedError);
        QTest::newRow("0") << 0 << int(FailureReport::Nothing);
        QTest::newRow("-1") << -1 << int(FailureReport::Nothing);
    }
    void failureReports()
    {
        QFETCH(int, number);
        QFETCH(int, report);
        QCOMPARE(int(reportFor(number)), report);
    }

    void messageTexts()
    {
        QCOMPARE(unexpectedErrorText({404, QStringLiteral("Not %1 Found")}),
                 QStringLiteral("An unexpected error has occured. Please note down the error code and "
                                "contact me via my website chat, or via xfire stating the error code "
                                "number, thank you.\r\n\r\nError Number: 404\r\n"
                                "Error Description: Not %1 Found"));
        QCOMPARE(offerText(QStringLiteral("114")),
                 QStringLiteral("An new update is available!\r\nVersion: 114\r\n\r\n"
                                "Do you want to download the latest version now?"));
    }

    void installerLimit()
    {
        // Larger than announced is allowed; the bound stays far above the announced size.
        QVERIFY(installerByteLimit(1000.0f) >= 1000 + 256LL * 1024 * 1024);
        QVERIFY(installerByteLimit(4e9f) >= qint64(8e9));
        QVERIFY(installerByteLimit(0.0f) > 0);
        // Whatever the manifest announces, an endless reply stops at a fixed ceiling.
        const qint64 ceiling = qint64(16) << 30;
        QCOMPARE(installerByteLimit(1e10f), ceiling);
        QCOMPARE(installerByteLimit(1e15f), ceiling);
        QCOMPARE(installerByteLimit(std::numeric_limits<float>::max()), ceiling);
        QCOMPARE(installerByteLimit(std::numeric_limits<float>::infinity()), ceiling);
        QVERIFY(installerByteLimit(8e9f) < ceiling);
    }

    void progressRefusals()
    {
        ProgressModel bar;
        QCOMPARE(bar.maximum(), 100.0f);
        QCOMPARE(bar.setMaximum(0.0f).number, kInvalidValue);
        QCOMPARE(bar.setMaximum(-3.0f).number, kInvalidValue);
        QCOMPARE(bar.setMaximum(std::nanf("")).number, kInvalidValue);
        QCOMPARE(bar.maximum(), 100.0f);

        QCOMPARE(bar.setMaximum(10.0f).number, 0);
        QCOMPARE(bar.setValue(7.0f).number, 0);
        QCOMPARE(bar.setValue(11.0f).number, kInvalidValue);
        QCOMPARE(bar.value(), 7.0f);
        QCOMPARE(bar.setValue(-1.0f).number, kInvalidValue);
        QCOMPARE(bar.setValue(10.0f).number, 0);
        // A smaller maximum brings a larger value down with it.
        QCOMPARE(bar.setMaximum(4.0f).number, 0);
        QCOMPARE(bar.value(), 4.0f);
    }

    void progressScalesBeyondTwoGiB()
    {
        ProgressModel bar;
        QCOMPARE(bar.setMaximum(6e9f).number, 0);
        QCOMPARE(bar.setValue(1.5e9f).number, 0);
        QCOMPARE(bar.scaled(10000), 2500);
        QCOMPARE(bar.setValue(6e9f).number, 0);
        QCOMPARE(bar.scaled(10000), 10000);
    }

    void imageNames_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("match");
        QTest::newRow("name alone") << "Tolvane.exe" << "Tolvane.exe" << true;
        QTest::newRow("full path") << "C:\\Games\\Tolvane\\Tolvane.exe" << "Tolvane.exe" << true;
        QTest::newRow("capitals") << "TOLVANE.EXE" << "Tolvane.exe" << true;
        QTest::newRow("other characters before") << "MyTolvane.exe" << "Tolvane.exe" << true;
        QTest::newRow("only begins") << "Tolvane.exe.bak" << "Tolvane.exe" << false;
        QTest::newRow("shorter image") << "ane.exe" << "Tolvane.exe" << false;
        QTest::newRow("other program") << "update.exe" << "Tolvane.exe" << false;
        QTest::newRow("empty name") << "Tolvane.exe" << "" << false;
    }
    void imageNames()
    {
        QFETCH(QString, image);
        QFETCH(QString, name);
        QFETCH(bool, match);
        QCOMPARE(imageNameMatches(image, name), match);
    }

    void everyMatchOnce()
    {
        const QList<platform::ProcessEntry> processes{
            {10, QStringLiteral("/opt/a/Tolvane"), {}},
            {11, QStringLiteral("/usr/bin/wine64-preloader"), {QStringLiteral("C:\\x\\Tolvane")}},
            {12, QStringLiteral("/opt/a/Tolvane"), {QStringLiteral("/opt/a/Tolvane")}},
            {13, QStringLiteral("/opt/a/Tolvane-helper"), {QStringLiteral("Tolvane-helper")}},
            {14, QStringLiteral("/opt/a/update"), {}},
        };
        QCOMPARE(matchingProcesses(processes, QStringLiteral("tolvane")),
                 (QList<std::uint32_t>{10, 11, 12}));
        QVERIFY(matchingProcesses(processes, QString()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(CheckRules)
#include "test_check_rules.moc"
