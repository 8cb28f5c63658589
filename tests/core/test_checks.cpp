/*
 * Tables of inputs and expected results pin down four checks on server settings: reading a number,
 * whether each value can be written to init.txt, the Ok test of the advanced options, and the
 * ordered checks of name, players and maps. Qt Test runs a function ending in _data once to fill a
 * table, then calls its namesake for each row. Columns are fetched by name, so addColumn and
 * QFETCH must agree in name and type, and a row must stream its values in column order. Messages
 * are compared in full, so a change of wording must be made here too. The default locale is the
 * one state that could carry over between rows.
 */
#include "core/server_list_checks.h"
#include "core/server_settings.h"

#include <QLocale>
#include <QTest>
#include <functional>

using core::CheckFocus;
using core::WrittenBy;
using Change = std::function<void(core::ServerSettings &)>;
// Lets a function be stored in a test table column and fetched again, which Qt does through its
// meta-type system. It has to stand at global scope, before the first use of the type as a column.
Q_DECLARE_METATYPE(Change)

class TestChecks : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every row. It undoes the German default locale that readsAsNumber()
    // sets, even when a failed comparison has left that function early.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void readsAsNumber_data()
    {
        QTest::addColumn<QString>("decimalPoint");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        // Rows that are not numeric carry 0.0 only to fill the column; the test does not compare
        // it.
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
        // Digits on one side of the point are enough: ".5" gives 0.5 and "5." gives 5. A point
        // with no digit on either side is refused further down.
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
        // Grouping is refused outright. Dropping the comma would give 1000 and stopping at it
        // would give 1, and neither may happen.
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
        // With a comma as decimal separator the point gets no meaning of its own: "1.000" is
        // neither 1 nor 1000.
        QTest::newRow("point as grouping under a comma") << ","
                                                         << "1.000" << false << 0.0;
        QTest::newRow("point refused under a comma") << ","
                                                     << "2.5" << false << 0.0;
        QTest::newRow("currency after") << ","
                                        << "5 €" << false << 0.0;
        // The separator is a string, matched as a whole: "1::25" reads as 1.25, while the single
        // colon of the next row is an ordinary bad character.
        QTest::newRow("two-character separator") << "::"
                                                 << "1::25" << true << 1.25;
        QTest::newRow("half a separator") << "::"
                                          << "1:25" << false << 0.0;
        // An empty separator leaves no way to write a fraction, so "1.5" is refused while the
        // plain digits of the next row still read as 15.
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
        // German uses a decimal comma, so the rows that pass a point would go wrong if the default
        // locale had a say in the result.
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));   // the argument rules, not the locale
        const auto read = core::readsAsNumber(text, decimalPoint);
        // QCOMPARE returns from the function on a mismatch, so the value below is never taken from
        // an empty result.
        QCOMPARE(read.has_value(), numeric);
        if (numeric)
            QCOMPARE(*read, value);
    }

    // init.txt is 8-bit text, one command a line: a value written with a character its code page
    // cannot hold, or with a line break, is named (with its row in a list), never written as "?"
    // or as a second command. Values a writer leaves out are not looked at.
    void writable_data()
    {
        // Each row holds an edit, not finished settings: writable() builds valid settings and
        // applies the edit to them, so one value at a time is at fault.
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("writers");
        QTest::addColumn<QString>("named");   // empty: every value can be written
        QTest::addColumn<QString>("problem");
        QTest::addColumn<int>("focus");
        const QString outside = QStringLiteral("\u65e5\u672c");
        const QString chars = QStringLiteral("holds characters that cannot be written to init.txt");
        const QString lineBreak = QStringLiteral("holds a line break, which would end its line of init.txt");
        // The enum values travel through the table as int; writable() casts the writers back and
        // compares the focus as int.
        const int both = int(WrittenBy::Both), game = int(WrittenBy::DefaultFolder),
                  chosen = int(WrittenBy::ChosenFolder);
        // Builds one row. A row that expects success passes an empty name and leaves out the
        // problem and focus; a failing row that leaves out the focus expects it to stay where it
        // is.
        const auto row = [](const char *name, const Change &change, int writers, const QString &named,
                            const QString &problem = QString(), CheckFocus focus = CheckFocus::None) {
            QTest::newRow(name) << change << writers << named << problem << int(focus);
        };
        // Wraps an edit of the advanced options and switches on their inclusion, without which
        // none of them is checked. The inner function is captured by value because the table keeps
        // the edit long after this call has returned.
        const auto withAdvanced = [](const std::function<void(core::AdvancedOptions &)> &set) {
            return Change([set](core::ServerSettings &s) {
                s.advanced.includeAdvanced = 1;
                set(s.advanced);
            });
        };
        row(
            "all fit", [](core::ServerSettings &) {}, both, "");
        row(
            "server name", [outside](core::ServerSettings &s) { s.serverName = outside; }, both,
            "The setting \"Server Name\"", chars, CheckFocus::ServerName);
        // Unlike the server name, a bad password moves no focus; the message alone points to it.
        row(
            "password", [outside](core::ServerSettings &s) { s.serverPassword = outside; }, both,
            "The setting \"Server Password\"", chars);
        // Rows are counted from 1 in the message, so index 1 is "Row 2". The row's own text
        // follows in brackets.
        row(
            "the failing row of the map cycle",
            [outside](core::ServerSettings &s) { s.rotation[1] = outside + QStringLiteral(" \"ctf\""); }, both,
            QStringLiteral("Row 2 of the setting \"Map Cycle\" (%1 \"ctf\")").arg(outside), chars);
        // The row is 72 characters long, 70 plus the two bad ones, and the message keeps the first
        // 60 and adds dots. The bad characters are cut off here, so the row number is what finds
        // the entry.
        row(
            "a long row is shown shortened",
            [outside](core::ServerSettings &s) { s.rotation[0] = QString(70, QLatin1Char('m')) + outside; }, both,
            QStringLiteral("Row 1 of the setting \"Map Cycle\" (%1...)").arg(QString(60, QLatin1Char('m'))), chars);
        // The fourth penalty is checked only because the penalty box is ticked; the next row makes
        // the same edit without the tick and passes.
        row("penalty written", withAdvanced([outside](core::AdvancedOptions &a) {
                a.penaltyEnabled = 1;
                a.fourthPenalty = outside;
            }),
            both, "The setting \"Team Kill Penalty, 4th Time\"", chars);
        row("penalty unticked: not written",
            withAdvanced([outside](core::AdvancedOptions &a) { a.fourthPenalty = outside; }), both, "");
        row(
            "advanced not included: not written",
            [outside](core::ServerSettings &s) {
                // Both boxes are ticked, so it is the missing includeAdvanced alone that keeps
                // these values from being checked.
                s.advanced.banEnabled = s.advanced.penaltyEnabled = 1;
                s.advanced.banCount = s.advanced.firstPenalty = outside;
            },
            both, "");
        // Asked about both writers, the check passes over a name that goes only into the default
        // folder's file. The same name is refused in the next row, once that writer is the one
        // asked about.
        row(
            "message of the day, before the folder is chosen",
            [outside](core::ServerSettings &s) { s.motdName = outside; }, both, "");
        row(
            "message of the day, game folder", [outside](core::ServerSettings &s) { s.motdName = outside; }, game,
            "The setting \"MOTD Name\"", chars);
        row(
            "message of the day, chosen folder: not written",
            [outside](core::ServerSettings &s) { s.motdName = outside; }, chosen, "");
        // This writer turns the text into a digit, so the odd characters never reach the file. The
        // chosen-folder writer copies the text as it stands, and the next row therefore refuses
        // the same value.
        row(
            "public text, game folder: written as 0", [outside](core::ServerSettings &s) { s.publicServer = outside; },
            game, "");
        row(
            "public text, chosen folder", [outside](core::ServerSettings &s) { s.publicServer = outside; }, chosen,
            "The setting \"Public Server?\"", chars);
        // A line break means more than CR and LF: the vertical tab here, and U+0085 and U+2028 in
        // the rows below, count as well.
        row(
            "a vertical tab in the name", [](core::ServerSettings &s) { s.serverName = QStringLiteral("a\vb"); }, both,
            "The setting \"Server Name\"", lineBreak, CheckFocus::ServerName);
        row(
            "a next-line in the players", [](core::ServerSettings &s) { s.maxPlayers = QStringLiteral("8\u0085"); },
            both, "The setting \"Max. Players\"", lineBreak, CheckFocus::MaxPlayers);
        row(
            "a line separator in an other command",
            [](core::ServerSettings &s) {
                // The message quotes this row only up to the break, as "a...", so the message does
                // not itself break in the middle of the quoted text.
                s.otherCommands = {QStringLiteral("ok"), QStringLiteral("a\u2028b")};
            },
            chosen, "Row 2 of the setting \"Other Commands\" (a...)", lineBreak);
        row(
            "an other command outside the code page",
            [outside](core::ServerSettings &s) { s.otherCommands = {QStringLiteral("say ") + outside}; }, both,
            QStringLiteral("Row 1 of the setting \"Other Commands\" (say %1)").arg(outside), chars);
    }
    // Applies one row's edit to settings that are otherwise writable and compares the whole
    // message, or its absence, with the expected one.
    void writable()
    {
        QFETCH(Change, change);
        QFETCH(int, writers);
        QFETCH(QString, named);
        QFETCH(QString, problem);
        QFETCH(int, focus);
        core::ServerSettings s;
        s.serverName = QStringLiteral("Caf\u00e9 \u20ac");   // both in the code page
        s.maxPlayers = QStringLiteral("8");
        // The edits replace rotation[0] or rotation[1] in place, so both entries must exist before
        // the edit is applied.
        s.rotation = {QStringLiteral("a \"b\""), QStringLiteral("c \"d\"")};
        change(s);
        const auto failure = core::writableCheck(s, WrittenBy(writers));
        // No failure is compared as an empty string. Otherwise the expected text is put together
        // from its parts: the named setting, a blank, the problem, then the fixed closing request.
        QCOMPARE(failure ? failure->message : QString(),
                 named.isEmpty()
                     ? QString()
                     : named + QLatin1Char(' ') + problem + QStringLiteral(". Please change it and try again."));
        // Only a failure carries a focus, so passing rows skip this comparison.
        if (failure)
            QCOMPARE(int(failure->focus), focus);
    }

    // The boxes are tested in the order ban, cooldown, grace, and the first bad one gives the only
    // warning. Several rows hold more than one bad value to fix that order.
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
        // An empty ban box ends the test at once with no warning, though "abc" and "x" would both
        // be refused after a filled one.
        QTest::newRow("empty ban: nothing else tested") << "."
                                                        << ""
                                                        << "abc"
                                                        << "x"
                                                        << "";
        // One blank is not empty, so it does not take the early way out; it is then refused
        // because it holds no digits.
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
        // Only the form of the number matters, not its range: a grace period of "-2" passes.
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
        // The ban "5" reads under either separator, so the cooldown "2.5" is the first value to
        // fail.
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
        // No warning and an empty warning look the same here, which is why the table can use ""
        // for a pass.
        QCOMPARE(got.value_or(QString()), warning);
    }

    // The order is name, then players, then number of maps; rows with several faults expect only
    // the message of the earliest one.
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
        // The name is tested for being empty without trimming, so a single blank is accepted.
        QTest::newRow("blank name is a name") << " "
                                              << "8" << 2 << "" << CheckFocus::None;
        // The limits are inclusive: 1 and 17 are refused, 2 and 16 pass.
        QTest::newRow("1 player") << "S"
                                  << "1" << 2 << players << CheckFocus::MaxPlayers;
        QTest::newRow("17 players") << "S"
                                    << "17" << 2 << players << CheckFocus::MaxPlayers;
        QTest::newRow("2 players") << "S"
                                   << "2" << 2 << "" << CheckFocus::None;
        QTest::newRow("16 players") << "S"
                                    << "16" << 2 << "" << CheckFocus::None;
        // The number is compared with its fraction, not cut to 16 first, so 16.5 lies above the
        // limit. A whole number is not required, and 2.5 passes in the next row.
        QTest::newRow("16.5 players") << "S"
                                      << "16.5" << 2 << players << CheckFocus::MaxPlayers;
        QTest::newRow("2.5 players") << "S"
                                     << "2.5" << 2 << "" << CheckFocus::None;
        // Text that is no number, and an empty box, give the same message as a number out of
        // range.
        QTest::newRow("ten players") << "S"
                                     << "ten" << 2 << players << CheckFocus::MaxPlayers;
        QTest::newRow("no players") << "S"
                                    << "" << 2 << players << CheckFocus::MaxPlayers;
        QTest::newRow("bad players wins over maps") << "S"
                                                    << "0" << 0 << players << CheckFocus::MaxPlayers;
        // Too few maps leaves the focus alone, unlike a bad name or player count.
        QTest::newRow("one map") << "S"
                                 << "8" << 1 << maps << CheckFocus::None;
        QTest::newRow("no maps") << "S"
                                 << "8" << 0 << maps << CheckFocus::None;
        // Three entries show that two is a minimum and not an exact count, and a name of 60
        // characters is not refused for its length.
        QTest::newRow("60 character name") << QString(60, QLatin1Char('n')) << "8" << 3 << "" << CheckFocus::None;
    }
    void checksInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, players);
        QFETCH(int, entries);
        QFETCH(QString, message);
        QFETCH(CheckFocus, focus);
        // The separator is fixed to a point, so these rows depend only on the order and limits of
        // the checks.
        const auto failed = core::firstFailedCheck(name, players, entries, QStringLiteral("."));
        // Compares whether there is a failure at all first, so a missing failure is reported here
        // and not passed over by the condition below.
        QCOMPARE(failed.has_value(), !message.isEmpty());
        if (failed) {
            QCOMPARE(failed->message, message);
            QCOMPARE(failed->focus, focus);
        }
    }
};

// Runs without a GUI application object, which is enough because these checks take plain values
// and no widgets.
QTEST_GUILESS_MAIN(TestChecks)
#include "test_checks.moc"
