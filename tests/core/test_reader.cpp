#include "core/init_reader.h"

#include <QTest>

using core::InitField;

Q_DECLARE_METATYPE(core::LoadFailure)
Q_DECLARE_METATYPE(core::LoadSource)
Q_DECLARE_METATYPE(core::InitField)

namespace {

// One assignment as "Field=value", advanced mode as "Advanced", so that a row reads like the file.
QString show(const core::InitAssignment &a)
{
    static const char *const names[] = {"serverName",    "publicServer", "maxPlayers",      "serverPassword",
                                        "rconPassword",  "motdName",     "rotationEntry",   "logEnabled",
                                        "banCount",      "banEnabled",   "cooldownSeconds", "cooldownEnabled",
                                        "graceLimit",    "graceEnabled", "penaltyEnabled",  "firstPenalty",
                                        "secondPenalty", "thirdPenalty", "fourthPenalty"};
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

// The fields of after that differ from before, as "field=value" (the rotation joined by "|").
QStringList differences(const core::ServerSettings &before, const core::ServerSettings &after)
{
    const auto fields = [](const core::ServerSettings &s) {
        const core::AdvancedOptions &a = s.advanced;
        const auto tick = [](int state) { return QString::number(state); };
        return QList<QPair<QString, QString>>{{"serverName", s.serverName},
                                              {"publicServer", s.publicServer},
                                              {"maxPlayers", s.maxPlayers},
                                              {"serverPassword", s.serverPassword},
                                              {"rconPassword", s.rconPassword},
                                              {"motdName", s.motdName},
                                              {"rotation", s.rotation.join('|')},
                                              {"includeAdvanced", tick(a.includeAdvanced)},
                                              {"logEnabled", tick(a.logEnabled)},
                                              {"banEnabled", tick(a.banEnabled)},
                                              {"banCount", a.banCount},
                                              {"cooldownEnabled", tick(a.cooldownEnabled)},
                                              {"cooldownSeconds", a.cooldownSeconds},
                                              {"graceEnabled", tick(a.graceEnabled)},
                                              {"graceLimit", a.graceLimit},
                                              {"penaltyEnabled", tick(a.penaltyEnabled)},
                                              {"firstPenalty", a.firstPenalty},
                                              {"secondPenalty", a.secondPenalty},
                                              {"thirdPenalty", a.thirdPenalty},
                                              {"fourthPenalty", a.fourthPenalty}};
    };
    const auto was = fields(before), is = fields(after);
    QStringList out;
    for (qsizetype i = 0; i < is.size(); ++i)
        if (is[i].second != was[i].second)
            out << is[i].first + QLatin1Char('=') + is[i].second;
    return out;
}

}   // namespace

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
            << L{"sv_name MyServer",
                 "sv_public 1",
                 "sv_maxplayers 16",
                 "sv_mapcycle_timeout 10",
                 "sv_mapcycle_add bloodgulch \"ctf\"",
                 "sv_mapcycle_add sidewinder \"slayer\"",
                 "sv_mapcycle_begin"}
            << L{"serverName=MyServer", "publicServer=True", "maxPlayers=16", "rotationEntry=bloodgulch \"ctf\"",
                 "rotationEntry=sidewinder \"slayer\""}
            << -1;
        QTest::newRow("sv_public 0, other words unchanged")
            << L{"sv_public 0", "sv_public False", "sv_public yes"}
            << L{"publicServer=False", "publicServer=False", "publicServer=yes"} << -1;
        QTest::newRow("positional values stop at 50 characters")
            << L{"sv_name " + sixty, "sv_mapcycle_add " + longEntry}
            << L{"serverName=" + sixty.left(50), "rotationEntry=" + longEntry.left(50)} << -1;
        QTest::newRow("sv_name anywhere takes the line from its ninth character")
            << L{"xx sv_name abcdef", "sv_name", "a sv_mapcycle_add b"}
            << L{"serverName=me abcdef", "serverName=", "rotationEntry=d b"} << -1;
        QTest::newRow("a name with blanks comes back whole")
            << L{"sv_name My  Great Server"} << L{"serverName=My  Great Server"} << -1;
        QTest::newRow("keys match only in the same case")
            << L{"SV_NAME Loud", "Sv_Public 1", "sv_maxplayersx 3"} << L{} << -1;
        QTest::newRow("passwords cut to 8, motd takes one word")
            << L{"sv_password 0123456789", "sv_rcon_password abcdefghij", "sv_motd my message.txt"}
            << L{"serverPassword=01234567", "rconPassword=abcdefgh", "motdName=my"} << -1;
        QTest::newRow("two blanks make an empty word; a trailing blank one more")
            << L{"sv_maxplayers  16", "sv_password "} << L{"maxPlayers=", "serverPassword="} << -1;
        QTest::newRow("the visit goes on with the value word")
            << L{"sv_public sv_maxplayers 12"} << L{"publicServer=sv_maxplayers", "maxPlayers=12"} << -1;
        QTest::newRow("a tab is no blank") << L{"sv_maxplayers\t16"} << L{} << -1;
        QTest::newRow("the writer's other lines, empty lines and blanks are ignored")
            << L{"sv_mapcycle_timeout 10", "sv_mapcycle_begin", "", "      "} << L{} << -1;

        QTest::newRow("logging: value first, then advanced mode")
            << L{"sv_logfile_enabled 1", "sv_logfile_enabled 0", "sv_logfile_enabled 01"}
            << L{"logEnabled=1", "Advanced", "logEnabled=0", "Advanced", "logEnabled=1", "Advanced"} << -1;
        QTest::newRow("logging: a word that is no number fails before anything is set")
            << L{"sv_logfile_enabled yes"} << L{} << 0;
        QTest::newRow("logging: 2 is no state of the box") << L{"sv_logfile_enabled 2"} << L{} << 0;
        QTest::newRow("logging: -1 is no state of the box") << L{"sv_logfile_enabled -1"} << L{} << 0;
        QTest::newRow("logging: -0 and +1 are whole numbers")
            << L{"sv_logfile_enabled -0", "sv_logfile_enabled +1"}
            << L{"logEnabled=0", "Advanced", "logEnabled=1", "Advanced"} << -1;
        QTest::newRow("logging: a huge number fails") << L{"sv_logfile_enabled 100000000000000000000001"} << L{} << 0;
        QTest::newRow("team-kill rules: cut, ticked, then advanced mode")
            << L{"sv_tk_ban 123", "sv_tk_cooldown 123456", "sv_tk_grace 5"}
            << L{"banCount=12",  "banEnabled=1",   "Advanced", "cooldownSeconds=1234", "cooldownEnabled=1", "Advanced",
                 "graceLimit=5", "graceEnabled=1", "Advanced"}
            << -1;
        QTest::newRow("penalty: advanced mode first, then its four words")
            << L{"sv_tk_penalty 1s 2m 3h 4d"} << L{"Advanced",         "penaltyEnabled=1", "firstPenalty=1s",
                                                   "secondPenalty=2m", "thirdPenalty=3h",  "fourthPenalty=4d"}
            << -1;
        QTest::newRow("penalty: four empty values")
            << L{"sv_tk_penalty    "}
            << L{"Advanced", "penaltyEnabled=1", "firstPenalty=", "secondPenalty=", "thirdPenalty=", "fourthPenalty="}
            << -1;
        QTest::newRow("penalty: the visit goes on after the fourth value")
            << L{"sv_tk_penalty 1s 2m 3h sv_tk_ban 4 sv_tk_grace 3"}
            << L{"Advanced",         "penaltyEnabled=1", "firstPenalty=1s",
                 "secondPenalty=2m", "thirdPenalty=3h",  "fourthPenalty=sv_tk_ban",
                 "graceLimit=3",     "graceEnabled=1",   "Advanced"}
            << -1;
        QTest::newRow("penalty: two values fail with advanced mode already on")
            << L{"sv_tk_penalty 1s 2m"} << L{"Advanced", "penaltyEnabled=1", "firstPenalty=1s", "secondPenalty=2m"}
            << 0;
        QTest::newRow("a key without its word stops the scan; what came before stays")
            << L{"sv_name Kept", "sv_maxplayers 8 sv_tk_ban", "sv_motd never.txt"}
            << L{"serverName=Kept", "maxPlayers=8"} << 1;
        QTest::newRow("a word key at the end of the line fails") << L{"sv_public"} << L{} << 0;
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

    // One scanned assignment put into the settings: each field lands in its own place, "1" ticks a
    // check box and anything else clears it, a rotation entry is appended, and the moment to switch
    // advanced mode on changes nothing.
    void assignPutsEachFieldInItsPlace_data()
    {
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
        QTest::newRow("rotation entry appended")
            << InitField::RotationEntry << "c \"3\"" << L{"rotation=a \"1\"|b \"2\"|c \"3\""};
        QTest::newRow("ban count") << InitField::BanCount << "3" << L{"banCount=3"};
        QTest::newRow("cooldown") << InitField::CooldownSeconds << "30" << L{"cooldownSeconds=30"};
        QTest::newRow("grace limit") << InitField::GraceLimit << "2" << L{"graceLimit=2"};
        QTest::newRow("first penalty") << InitField::FirstPenalty << "1s" << L{"firstPenalty=1s"};
        QTest::newRow("second penalty") << InitField::SecondPenalty << "2m" << L{"secondPenalty=2m"};
        QTest::newRow("third penalty") << InitField::ThirdPenalty << "3h" << L{"thirdPenalty=3h"};
        QTest::newRow("fourth penalty") << InitField::FourthPenalty << "4d" << L{"fourthPenalty=4d"};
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
        core::ServerSettings before;
        before.rotation = {QStringLiteral("a \"1\""), QStringLiteral("b \"2\"")};
        core::ServerSettings after = before;
        core::assign(after, field, value);
        QCOMPARE(differences(before, after), changed);
    }

    // A check box ticked before is cleared by any value but "1", and stays clear.
    void assignClearsTicksOnAnythingButOne_data()
    {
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
        before.advanced = {1, 1, 1, "3", 1, "30", 1, "2", 1, "1s", "2m", "3h", "4d"};
        core::ServerSettings after = before;
        for (InitField field : ticks) {
            core::assign(after, field, value);
            core::assign(after, field, value);   // twice: a clear box stays clear
        }
        QCOMPARE(differences(before, after), (QStringList{"logEnabled=0", "banEnabled=0", "cooldownEnabled=0",
                                                          "graceEnabled=0", "penaltyEnabled=0"}));
    }

    void failureMessages_data()
    {
        QTest::addColumn<core::LoadFailure>("failure");
        QTest::addColumn<core::LoadSource>("source");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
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
        QTest::newRow("other, game folder: the system's words") << F::Other << S::GameFolder << "D:\\a" << gameFolder;
        QTest::newRow("too large, either source")
            << F::TooLarge << S::SpecifiedPath << "D:\\a"
            << QStringLiteral("The file is too large to be a server configuration file!\r\n\r\nError Message: "
                              "Permission denied");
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
        QCOMPARE(core::loadFailureMessage(failure, source, typed, QStringLiteral("Permission denied")), message);
    }
};

QTEST_MAIN(TestReader)
#include "test_reader.moc"
