/*
 * Feeds lines of init.txt to core's reader and compares what comes out, mostly as plain text so
 * that a table row reads like the file. Scanning turns the lines into an ordered list of
 * assignments and, if a line cannot be taken, a failure naming that line. Reading folds the same
 * assignments into the last value of each field, the rotation rows, the kept lines and the
 * advanced mode flag, and the success message is built from that fold. Assigning puts one field
 * into a settings record, and the fold must lead to the same record as assigning step by step. The
 * table of fields and the failure messages are checked on their own.
 */
#include "core/init_reader.h"
#include "core/loaded_init_file.h"
#include "settings_fields.h"

#include <QTest>

using core::InitField;

// Lets these types travel in the columns of the test tables, which hold their cells as QVariant.
// The macro specialises a Qt template, so it stands at global scope and ahead of the first
// addColumn or QFETCH that names the type.
Q_DECLARE_METATYPE(core::LoadFailure)
Q_DECLARE_METATYPE(core::LoadSource)
Q_DECLARE_METATYPE(core::InitField)

namespace {

// One assignment as "Field=value", advanced mode as "Advanced", so that a row reads like the file.
// The field is named by its member, but for a rotation entry and a kept line, one of a list.
QString show(const core::InitAssignment &a)
{
    // Answered before the member lookup and without the value: a row saying "Advanced" checks
    // where in the order the step comes, not what it carries.
    if (a.field == InitField::AdvancedMode)
        return QStringLiteral("Advanced");
    const QString name = a.field == InitField::RotationEntry  ? QStringLiteral("rotationEntry")
                         : a.field == InitField::OtherCommand ? QStringLiteral("other")
                                                              : QString(core::fieldOf(a.field).member);
    // The mark after the value makes a row check both what was kept and why the rest went:
    // "sv_tk_ban 123" shows as "banCount=12 (cut)", and a value that fitted has no mark.
    return name + QLatin1Char('=') + a.value +
           (a.cut == core::Cut::ToLength      ? QStringLiteral(" (cut)")
            : a.cut == core::Cut::AtLineBreak ? QStringLiteral(" (cut at a break)")
                                              : QString());
}

// Order and repeats are kept, since the order of assignments is part of what is tested. A failure
// does not show here, so a caller has to compare result.failure separately.
QStringList shown(const core::ScanResult &result)
{
    QStringList out;
    for (const auto &a : result.assignments)
        out << show(a);
    return out;
}

// The fields of after that differ from before, as "field=value" (the rotation joined by "|").
QStringList differences(const core::ServerSettings &before, const core::ServerSettings &after)
{
    // The two lists are compared by position, which relies on fieldsOf giving the same fields in
    // the same order for both records. A changed list shows its whole new content: adding c "3" to
    // two rows gives the single entry rotation=a "1"|b "2"|c "3".
    const auto was = test::fieldsOf(before), is = test::fieldsOf(after);
    QStringList out;
    for (qsizetype i = 0; i < is.size(); ++i)
        if (is[i].second != was[i].second)
            out << is[i].first + QLatin1Char('=') + is[i].second;
    return out;
}

}   // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data first, to fill the
// table for its namesake, which then runs once per row. A helper therefore belongs outside the
// slots, as the functions above do.
class TestReader : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the lines, the assignments expected in order, and the failing line. When a
    // scan fails, the expected list still holds what was assigned before the failure, including
    // the steps the failing line itself had already made.
    void scansLines_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");
        // Counted from zero, so 1 means the second line of the row.
        QTest::addColumn<int>("failedLine");   // -1: no failure
        using L = QStringList;
        // Sixty characters are more than the password boxes hold (8) and fewer than
        // core::kTextBoxLength, so a server name of this length must pass whole. The rotation row
        // is not cut at all.
        const QString sixty = QString(60, QLatin1Char('n'));
        const QString longEntry = QStringLiteral("bloodgulch \"") + QString(60, QLatin1Char('g')) + '"';

        // Tolvane's own lines read as they always have.
        QTest::newRow("a default-folder file") << L{"sv_name MyServer",
                                                    "sv_public 1",
                                                    "sv_maxplayers 16",
                                                    "sv_mapcycle_timeout 10",
                                                    "sv_mapcycle_add bloodgulch \"ctf\"",
                                                    "sv_mapcycle_add sidewinder \"slayer\"",
                                                    "sv_mapcycle_begin"}
                                               << L{"serverName=MyServer",
                                                    "publicServer=True",
                                                    "maxPlayers=16",
                                                    "mapcycleTimeout=10",
                                                    "rotationEntry=bloodgulch \"ctf\"",
                                                    "rotationEntry=sidewinder \"slayer\""}
                                               << -1;
        // The public listing as the server reads it: 1 and true, 0 and false, in any letter case,
        // shown as the box's own True and False.
        QTest::newRow("sv_public: its words in any letter case, blanks around them")
            << L{"sv_public 0",      "sv_public False", "sv_public true",  "sv_public 1 ",
                 "sv_public \t0\t ", "sv_public TRUE",  "sv_public fAlSe", "sv_public\ttrue\t"}
            << L{"publicServer=False", "publicServer=False", "publicServer=True",  "publicServer=True",
                 "publicServer=False", "publicServer=True",  "publicServer=False", "publicServer=True"}
            << -1;
        // The line that fails assigns nothing here, while the name set by the line before it stays
        // in the result.
        QTest::newRow("sv_public: any other word stops the scan at its line")
            << L{"sv_name A", "sv_public yes"} << L{"serverName=A"} << 1;
        // Blanks around the word are dropped but those inside are not, so "true 1" is compared as
        // a whole and matches nothing.
        QTest::newRow("sv_public: two words are no word of it") << L{"sv_public true 1"} << L{} << 0;
        // U+017F, the long s, folds to a plain s under Unicode case folding, so an ordinary
        // case-insensitive comparison would take this as "false". The escape takes exactly four
        // hex digits, and the last e is a letter of the word.
        QTest::newRow("sv_public: a look-alike letter is no letter of it") << L{"sv_public fal\u017fe"} << L{} << 0;
        // The value is compared as a word, not converted to a number. The logging keys do convert,
        // and there "01" counts as 1.
        QTest::newRow("sv_public: 01 is no word of it") << L{"sv_public 01"} << L{} << 0;
        // A single blank or tab separates key and value, and whatever follows belongs to the
        // value: "sv_name  Two" has two blanks and gives " Two". With nothing after the separator
        // the value is empty, which is no failure.
        QTest::newRow("values run to the end of the line, blanks kept")
            << L{"sv_name  Two",           "sv_name My  Great Server ", "sv_maxplayers  8",
                 "sv_motd my message.txt", "sv_password a b",           "sv_password "}
            << L{"serverName= Two",         "serverName=My  Great Server ", "maxPlayers= 8",
                 "motdName=my message.txt", "serverPassword=a b",           "serverPassword="}
            << -1;
        QTest::newRow("a name and a row of any length") << L{"sv_name " + sixty, "sv_mapcycle_add " + longEntry}
                                                        << L{"serverName=" + sixty, "rotationEntry=" + longEntry} << -1;
        QTest::newRow("a value holding a key word is a value")
            << L{"sv_password sv_motd", "sv_rcon_password sv_name", "sv_motd sv_maxplayers 12"}
            << L{"serverPassword=sv_motd", "rconPassword=sv_name", "motdName=sv_maxplayers 12"} << -1;
        // Lengths differ by box: ten characters of a password become 8, "123" becomes "12" for the
        // ban count and "123456" becomes "1234" for the cooldown. The three sv_tk_ keys here
        // assign their value first, then their tick, then advanced mode, and a cut does not change
        // that order.
        QTest::newRow("values longer than their boxes are cut, and say so")
            << L{"sv_password 0123456789", "sv_rcon_password abcdefghijk",
                 "sv_tk_ban 123",          "sv_tk_cooldown 123456",
                 "sv_tk_grace 5",          "sv_name " + QString(40000, QLatin1Char('x'))}
            << L{"serverPassword=01234567 (cut)",
                 "rconPassword=abcdefgh (cut)",
                 "banCount=12 (cut)",
                 "banEnabled=1",
                 "Advanced",
                 "cooldownSeconds=1234 (cut)",
                 "cooldownEnabled=1",
                 "Advanced",
                 "graceLimit=5",
                 "graceEnabled=1",
                 "Advanced",
                 "serverName=" + QString(core::kTextBoxLength, QLatin1Char('x')) + " (cut)"}
            << -1;
        // Vertical tab, form feed, U+0085 and U+2028 count as breaks too. In "123456789" with a
        // form feed behind it the ninth character already exceeds the box, so the cut is reported
        // as one of length. In the penalty the break ends only the second value: the scan goes on
        // after the next blank, and 3h and 4d still land in their places.
        QTest::newRow("no box holds a line break: a value is cut before its first, and says so")
            << L{"sv_name a\vb", "sv_password 12\u2028x", "sv_password 123456789\f", "sv_tk_penalty 1s 2m\u0085 3h 4d"}
            << L{"serverName=a (cut at a break)",
                 "serverPassword=12 (cut at a break)",
                 "serverPassword=12345678 (cut)",
                 "Advanced",
                 "penaltyEnabled=1",
                 "firstPenalty=1s",
                 "secondPenalty=2m (cut at a break)",
                 "thirdPenalty=3h",
                 "fourthPenalty=4d"}
            << -1;
        // Nothing is cut or marked here, because these entries go into lists rather than into a
        // box. The break is reported later, by the success message, as something that cannot be
        // written.
        QTest::newRow("rows and kept lines are lists: whole, checked when written")
            << L{"sv_mapcycle_add a\f\"b\"", "say a\u2029b"} << L{"rotationEntry=a\f\"b\"", "other=say a\u2029b"} << -1;
        // This differs from sv_public, sv_maxplayers, sv_mapcycle_timeout and sv_tk_penalty, where
        // the key alone is a failure at its line.
        QTest::newRow("a positional key alone gives an empty value")
            << L{"sv_name", "sv_mapcycle_add"} << L{"serverName=", "rotationEntry="} << -1;

        // The server's way: the first word is the command.
        QTest::newRow("leading blanks and tabs, a tab after the key")
            << L{"  sv_mapcycle_add bloodgulch \"ctf\"", "\tsv_name\tTabbed", "sv_public\t0", " \t sv_maxplayers\t12"}
            << L{"rotationEntry=bloodgulch \"ctf\"", "serverName=Tabbed", "publicServer=False", "maxPlayers=12"} << -1;
        // The first words are "#", "xx" and "echo", none of them a key, so the key further on is
        // plain text. The kept line includes its leading and trailing blanks, because it is
        // written back as it stands.
        QTest::newRow("a key word elsewhere sets nothing: the line is kept whole")
            << L{"# sv_maxplayers 2", "xx sv_name abcdef", "  echo\tsv_public 0 "}
            << L{"other=# sv_maxplayers 2", "other=xx sv_name abcdef", "other=  echo\tsv_public 0 "} << -1;
        // Keys match as whole words and in their exact letter case: sv_maxplayersx is not
        // sv_maxplayers with a value, and SV_NAME is not sv_name. Such lines are kept rather than
        // refused, so a command unknown here survives a load.
        QTest::newRow("unknown commands and keys in another case are kept")
            << L{"sv_log_file x.log", "load  myextension ", "SV_NAME Loud", "sv_maxplayersx 3", "SV_LOG_ENABLED 1"}
            << L{"other=sv_log_file x.log", "other=load  myextension ", "other=SV_NAME Loud", "other=sv_maxplayersx 3",
                 "other=SV_LOG_ENABLED 1"}
            << -1;
        // They give no assignment, no kept line and no failure. For sv_mapcycle_begin this holds
        // even with leading blanks or further words, so it cannot end up among the other commands.
        QTest::newRow("blank lines and the writers' sv_mapcycle_begin are neither")
            << L{"", "      ", "\t \t", "sv_mapcycle_begin", "  sv_mapcycle_begin now"} << L{} << -1;
        // The tab is the separator and the blank after it stays in the value, hence " 3".
        QTest::newRow("the map cycle's time-out as the file gives it")
            << L{"sv_mapcycle_timeout 15", "sv_mapcycle_timeout\t 3"} << L{"mapcycleTimeout=15", "mapcycleTimeout= 3"}
            << -1;

        // The server's own names and the older ones read alike.
        QTest::newRow("sv_log_enabled and sv_ban_penalty, as the server names them")
            << L{"sv_log_enabled 1", "sv_ban_penalty 1s 2m 3h 4d", "sv_log_enabled\t0 "}
            << L{"logEnabled=1",     "Advanced",        "Advanced",         "penaltyEnabled=1", "firstPenalty=1s",
                 "secondPenalty=2m", "thirdPenalty=3h", "fourthPenalty=4d", "logEnabled=0",     "Advanced"}
            << -1;
        QTest::newRow("sv_log_enabled takes its states as the older name does") << L{"sv_log_enabled yes"} << L{} << 0;
        // The first value is assigned before the second is found missing, so it stands in the
        // result beside the failure.
        QTest::newRow("sv_ban_penalty needs its four values")
            << L{"sv_ban_penalty 1s"} << L{"Advanced", "penaltyEnabled=1", "firstPenalty=1s"} << 0;
        // The number is normalised on the way: "01 " arrives as "1". That matters because assign
        // ticks a box for exactly "1" and would clear it for "01".
        QTest::newRow("logging: value first, then advanced mode; blanks around the number")
            << L{"sv_logfile_enabled 1", "sv_logfile_enabled 0", "sv_logfile_enabled 01 ", "sv_logfile_enabled\t 1"}
            << L{"logEnabled=1", "Advanced", "logEnabled=0", "Advanced",
                 "logEnabled=1", "Advanced", "logEnabled=1", "Advanced"}
            << -1;
        // The number is checked before the first assignment, so a bad one leaves neither the tick
        // nor advanced mode behind. The penalty keys work the other way round.
        QTest::newRow("logging: a word that is no number fails before anything is set")
            << L{"sv_logfile_enabled yes"} << L{} << 0;
        QTest::newRow("logging: 2 is no state of the box") << L{"sv_logfile_enabled 2"} << L{} << 0;
        QTest::newRow("logging: -1 is no state of the box") << L{"sv_logfile_enabled -1"} << L{} << 0;
        QTest::newRow("logging: two numbers fail") << L{"sv_logfile_enabled 1 0"} << L{} << 0;
        // Signs are accepted as long as the number comes to 0 or 1, so what is tested is the
        // resulting number and not its spelling.
        QTest::newRow("logging: -0 and +1 are whole numbers")
            << L{"sv_logfile_enabled -0", "sv_logfile_enabled +1"}
            << L{"logEnabled=0", "Advanced", "logEnabled=1", "Advanced"} << -1;
        // 24 digits are beyond a 64-bit integer. The conversion has to fail rather than wrap round
        // to a number that might be 0 or 1.
        QTest::newRow("logging: a huge number fails") << L{"sv_logfile_enabled 100000000000000000000001"} << L{} << 0;
        QTest::newRow("penalty: advanced mode first, then its four values")
            << L{"sv_tk_penalty 1s 2m 3h 4d", "sv_tk_penalty\t5s\t6m\t7h\t8d"}
            << L{"Advanced",        "penaltyEnabled=1", "firstPenalty=1s", "secondPenalty=2m",
                 "thirdPenalty=3h", "fourthPenalty=4d", "Advanced",        "penaltyEnabled=1",
                 "firstPenalty=5s", "secondPenalty=6m", "thirdPenalty=7h", "fourthPenalty=8d"}
            << -1;
        // Of the four blanks the first separates the key. The other three stand between values,
        // which makes four empty ones: a run of blanks is not taken as one separator.
        QTest::newRow("penalty: four empty values")
            << L{"sv_tk_penalty    "}
            << L{"Advanced", "penaltyEnabled=1", "firstPenalty=", "secondPenalty=", "thirdPenalty=", "fourthPenalty="}
            << -1;
        // The first three values are one word each and the fourth takes what is left, so the
        // sv_tk_ban at the end is text and sets no ban count.
        QTest::newRow("penalty: the fourth value runs to the end of the line")
            << L{"sv_tk_penalty 1s 2m 3h 4d sv_tk_ban 4"}
            << L{"Advanced",         "penaltyEnabled=1", "firstPenalty=1s",
                 "secondPenalty=2m", "thirdPenalty=3h",  "fourthPenalty=4d sv_tk_ban 4"}
            << -1;
        // Advanced mode and the tick are assigned before the values are looked for, so a line that
        // breaks off leaves them on, together with the values it did have.
        QTest::newRow("penalty: two values fail with advanced mode already on")
            << L{"sv_tk_penalty 1s 2m"} << L{"Advanced", "penaltyEnabled=1", "firstPenalty=1s", "secondPenalty=2m"}
            << 0;
        QTest::newRow("penalty alone fails with advanced mode on")
            << L{"sv_tk_penalty"} << L{"Advanced", "penaltyEnabled=1"} << 0;
        QTest::newRow("a key without its value stops the scan; what came before stays")
            << L{"sv_name Kept", "keep me", "sv_maxplayers", "sv_motd never.txt"}
            << L{"serverName=Kept", "other=keep me"} << 2;
        QTest::newRow("every value key needs its value") << L{"sv_public"} << L{} << 0;
        QTest::newRow("the time-out needs its value") << L{"  sv_mapcycle_timeout"} << L{} << 0;
    }
    void scansLines()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        QFETCH(int, failedLine);
        const auto result = core::scanInitLines(lines);
        QCOMPARE(shown(result), expected);
        // The failure is optional, and -1 stands for none, as no line has that index. The cast
        // gives both sides of QCOMPARE the int of the column.
        QCOMPARE(result.failure ? int(result.failure->line) : -1, failedLine);
    }

    // A line of megabytes is read once, never split into words up front or rescanned: these end
    // at once when the scan is linear and would run for hours when it is quadratic.
    void scansHugeLines()
    {
        // 10,485,760 blanks. The scan must go through them all to learn that the line is blank,
        // and then give neither an assignment nor a failure.
        const QString blanks(qsizetype(10) * 1024 * 1024, QLatin1Char(' '));
        auto result = core::scanInitLines({blanks});
        QVERIFY(!result.failure);
        QVERIFY(result.assignments.isEmpty());

        // The opposite case, a line full of separators: "word x" with its tab is 7 characters, so
        // 1,497,966 copies make 10,485,762 characters. The text is used as a kept line and again
        // as the values of a penalty.
        QString words;
        while (words.size() < qsizetype(10) * 1024 * 1024)
            words += QStringLiteral("word x\t");
        result = core::scanInitLines({words, QStringLiteral("sv_tk_penalty ") + words});
        QVERIFY(!result.failure);
        // One kept line, then the six steps of the penalty: advanced mode, the tick and four
        // values. The first three are "word", "x" and "word", and the fourth is the whole rest of
        // the line.
        QCOMPARE(result.assignments.size(), 7);
        // The kept line is compared in full and with no cut given: the box length applies to
        // values, not to kept lines, however long they are.
        QCOMPARE(result.assignments[0], (core::InitAssignment{InitField::OtherCommand, words}));
        QCOMPARE(result.assignments[6].field, InitField::FourthPenalty);
        QCOMPARE(result.assignments[6].value.size(), core::kTextBoxLength);
        QCOMPARE(result.assignments[6].cut, core::Cut::ToLength);
    }

    // What a load leaves in the windows: each field's last value (cut only if that value was), the
    // rows and kept lines in file order; and what the success box says of it.
    void foldsAScan_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("rotation");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<QString>("message");
        using L = QStringList;
        // The message is built in a fixed order, which the rows below spell out: this sentence,
        // the values that were cut, the count of kept lines, and last what cannot be written. A
        // part with nothing to say is left out along with its blank line.
        const QString success = QStringLiteral("Import Has Been Completed Successfully!");
        const QString cutHead = QStringLiteral("\r\n\r\nThese values did not fit their boxes and were cut:");
        QTest::newRow("Tolvane's own file: the box alone")
            << L{"sv_name Lan",
                 "sv_public 1",
                 "sv_maxplayers 8",
                 "sv_mapcycle_timeout 10",
                 "sv_mapcycle_add a \"b\"",
                 "sv_mapcycle_add c \"d\"",
                 "sv_mapcycle_begin"}
            << L{"serverName=Lan", "publicServer=True", "maxPlayers=8", "mapcycleTimeout=10"} << L{"a \"b\"", "c \"d\""}
            << L{} << false << success;
        // maxPlayers keeps its first position but takes 12 from the third line. The two
        // sv_tk_grace lines fold into one limit of 3 and one tick, and their advanced mode shows
        // in the flag, not among the fields.
        QTest::newRow("the last value wins, in the place first named")
            << L{"sv_maxplayers 4", "sv_name A", "sv_maxplayers 12", "sv_tk_grace 1", "sv_tk_grace 3"}
            << L{"maxPlayers=12", "serverName=A", "graceLimit=3", "graceEnabled=1"} << L{} << L{} << true << success;
        // The mark goes with the value that won, not with the field, so a cut value that was
        // replaced does not show in the message.
        QTest::newRow("a cut value replaced by one that fits is no cut")
            << L{"sv_rcon_password 12345678901", "sv_rcon_password short"} << L{"rconPassword=short"} << L{} << L{}
            << false << success;
        // The same two passwords the other way round: now the 11 characters win and are cut to 8.
        // The message names each setting by its caption and gives the length of its box.
        QTest::newRow("cut values named with their boxes' lengths")
            << L{"sv_rcon_password short", "sv_rcon_password 12345678901", "sv_tk_cooldown 123456"}
            << L{"rconPassword=12345678 (cut)", "cooldownSeconds=1234 (cut)", "cooldownEnabled=1"} << L{} << L{} << true
            << success + cutHead +
                   QStringLiteral("\r\nRcon Password: cut to 8 characters\r\nCooldown Period: cut to 4 characters");
        // U+2028 does not start a new line for the reader. The sv_maxplayers behind it belongs to
        // the value that was cut, so no player limit is set.
        QTest::newRow("a cut at a line break")
            << L{"sv_name Lan\u2028sv_maxplayers 2"} << L{"serverName=Lan (cut at a break)"} << L{} << L{} << false
            << success + cutHead + QStringLiteral("\r\nServer Name: cut at a line break");
        QTest::newRow("one kept line") << L{"sv_name A", "load ext"} << L{"serverName=A"} << L{} << L{"load ext"}
                                       << false
                                       << success +
                                              QStringLiteral(
                                                  "\r\n\r\n1 line was kept as an other command (Configuration, Other "
                                                  "Commands...): it is written back as it stands.");
        QTest::newRow("kept lines in file order, after the cuts")
            << L{"sv_log_echo_chat 1", "sv_password 123456789", "# note", "sv_mapcycle_add x \"y\"", "load ext"}
            << L{"serverPassword=12345678 (cut)"} << L{"x \"y\""} << L{"sv_log_echo_chat 1", "# note", "load ext"}
            << false
            << success + cutHead +
                   QStringLiteral("\r\nServer Password: cut to 8 characters\r\n\r\n3 lines were kept as other "
                                  "commands (Configuration, Other Commands...): they are written back as they "
                                  "stand.");
        // What a writer would refuse is named, as Create Server List names it, and kept lines are no
        // longer promised to be written back as they stand.
        QTest::newRow("rows and kept lines the writers refuse")
            << L{"sv_mapcycle_add a\f\"b\"", "sv_mapcycle_add c \"d\"", "say a\vb", "load ext",
                 "say \u65e5\u672c",         "sv_name Caf\u00e9 \u2603"}
            << L{"serverName=Caf\u00e9 \u2603"} << L{"a\f\"b\"", "c \"d\""}
            << L{"say a\vb", "load ext", "say \u65e5\u672c"} << false
            << success +
                   QStringLiteral("\r\n\r\n3 lines were kept as other commands (Configuration, Other Commands...)."
                                  "\r\n\r\nThese cannot be written to init.txt as they stand: please change or remove "
                                  "them before the file can be written.\r\n"
                                  "The setting \"Server Name\": characters the code page of init.txt lacks\r\n"
                                  "Row 1 of the setting \"Map Cycle\" (a...): a line break\r\n"
                                  "Row 1 of the setting \"Other Commands\" (say a...): a line break\r\n"
                                  "Row 3 of the setting \"Other Commands\" (say \u65e5\u672c): characters the code "
                                  "page of init.txt lacks");
        // The third line fails after its first value, so the second rotation row is never read,
        // while everything before it is kept. loadSuccessMessage describes what was loaded and
        // does not mention the failure, which a caller finds in loaded.failure.
        QTest::newRow("up to a failure")
            << L{"sv_mapcycle_add a \"b\"", "load ext", "sv_tk_penalty 1s", "sv_mapcycle_add c \"d\""}
            << L{"penaltyEnabled=1", "firstPenalty=1s"} << L{"a \"b\""} << L{"load ext"} << true
            << success + QStringLiteral("\r\n\r\n1 line was kept as an other command (Configuration, Other "
                                        "Commands...): it is written back as it stands.");
    }
    void foldsAScan()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, rotation);
        QFETCH(QStringList, kept);
        QFETCH(bool, advanced);
        QFETCH(QString, message);
        // A copy of every line that shares nothing with them: the fold cuts rows out of its own
        // lines, never out of the caller's.
        QStringList unshared;
        // Constructing from pointer and size copies the characters. A plain copy of the list would
        // share its data with lines, so a change made in place would show in both and the
        // comparison would miss it.
        for (const QString &line : lines)
            unshared << QString(line.constData(), line.size());
        const core::LoadedInitFile loaded = core::LoadedInitFile::read(lines);
        QCOMPARE(lines, unshared);
        QCOMPARE(loaded.failure.has_value(), core::scanInitLines(lines).failure.has_value());
        QStringList shownFields;
        for (const core::InitAssignment &a : loaded.fields)
            shownFields << show(a);
        QCOMPARE(shownFields, fields);
        QCOMPARE(loaded.rotation, rotation);
        QCOMPARE(loaded.otherCommands, kept);
        QCOMPARE(loaded.advancedMode, advanced);
        QCOMPARE(core::loadSuccessMessage(loaded), message);

        // Applying the fold gives the settings that applying every assignment in turn gives.
        core::ServerSettings stepByStep, folded;
        // The reference result: every assignment in file order, later ones overwriting earlier
        // ones and list entries being appended. The advanced mode step changes nothing in the
        // record, so the equality below says nothing of that flag.
        for (const core::InitAssignment &a : core::scanInitLines(lines).assignments)
            core::assign(stepByStep, a.field, a.value);
        for (const core::InitAssignment &a : loaded.fields)
            core::assign(folded, a.field, a.value);
        // The fold holds the list entries apart from its fields, so they are set as whole lists.
        // Without these two lines the records would differ for any file with rotation rows or kept
        // lines.
        folded.rotation = loaded.rotation;
        folded.otherCommands = loaded.otherCommands;
        QCOMPARE(folded, stepByStep);
    }

    // Given the files of a Maps folder, the box names the rows whose maps it lacks, as the server
    // reads a row's map (its first word, or the text in double quotes), letter case ignored; a row
    // that names no map is not one of them.
    void successBoxNamesRowsWithoutMaps()
    {
        // Rows count from one, and the sixth, which has no map, still counts. Rows 2, 3 and 7 find
        // their maps despite a leading blank, a quoted name with a blank in it, and an Ä in
        // another letter case. Row 5 does not, because "deathisland.map.bak" is no map file, and
        // rows 4 and 8 have no file at all.
        const core::LoadedInitFile loaded = core::LoadedInitFile::read(
            {QStringLiteral("sv_mapcycle_add bloodgulch \"ctf\""), QStringLiteral("sv_mapcycle_add  MyMap \"ctf\""),
             QStringLiteral("sv_mapcycle_add \"my map\" \"ctf\""), QStringLiteral("sv_mapcycle_add beavercreek slayer"),
             QStringLiteral("sv_mapcycle_add deathisland \"ctf\""), QStringLiteral("sv_mapcycle_add"),
             QStringLiteral("sv_mapcycle_add My\u00c4rena \"ctf\""),
             QStringLiteral("sv_mapcycle_add \u00d6de \"ctf\"")});
        const QString success = QStringLiteral("Import Has Been Completed Successfully!");
        QCOMPARE(core::loadSuccessMessage(loaded), success);   // no Maps folder: nothing to compare with
        QCOMPARE(core::loadSuccessMessage(loaded, QStringList{QStringLiteral("bloodgulch.map"),
                                                              QStringLiteral("mymap.MAP"), QStringLiteral("my map.map"),
                                                              QStringLiteral("deathisland.map.bak"),
                                                              QStringLiteral("my\u00e4rena.Map")}),
                 success + QStringLiteral("\r\n\r\nThese rows of the map rotation name maps that are not in the "
                                          "game's Maps folder, and the server stops on a map it does not have:\r\n"
                                          "Row 4: beavercreek slayer\r\nRow 5: deathisland \"ctf\"\r\n"
                                          "Row 8: \u00d6de \"ctf\""));
        // A long list shows its first rows and how many more there are.
        const core::LoadedInitFile many =
            core::LoadedInitFile::read(QStringList(25, QStringLiteral("sv_mapcycle_add gone \"ctf\"")));
        // An empty list is not the same as leaving the argument out: it means a Maps folder
        // without files, so all 25 rows lack their map. Ten are shown and 15 are counted.
        const QString shown = core::loadSuccessMessage(many, QStringList{});
        QCOMPARE(shown.count(QStringLiteral("gone \"ctf\"")), 10);
        QVERIFY2(shown.endsWith(QStringLiteral("Row 10: gone \"ctf\"\r\n... and 15 more")), qPrintable(shown));
    }

    // One scanned assignment put into the settings: each field lands in its own place, "1" ticks a
    // check box and anything else clears it, a rotation entry is appended, and the moment to switch
    // advanced mode on changes nothing.
    void assignPutsEachFieldInItsPlace_data()
    {
        // Since differences lists nothing but changed fields, a value in this table must differ
        // from what a fresh settings record holds. A row using the default value would give an
        // empty list and fail.
        QTest::addColumn<InitField>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("changed");   // the fields that differ afterwards, as "field=value"
        using L = QStringList;
        QTest::newRow("server name") << InitField::ServerName << "Lan" << L{"serverName=Lan"};
        QTest::newRow("public") << InitField::PublicServer << "False" << L{"publicServer=False"};
        QTest::newRow("players") << InitField::MaxPlayers << "12" << L{"maxPlayers=12"};
        QTest::newRow("password") << InitField::ServerPassword << "join" << L{"serverPassword=join"};
        QTest::newRow("rcon password") << InitField::RconPassword << "rc" << L{"rconPassword=rc"};
        QTest::newRow("motd") << InitField::MotdName << "m.txt" << L{"motdName=m.txt"};
        // The starting record already has two rows, so the expected text shows that the new one
        // goes to the end and replaces nothing.
        QTest::newRow("rotation entry appended")
            << InitField::RotationEntry << "c \"3\"" << L{"rotation=a \"1\"|b \"2\"|c \"3\""};
        QTest::newRow("ban count") << InitField::BanCount << "3" << L{"banCount=3"};
        QTest::newRow("cooldown") << InitField::CooldownSeconds << "30" << L{"cooldownSeconds=30"};
        QTest::newRow("grace limit") << InitField::GraceLimit << "2" << L{"graceLimit=2"};
        QTest::newRow("first penalty") << InitField::FirstPenalty << "1s" << L{"firstPenalty=1s"};
        QTest::newRow("second penalty") << InitField::SecondPenalty << "2m" << L{"secondPenalty=2m"};
        QTest::newRow("third penalty") << InitField::ThirdPenalty << "3h" << L{"thirdPenalty=3h"};
        QTest::newRow("fourth penalty") << InitField::FourthPenalty << "4d" << L{"fourthPenalty=4d"};
        QTest::newRow("map cycle time-out") << InitField::MapcycleTimeout << "15" << L{"mapcycleTimeout=15"};
        QTest::newRow("other command appended")
            << InitField::OtherCommand << " load x" << L{"otherCommands=sv_log_echo_chat 1| load x"};
        QTest::newRow("log ticked") << InitField::LogEnabled << "1" << L{"logEnabled=1"};
        QTest::newRow("ban ticked") << InitField::BanEnabled << "1" << L{"banEnabled=1"};
        QTest::newRow("cooldown ticked") << InitField::CooldownEnabled << "1" << L{"cooldownEnabled=1"};
        QTest::newRow("grace ticked") << InitField::GraceEnabled << "1" << L{"graceEnabled=1"};
        QTest::newRow("penalty ticked") << InitField::PenaltyEnabled << "1" << L{"penaltyEnabled=1"};
        QTest::newRow("advanced mode") << InitField::AdvancedMode << "" << L{};
    }
    void assignPutsEachFieldInItsPlace()
    {
        QFETCH(InitField, field);
        QFETCH(QString, value);
        QFETCH(QStringList, changed);
        // The lists are filled beforehand so that appending can be told from replacing. The other
        // fields keep their defaults, and any of them that changed as a side effect would show up
        // in the comparison.
        core::ServerSettings before;
        before.rotation = {QStringLiteral("a \"1\""), QStringLiteral("b \"2\"")};
        before.otherCommands = {QStringLiteral("sv_log_echo_chat 1")};
        core::ServerSettings after = before;
        core::assign(after, field, value);
        QCOMPARE(differences(before, after), changed);
    }

    // A check box ticked before is cleared by any value but "1", and stays clear.
    void assignClearsTicksOnAnythingButOne_data()
    {
        // Apart from 0, these are values a looser test might take for a tick. The scanner has its
        // own reading, turning "01" into "1" before it is assigned; assign itself compares the
        // text exactly.
        QTest::addColumn<QString>("value");
        QTest::newRow("0") << "0";
        QTest::newRow("empty") << "";
        QTest::newRow("2") << "2";
        QTest::newRow("01") << "01";
        QTest::newRow("1 with a blank") << "1 ";
        QTest::newRow("True") << "True";
    }
    void assignClearsTicksOnAnythingButOne()
    {
        QFETCH(QString, value);
        const InitField ticks[] = {InitField::LogEnabled, InitField::BanEnabled, InitField::CooldownEnabled,
                                   InitField::GraceEnabled, InitField::PenaltyEnabled};
        core::ServerSettings before;
        // The boxes have to start ticked, or clearing them would change nothing and differences
        // would come back empty.
        before.advanced = test::everyAdvancedOption();
        core::ServerSettings after = before;
        for (InitField field : ticks) {
            core::assign(after, field, value);
            core::assign(after, field, value);   // twice: a clear box stays clear
        }
        // One list for all five boxes: it also shows that clearing them leaves the texts beside
        // them, such as the ban count or the penalties, as they were.
        QCOMPARE(differences(before, after), (QStringList{"logEnabled=0", "banEnabled=0", "cooldownEnabled=0",
                                                          "graceEnabled=0", "penaltyEnabled=0"}));
    }

    // Every member of the settings record is a field of the table, each reached once: a member
    // added without its row fails here. Beside the table stand only the nested advanced options
    // themselves and their include tick, which no key sets.
    void everyFieldOfTheRecordIsInTheTable()
    {
        // Collects the fields reachable through the table: those of each setting, its check box if
        // it has one, and the lists that no key sets.
        QList<core::SettingField> fields;
        for (const core::InitSetting &setting : core::initSettings()) {
            for (const core::SettingField &field : setting.fields())
                fields.append(field);
            if (setting.tick.tick)
                fields.append(setting.tick);
        }
        for (const core::SettingField &field : core::unkeyedFields())
            if (field.list)
                fields.append(field);

        std::size_t inSettings = 1, inAdvanced = 1;   // advanced itself; its include tick
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const core::SettingField &f = fields[i];
            // Exactly one of the four must be set, as it tells which record holds the member and
            // of what kind it is. text and list count towards ServerSettings, advancedText and
            // tick towards AdvancedOptions.
            QCOMPARE(int(!!f.text) + int(!!f.list) + int(!!f.advancedText) + int(!!f.tick), 1);
            ((f.text || f.list) ? inSettings : inAdvanced) += 1;
            // Compares each pair once. Without this, a member listed twice could make up for a
            // missing one and the counts below would still agree.
            for (qsizetype j = 0; j < i; ++j) {
                const core::SettingField &g = fields[j];
                QVERIFY2(f.member != g.member && f.field != g.field, qPrintable(QString(f.member)));
                // Each comparison first asks whether f has that kind of member at all, since two
                // fields that both lack it would otherwise count as equal.
                QVERIFY(!(f.text && f.text == g.text) && !(f.list && f.list == g.list) &&
                        !(f.advancedText && f.advancedText == g.advancedText) && !(f.tick && f.tick == g.tick));
            }
        }
        // With every field distinct, equal counts mean that no member is left out. A member added
        // to either record without a table row raises memberCount alone and fails here.
        QCOMPARE(inSettings, test::memberCount<core::ServerSettings>());
        QCOMPARE(inAdvanced, test::memberCount<core::AdvancedOptions>());
    }

    void failureMessages_data()
    {
        QTest::addColumn<core::LoadFailure>("failure");
        QTest::addColumn<core::LoadSource>("source");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Used for both sources: neither the typed path nor the system's words appear in it.
        const QString notFound =
            QStringLiteral("The file was not found! Please ensure you entered the correct path to the server "
                           "configuration file");
        const QString drive =
            QStringLiteral("An error occured when trying to open the file!\r\nPlease make sure the %1 drive exists");
        using F = core::LoadFailure;
        using S = core::LoadSource;
        QTest::newRow("not found, game folder") << F::FileNotFound << S::GameFolder << "" << notFound;
        QTest::newRow("not found, typed path") << F::FileNotFound << S::SpecifiedPath << "C:\\x.txt" << notFound;
        const QString gameFolder =
            QStringLiteral("An error occured when trying to open the file!\r\n\r\nError Message: Permission denied");
        // The typed path is ignored for the game folder, so "D:\a" must not turn this into the
        // message about a drive.
        QTest::newRow("other, game folder: the system's words") << F::Other << S::GameFolder << "D:\\a" << gameFolder;
        QTest::newRow("too large, either source")
            << F::TooLarge << S::SpecifiedPath << "D:\\a"
            << QStringLiteral("The file is too large to be a server configuration file!\r\n\r\nError Message: "
                              "Permission denied");
        // Content that was refused says nothing about the drive, so even with a typed path the
        // message gives the reader's words. Other with a typed path is the case that asks about
        // the drive.
        QTest::newRow("refused content, typed path: the reader's words")
            << F::Refused << S::SpecifiedPath << "D:\\a" << gameFolder;
        // The drive is the start of the typed text: "D:\servers\init.txt" gives "D:\".
        QTest::newRow("other, typed path")
            << F::Other << S::SpecifiedPath << "D:\\servers\\init.txt" << drive.arg("D:\\");
        // An empty path has no drive to take. The message still appears, with nothing between
        // "the" and "drive".
        QTest::newRow("other, empty path") << F::Other << S::SpecifiedPath << "" << drive.arg("");
    }
    void failureMessages()
    {
        QFETCH(core::LoadFailure, failure);
        QFETCH(core::LoadSource, source);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // The same system text goes in for every row, so the rows for a missing file or a drive
        // also check that it is left out there.
        QCOMPARE(core::loadFailureMessage(failure, source, typed, QStringLiteral("Permission denied")), message);
    }
};

QTEST_MAIN(TestReader)
#include "test_reader.moc"
