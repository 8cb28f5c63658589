#include "core/ui/create_server_list.h"
#include "core/init_writer.h"
#include "core/ui/save_file_dialog.h"
#include "core/server_launch.h"
#include "platform/files/paths.h"
#include "test_create_fixture.h"
#include "test_env.h"

#include <QPushButton>
#include <QTimer>

using platform::Answer;
using platform::Icon;

Q_DECLARE_METATYPE(core::CheckFocus)

namespace {

const QString overwrite =
    QStringLiteral("Please note your old server configuration should it exist will be overwritten, are you sure you "
                   "want to do this?");
const QString useDefault = QStringLiteral("Would you like to put the init.txt in the default HaloCE directory?");
const QString created = QStringLiteral("Server Setup Created Successfully!");
const QString fileCreated = QStringLiteral("Server Setup File Created Successfully!");
const QString startNow = QStringLiteral("Would you like to start the Halo CE dedicated server now?");
const QString noGame =
    QStringLiteral("Warning: The default halo ce directory does not appear to exist! Please select the option to "
                   "manually set where to put the server configuration file");

QString initFile(const test::TestEnv &env) { return env.haloDir() + QStringLiteral("/init.txt"); }
// The Save File window's success box for a file without a message-of-the-day name.
QString savedIn(const QString &folder)
{
    return fileCreated + QStringLiteral("\r\n\r\nFile: ") + folder + QStringLiteral("/init.txt");
}
// The game installed with the maps of the valid settings' rotation.
void installGameWithMaps(test::TestEnv &env)
{
    env.installGame();
    env.addMaps({QStringLiteral("bloodgulch"), QStringLiteral("sidewinder")});
}

// The in-memory main window with a window of its own, the parent of every box and window.
struct Main {
    QWidget window;
    test::MemoryMainForm form;
    Main() { form.parent = &window; }
};

// Runs writeInitFile, doing `step` in the "Save File" window once it is open. The window is closed
// afterwards if the step left it open; the result says whether it had stayed open.
bool writeThroughSaveFileDialog(Main &main, const std::function<void(core::SaveFileDialog &)> &step)
{
    bool stayedOpen = false;
    bool opened = false;
    QTimer::singleShot(0, &main.window, [&] {
        auto *window = main.window.findChild<core::SaveFileDialog *>();
        if (!window)
            return;
        opened = true;
        step(*window);
        stayedOpen = window->isVisible();
        if (stayedOpen)
            window->close();
    });
    core::writeInitFile(main.form);
    if (!opened)
        qWarning("the Save File window was not opened");
    return stayedOpen;
}

}   // namespace

class TestCreateServerList : public QObject {
    Q_OBJECT
private slots:
    // A failed check shows its one message and moves the focus; nothing is asked or written.
    void failedCheck_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("players");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("message");
        QTest::addColumn<core::CheckFocus>("focus");
        using core::CheckFocus;
        QTest::newRow("name first") << ""
                                    << "ten" << 0 << "Please enter a server name!" << CheckFocus::ServerName;
        QTest::newRow("ten players") << "S"
                                     << "ten" << 2 << "Please choose how many players can join! (2-16)"
                                     << CheckFocus::MaxPlayers;
        QTest::newRow("one map keeps the focus")
            << "S"
            << "8" << 1 << "You must have at least 2 maps to rotate between!" << CheckFocus::None;
        // After those checks: a value that init.txt cannot hold is named, and nothing is written.
        QTest::newRow("name outside the code page")
            << QStringLiteral("\u65e5\u672c server") << "8" << 2
            << "The setting \"Server Name\" holds characters that cannot be written to init.txt. Please change it "
               "and try again."
            << CheckFocus::ServerName;
        QTest::newRow("the failing row of the map cycle")
            << "S"
            << "8" << -3
            << QStringLiteral("Row 3 of the setting \"Map Cycle\" (map2 \u65e5 \"ctf\") holds characters that "
                              "cannot be written to init.txt. Please change it and try again.")
            << CheckFocus::None;
    }
    void failedCheck()
    {
        QFETCH(QString, name);
        QFETCH(QString, players);
        QFETCH(int, entries);
        QFETCH(QString, message);
        QFETCH(core::CheckFocus, focus);
        test::TestEnv env;
        env.installGame();
        Main main;
        main.form.values.serverName = name;
        main.form.values.maxPlayers = players;
        // A negative count: that many entries, the last holding a character outside the code page.
        for (int i = 0; i < qAbs(entries); ++i)
            main.form.values.rotation.append(
                QStringLiteral("map%1%2 \"ctf\"").arg(i).arg(entries < 0 && i == -entries - 1 ? " \u65e5" : ""));

        core::createServerList(main.form);
        QCOMPARE(env.boxes.texts(), QStringList{message});
        QCOMPARE(env.boxes.boxes[0].icon, Icon::Exclamation);
        QCOMPARE(main.form.focused, focus);
        QVERIFY(!QFile::exists(initFile(env)));
    }

    // Only what a writer writes is checked: an unticked box is no refusal, and the message of the
    // day, which only the game folder's file holds, is refused only there, after its questions.
    void checksOnlyWhatIsWritten()
    {
        test::TestEnv env;
        installGameWithMaps(env);
        const QString out = test::outFolder(env);
        Main main;
        main.form.fillValid();
        const QString outside = QStringLiteral("\u65e5\u672c");
        main.form.values.advanced.includeAdvanced = 1;
        main.form.values.advanced.banCount = outside;   // its box is unticked
        main.form.values.motdName = outside;

        env.boxes.queueAnswers({Answer::Yes, Answer::No, Answer::No});
        QTimer::singleShot(0, &main.window, [&] {
            if (auto *window = main.window.findChild<core::SaveFileDialog *>())
                test::saveInto(*window, out);
        });
        core::createServerList(main.form);
        QCOMPARE(env.boxes.texts().size(), 4);
        QCOMPARE(env.boxes.texts().mid(0, 2), (QStringList{overwrite, useDefault}));
        QVERIFY(env.boxes.texts()[2].startsWith(savedIn(out)));
        QCOMPARE(env.boxes.texts()[3], startNow);
        QCOMPARE(
            test::readFile(out + QStringLiteral("/init.txt")),
            test::chosenMinimalFile().replace("sv_rcon_password \r\n", "sv_rcon_password \r\nsv_log_enabled 0\r\n"));

        env.boxes.clear();
        env.boxes.queueAnswers({Answer::Yes, Answer::Yes});
        core::createServerList(main.form);
        QCOMPARE(env.boxes.texts(),
                 (QStringList{overwrite, useDefault,
                              "The setting \"MOTD Name\" holds characters that cannot be written to init.txt. Please "
                              "change it and try again."}));
        QVERIFY(!QFile::exists(initFile(env)));
        QCOMPARE(env.boxes.unexpected, 0);
    }

    // A file larger than the reader takes is refused by both writers before anything is written,
    // with its size and the limit; the old file stays, no start is offered, Save File stays open.
    void tooLargeIsRefusedBeforeWriting()
    {
        test::TestEnv env;
        installGameWithMaps(env);
        const QByteArray old = "sv_name Old\r\nsv_mapcycle_begin\r\n";
        test::writeFile(initFile(env), old);
        const QString out = test::outFolder(env);
        Main main;
        main.form.fillValid();
        main.form.values.rotation = QStringList(40000, QStringLiteral("bloodgulch \"ctf\""));
        const qint64 size = core::initFileBytes(core::defaultFolderLines(main.form.values)).size();
        const QString refusal = core::tooLargeToReadBack(size).value_or(QString());
        QVERIFY(refusal.contains(QString::number(size)));

        env.boxes.queueAnswers({Answer::Yes, Answer::Yes});
        core::createServerList(main.form);
        QCOMPARE(env.boxes.texts(), (QStringList{overwrite, useDefault, refusal}));
        QCOMPARE(env.boxes.boxes.last().icon, Icon::Exclamation);
        QCOMPARE(test::readFile(initFile(env)), old);

        env.boxes.clear();
        env.boxes.queueAnswers({Answer::No, Answer::No});
        const bool stayedOpen =
            writeThroughSaveFileDialog(main, [&](core::SaveFileDialog &window) { test::saveInto(window, out); });
        QVERIFY(stayedOpen);
        QCOMPARE(env.boxes.texts().mid(0, 2),
                 (QStringList{useDefault, core::tooLargeToReadBack(
                                              core::initFileBytes(core::chosenFolderLines(main.form.values)).size())
                                              .value_or(QString())}));
        QVERIFY(!QFile::exists(out + QStringLiteral("/init.txt")));
        QCOMPARE(env.boxes.unexpected, 0);
    }

    void answeringNoWritesNothing()
    {
        test::TestEnv env;
        installGameWithMaps(env);
        test::writeFile(initFile(env), "old\r\n");
        Main main;
        main.form.fillValid();
        env.boxes.queueAnswer(Answer::No);
        core::createServerList(main.form);
        QCOMPARE(env.boxes.texts(), (QStringList{overwrite, QStringLiteral("Tolvane Has Not Been Set")}));
        QCOMPARE(env.boxes.boxes[1].icon, Icon::Information);
        QCOMPARE(test::readFile(initFile(env)), QByteArray("old\r\n"));
        QCOMPARE(env.boxes.unexpected, 0);
    }

    // Every setting reaches its line; the old file is replaced whole; the last entry stays selected.
    void defaultFolderFileFromTheSettings()
    {
        test::TestEnv env;
        env.installGame();
        env.addMaps({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        test::writeFile(initFile(env), QByteArray(500, 'o'));
        Main main;
        core::ServerSettings &values = main.form.values;
        values.serverName = QStringLiteral("Big Lan");
        values.publicServer = QStringLiteral("true");
        values.maxPlayers = QStringLiteral("16");
        values.serverPassword = QStringLiteral("join");
        values.rconPassword = QStringLiteral("admin");
        values.motdName = QStringLiteral("motd.txt");
        values.rotation = {QStringLiteral("a \"1\""), QStringLiteral("b \"2\""), QStringLiteral("c \"3\"")};
        main.form.selectedRow = 0;
        const core::ServerSettings before = values;
        env.boxes.queueAnswers({Answer::Yes, Answer::Yes, Answer::No});

        core::createServerList(main.form);
        QCOMPARE(env.boxes.texts(), (QStringList{overwrite, useDefault, created, startNow}));
        QCOMPARE(test::readFile(initFile(env)),
                 QByteArray("sv_name Big Lan\r\nsv_public 1\r\nsv_maxplayers 16\r\nsv_password join\r\n"
                            "sv_rcon_password admin\r\nsv_motd motd.txt\r\nsv_mapcycle_timeout 10\r\n"
                            "sv_mapcycle_add a \"1\"\r\nsv_mapcycle_add b \"2\"\r\nsv_mapcycle_add c \"3\"\r\n"
                            "sv_mapcycle_begin\r\n"));
        QCOMPARE(main.form.selectedRow, 2);
        QCOMPARE(main.form.values, before);   // writing changes no setting
        QVERIFY(!QFile::exists(env.appDir() + QStringLiteral("/Start-Halo-Server.bat")));
    }

    // The advanced options reach both files as the main window gives them.
    void advancedOptionsReachBothFiles()
    {
        test::TestEnv env;
        env.installGame();
        const QString out = test::outFolder(env);
        Main main;
        main.form.fillValid();
        core::AdvancedOptions options;
        options.includeAdvanced = 1;
        options.graceEnabled = 1;
        options.graceLimit = QStringLiteral("2");
        options.penaltyEnabled = 1;
        main.form.values.advanced = options;
        const QByteArray advanced = "sv_log_enabled 0\r\nsv_tk_grace 2\r\nsv_ban_penalty    \r\n";

        env.boxes.queueAnswers({Answer::Yes, Answer::No});
        core::writeInitFile(main.form);
        QVERIFY(test::readFile(initFile(env)).contains("sv_maxplayers 8\r\n" + advanced + "sv_mapcycle_timeout"));

        env.boxes.queueAnswers({Answer::No, Answer::No});
        writeThroughSaveFileDialog(main, [&](core::SaveFileDialog &window) { test::saveInto(window, out); });
        QVERIFY(test::readFile(out + QStringLiteral("/init.txt"))
                    .contains("sv_rcon_password \r\n" + advanced + "sv_mapcycle_timeout"));
        QCOMPARE(env.boxes.unexpected, 0);
    }

    void noGameNoFileNoStart()
    {
        test::TestEnv env;
        Main main;
        main.form.fillValid();
        env.boxes.queueAnswers({Answer::Yes, Answer::Yes});
        core::createServerList(main.form);
        QCOMPARE(env.boxes.texts(), (QStringList{overwrite, useDefault, noGame}));
        QCOMPARE(env.boxes.boxes[2].icon, Icon::Exclamation);
        QVERIFY(!QFile::exists(initFile(env)));
        QCOMPARE(env.boxes.unexpected, 0);
    }

    // A failed write keeps the old file byte for byte, shows the system's description and says the
    // old file is unchanged, and offers no start.
    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("description");
        QTest::newRow("refused") << int(test::WriteFailure::Refused) << QString();
        QTest::newRow("disk full") << int(test::WriteFailure::DiskFull) << "No space left on device";
        // The folder refuses new files, so init.txt is written in place, on a full disk.
        QTest::newRow("disk full, in place")
            << int(test::WriteFailure::DiskFullNoNewFiles) << "No space left on device";
    }
    void failedWriteKeepsTheOldFile()
    {
        QFETCH(int, kind);
        QFETCH(QString, description);
        test::TestEnv env;
        const QByteArray old = "sv_name Old\r\nsv_mapcycle_begin\r\n";
        test::FailingFolder folder(env.haloDir(), test::WriteFailure(kind), [&](const QString &) {
            installGameWithMaps(env);
            test::writeFile(initFile(env), old);
        });
        if (!folder.ok())
            QSKIP("this machine cannot make the folder fail (a full disk needs root and tmpfs)");
        Main main;
        main.form.fillValid();
        // More than the blocks the old file holds, which a write in place could fill.
        main.form.values.rotation = QStringList(400, QStringLiteral("bloodgulch \"ctf\""));
        env.boxes.queueAnswers({Answer::Yes, Answer::Yes});

        core::createServerList(main.form);
        QCOMPARE(env.boxes.boxes.size(), 3);
        const QString shown = env.boxes.boxes[2].text;
        QCOMPARE(env.boxes.boxes[2].icon, Icon::Exclamation);
        QVERIFY2(shown.startsWith(QStringLiteral("An error occured in creating the text file!\r\n\r\nError Message: ")),
                 qPrintable(shown));
        if (!description.isEmpty())
            QCOMPARE(shown,
                     core::writerFailureMessage(description, QStringLiteral("The old init.txt is unchanged."), false));
        // Off Windows the box ends with what became of the old file: no advice to run as administrator.
        QVERIFY2(shown.endsWith(QStringLiteral("\r\n\r\nThe old init.txt is unchanged.")), qPrintable(shown));
        QCOMPARE(test::readFile(initFile(env)), old);
        QCOMPARE(env.boxes.unexpected, 0);
    }

    void folderInPlaceOfTheFile()
    {
        test::TestEnv env;
        installGameWithMaps(env);
        QVERIFY(QDir().mkpath(initFile(env)));
        Main main;
        main.form.fillValid();
        env.boxes.queueAnswers({Answer::Yes, Answer::Yes});
        core::createServerList(main.form);
        QCOMPARE(env.boxes.texts(),
                 (QStringList{overwrite, useDefault,
                              core::writerFailureMessage(QStringLiteral("Is a directory"), {}, false)}));
    }

    // The start questions by path, and what each Yes really starts.
    void startQuestionsByPath()
    {
        test::TestEnv env;
        env.installGame();
        test::writeFile(env.haloDir() + QStringLiteral("/haloceded.exe"), "MZ");
        test::FakeWine wine(env.root());
        const QString out = test::outFolder(env);
        Main main;
        main.form.fillValid();

        // Chosen folder, saved, Yes: the server starts once, directly, told to run the file just
        // saved; a second server on the same port is not offered.
        env.boxes.queueAnswers({Answer::No, Answer::Yes});
        const bool stayedOpen =
            writeThroughSaveFileDialog(main, [&](core::SaveFileDialog &window) { test::saveInto(window, out); });
        QVERIFY(!stayedOpen);
        QCOMPARE(env.boxes.texts(), (QStringList{useDefault, savedIn(out), startNow}));
        QCOMPARE(test::readFile(out + QStringLiteral("/init.txt")), test::chosenMinimalFile());
        QTRY_COMPARE(wine.calls().size(), 1);
        QCOMPARE(wine.calls()[0].mid(1),
                 (QStringList{QFileInfo(env.haloDir() + QStringLiteral("/haloceded.exe")).absoluteFilePath(),
                              QStringLiteral("-exec"),
                              QStringLiteral("Z:") + QDir::toNativeSeparators(out + QStringLiteral("/init.txt"))
                                                         .replace(QLatin1Char('/'), QLatin1Char('\\'))}));

        // Chosen folder, saved, No in the window: the user was asked, and is not asked again.
        env.boxes.clear();
        env.boxes.queueAnswers({Answer::No, Answer::No, Answer::Yes});
        QVERIFY(!writeThroughSaveFileDialog(main, [&](core::SaveFileDialog &window) { test::saveInto(window, out); }));
        QCOMPARE(env.boxes.texts(), (QStringList{useDefault, savedIn(out), startNow}));
        QVERIFY(!QFile::exists(env.appDir() + QStringLiteral("/Start-Halo-Server.bat")));
        env.boxes.clear();   // the Yes left over

        // Chosen folder, the write fails: no start from the window, which stays open; then the main
        // window's.
        env.boxes.clear();
        env.boxes.queueAnswers({Answer::No, Answer::No});
        const bool openAfterFailure = writeThroughSaveFileDialog(main, [&](core::SaveFileDialog &window) {
            test::saveInto(window, env.root() + QStringLiteral("/missing"));
        });
        QVERIFY(openAfterFailure);
        QCOMPARE(
            env.boxes.texts(),
            (QStringList{useDefault, core::writerFailureMessage(QStringLiteral("No such file or directory"), {}, false),
                         startNow}));

        // Chosen folder, cancelled: one question from the main window, whose Yes starts the script.
        env.boxes.clear();
        env.boxes.queueAnswers({Answer::No, Answer::Yes, Answer::Yes});
        writeThroughSaveFileDialog(
            main, [](core::SaveFileDialog &window) { QTest::mouseClick(window.cancelButton, Qt::LeftButton); });
        QCOMPARE(
            env.boxes.texts(),
            (QStringList{useDefault, QStringLiteral("Are you sure you don't want to save your settings?"), startNow}));
        QTRY_COMPARE(wine.calls().size(), 2);
        QCOMPARE(wine.calls()[1].value(1), env.appDir() + QStringLiteral("/Start-Halo-Server.bat"));
        QCOMPARE(test::readFile(env.appDir() + QStringLiteral("/Start-Halo-Server.bat")),
                 (core::startScriptLine(platform::haloDir()) + QStringLiteral("\r\n")).toLatin1());

        // Default folder, Yes: the script alone.
        env.boxes.clear();
        env.boxes.queueAnswers({Answer::Yes, Answer::Yes});
        core::writeInitFile(main.form);
        QCOMPARE(env.boxes.texts(), (QStringList{useDefault, created, startNow}));
        QCOMPARE(test::readFile(initFile(env)), test::defaultMinimalFile());
        QTRY_COMPARE(wine.calls().size(), 3);
        QCOMPARE(wine.calls()[2].value(1), env.appDir() + QStringLiteral("/Start-Halo-Server.bat"));
        QCOMPARE(env.boxes.unexpected, 0);
    }

    // The public listing must read as public or private: any other text would make a private
    // server of the game folder's file and a file that does not read back.
    void publicListingIsChecked_data()
    {
        QTest::addColumn<QString>("publicServer");
        QTest::addColumn<bool>("refused");
        QTest::newRow("yes") << "yes" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("true, in capitals, with blanks") << " TRUE " << false;
        QTest::newRow("0") << "0" << false;
    }
    void publicListingIsChecked()
    {
        QFETCH(QString, publicServer);
        QFETCH(bool, refused);
        test::TestEnv env;
        installGameWithMaps(env);
        Main main;
        main.form.fillValid();
        main.form.values.publicServer = publicServer;
        env.boxes.queueAnswer(Answer::No);
        core::createServerList(main.form);
        if (refused) {
            QCOMPARE(env.boxes.texts(),
                     QStringList{QStringLiteral("Please choose whether your server is public! (True or False)")});
            QCOMPARE(env.boxes.boxes[0].icon, Icon::Exclamation);
            QCOMPARE(main.form.focused, core::CheckFocus::PublicServer);
        } else {
            QCOMPARE(env.boxes.texts(), (QStringList{overwrite, core::notSetNotice()}));
        }
    }

    // Rows whose maps the game's Maps folder lacks are named before anything is written, letter
    // case ignored; Yes writes all the same, No writes nothing. Without a Maps folder nothing is
    // asked.
    void rowsWithoutMapsAreAskedAbout()
    {
        test::TestEnv env;
        env.installGame();
        env.addMaps({QStringLiteral("bloodgulch")});
        Main main;
        main.form.fillValid();
        main.form.values.rotation = {QStringLiteral("BloodGulch \"ctf\""), QStringLiteral("mymap \"ctf\""),
                                     QStringLiteral("bloodgulch \"slayer\""), QStringLiteral("ctf_2 \"ctf\"")};
        const QString question =
            QStringLiteral("These rows of the map rotation name maps that are not in the game's Maps folder, and the "
                           "server stops on a map it does not have:\r\nRow 2: mymap \"ctf\"\r\nRow 4: ctf_2 "
                           "\"ctf\"\r\n\r\nDo you want to write the server configuration anyway?");

        env.boxes.queueAnswer(Answer::No);
        core::createServerList(main.form);
        QCOMPARE(env.boxes.texts(), (QStringList{question, core::notSetNotice()}));
        QCOMPARE(env.boxes.boxes[0].icon, Icon::Exclamation);
        QCOMPARE(env.boxes.boxes[0].defaultAnswer, Answer::No);
        QVERIFY(!QFile::exists(initFile(env)));

        env.boxes.clear();
        env.boxes.queueAnswers({Answer::Yes, Answer::Yes, Answer::Yes, Answer::No});
        core::createServerList(main.form);
        QCOMPARE(env.boxes.texts(), (QStringList{question, overwrite, useDefault, created, startNow}));
        QVERIFY(test::readFile(initFile(env)).contains("sv_mapcycle_add mymap \"ctf\"\r\n"));

        QVERIFY(QDir(env.mapsDir()).removeRecursively());
        env.boxes.clear();
        env.boxes.queueAnswer(Answer::No);
        core::createServerList(main.form);
        QCOMPARE(env.boxes.texts(), (QStringList{overwrite, core::notSetNotice()}));
        QCOMPARE(env.boxes.unexpected, 0);
    }

    // Without haloce.exe the main window never asks; the Save File window still does.
    void withoutTheGameOnlyTheWindowAsks()
    {
        test::TestEnv env;
        const QString out = test::outFolder(env);
        Main main;
        main.form.fillValid();
        env.boxes.queueAnswers({Answer::No, Answer::No});
        QVERIFY(!writeThroughSaveFileDialog(main, [&](core::SaveFileDialog &window) { test::saveInto(window, out); }));
        QCOMPARE(env.boxes.texts(), (QStringList{useDefault, savedIn(out), startNow}));

        env.boxes.clear();
        env.boxes.queueAnswer(Answer::No);
        writeThroughSaveFileDialog(main, [](core::SaveFileDialog &window) { window.close(); });
        QCOMPARE(env.boxes.texts(), QStringList{useDefault});
        QCOMPARE(env.boxes.unexpected, 0);
    }
};

QTEST_MAIN(TestCreateServerList)
#include "test_create_server_list.moc"
