#include "core/advanced_options_window.h"
#include "core/load_config_window.h"
#include "platform/twips.h"
#include "../maps/test_window_fit.h"
#include "platform/paths.h"
#include "test_create_fixture.h"
#include "test_env.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

using platform::Answer;

namespace {

const QString kQuestion = QStringLiteral(
    "If you have any information currently in the main server configuration window, it will be "
    "replaced with the loaded files information. Are you sure you want to do this?");
const QString kSuccess = QStringLiteral("Import Has Been Completed Successfully!");
const QString kNotFound = QStringLiteral(
    "The file was not found! Please ensure you entered the correct path to the server configuration "
    "file");
QString driveMessage(const QString &drive)
{
    return QStringLiteral("An error occured when trying to open the file!\r\nPlease make sure the ") + drive +
           QStringLiteral(" drive exists");
}

QString gameInit() { return platform::joinWindows(platform::haloDir(), QStringLiteral("init.txt")); }

// The main window's controls, a rotation that a load must replace, and a count of the switches
// to advanced mode.
struct Fixture {
    test::TestEnv env;
    test::BareMainForm main;
    int advancedSwitches = 0;
    core::LoadConfigDialog form5{main.controls};

    Fixture()
    {
        main.Text3->setMaxLength(8);
        main.Text4->setMaxLength(8);
        main.controls.activateAdvancedMode = [this] { ++advancedSwitches; };
        main.List1->addItems({QStringLiteral("old \"ctf\""), QStringLiteral("older \"ctf\"")});
        form5.show();
    }
    // Answers the question Yes and loads from the game folder (choice 0) or the typed path.
    void load(int choice = 0, const QString &typed = QString())
    {
        form5.Combo1->setCurrentIndex(choice);
        form5.Text1->setText(typed);
        env.boxes.queueAnswer(Answer::Yes);
        QTest::mouseClick(form5.Command1, Qt::LeftButton);
        QCOMPARE(env.boxes.unexpected, 0);
    }
    QStringList rotation() const { return test::rows(main.List1); }
    void writeGameInit(const QByteArray &bytes) { test::writeFile(platform::hostPath(gameInit()), bytes); }
};

enum class Setup { Nothing, GameOnly, Init_Folder, Init_Unreadable, Init_Bad_Line };

} // namespace

Q_DECLARE_METATYPE(Setup)

class TestLoadConfig : public QObject {
    Q_OBJECT
private slots:
    void window()
    {
        Fixture f;
        QCOMPARE(f.form5.windowTitle(), QStringLiteral("Load Tolvane"));
        // 4695 x 2655 twips with the caption and borders.
        QCOMPARE(f.form5.maximumSize(), platform::twipsSize(4605, 2265));
        QCOMPARE(test::controlsOutside(&f.form5), QStringList());
        QVERIFY(!f.form5.Combo1->isEditable());
        QCOMPARE(f.form5.Combo1->count(), 2);
        QCOMPARE(f.form5.Combo1->currentText(), QStringLiteral("Halo CE Directory"));
        QCOMPARE(f.form5.Combo1->itemText(1), QStringLiteral("A Specified Path"));
        QCOMPARE(f.form5.Text1->text(), QString());
    }

    void answeredNoLoadsNothing()
    {
        Fixture f;
        f.env.installGame();
        f.writeGameInit("sv_name New\r\n");
        f.env.boxes.queueAnswer(Answer::No);
        QTest::mouseClick(f.form5.Command1, Qt::LeftButton);
        QCOMPARE(f.env.boxes.texts(), (QStringList{kQuestion, QStringLiteral("No information has been loaded")}));
        QCOMPARE(f.env.boxes.boxes[0].icon, platform::Icon::Question);
        QCOMPARE(f.env.boxes.boxes[1].icon, platform::Icon::Information);
        QCOMPARE(f.rotation().size(), 2);
        QCOMPARE(f.main.Text1->text(), QString());
        QVERIFY(f.form5.isVisible());
    }

    void loadsIntoBothWindows()
    {
        Fixture f;
        f.env.installGame();
        f.main.Text5->setText(QStringLiteral("kept.txt"));
        f.writeGameInit("sv_name My Server\r\nsv_public 0\r\nsv_maxplayers 12\r\n"
                        "sv_password 0123456789\r\nsv_rcon_password secret\r\n"
                        "sv_logfile_enabled 1\r\nsv_tk_ban 3\r\nsv_tk_grace 2\r\n"
                        "sv_tk_penalty 5s 10m 1h 59d\r\nsv_mapcycle_timeout 10\r\n"
                        "sv_mapcycle_add bloodgulch \"ctf\"\r\nsv_mapcycle_add " +
                        QByteArray(60, 'x') + "\r\nsv_mapcycle_begin\r\n");
        f.load();
        QCOMPARE(f.env.boxes.texts(), (QStringList{kQuestion, kSuccess}));
        QVERIFY(!f.form5.isVisible());
        QCOMPARE(f.form5.result(), int(QDialog::Accepted));

        QCOMPARE(f.main.Text1->text(), QStringLiteral("My Server"));
        QCOMPARE(f.main.Combo1->currentText(), QStringLiteral("False"));
        QCOMPARE(f.main.Text2->text(), QStringLiteral("12"));
        QCOMPARE(f.main.Text3->text(), QStringLiteral("01234567"));
        QCOMPARE(f.main.Text4->text(), QStringLiteral("secret"));
        QCOMPARE(f.main.Text5->text(), QStringLiteral("kept.txt"));   // not named by the file
        QCOMPARE(f.rotation(), (QStringList{"bloodgulch \"ctf\"", QString(50, QLatin1Char('x'))}));

        QVERIFY(f.main.form7.loaded());
        QVERIFY(!f.main.form7.form().isVisible());
        QCOMPARE(f.advancedSwitches, 1);
        core::AdvancedOptions expected;
        expected.includeAdvanced = 1;
        expected.logEnabled = 1;
        expected.banEnabled = 1;
        expected.banCount = QStringLiteral("3");
        expected.graceEnabled = 1;
        expected.graceLimit = QStringLiteral("2");
        expected.penaltyEnabled = 1;
        expected.firstPenalty = QStringLiteral("5s");
        expected.secondPenalty = QStringLiteral("10m");
        expected.thirdPenalty = QStringLiteral("1h");
        expected.fourthPenalty = QStringLiteral("59d");
        QCOMPARE(f.main.form7.options(), expected);
        QCOMPARE(f.main.form7.form().Combo2->currentIndex(), 9);   // the item "10m"
    }

    // A file without advanced keys leaves advanced mode and AdvancedOptionsDialog alone; an empty one only empties
    // the rotation.
    // Without the advanced options window the advanced keys go nowhere; the rest still loads.
    void advancedKeysWithoutForm7()
    {
        Fixture f;
        f.main.controls.form7 = nullptr;
        f.env.installGame();
        f.writeGameInit("sv_name Lan\r\nsv_logfile_enabled 1\r\nsv_tk_ban 3\r\nsv_tk_penalty 5s 10m 1h 59d\r\n"
                        "sv_mapcycle_add bloodgulch \"ctf\"\r\n");
        f.load();
        QCOMPARE(f.env.boxes.texts(), (QStringList{kQuestion, kSuccess}));
        QCOMPARE(f.main.Text1->text(), QStringLiteral("Lan"));
        QCOMPARE(f.rotation(), QStringList{"bloodgulch \"ctf\""});
        QCOMPARE(f.advancedSwitches, 1);
        QVERIFY(!f.main.form7.loaded());
    }

    void emptyFileEmptiesTheRotation()
    {
        Fixture f;
        f.env.installGame();
        f.writeGameInit("");
        f.load();
        QCOMPARE(f.env.boxes.texts(), (QStringList{kQuestion, kSuccess}));
        QVERIFY(f.rotation().isEmpty());
        QCOMPARE(f.advancedSwitches, 0);
        QVERIFY(!f.main.form7.loaded());
    }

    void failures_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("typed");     // "game": the game's init.txt typed in full
        QTest::addColumn<QString>("message");   // empty: no box after the question
        QTest::newRow("game folder without init.txt") << Setup::GameOnly << 0 << "" << kNotFound;
        QTest::newRow("game folder missing") << Setup::Nothing << 0 << "" << "";
        QTest::newRow("game init.txt is a folder") << Setup::Init_Folder << 0 << "" << "";
        QTest::newRow("game init.txt unreadable") << Setup::Init_Unreadable << 0 << "" << "";
        QTest::newRow("game init.txt with a short penalty") << Setup::Init_Bad_Line << 0 << "" << "";
        QTest::newRow("typed: the game folder without init.txt")
            << Setup::GameOnly << 1 << "game" << kNotFound;
        QTest::newRow("typed: no such file on C:")
            << Setup::Nothing << 1 << "C:\\nothing-here.txt" << kNotFound;
        QTest::newRow("typed: no such drive")
            << Setup::Nothing << 1 << "D:\\servers\\init.txt" << driveMessage("D:\\");
        QTest::newRow("typed: no such folder")
            << Setup::Nothing << 1 << "C:\\no-folder\\init.txt" << driveMessage("C:\\");
        QTest::newRow("typed: empty") << Setup::GameOnly << 1 << "" << driveMessage("");
        QTest::newRow("typed: a folder") << Setup::Init_Folder << 1 << "game" << driveMessage("C:\\");
        QTest::newRow("typed: unreadable") << Setup::Init_Unreadable << 1 << "game" << driveMessage("C:\\");
        QTest::newRow("typed: a short penalty")
            << Setup::Init_Bad_Line << 1 << "game" << driveMessage("C:\\");
    }
    void failures()
    {
        QFETCH(Setup, setup);
        QFETCH(int, choice);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Fixture f;
        const QString host = platform::hostPath(gameInit());
        if (setup != Setup::Nothing)
            f.env.installGame();
        switch (setup) {
        case Setup::Init_Folder: QVERIFY(QDir().mkpath(host)); break;
        case Setup::Init_Unreadable:
            if (!test::makeUnreadable(host, "sv_name x\r\n"))
                QSKIP("no way to make an unreadable file here");
            break;
        case Setup::Init_Bad_Line: f.writeGameInit("sv_tk_penalty 1s 2m\r\n"); break;
        default: break;
        }
        f.load(choice, typed == QLatin1String("game") ? gameInit() : typed);
        QStringList expected{kQuestion};
        if (!message.isEmpty())
            expected << message;
        QCOMPARE(f.env.boxes.texts(), expected);
        if (!message.isEmpty())
            QCOMPARE(f.env.boxes.boxes.last().icon, platform::Icon::Exclamation);
        QVERIFY(f.rotation().isEmpty());   // emptied before the file was chosen
        QVERIFY(f.form5.isVisible());
    }

    // What came before the failure stays set, advanced mode included.
    void failedScanKeepsWhatWasSet()
    {
        Fixture f;
        f.env.installGame();
        f.writeGameInit("sv_name Half\r\nsv_mapcycle_add a \"b\"\r\nsv_tk_penalty 1s 2m\r\nsv_maxplayers 9\r\n");
        f.load();
        QCOMPARE(f.env.boxes.texts(), QStringList{kQuestion});
        QCOMPARE(f.main.Text1->text(), QStringLiteral("Half"));
        QCOMPARE(f.rotation(), QStringList{"a \"b\""});
        QCOMPARE(f.main.Text2->text(), QString());
        QCOMPARE(f.advancedSwitches, 1);
        const auto options = f.main.form7.options();
        QCOMPARE(options.includeAdvanced, 1);
        QCOMPARE(options.penaltyEnabled, 1);
        QCOMPARE(options.firstPenalty, QStringLiteral("1s"));
        QCOMPARE(options.secondPenalty, QStringLiteral("2m"));
        QCOMPARE(options.thirdPenalty, QString());
    }

    void noChoiceSelected()
    {
        Fixture f;
        f.form5.Combo1->setCurrentIndex(-1);
        f.env.boxes.queueAnswer(Answer::Yes);
        f.form5.Command1_Click();
        QCOMPARE(f.env.boxes.texts(), (QStringList{kQuestion, QStringLiteral("Choose a valid item from the list!")}));
        QCOMPARE(f.env.boxes.boxes.last().icon, platform::Icon::Exclamation);
        QVERIFY(f.rotation().isEmpty());
        QVERIFY(f.form5.isVisible());
    }

    // Files that are no configuration at all read as files without keys.
    void oddFilesLoadWithoutHarm_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("players");
        QByteArray binary(256 * 1024, Qt::Uninitialized);
        QRandomGenerator random(7);
        for (char &b : binary)
            b = char(random.bounded(256));
        QByteArray oneLine;
        while (oneLine.size() < 10 * 1024 * 1024)
            oneLine += "abc def  ";
        QTest::newRow("binary") << binary << "";
        QTest::newRow("one 10 MB line") << oneLine + "sv_maxplayers 9" << "9";
        QTest::newRow("10 MB of blanks") << QByteArray(10 * 1024 * 1024, ' ') << "";
    }
    void oddFilesLoadWithoutHarm()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, players);
        Fixture f;
        const QString typed = QStringLiteral("C:\\odd.txt");
        test::writeFile(platform::hostPath(typed), bytes);
        f.load(1, typed);
        QCOMPARE(f.env.boxes.texts(), (QStringList{kQuestion, kSuccess}));
        QCOMPARE(f.main.Text2->text(), players);
        QVERIFY(f.rotation().isEmpty());
    }

    // Through the menu: a fresh window each time, closed by a successful load or by Cancel.
    void showForm5OpensAFreshWindow()
    {
        Fixture f;
        f.form5.hide();
        const QString typed = QStringLiteral("C:\\servers\\init.txt");
        test::writeFile(platform::hostPath(typed), "sv_name Menu\r\n");
        int opened = 0;
        auto drive = [&](const std::function<void(core::LoadConfigDialog &)> &step) {
            QTimer::singleShot(0, [&, step] {
                auto *shown = qobject_cast<core::LoadConfigDialog *>(QApplication::activeModalWidget());
                QVERIFY(shown);
                ++opened;
                QCOMPARE(shown->Combo1->currentIndex(), 0);
                QCOMPARE(shown->Text1->text(), QString());
                step(*shown);
                if (QApplication::activeModalWidget() == shown)
                    shown->reject();   // never leave the test waiting
            });
            core::showLoadConfigDialog(f.main.controls);
        };
        drive([&](core::LoadConfigDialog &w) {
            w.Combo1->setCurrentIndex(1);
            w.Text1->setText(typed);
            f.env.boxes.queueAnswer(Answer::Yes);
            QTest::mouseClick(w.Command1, Qt::LeftButton);
            QVERIFY(!w.isVisible());
        });
        drive([&](core::LoadConfigDialog &w) {
            QTest::mouseClick(w.Command2, Qt::LeftButton);
            QVERIFY(!w.isVisible());
        });
        QCOMPARE(opened, 2);
        QCOMPARE(f.main.Text1->text(), QStringLiteral("Menu"));
        QCOMPARE(f.env.boxes.texts(), (QStringList{kQuestion, kSuccess}));
    }
};

QTEST_MAIN(TestLoadConfig)
#include "test_load_config.moc"
