// The rules of the check: versions, the size as a number, items, failures, the progress model,
// and which processes count as the main program.
#include "update/check_rules.h"
#include "update/process_match.h"
#include "update/progress_model.h"

#include <QtTest>
#include <cerrno>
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
        QTest::newRow("next revision") << "114"
                                       << "113" << true;
        QTest::newRow("second character decides") << "12"
                                                  << "113" << true;
        QTest::newRow("longer is not larger") << "1110"
                                              << "119" << false;
        QTest::newRow("trailing blank") << "114 "
                                        << "114" << true;
        QTest::newRow("equal") << "114"
                               << "114" << false;
        QTest::newRow("older") << "113"
                               << "114" << false;
        QTest::newRow("never recorded") << "100"
                                        << "" << true;
        QTest::newRow("empty latest") << ""
                                      << "113" << false;
        QTest::newRow("both empty") << ""
                                    << "" << false;
        QTest::newRow("capitals come first") << "a"
                                             << "B" << true;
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
        QCOMPARE(offerText(QStringLiteral("114")), QStringLiteral("An new update is available!\r\nVersion: 114\r\n\r\n"
                                                                  "Do you want to download the latest version now?"));
    }

    void exactSizes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("size");   // -1: no size
        QTest::newRow("bytes") << "5242880" << qint64(5242880);
        QTest::newRow("beyond 32 bits") << "17179618862" << qint64(17179618862);
        QTest::newRow("eighteen digits") << QString(18, '9') << qint64(999999999999999999);
        QTest::newRow("nineteen digits") << QString(19, '9') << qint64(-1);
        QTest::newRow("blank before") << " 5000" << qint64(-1);
        QTest::newRow("sign") << "+5000" << qint64(-1);
        QTest::newRow("decimal point") << "5000.0" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("arabic digits") << QString::fromUtf8("\u0665") << qint64(-1);
    }
    void exactSizes()
    {
        QFETCH(QString, text);
        QFETCH(qint64, size);
        QCOMPARE(exactByteCount(text).value_or(-1), size);
    }

    void timeLimits()
    {
        // A generous floor for small installers, then time in proportion to the size.
        QCOMPARE(installerTimeLimitMs(0), 600000);
        QCOMPARE(installerTimeLimitMs(1000), 600000);
        QCOMPARE(installerTimeLimitMs(qint64(1) << 30), 32768000);
        QVERIFY(installerTimeLimitMs(qint64(4) << 30) > installerTimeLimitMs(qint64(1) << 30));
        QCOMPARE(installerTimeLimitMs(std::numeric_limits<qint64>::max()), std::numeric_limits<int>::max());
    }

    void freeSpace()
    {
        QCOMPARE(freeSpaceFailure(5000, 5000, "C:\\Tolvane").number, 0);
        const platform::Failure full = freeSpaceFailure(4999, 5000, "C:\\Tolvane");
        QCOMPARE(full.number, ENOSPC);
        QCOMPARE(full.description, QStringLiteral("There is not enough free space for the installer in C:\\Tolvane: "
                                                  "it needs 5000 bytes and 4999 bytes are free"));
        QVERIFY(full.number != kInvalidValue);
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
        QTest::newRow("name alone") << "Tolvane.exe"
                                    << "Tolvane.exe" << true;
        QTest::newRow("full path") << "C:\\Games\\Tolvane\\Tolvane.exe"
                                   << "Tolvane.exe" << true;
        QTest::newRow("host path") << "/opt/games/Tolvane.exe"
                                   << "tolvane.exe" << true;
        QTest::newRow("capitals") << "TOLVANE.EXE"
                                  << "Tolvane.exe" << true;
        // Other programs whose names merely end in the main program's keep running.
        QTest::newRow("other characters before") << "MyTolvane.exe"
                                                 << "Tolvane.exe" << false;
        QTest::newRow("blank before") << "C:\\Users\\x\\My Tolvane.exe"
                                      << "Tolvane.exe" << false;
        QTest::newRow("other program, capitals") << "OldTolVane.exe"
                                                 << "Tolvane.exe" << false;
        QTest::newRow("folder of that name") << "C:\\Tolvane.exe\\update.exe"
                                             << "Tolvane.exe" << false;
        QTest::newRow("path ending in a separator") << "C:\\Tolvane.exe\\"
                                                    << "Tolvane.exe" << false;
        QTest::newRow("only begins") << "Tolvane.exe.bak"
                                     << "Tolvane.exe" << false;
        QTest::newRow("shorter image") << "ane.exe"
                                       << "Tolvane.exe" << false;
        QTest::newRow("other program") << "update.exe"
                                       << "Tolvane.exe" << false;
        QTest::newRow("empty name") << "Tolvane.exe"
                                    << "" << false;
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
            {15, QStringLiteral("/opt/a/OldTolvane"), {QStringLiteral("C:\\x\\MyTolvane")}},
            {14, QStringLiteral("/opt/a/update"), {}},
        };
        QCOMPARE(matchingProcesses(processes, QStringLiteral("tolvane")), (QList<std::uint32_t>{10, 11, 12}));
        QVERIFY(matchingProcesses(processes, QString()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(CheckRules)
#include "test_check_rules.moc"
