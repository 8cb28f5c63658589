#include "core/init_writer.h"

#include <QTest>
#include <functional>

using core::Server_Settings;

namespace {

// Two rotation entries and nothing optional: the seven-line minimal file.
Server_Settings minimal()
{
    Server_Settings s;
    s.Server_Name = QStringLiteral("Lan");
    s.Max_Players = QStringLiteral("8");
    s.Rotation = {QStringLiteral("bloodgulch \"ctf\""), QStringLiteral("sidewinder \"slayer\"")};
    return s;
}

const QStringList head = {QStringLiteral("sv_name Lan"), QStringLiteral("sv_public 1"),
                          QStringLiteral("sv_maxplayers 8")};
const QStringList tail = {QStringLiteral("sv_mapcycle_timeout 10"),
                          QStringLiteral("sv_mapcycle_add bloodgulch \"ctf\""),
                          QStringLiteral("sv_mapcycle_add sidewinder \"slayer\""),
                          QStringLiteral("sv_mapcycle_begin")};
const QStringList chosenHead = {QStringLiteral("sv_name Lan"), QStringLiteral("sv_public True"),
                                QStringLiteral("sv_maxplayers 8"), QStringLiteral("sv_password "),
                                QStringLiteral("sv_rcon_password ")};

using Change = std::function<void(Server_Settings &)>;

} // namespace

Q_DECLARE_METATYPE(Change)

class Test_Writer_Lines : public QObject {
    Q_OBJECT
private slots:
    void bothWriters_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("defaultLines");
        QTest::addColumn<QStringList>("chosenLines");
        auto advanced = [](std::function<void(core::Advanced_Options &)> set) {
            return Change([set](Server_Settings &s) {
                s.Advanced.Include_Advanced = 1;
                set(s.Advanced);
            });
        };

        QTest::newRow("minimal") << Change([](Server_Settings &) {}) << head + tail << chosenHead + tail;
        QTest::newRow("False")
            << Change([](Server_Settings &s) { s.Public_Server = QStringLiteral("False"); })
            << QStringList{"sv_name Lan", "sv_public 0", "sv_maxplayers 8"} + tail
            << QStringList{"sv_name Lan", "sv_public False", "sv_maxplayers 8", "sv_password ",
                           "sv_rcon_password "} + tail;
        QTest::newRow("typed true")
            << Change([](Server_Settings &s) { s.Public_Server = QStringLiteral("true"); })
            << QStringList{"sv_name Lan", "sv_public 0", "sv_maxplayers 8"} + tail
            << QStringList{"sv_name Lan", "sv_public true", "sv_maxplayers 8", "sv_password ",
                           "sv_rcon_password "} + tail;
        QTest::newRow("values kept as they stand")
            << Change([](Server_Settings &s) {
                   s.Server_Name = QStringLiteral(" My  Server ");
                   s.Max_Players = QStringLiteral("2.5");
                   s.Server_Password = QStringLiteral("pw");
                   s.Rcon_Password = QStringLiteral("r c");
                   s.Motd_Name = QStringLiteral("motd.txt");
               })
            << QStringList{"sv_name  My  Server ", "sv_public 1", "sv_maxplayers 2.5", "sv_password pw",
                           "sv_rcon_password r c", "sv_motd motd.txt"} + tail
            << QStringList{"sv_name  My  Server ", "sv_public True", "sv_maxplayers 2.5", "sv_password pw",
                           "sv_rcon_password r c"} + tail;
        QTest::newRow("advanced gate closed")
            << Change([](Server_Settings &s) {
                   auto &a = s.Advanced;
                   a.Log_Enabled = a.Ban_Enabled = a.Cooldown_Enabled = a.Grace_Enabled = a.Penalty_Enabled = 1;
                   a.Ban_Count = a.Cooldown_Seconds = a.Grace_Limit = QStringLiteral("3");
               })
            << head + tail << chosenHead + tail;
        QTest::newRow("advanced only")
            << advanced([](core::Advanced_Options &) {})
            << head + QStringList{"sv_logfile_enabled 0"} + tail
            << chosenHead + QStringList{"sv_logfile_enabled 0"} + tail;
        QTest::newRow("ticked with empty boxes")
            << advanced([](core::Advanced_Options &a) {
                   a.Log_Enabled = a.Ban_Enabled = a.Cooldown_Enabled = a.Grace_Enabled = 1;
               })
            << head + QStringList{"sv_logfile_enabled 1"} + tail
            << chosenHead + QStringList{"sv_logfile_enabled 1"} + tail;
        QTest::newRow("grace without cooldown")
            << advanced([](core::Advanced_Options &a) {
                   a.Grace_Enabled = 1;
                   a.Grace_Limit = QStringLiteral("2");
                   a.Cooldown_Seconds = QStringLiteral("300");
               })
            << head + QStringList{"sv_logfile_enabled 0", "sv_tk_grace 2"} + tail
            << chosenHead + QStringList{"sv_logfile_enabled 0", "sv_tk_grace 2"} + tail;
        const QStringList all = {"sv_logfile_enabled 1", "sv_tk_ban 3", "sv_tk_cooldown 300",
                                 "sv_tk_grace 2", "sv_tk_penalty 5s 2m 1h 1d"};
        QTest::newRow("every advanced line")
            << advanced([](core::Advanced_Options &a) {
                   a.Log_Enabled = a.Ban_Enabled = a.Cooldown_Enabled = a.Grace_Enabled = a.Penalty_Enabled = 1;
                   a.Ban_Count = QStringLiteral("3");
                   a.Cooldown_Seconds = QStringLiteral("300");
                   a.Grace_Limit = QStringLiteral("2");
                   a.Penalty_1st = QStringLiteral("5s");
                   a.Penalty_2nd = QStringLiteral("2m");
                   a.Penalty_3rd = QStringLiteral("1h");
                   a.Penalty_4th = QStringLiteral("1d");
               })
            << head + all + tail << chosenHead + all + tail;
        QTest::newRow("penalty with four empty lists")
            << advanced([](core::Advanced_Options &a) { a.Penalty_Enabled = 1; })
            << head + QStringList{"sv_logfile_enabled 0", "sv_tk_penalty    "} + tail
            << chosenHead + QStringList{"sv_logfile_enabled 0", "sv_tk_penalty    "} + tail;
        QTest::newRow("empty rotation")
            << Change([](Server_Settings &s) { s.Rotation.clear(); })
            << head + QStringList{"sv_mapcycle_timeout 10", "sv_mapcycle_begin"}
            << chosenHead + QStringList{"sv_mapcycle_timeout 10", "sv_mapcycle_begin"};
    }
    void bothWriters()
    {
        QFETCH(Change, change);
        QFETCH(QStringList, defaultLines);
        QFETCH(QStringList, chosenLines);
        Server_Settings s = minimal();
        change(s);
        QCOMPARE(core::defaultFolderLines(s), defaultLines);
        QCOMPARE(core::chosenFolderLines(s), chosenLines);
    }

    void failureMessage()
    {
        QCOMPARE(core::writerFailureMessage(QStringLiteral("Permission denied")),
                 QStringLiteral("An error occured in creating the text file!\r\n\r\n"
                                "Error Message: Permission denied\r\n\r\n"
                                "If you are not an administrator, then try closing the program then right "
                                "click (whilst holding shift) on the program and click 'run as "
                                "administrator'."));
    }

    void scriptLine_data()
    {
        QTest::addColumn<QString>("haloDir");
        QTest::addColumn<QString>("line");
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

QTEST_GUILESS_MAIN(Test_Writer_Lines)
#include "test_writer_lines.moc"
