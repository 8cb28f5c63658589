#include "core/init_reader.h"

#include <QTest>

using core::InitField;

Q_DECLARE_METATYPE(core::LoadFailure)
Q_DECLARE_METATYPE(core::LoadSource)

namespace {

// One assignment as "Field=value", advanced mode as "Advanced", so that a row reads like the file.
QString show(const core::InitAssignment &a)
{
    static const char *const names[] = {
        "serverName", "publicServer", "maxPlayers", "serverPassword", "rconPassword",
        "motdName", "Rotation_Entry", "logEnabled", "banCount", "banEnabled",
        "cooldownSeconds", "cooldownEnabled", "graceLimit", "graceEnabled", "penaltyEnabled",
        "FirstPenalty", "SecondPenalty", "ThirdPenalty", "FourthPenalty"};
    if (a.field == InitField::AdvancedMode)
        return QStringLiteral("Advanced");
    return QLatin1String(names[int(a.field)]) + QLatin1Char('=') + a.value;
}

QStringList shown(const core::ScanResult &result)
{
    QStringList out;
    for (const auto &a : result.assignments)
        out << show(a);
    return out;
}

} // namespace

class TestReader : public QObject {
    Q_OBJECT
private slots:
    void scansLines_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("failedLine");   // -1: no failure
        using L = QStringList;
        const QString sixty = QString(60, QLatin1Char('n'));
        const QString longEntry = QStringLiteral("bloodgulch \"") + QString(60, QLatin1Char('g')) + '"';

        QTest::newRow("a default-folder file")
            << L{"sv_name MyServer", "sv_public 1", "sv_maxplayers 16", "sv_mapcycle_timeout 10",
                 "sv_mapcycle_add bloodgulch \"ctf\"", "sv_mapcycle_add sidewinder \"slayer\"",
                 "sv_mapcycle_begin"}
            << L{"serverName=MyServer", "publicServer=True", "maxPlayers=16",
                 "Rotation_Entry=bloodgulch \"ctf\"", "Rotation_Entry=sidewinder \"slayer\""}
            << -1;
        QTest::newRow("sv_public 0, other words unchanged")
            << L{"sv_public 0", "sv_public False", "sv_public yes"}
            << L{"publicServer=False", "publicServer=False", "publicServer=yes"} << -1;
        QTest::newRow("positional values stop at 50 characters")
            << L{"sv_name " + sixty, "sv_mapcycle_add " + longEntry}
            << L{"serverName=" + sixty.left(50), "Rotation_Entry=" + longEntry.left(50)} << -1;
        QTest::newRow("sv_name anywhere takes the line from its ninth character")
            << L{"xx sv_name abcdef", "sv_name", "a sv_mapcycle_add b"}
            << L{"serverName=me abcdef", "serverName=", "Rotation_Entry=d b"} << -1;
        QTest::newRow("a name with blanks comes back whole")
            << L{"sv_name My  Great Server"} << L{"serverName=My  Great Server"} << -1;
        QTest::newRow("keys match only in the same case")
            << L{"SV_NAME Loud", "Sv_Public 1", "sv_maxplayersx 3"} << L{} << -1;
        QTest::newRow("passwords cut to 8, motd takes one word")
            << L{"sv_password 0123456789", "sv_rcon_password abcdefghij", "sv_motd my message.txt"}
            << L{"serverPassword=01234567", "rconPassword=abcdefgh", "motdName=my"} << -1;
        QTest::newRow("two blanks make an empty word; a trailing blank one more")
            << L{"sv_maxplayers  16", "sv_password "}
            << L{"maxPlayers=", "serverPassword="} << -1;
        QTest::newRow("the visit goes on with the value word")
            << L{"sv_public sv_maxplayers 12"} << L{"publicServer=sv_maxplayers", "maxPlayers=12"}
            << -1;
        QTest::newRow("a tab is no blank") << L{"sv_maxplayers\t16"} << L{} << -1;
        QTest::newRow("the writer's other lines, empty lines and blanks are ignored")
            << L{"sv_mapcycle_timeout 10", "sv_mapcycle_begin", "", "      "} << L{} << -1;

        QTest::newRow("logging: value first, then advanced mode")
            << L{"sv_logfile_enabled 1", "sv_logfile_enabled 0", "sv_logfile_enabled 01"}
            << L{"logEnabled=1", "Advanced", "logEnabled=0", "Advanced", "logEnabled=1", "Advanced"}
            << -1;
        QTest::newRow("logging: a word that is no number fails before anything is set")
            << L{"sv_logfile_enabled yes"} << L{} << 0;
        QTest::newRow("logging: 2 is no state of the box") << L{"sv_logfile_enabled 2"} << L{} << 0;
        QTest::newRow("logging: -1 is no state of the box") << L{"sv_logfile_enabled -1"} << L{} << 0;
        QTest::newRow("logging: -0 and +1 are whole numbers")
            << L{"sv_logfile_enabled -0", "sv_logfile_enabled +1"}
            << L{"logEnabled=0", "Advanced", "logEnabled=1", "Advanced"} << -1;
        QTest::newRow("logging: a huge number fails")
            << L{"sv_logfile_enabled 100000000000000000000001"} << L{} << 0;
        QTest::newRow("team-kill rules: cut, ticked, then advanced mode")
            << L{"sv_tk_ban 123", "sv_tk_cooldown 123456", "sv_tk_grace 5"}
            << L{"banCount=12", "banEnabled=1", "Advanced", "cooldownSeconds=1234",
                 "cooldownEnabled=1", "Advanced", "graceLimit=5", "graceEnabled=1", "Advanced"}
            << -1;
        QTest::newRow("penalty: advanced mode first, then its four words")
            << L{"sv_tk_penalty 1s 2m 3h 4d"}
            << L{"Advanced", "penaltyEnabled=1", "FirstPenalty=1s", "SecondPenalty=2m", "ThirdPenalty=3h",
                 "FourthPenalty=4d"}
            << -1;
        QTest::newRow("penalty: four empty values")
            << L{"sv_tk_penalty    "}
            << L{"Advanced", "penaltyEnabled=1", "FirstPenalty=", "SecondPenalty=", "ThirdPenalty=",
                 "FourthPenalty="}
            << -1;
        QTest::newRow("penalty: the visit goes on after the fourth value")
            << L{"sv_tk_penalty 1s 2m 3h sv_tk_ban 4 sv_tk_grace 3"}
            << L{"Advanced", "penaltyEnabled=1", "FirstPenalty=1s", "SecondPenalty=2m", "ThirdPenalty=3h",
                 "FourthPenalty=sv_tk_ban", "graceLimit=3", "graceEnabled=1", "Advanced"}
            << -1;
        QTest::newRow("penalty: two values fail with advanced mode already on")
            << L{"sv_tk_penalty 1s 2m"}
            << L{"Advanced", "penaltyEnabled=1", "FirstPenalty=1s", "SecondPenalty=2m"} << 0;
        QTest::newRow("a key without its word stops the scan; what came before stays")
            << L{"sv_name Kept", "sv_maxplayers 8 sv_tk_ban", "sv_motd never.txt"}
            << L{"serverName=Kept", "maxPlayers=8"} << 1;
        QTest::newRow("a word key at the end of the line fails")
            << L{"sv_public"} << L{} << 0;
    }
    void scansLines()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        QFETCH(int, failedLine);
        const auto result = core::scanInitLines(lines);
        QCOMPARE(shown(result), expected);
        QCOMPARE(result.failure ? int(result.failure->line) : -1, failedLine);
    }

    // A line of megabytes is visited word by word, never split up front or rescanned: these end
    // at once when the scan is linear and would run for hours when it is quadratic.
    void scansHugeLines()
    {
        const QString blanks(10 * 1024 * 1024, QLatin1Char(' '));
        auto result = core::scanInitLines({blanks});
        QVERIFY(!result.failure);
        QVERIFY(result.assignments.isEmpty());

        QString words;
        while (words.size() < 10 * 1024 * 1024)
            words += QStringLiteral("word x ");
        words += QStringLiteral("sv_maxplayers 12");
        result = core::scanInitLines({words});
        QVERIFY(!result.failure);
        QCOMPARE(shown(result), QStringList{"maxPlayers=12"});
    }

    void failureMessages_data()
    {
        QTest::addColumn<core::LoadFailure>("failure");
        QTest::addColumn<core::LoadSource>("source");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString notFound = QStringLiteral(
            "The file was not found! Please ensure you entered the correct path to the server "
            "configuration file");
        const QString drive = QStringLiteral(
            "An error occured when trying to open the file!\r\nPlease make sure the %1 drive exists");
        using F = core::LoadFailure;
        using S = core::LoadSource;
        QTest::newRow("not found, game folder") << F::FileNotFound << S::GameFolder << "" << notFound;
        QTest::newRow("not found, typed path")
            << F::FileNotFound << S::SpecifiedPath << "C:\\x.txt" << notFound;
        QTest::newRow("other, game folder: no box") << F::Other << S::GameFolder << "D:\\a" << QString();
        QTest::newRow("other, typed path")
            << F::Other << S::SpecifiedPath << "D:\\servers\\init.txt" << drive.arg("D:\\");
        QTest::newRow("other, empty path") << F::Other << S::SpecifiedPath << "" << drive.arg("");
    }
    void failureMessages()
    {
        QFETCH(core::LoadFailure, failure);
        QFETCH(core::LoadSource, source);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QCOMPARE(core::loadFailureMessage(failure, source, typed), message);
    }
};

QTEST_MAIN(TestReader)
#include "test_reader.moc"
