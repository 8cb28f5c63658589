#include "core/server_list_checks.h"
#include "core/server_settings.h"

#include <QLocale>
#include <QTest>

using core::CheckFocus;

class TestChecks : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void readsAsNumber_data()
    {
        QTest::addColumn<QString>("decimalPoint");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<double>("value");
        QTest::newRow("digits") << "."
                                << "16" << true << 16.0;
        QTest::newRow("blanks around") << "."
                                       << " \t 8 " << true << 8.0;
        QTest::newRow("plus sign") << "."
                                   << "+4" << true << 4.0;
        QTest::newRow("minus sign") << "."
                                    << "-3" << true << -3.0;
        QTest::newRow("decimal point") << "."
                                       << "2.5" << true << 2.5;
        QTest::newRow("leading point") << "."
                                       << ".5" << true << 0.5;
        QTest::newRow("trailing point") << "."
                                        << "5." << true << 5.0;
        QTest::newRow("empty") << "."
                               << "" << false << 0.0;
        QTest::newRow("only blanks") << "."
                                     << "   " << false << 0.0;
        QTest::newRow("word") << "."
                              << "ten" << false << 0.0;
        QTest::newRow("sign alone") << "."
                                    << "-" << false << 0.0;
        QTest::newRow("point alone") << "."
                                     << "." << false << 0.0;
        QTest::newRow("blank inside") << "."
                                      << "1 2" << false << 0.0;
        QTest::newRow("two points") << "."
                                    << "1.2.3" << false << 0.0;
        QTest::newRow("thousands separator") << "."
                                             << "1,000" << false << 0.0;
        QTest::newRow("exponent") << "."
                                  << "1e1" << false << 0.0;
        QTest::newRow("currency") << "."
                                  << "$5" << false << 0.0;
        QTest::newRow("hex") << "."
                             << "0x10" << false << 0.0;
        QTest::newRow("comma separator") << ","
                                         << "2,5" << true << 2.5;
        QTest::newRow("point as grouping under a comma") << ","
                                                         << "1.000" << false << 0.0;
        QTest::newRow("point refused under a comma") << ","
                                                     << "2.5" << false << 0.0;
        QTest::newRow("currency after") << ","
                                        << "5 €" << false << 0.0;
        QTest::newRow("two-character separator") << "::"
                                                 << "1::25" << true << 1.25;
        QTest::newRow("half a separator") << "::"
                                          << "1:25" << false << 0.0;
        QTest::newRow("no separator at all") << ""
                                             << "1.5" << false << 0.0;
        QTest::newRow("no separator, digits") << ""
                                              << "15" << true << 15.0;
    }
    void readsAsNumber()
    {
        QFETCH(QString, decimalPoint);
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        QFETCH(double, value);
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));   // the argument rules, not the locale
        const auto read = core::readsAsNumber(text, decimalPoint);
        QCOMPARE(read.has_value(), numeric);
        if (numeric)
            QCOMPARE(*read, value);
    }

    // init.txt is 8-bit text: a setting with a character it cannot hold is named, never written as "?".
    void codePage_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("named");
        QTest::addColumn<int>("focus");
        QTest::newRow("all fit") << ""
                                 << "" << int(CheckFocus::None);
        QTest::newRow("server name") << "serverName"
                                     << "Server Name" << int(CheckFocus::ServerName);
        QTest::newRow("password") << "serverPassword"
                                  << "Server Password" << int(CheckFocus::None);
        QTest::newRow("rotation entry") << "rotation"
                                        << "Map Cycle" << int(CheckFocus::None);
        QTest::newRow("penalty") << "fourthPenalty"
                                 << "Advanced Options" << int(CheckFocus::None);
    }
    void codePage()
    {
        QFETCH(QString, field);
        QFETCH(QString, named);
        QFETCH(int, focus);
        core::ServerSettings s;
        s.serverName = QStringLiteral("Caf\u00e9 \u20ac");   // both in the code page
        s.rotation = {QStringLiteral("a \"b\""), QStringLiteral("c \"d\"")};
        const QString outside = QStringLiteral("\u65e5\u672c");
        if (field == QLatin1String("serverName"))
            s.serverName = outside;
        else if (field == QLatin1String("serverPassword"))
            s.serverPassword = outside;
        else if (field == QLatin1String("rotation"))
            s.rotation[1] = outside;
        else if (field == QLatin1String("fourthPenalty"))
            s.advanced.fourthPenalty = outside;
        const auto failure = core::codePageCheck(s);
        QCOMPARE(failure.has_value(), !named.isEmpty());
        if (failure) {
            QCOMPARE(failure->message, QStringLiteral("The setting \"%1\" holds characters that cannot be written to "
                                                      "init.txt. Please change it and try again.")
                                           .arg(named));
            QCOMPARE(int(failure->focus), focus);
        }
    }

    void advancedOk_data()
    {
        QTest::addColumn<QString>("decimalPoint");
        QTest::addColumn<QString>("ban");
        QTest::addColumn<QString>("cooldown");
        QTest::addColumn<QString>("grace");
        QTest::addColumn<QString>("warning");   // empty: Ok hides the window
        const QString banBox = QStringLiteral("Please enter a numerical input into the ban box!");
        const QString cooldownBox = QStringLiteral("Please enter a numerical input into the cooldown period box!");
        const QString graceBox = QStringLiteral("Please enter a numerical input into the grace period box!");
        QTest::newRow("empty ban: nothing else tested") << "."
                                                        << ""
                                                        << "abc"
                                                        << "x"
                                                        << "";
        QTest::newRow("blank ban is tested") << "."
                                             << " "
                                             << "30"
                                             << "2" << banBox;
        QTest::newRow("bad ban wins over the rest") << "."
                                                    << "x"
                                                    << ""
                                                    << "" << banBox;
        QTest::newRow("empty cooldown") << "."
                                        << "5"
                                        << ""
                                        << "" << cooldownBox;
        QTest::newRow("bad cooldown wins over grace") << "."
                                                      << "5"
                                                      << "3a"
                                                      << "-" << cooldownBox;
        QTest::newRow("empty grace") << "."
                                     << "5"
                                     << "30"
                                     << "" << graceBox;
        QTest::newRow("grace a sign alone") << "."
                                            << "5"
                                            << "30"
                                            << "-" << graceBox;
        QTest::newRow("all numbers") << "."
                                     << "5"
                                     << "30"
                                     << "2"
                                     << "";
        QTest::newRow("blanks around and signs") << "."
                                                 << " 5"
                                                 << "+30 "
                                                 << "-2"
                                                 << "";
        QTest::newRow("comma separator") << ","
                                         << "5"
                                         << "2,5"
                                         << "1"
                                         << "";
        QTest::newRow("point under a comma separator") << ","
                                                       << "5"
                                                       << "2.5"
                                                       << "1" << cooldownBox;
    }
    void advancedOk()
    {
        QFETCH(QString, decimalPoint);
        QFETCH(QString, ban);
        QFETCH(QString, cooldown);
        QFETCH(QString, grace);
        QFETCH(QString, warning);
        const std::optional<QString> got = core::advancedOkWarning(ban, cooldown, grace, decimalPoint);
        QCOMPARE(got.value_or(QString()), warning);
    }

    void checksInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("players");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("message");   // empty: every check passes
        QTest::addColumn<CheckFocus>("focus");
        const QString name = QStringLiteral("Please enter a server name!");
        const QString players = QStringLiteral("Please choose how many players can join! (2-16)");
        const QString maps = QStringLiteral("You must have at least 2 maps to rotate between!");
        QTest::newRow("empty name wins over bad players and maps") << ""
                                                                   << "ten" << 0 << name << CheckFocus::ServerName;
        QTest::newRow("blank name is a name") << " "
                                              << "8" << 2 << "" << CheckFocus::None;
        QTest::newRow("1 player") << "S"
                                  << "1" << 2 << players << CheckFocus::MaxPlayers;
        QTest::newRow("17 players") << "S"
                                    << "17" << 2 << players << CheckFocus::MaxPlayers;
        QTest::newRow("2 players") << "S"
                                   << "2" << 2 << "" << CheckFocus::None;
        QTest::newRow("16 players") << "S"
                                    << "16" << 2 << "" << CheckFocus::None;
        QTest::newRow("16.5 players") << "S"
                                      << "16.5" << 2 << players << CheckFocus::MaxPlayers;
        QTest::newRow("2.5 players") << "S"
                                     << "2.5" << 2 << "" << CheckFocus::None;
        QTest::newRow("ten players") << "S"
                                     << "ten" << 2 << players << CheckFocus::MaxPlayers;
        QTest::newRow("no players") << "S"
                                    << "" << 2 << players << CheckFocus::MaxPlayers;
        QTest::newRow("bad players wins over maps") << "S"
                                                    << "0" << 0 << players << CheckFocus::MaxPlayers;
        QTest::newRow("one map") << "S"
                                 << "8" << 1 << maps << CheckFocus::None;
        QTest::newRow("no maps") << "S"
                                 << "8" << 0 << maps << CheckFocus::None;
        QTest::newRow("60 character name") << QString(60, QLatin1Char('n')) << "8" << 3 << "" << CheckFocus::None;
    }
    void checksInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, players);
        QFETCH(int, entries);
        QFETCH(QString, message);
        QFETCH(CheckFocus, focus);
        const auto failed = core::firstFailedCheck(name, players, entries, QStringLiteral("."));
        QCOMPARE(failed.has_value(), !message.isEmpty());
        if (failed) {
            QCOMPARE(failed->message, message);
            QCOMPARE(failed->focus, focus);
        }
    }
};

QTEST_GUILESS_MAIN(TestChecks)
#include "test_checks.moc"
