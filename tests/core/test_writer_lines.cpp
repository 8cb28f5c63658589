/*
 * Checks the exact text produced for a server's init file, its encoded bytes, the messages around
 * writing it and the start script line. The main table starts from minimal settings, applies one
 * change per row and compares the full output of two writers, defaultFolderLines and
 * chosenFolderLines, line by line and in order. Expected lists are joined from a head that differs
 * between the writers and a tail they share, so a row spells out just what its change affects. The
 * remaining slots call their functions directly and share no state with the table.
 */
#include "core/init_writer.h"

#include <QTest>
#include <functional>

using core::ServerSettings;

namespace {

// Two rotation entries and nothing optional: the seven-line minimal file.
ServerSettings minimal()
{
    // What is not assigned here keeps its default, so the expected lists also pin defaults: public
    // gives "1" or "True", and the time-out gives 10, though neither is set below.
    ServerSettings s;
    s.serverName = QStringLiteral("Lan");
    s.maxPlayers = QStringLiteral("8");
    // An entry carries the map and its quoted game type as one text; the writers put it unchanged
    // after sv_mapcycle_add.
    s.rotation = {QStringLiteral("bloodgulch \"ctf\""), QStringLiteral("sidewinder \"slayer\"")};
    return s;
}

// The default-folder writer turns the public setting into 1 or 0 and leaves out password lines
// whose value is empty.
const QStringList head = {QStringLiteral("sv_name Lan"), QStringLiteral("sv_public 1"),
                          QStringLiteral("sv_maxplayers 8")};
// Order matters here: sv_mapcycle_begin comes last, after the entries. Rows that add commands rely
// on it and take tail.mid(0, 3) to place them before that line.
const QStringList tail = {QStringLiteral("sv_mapcycle_timeout 10"),
                          QStringLiteral("sv_mapcycle_add bloodgulch \"ctf\""),
                          QStringLiteral("sv_mapcycle_add sidewinder \"slayer\""), QStringLiteral("sv_mapcycle_begin")};
// The chosen-folder writer repeats the public setting as text and writes both password lines even
// when empty. The blank after the command is then part of the expected line, so the minimal file
// has nine lines here.
const QStringList chosenHead = {QStringLiteral("sv_name Lan"), QStringLiteral("sv_public True"),
                                QStringLiteral("sv_maxplayers 8"), QStringLiteral("sv_password "),
                                QStringLiteral("sv_rcon_password ")};

using Change = std::function<void(ServerSettings &)>;

}   // namespace

// The macro specialises a Qt template, so it must stand outside the unnamed namespace and before
// the first addColumn<Change>, which needs the metatype to store a function in a table cell.
Q_DECLARE_METATYPE(Change)

class TestWriterLines : public QObject {
    Q_OBJECT
private slots:
    void bothWriters_data()
    {
        // Rows must stream their values in this column order: the change, the default-folder
        // lines, the chosen-folder lines.
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("defaultLines");
        QTest::addColumn<QStringList>("chosenLines");
        // Opens the advanced gate and then applies the row's own options, so a row names just what
        // it tests. The inner lambda copies set because the row runs long after the argument bound
        // to this reference is gone.
        auto advanced = [](const std::function<void(core::AdvancedOptions &)> &set) {
            return Change([set](ServerSettings &s) {
                s.advanced.includeAdvanced = 1;
                set(s.advanced);
            });
        };

        QTest::newRow("minimal") << Change([](ServerSettings &) {}) << head + tail << chosenHead + tail;
        // The same setting comes out in two forms: 0 for the default folder, the word "False" for
        // the chosen one.
        QTest::newRow("False") << Change([](ServerSettings &s) { s.publicServer = QStringLiteral("False"); })
                               << QStringList{"sv_name Lan", "sv_public 0", "sv_maxplayers 8"} + tail
                               << QStringList{"sv_name Lan", "sv_public False", "sv_maxplayers 8", "sv_password ",
                                              "sv_rcon_password "} +
                                      tail;
        // The game folder's file lists the server for every text the server reads as public.
        for (const char *typed : {"true", "TRUE", " 1", "true\t"})
            QTest::addRow("typed %s", typed)
                << Change([typed](ServerSettings &s) { s.publicServer = QString::fromLatin1(typed); })
                << QStringList{"sv_name Lan", "sv_public 1", "sv_maxplayers 8"} + tail
                << QStringList{"sv_name Lan", QStringLiteral("sv_public ") + QString::fromLatin1(typed),
                               "sv_maxplayers 8", "sv_password ", "sv_rcon_password "} +
                       tail;
        // Lower case also reads as not public and gives 0, while the chosen-folder file keeps the
        // typed spelling.
        QTest::newRow("typed false") << Change([](ServerSettings &s) { s.publicServer = QStringLiteral("false"); })
                                     << QStringList{"sv_name Lan", "sv_public 0", "sv_maxplayers 8"} + tail
                                     << QStringList{"sv_name Lan", "sv_public false", "sv_maxplayers 8", "sv_password ",
                                                    "sv_rcon_password "} +
                                            tail;
        // Blanks at the ends and inside a value survive, so " My  Server " follows the command's
        // own blank and gives two blanks after sv_name. The message-of-the-day name reaches the
        // default-folder lines alone; the chosen-folder list has no sv_motd although the name is
        // set.
        QTest::newRow("values kept as they stand")
            << Change([](ServerSettings &s) {
                   s.serverName = QStringLiteral(" My  Server ");
                   // Not a whole number, which shows that the text is passed on without being
                   // parsed or rounded.
                   s.maxPlayers = QStringLiteral("2.5");
                   s.serverPassword = QStringLiteral("pw");
                   s.rconPassword = QStringLiteral("r c");
                   s.motdName = QStringLiteral("motd.txt");
               })
            << QStringList{"sv_name  My  Server ", "sv_public 1",          "sv_maxplayers 2.5",
                           "sv_password pw",       "sv_rcon_password r c", "sv_motd motd.txt"} +
                   tail
            << QStringList{"sv_name  My  Server ", "sv_public True", "sv_maxplayers 2.5", "sv_password pw",
                           "sv_rcon_password r c"} +
                   tail;
        // A pasted line break would start another command: each value ends at its first break.
        QTest::newRow("line breaks cut values")
            << Change([](ServerSettings &s) {
                   // The cut falls at the carriage return, so neither character of the CR LF pair
                   // is left behind in "sv_name MyServer".
                   s.serverName = QStringLiteral("MyServer\r\nsv_maxplayers 16");
                   s.serverPassword = QStringLiteral("pw\nsv_rcon_password x");
                   // A lone carriage return counts as a break too, not just a line feed.
                   s.motdName = QStringLiteral("m\rsv_public 0");
                   // Without the cut, a second sv_mapcycle_begin would land before the remaining
                   // rotation entry.
                   s.rotation[0] = QStringLiteral("bloodgulch \"ctf\"\nsv_mapcycle_begin");
                   s.advanced.includeAdvanced = 1;
                   s.advanced.banEnabled = 1;
                   // A break at the very end leaves the value "3", which is not empty, so the ban
                   // line is still written.
                   s.advanced.banCount = QStringLiteral("3\r");
               })
            << QStringList{"sv_name MyServer", "sv_public 1",      "sv_maxplayers 8", "sv_password pw",
                           "sv_motd m",        "sv_log_enabled 0", "sv_tk_ban 3"} +
                   tail
            << QStringList{"sv_name MyServer",  "sv_public True",   "sv_maxplayers 8", "sv_password pw",
                           "sv_rcon_password ", "sv_log_enabled 0", "sv_tk_ban 3"} +
                   tail;
        // includeAdvanced is left at its default here. Ticked options with filled boxes then
        // produce nothing, not even the sv_log_enabled line.
        QTest::newRow("advanced gate closed") << Change([](ServerSettings &s) {
            auto &a = s.advanced;
            a.logEnabled = a.banEnabled = a.cooldownEnabled = a.graceEnabled = a.penaltyEnabled = 1;
            a.banCount = a.cooldownSeconds = a.graceLimit = QStringLiteral("3");
        }) << head + tail << chosenHead + tail;
        // With the gate open and nothing ticked, logging is still stated, as 0, whereas the other
        // options leave no line.
        QTest::newRow("advanced only") << advanced([](core::AdvancedOptions &) {})
                                       << head + QStringList{"sv_log_enabled 0"} + tail
                                       << chosenHead + QStringList{"sv_log_enabled 0"} + tail;
        // A tick alone is not enough for ban, cooldown and grace: with an empty box their line is
        // dropped rather than written without a number. Logging has no box, so its tick is
        // sufficient.
        QTest::newRow("ticked with empty boxes") << advanced([](core::AdvancedOptions &a) {
            a.logEnabled = a.banEnabled = a.cooldownEnabled = a.graceEnabled = 1;
        }) << head + QStringList{"sv_log_enabled 1"} + tail
                                                 << chosenHead + QStringList{"sv_log_enabled 1"} + tail;
        // The options are independent. Grace is written without cooldown, and the 300 seconds left
        // in the unticked cooldown box are ignored.
        QTest::newRow("grace without cooldown") << advanced([](core::AdvancedOptions &a) {
            a.graceEnabled = 1;
            a.graceLimit = QStringLiteral("2");
            a.cooldownSeconds = QStringLiteral("300");
        }) << head + QStringList{"sv_log_enabled 0", "sv_tk_grace 2"} + tail
                                                << chosenHead + QStringList{"sv_log_enabled 0", "sv_tk_grace 2"} + tail;
        // The fixed order of the advanced block, which goes between head and tail in both files.
        // The four penalty texts share one line, separated by single blanks.
        const QStringList all = {"sv_log_enabled 1", "sv_tk_ban 3", "sv_tk_cooldown 300", "sv_tk_grace 2",
                                 "sv_ban_penalty 5s 2m 1h 1d"};
        QTest::newRow("every advanced line") << advanced([](core::AdvancedOptions &a) {
            a.logEnabled = a.banEnabled = a.cooldownEnabled = a.graceEnabled = a.penaltyEnabled = 1;
            a.banCount = QStringLiteral("3");
            a.cooldownSeconds = QStringLiteral("300");
            a.graceLimit = QStringLiteral("2");
            a.firstPenalty = QStringLiteral("5s");
            a.secondPenalty = QStringLiteral("2m");
            a.thirdPenalty = QStringLiteral("1h");
            a.fourthPenalty = QStringLiteral("1d");
        }) << head + all + tail << chosenHead + all + tail;
        // Unlike the ban count, empty penalties do not suppress their line. Four blanks follow the
        // command: one after its name and three between the four empty texts.
        QTest::newRow("penalty with four empty lists")
            << advanced([](core::AdvancedOptions &a) { a.penaltyEnabled = 1; })
            << head + QStringList{"sv_log_enabled 0", "sv_ban_penalty    "} + tail
            << chosenHead + QStringList{"sv_log_enabled 0", "sv_ban_penalty    "} + tail;
        // What a loaded file held and no box shows: its time-out in its place, its other commands as
        // they stand after the rotation, before the one sv_mapcycle_begin.
        QTest::newRow("time-out and other commands") << Change([](ServerSettings &s) {
            // Replaces the 10 of the shared tail, so this row has to write its closing lines out
            // in full.
            s.mapcycleTimeout = QStringLiteral("15");
            // The middle entry checks that a comment line keeps its leading blanks and trailing
            // tab.
            s.otherCommands = {QStringLiteral("load"), QStringLiteral("  # note\t"), QStringLiteral("sv_timelimit 20")};
        })
                                                     << head + QStringList{"sv_mapcycle_timeout 15",
                                                                           "sv_mapcycle_add bloodgulch \"ctf\"",
                                                                           "sv_mapcycle_add sidewinder \"slayer\"",
                                                                           "load",
                                                                           "  # note\t",
                                                                           "sv_timelimit 20",
                                                                           "sv_mapcycle_begin"}
                                                     << chosenHead +
                                                            QStringList{"sv_mapcycle_timeout 15",
                                                                        "sv_mapcycle_add bloodgulch \"ctf\"",
                                                                        "sv_mapcycle_add sidewinder \"slayer\"",
                                                                        "load",
                                                                        "  # note\t",
                                                                        "sv_timelimit 20",
                                                                        "sv_mapcycle_begin"};
        // Covers the line separator U+2028, the vertical tab and the next-line character U+0085.
        // The name and player count are cut back to "Lan" and "8", so both heads stay as in the
        // minimal file.
        QTest::newRow("every line break Unicode names ends a value")
            << Change([](ServerSettings &s) {
                   s.serverName = QStringLiteral("Lan\u2028sv_maxplayers 2");
                   s.maxPlayers = QStringLiteral("8\vx");
                   s.otherCommands = {QStringLiteral("say hi\u0085sv_public 0")};
               })
            << head + tail.mid(0, 3) + QStringList{"say hi", "sv_mapcycle_begin"}
            << chosenHead + tail.mid(0, 3) + QStringList{"say hi", "sv_mapcycle_begin"};
        // Without entries there are no sv_mapcycle_add lines, but the time-out and
        // sv_mapcycle_begin remain.
        QTest::newRow("empty rotation") << Change([](ServerSettings &s) { s.rotation.clear(); })
                                        << head + QStringList{"sv_mapcycle_timeout 10", "sv_mapcycle_begin"}
                                        << chosenHead + QStringList{"sv_mapcycle_timeout 10", "sv_mapcycle_begin"};
    }
    void bothWriters()
    {
        QFETCH(Change, change);
        QFETCH(QStringList, defaultLines);
        QFETCH(QStringList, chosenLines);
        // Built anew for each row, so one row's change cannot carry over into the next.
        ServerSettings s = minimal();
        change(s);
        // QCOMPARE leaves the function on a mismatch, so a failure here hides the result of the
        // second writer for that row.
        QCOMPARE(core::defaultFolderLines(s), defaultLines);
        QCOMPARE(core::chosenFolderLines(s), chosenLines);
    }

    // The file's bytes: the code page, CR LF after every line; a file the reader would refuse is
    // refused before anything is written, with its size and the limit.
    void bytesAndSize()
    {
        // Each accented letter or euro sign must become a single byte, E9 and 80 as in
        // Windows-1252, not a UTF-8 sequence. The empty second line still gets its CR LF.
        QCOMPARE(core::initFileBytes({QStringLiteral("sv_name Caf\u00e9 \u20ac"), QString()}),
                 QByteArray("sv_name Caf\xe9 \x80\r\n\r\n"));
        // The limit is inclusive: 1048576 bytes yield no message, one byte more does. Below,
        // value_or turns a missing message into an empty text, so the comparison fails cleanly.
        QVERIFY(!core::tooLargeToReadBack(core::kInitFileLimit));
        QCOMPARE(core::tooLargeToReadBack(core::kInitFileLimit + 1).value_or(QString()),
                 QStringLiteral("The server configuration file would be 1048577 bytes long, and Tolvane reads back no "
                                "file larger than 1048576 bytes (1024 KiB). Nothing has been written.\r\n\r\nPlease "
                                "remove some entries of the map rotation or some other commands, and try again."));
    }

    // The advice to run as administrator is Windows' own; elsewhere the system's reason stands alone.
    void failureMessage()
    {
        const QString reason = QStringLiteral("An error occured in creating the text file!\r\n\r\n"
                                              "Error Message: Permission denied\r\n\r\nThe old init.txt is unchanged.");
        // The last argument decides on the advice; when true, it is appended after a blank line to
        // the same text that the second call expects alone.
        QCOMPARE(core::writerFailureMessage(QStringLiteral("Permission denied"),
                                            QStringLiteral("The old init.txt is unchanged."), true),
                 reason + QStringLiteral("\r\n\r\nIf you are not an administrator, then try closing the program "
                                         "then right click (whilst holding shift) on the program and click 'run as "
                                         "administrator'."));
        QCOMPARE(core::writerFailureMessage(QStringLiteral("Permission denied"),
                                            QStringLiteral("The old init.txt is unchanged."), false),
                 reason);
    }

    void scriptLine_data()
    {
        QTest::addColumn<QString>("haloDir");
        QTest::addColumn<QString>("line");
        // The blanks and parentheses in the path require quotes around both the folder and the
        // program. The empty pair of quotes comes first because start takes its first quoted
        // argument as the window title.
        QTest::newRow("32-bit programs folder")
            << "C:\\Program Files (x86)\\Microsoft Games\\Halo Custom Edition"
            << "start \"\" /D \"C:\\Program Files (x86)\\Microsoft Games\\Halo Custom Edition\" /MIN "
               "\"C:\\Program Files (x86)\\Microsoft Games\\Halo Custom Edition\\haloceded.exe\"";
        QTest::newRow("programs folder")
            << "C:\\Program Files\\Microsoft Games\\Halo Custom Edition"
            << "start \"\" /D \"C:\\Program Files\\Microsoft Games\\Halo Custom Edition\" /MIN "
               "\"C:\\Program Files\\Microsoft Games\\Halo Custom Edition\\haloceded.exe\"";
    }
    void scriptLine()
    {
        QFETCH(QString, haloDir);
        QFETCH(QString, line);
        QCOMPARE(core::startScriptLine(haloDir), line);
    }
};

// Runs the slots without a GUI application, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestWriterLines)
#include "test_writer_lines.moc"
