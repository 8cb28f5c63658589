#include "core/advanced_options_window.h"
#include "core/create_server_list.h"
#include "core/init_writer.h"
#include "core/save_file_window.h"
#include "core/server_launch.h"
#include "platform/paths.h"
#include "test_create_fixture.h"
#include "test_env.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

using platform::Answer;
using platform::Icon;

namespace {

const QString overwrite = QStringLiteral(
    "Please note your old server configuration should it exist will be overwritten, are you sure you "
    "want to do this?");
const QString useDefault = QStringLiteral("Would you like to put the init.txt in the default HaloCE directory?");
const QString created = QStringLiteral("Server Setup Created Successfully!");
const QString fileCreated = QStringLiteral("Server Setup File Created Successfully!");
const QString startNow = QStringLiteral("Would you like to start the Halo CE dedicated server now?");
const QString noGame = QStringLiteral(
    "Warning: The default halo ce directory does not appear to exist! Please select the option to "
    "manually set where to put the server configuration file");

QString initFile(const test::TestEnv &env) { return env.haloDir() + QStringLiteral("/init.txt"); }

// Runs writeInitFile, doing `step` in the "Save File" window once it is open. The window is closed
// afterwards if the step left it open; the result says whether it had stayed open.
bool createFileThroughForm6(test::BareMainForm &main, const std::function<void(core::SaveFileDialog &)> &step)
{
    bool stayedOpen = false;
    bool opened = false;
    QTimer::singleShot(0, &main.form, [&] {
        auto *window = main.form.findChild<core::SaveFileDialog *>();
        if (!window)
            return;
        opened = true;
        step(*window);
        stayedOpen = window->isVisible();
        if (stayedOpen)
            window->close();
    });
    core::writeInitFile(main.controls);
    if (!opened)
        qWarning("the Save File window was not opened");
    return stayedOpen;
}

} // namespace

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
        QTest::addColumn<QString>("focus");
        QTest::newRow("name first") << "" << "ten" << 0 << "Please enter a server name!" << "Text1";
        QTest::newRow("ten players") << "S" << "ten" << 2 << "Please choose how many players can join! (2-16)" << "Text2";
        QTest::newRow("one map keeps the focus") << "S" << "8" << 1 << "You must have at least 2 maps to rotate between!" << "Text5";
    }
    void failedCheck()
    {
        QFETCH(QString, name);
        QFETCH(QString, players);
        QFETCH(int, entries);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        test::TestEnv env;
        env.installGame();
        test::BareMainForm main;
        main.Text1->setObjectName(QStringLiteral("Text1"));
        main.Text2->setObjectName(QStringLiteral("Text2"));
        main.Text5->setObjectName(QStringLiteral("Text5"));
        main.form.show();
        QVERIFY(QTest::qWaitForWindowActive(&main.form));
        main.Text5->setFocus();
        main.Text1->setText(name);
        main.Text2->setText(players);
        for (int i = 0; i < entries; ++i)
            main.List1->addItem(QStringLiteral("map%1 \"ctf\"").arg(i));

        core::createServerList(main.controls);
        QCOMPARE(env.boxes.texts(), QStringList{message});
        QCOMPARE(env.boxes.boxes[0].icon, Icon::Exclamation);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QVERIFY(!QFile::exists(initFile(env)));
    }

    void answeringNoWritesNothing()
    {
        test::TestEnv env;
        env.installGame();
        test::writeFile(initFile(env), "old\r\n");
        test::BareMainForm main;
        main.fillValid();
        env.boxes.queueAnswer(Answer::No);
        core::createServerList(main.controls);
        QCOMPARE(env.boxes.texts(), (QStringList{overwrite, QStringLiteral("Tolvane Has Not Been Set")}));
        QCOMPARE(env.boxes.boxes[1].icon, Icon::Information);
        QCOMPARE(test::readFile(initFile(env)), QByteArray("old\r\n"));
        QCOMPARE(env.boxes.unexpected, 0);
    }

    // Every control reaches its line; the old file is replaced whole; the last entry stays selected.
    void defaultFolderFileFromTheControls()
    {
        test::TestEnv env;
        env.installGame();
        test::writeFile(initFile(env), QByteArray(500, 'o'));
        test::BareMainForm main;
        main.Text1->setText(QStringLiteral("Big Lan"));
        main.Combo1->setEditText(QStringLiteral("true"));
        main.Text2->setText(QStringLiteral("16"));
        main.Text3->setText(QStringLiteral("join"));
        main.Text4->setText(QStringLiteral("admin"));
        main.Text5->setText(QStringLiteral("motd.txt"));
        main.List1->addItems({QStringLiteral("a \"1\""), QStringLiteral("b \"2\""), QStringLiteral("c \"3\"")});
        main.List1->setCurrentRow(0);
        env.boxes.queueAnswers({Answer::Yes, Answer::Yes, Answer::No});

        core::createServerList(main.controls);
        QCOMPARE(env.boxes.texts(), (QStringList{overwrite, useDefault, created, startNow}));
        QCOMPARE(test::readFile(initFile(env)),
                 QByteArray("sv_name Big Lan\r\nsv_public 0\r\nsv_maxplayers 16\r\nsv_password join\r\n"
                            "sv_rcon_password admin\r\nsv_motd motd.txt\r\nsv_mapcycle_timeout 10\r\n"
                            "sv_mapcycle_add a \"1\"\r\nsv_mapcycle_add b \"2\"\r\nsv_mapcycle_add c \"3\"\r\n"
                            "sv_mapcycle_begin\r\n"));
        QCOMPARE(main.List1->currentRow(), 2);
        QVERIFY(main.form7.loaded());   // read from the advanced options, loaded unseen
        QVERIFY(!main.form7.form().isVisible());
        QVERIFY(!QFile::exists(env.appDir() + QStringLiteral("/Start-Halo-Server.bat")));
    }

    // The advanced options reach both files from the advanced options window as it stands.
    void advancedOptionsComeFromTheirWindow()
    {
        test::TestEnv env;
        env.installGame();
        const QString out = test::outFolder(env);
        test::BareMainForm main;
        main.fillValid();
        core::AdvancedOptions options;
        options.includeAdvanced = 1;
        options.graceEnabled = 1;
        options.graceLimit = QStringLiteral("2");
        options.penaltyEnabled = 1;
        main.form7.setOptions(options);
        const QByteArray advanced = "sv_logfile_enabled 0\r\nsv_tk_grace 2\r\nsv_tk_penalty    \r\n";

        env.boxes.queueAnswers({Answer::Yes, Answer::No});
        core::writeInitFile(main.controls);
        QVERIFY(test::readFile(initFile(env)).contains("sv_maxplayers 8\r\n" + advanced + "sv_mapcycle_timeout"));

        env.boxes.queueAnswers({Answer::No, Answer::No, Answer::No});
        createFileThroughForm6(main, [&](core::SaveFileDialog &window) { test::saveInto(window, out); });
        QVERIFY(test::readFile(out + QStringLiteral("/init.txt")).contains("sv_rcon_password \r\n" + advanced + "sv_mapcycle_timeout"));
        QCOMPARE(env.boxes.unexpected, 0);
    }

    void noGameNoFileNoStart()
    {
        test::TestEnv env;
        test::BareMainForm main;
        main.fillValid();
        env.boxes.queueAnswers({Answer::Yes, Answer::Yes});
        core::createServerList(main.controls);
        QCOMPARE(env.boxes.texts(), (QStringList{overwrite, useDefault, noGame}));
        QCOMPARE(env.boxes.boxes[2].icon, Icon::Exclamation);
        QVERIFY(!QFile::exists(initFile(env)));
        QCOMPARE(env.boxes.unexpected, 0);
    }

    // A failed write keeps the old file byte for byte, shows the system's description, and offers
    // no start.
    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("description");
        QTest::newRow("refused") << int(test::WriteFailure::Refused) << QString();
        QTest::newRow("disk full") << int(test::WriteFailure::DiskFull) << "No space left on device";
    }
    void failedWriteKeepsTheOldFile()
    {
        QFETCH(int, kind);
        QFETCH(QString, description);
        test::TestEnv env;
        const QByteArray old = "sv_name Old\r\nsv_mapcycle_begin\r\n";
        test::FailingFolder folder(env.haloDir(), test::WriteFailure(kind), [&](const QString &) {
            env.installGame();
            test::writeFile(initFile(env), old);
        });
        if (!folder.ok())
            QSKIP("this machine cannot make the folder fail (a full disk needs root and tmpfs)");
        test::BareMainForm main;
        main.fillValid();
        env.boxes.queueAnswers({Answer::Yes, Answer::Yes});

        core::createServerList(main.controls);
        QCOMPARE(env.boxes.boxes.size(), 3);
        const QString shown = env.boxes.boxes[2].text;
        QCOMPARE(env.boxes.boxes[2].icon, Icon::Exclamation);
        QVERIFY2(shown.startsWith(QStringLiteral("An error occured in creating the text file!\r\n\r\nError Message: ")),
                 qPrintable(shown));
        if (!description.isEmpty())
            QCOMPARE(shown, core::writerFailureMessage(description));
        QCOMPARE(test::readFile(initFile(env)), old);
        QCOMPARE(env.boxes.unexpected, 0);
    }

    void folderInPlaceOfTheFile()
    {
        test::TestEnv env;
        env.installGame();
        QVERIFY(QDir().mkpath(initFile(env)));
        test::BareMainForm main;
        main.fillValid();
        env.boxes.queueAnswers({Answer::Yes, Answer::Yes});
        core::createServerList(main.controls);
        QCOMPARE(env.boxes.texts(),
                 (QStringList{overwrite, useDefault, core::writerFailureMessage(QStringLiteral("Is a directory"))}));
    }

    // The start questions by path, and what each Yes really starts.
    void startQuestionsByPath()
    {
        test::TestEnv env;
        env.installGame();
        test::writeFile(env.haloDir() + QStringLiteral("/haloceded.exe"), "MZ");
        test::FakeWine wine(env.root());
        const QString out = test::outFolder(env);
        test::BareMainForm main;
        main.fillValid();

        // Chosen folder, saved, Yes to both: the server starts twice, directly and by the script.
        env.boxes.queueAnswers({Answer::No, Answer::Yes, Answer::Yes});
        const bool stayedOpen = createFileThroughForm6(main, [&](core::SaveFileDialog &window) { test::saveInto(window, out); });
        QVERIFY(!stayedOpen);
        QCOMPARE(env.boxes.texts(), (QStringList{useDefault, fileCreated, startNow, startNow}));
        QCOMPARE(test::readFile(out + QStringLiteral("/init.txt")), test::chosenMinimalFile());
        QTRY_COMPARE(wine.calls().size(), 2);
        QCOMPARE(wine.calls()[0].value(1), QFileInfo(env.haloDir() + QStringLiteral("/haloceded.exe")).absoluteFilePath());
        QCOMPARE(wine.calls()[1].value(1), env.appDir() + QStringLiteral("/Start-Halo-Server.bat"));
        QCOMPARE(test::readFile(env.appDir() + QStringLiteral("/Start-Halo-Server.bat")),
                 (core::startScriptLine(platform::haloDir()) + QStringLiteral("\r\n")).toLatin1());

        // Chosen folder, the write fails: no start from the window, which stays open; then Form1's.
        env.boxes.clear();
        env.boxes.queueAnswers({Answer::No, Answer::No});
        const bool openAfterFailure = createFileThroughForm6(main, [&](core::SaveFileDialog &window) {
            test::saveInto(window, env.root() + QStringLiteral("/missing"));
        });
        QVERIFY(openAfterFailure);
        QCOMPARE(env.boxes.texts(),
                 (QStringList{useDefault, core::writerFailureMessage(QStringLiteral("No such file or directory")),
                              startNow}));

        // Chosen folder, cancelled: one question from Form1.
        env.boxes.clear();
        env.boxes.queueAnswers({Answer::No, Answer::Yes, Answer::No});
        createFileThroughForm6(main, [](core::SaveFileDialog &window) { QTest::mouseClick(window.Command2, Qt::LeftButton); });
        QCOMPARE(env.boxes.texts(),
                 (QStringList{useDefault, QStringLiteral("Are you sure you don't want to save your settings?"), startNow}));

        // Default folder, Yes: the script alone.
        env.boxes.clear();
        env.boxes.queueAnswers({Answer::Yes, Answer::Yes});
        core::writeInitFile(main.controls);
        QCOMPARE(env.boxes.texts(), (QStringList{useDefault, created, startNow}));
        QCOMPARE(test::readFile(initFile(env)), test::defaultMinimalFile());
        QTRY_COMPARE(wine.calls().size(), 3);
        QCOMPARE(wine.calls()[2].value(1), env.appDir() + QStringLiteral("/Start-Halo-Server.bat"));
        QCOMPARE(env.boxes.unexpected, 0);
    }

    // Without haloce.exe the main window never asks; the Save File window still does.
    void withoutTheGameOnlyTheWindowAsks()
    {
        test::TestEnv env;
        const QString out = test::outFolder(env);
        test::BareMainForm main;
        main.fillValid();
        env.boxes.queueAnswers({Answer::No, Answer::No});
        QVERIFY(!createFileThroughForm6(main, [&](core::SaveFileDialog &window) { test::saveInto(window, out); }));
        QCOMPARE(env.boxes.texts(), (QStringList{useDefault, fileCreated, startNow}));

        env.boxes.clear();
        env.boxes.queueAnswer(Answer::No);
        createFileThroughForm6(main, [](core::SaveFileDialog &window) { window.close(); });
        QCOMPARE(env.boxes.texts(), QStringList{useDefault});
        QCOMPARE(env.boxes.unexpected, 0);
    }
};

QTEST_MAIN(TestCreateServerList)
#include "test_create_server_list.moc"
