#include "core/init_writer.h"
#include "core/load_config_window.h"
#include "core/settings_from_controls.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "test_create_fixture.h"
#include "test_env.h"

#include <QTest>

namespace {

// Every field as "Field=value", so that a difference names the field.
QStringList describe(const core::Server_Settings &s)
{
    const core::Advanced_Options &a = s.Advanced;
    QStringList out{"Server_Name=" + s.Server_Name, "Public_Server=" + s.Public_Server,
                    "Max_Players=" + s.Max_Players, "Server_Password=" + s.Server_Password,
                    "Rcon_Password=" + s.Rcon_Password, "Motd_Name=" + s.Motd_Name};
    for (const QString &entry : s.Rotation)
        out << "Rotation_Entry=" + entry;
    out << QStringLiteral("Include_Advanced=%1 Log_Enabled=%2").arg(a.Include_Advanced).arg(a.Log_Enabled)
        << QStringLiteral("Ban=%1 %2").arg(a.Ban_Enabled).arg(a.Ban_Count)
        << QStringLiteral("Cooldown=%1 %2").arg(a.Cooldown_Enabled).arg(a.Cooldown_Seconds)
        << QStringLiteral("Grace=%1 %2").arg(a.Grace_Enabled).arg(a.Grace_Limit)
        << QStringLiteral("Penalty=%1 [%2] [%3] [%4] [%5]")
               .arg(a.Penalty_Enabled)
               .arg(a.Penalty_1st, a.Penalty_2nd, a.Penalty_3rd, a.Penalty_4th);
    return out;
}

core::Server_Settings minimal(const QString &publicServer)
{
    core::Server_Settings s;
    s.Server_Name = QStringLiteral("Lan");
    s.Public_Server = publicServer;
    s.Max_Players = QStringLiteral("8");
    s.Rotation = {QStringLiteral("bloodgulch \"ctf\""), QStringLiteral("sidewinder \"slayer\"")};
    return s;
}

} // namespace

Q_DECLARE_METATYPE(core::Server_Settings)

class Test_Round_Trip : public QObject {
    Q_OBJECT
private slots:
    void readsBackWhatWasWritten_data()
    {
        QTest::addColumn<core::Server_Settings>("settings");
        QTest::addColumn<bool>("chosenFolder");
        // Each file as both writers make it: the game folder's, then one saved elsewhere.
        const auto both = [](const char *name, const core::Server_Settings &settings) {
            QTest::addRow("%s, game folder", name) << settings << false;
            QTest::addRow("%s, chosen folder", name) << settings << true;
        };

        both("public, minimal", minimal(QStringLiteral("True")));

        core::Server_Settings full = minimal(QStringLiteral("False"));
        full.Server_Name = QStringLiteral("Friday Night  Lan");
        full.Max_Players = QStringLiteral("16");
        full.Server_Password = QStringLiteral("pass1234");
        full.Rcon_Password = QStringLiteral("rc");
        full.Motd_Name = QStringLiteral("motd.txt");
        full.Rotation.prepend(QStringLiteral("dangercanyon \"king\""));
        full.Rotation.append(QStringLiteral("bloodgulch \"oddball\""));
        both("private, passwords, motd, longer rotation", full);

        core::Server_Settings advanced = minimal(QStringLiteral("True"));
        advanced.Advanced = {1, 1, 1, "3", 1, "30", 1, "2", 1, "1s", "2m", "3h", "4d"};
        both("every advanced option", advanced);

        core::Server_Settings loggingOnly = minimal(QStringLiteral("False"));
        loggingOnly.Advanced.Include_Advanced = 1;
        both("advanced, logging off, nothing else", loggingOnly);

        core::Server_Settings emptyPenalty = minimal(QStringLiteral("True"));
        emptyPenalty.Advanced.Include_Advanced = 1;
        emptyPenalty.Advanced.Penalty_Enabled = 1;
        emptyPenalty.Advanced.Grace_Enabled = 1;
        emptyPenalty.Advanced.Grace_Limit = QStringLiteral("9");
        both("penalty with four empty lists", emptyPenalty);
    }
    void readsBackWhatWasWritten()
    {
        QFETCH(core::Server_Settings, settings);
        QFETCH(bool, chosenFolder);
        test::Test_Env env;
        env.installGame();
        const QString file = chosenFolder ? QStringLiteral("C:\\Servers\\lan.txt")
                                          : platform::joinWindows(platform::haloDir(), QStringLiteral("init.txt"));
        QDir().mkpath(platform::hostPath(QStringLiteral("C:\\Servers")));
        const QStringList lines =
            chosenFolder ? core::chosenFolderLines(settings) : core::defaultFolderLines(settings);
        QCOMPARE(platform::writeLines(platform::hostPath(file), lines).number, 0);

        test::Bare_Form1 main;
        main.controls.activateAdvancedMode = [] {};
        core::Form5 form5(main.controls);
        form5.Combo1->setCurrentIndex(chosenFolder ? 1 : 0);
        form5.Text1->setText(chosenFolder ? file : QString());
        env.boxes.queueAnswer(platform::Answer::Yes);
        form5.Command1_Click();
        QCOMPARE(env.boxes.texts().last(), QStringLiteral("Import Has Been Completed Successfully!"));

        core::Server_Settings expected = settings;
        if (chosenFolder)
            expected.Motd_Name.clear();   // that writer leaves the message of the day out
        QCOMPARE(describe(core::settingsFromControls(main.controls)), describe(expected));
    }
};

QTEST_MAIN(Test_Round_Trip)
#include "test_round_trip.moc"
