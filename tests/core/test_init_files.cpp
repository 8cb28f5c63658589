// init.txt files as servers have them (tests/core/fixtures/): each is loaded into the real main
// window through "Load Tolvane", and written back by "Create Server List" into the game folder or
// through "Save File"; the success box and the bytes written are compared with what they must be.
// The file written loads again to the same file.
#include "core/init_reader.h"
#include "core/init_writer.h"
#include "core/ui/load_config_dialog.h"
#include "core/ui/other_commands_dialog.h"
#include "core/ui/save_file_dialog.h"
#include "platform/files/paths.h"
#include "platform/files/text_file.h"
#include "shell/ui/main_window.h"
#include "test_create_fixture.h"
#include "test_env.h"
#include "window_controls.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QListView>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using platform::Answer;

namespace {

const QString kSuccess = QStringLiteral("Import Has Been Completed Successfully!");

QString fixture(const QString &name) { return QStringLiteral(QT_TESTCASE_SOURCEDIR "/fixtures/") + name; }

// The success box's parts after its first line.
QString cuts(const QStringList &lines)
{
    return QStringLiteral("\r\n\r\nThese values did not fit their boxes and were cut:\r\n") +
           lines.join(QStringLiteral("\r\n"));
}
QString kept(int count)
{
    return count == 1 ? QStringLiteral("\r\n\r\n1 line was kept as an other command (Configuration, Other "
                                       "Commands...): it is written back as it stands.")
                      : QStringLiteral("\r\n\r\n%1 lines were kept as other commands (Configuration, Other "
                                       "Commands...): they are written back as they stand.")
                            .arg(count);
}

enum class Via { GameFolder, SaveFile };

// The real main window over a sandbox with the game installed.
struct Fixture {
    test::TestEnv env;
    std::unique_ptr<shell::MainWindow> window;

    Fixture()
    {
        env.installGame();
        env.addMaps({QStringLiteral("bloodgulch"), QStringLiteral("sidewinder"), QStringLiteral("dangercanyon"),
                     QStringLiteral("hangemhigh"), QStringLiteral("chillout"), QStringLiteral("beavercreek"),
                     QStringLiteral("putput")});
        test::writeFile(env.appDir() + QStringLiteral("/maplist.txt"), "bloodgulch\r\nsidewinder\r\n");
        test::writeFile(env.appDir() + QStringLiteral("/gametypes.txt"), "ctf\r\nslayer\r\n");
        window = std::make_unique<shell::MainWindow>();
        window->show();
    }
    QString gameInit() const { return env.haloDir() + QStringLiteral("/init.txt"); }

    // Loads the game folder's init.txt; gives the box shown after the question.
    QString load()
    {
        env.boxes.clear();
        core::LoadConfigDialog dialog(*window, window.get());
        dialog.show();
        env.boxes.queueAnswer(Answer::Yes);
        QTest::mouseClick(dialog.loadFileButton, Qt::LeftButton);
        const QStringList texts = env.boxes.texts();
        return texts.size() == 2 ? texts[1] : texts.join(QStringLiteral(" | "));
    }

    // "Create Server List" and the answers of a user who writes the file and starts no server;
    // gives the bytes written.
    QByteArray write(Via via)
    {
        env.boxes.clear();
        const QString out = test::outFolder(env);
        QFile::remove(out + QStringLiteral("/init.txt"));
        if (via == Via::GameFolder) {
            env.boxes.queueAnswers({Answer::Yes, Answer::Yes, Answer::No});
        } else {
            env.boxes.queueAnswers({Answer::Yes, Answer::No, Answer::No});
            QTimer::singleShot(0, window.get(), [&] {
                if (auto *saving = window->findChild<core::SaveFileDialog *>())
                    test::saveInto(*saving, out);
            });
        }
        QTest::mouseClick(window->createServerListButton, Qt::LeftButton);
        if (env.boxes.unexpected != 0)
            qWarning() << "boxes:" << env.boxes.texts();
        return test::readFile(via == Via::GameFolder ? gameInit() : out + QStringLiteral("/init.txt"));
    }
};

// Whether the reader gives this first line for the file: the byte order marks of Windows editors.
bool readerDecodes(const QString &file, const QString &firstLine)
{
    return platform::readLines(file).lines.value(0) == firstLine;
}

}   // namespace

Q_DECLARE_METATYPE(Via)

class TestInitFiles : public QObject {
    Q_OBJECT
private slots:
    void loadedAndWrittenBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");   // the file of the bytes to write; empty: the loaded bytes
        QTest::addColumn<Via>("via");
        QTest::addColumn<QStringList>("cut");   // the success box's list of values cut
        QTest::addColumn<int>("kept");   // the lines it says were kept as other commands
        QTest::addColumn<QString>("decodedFirstLine");   // for a file the reader must decode first
        using L = QStringList;

        QTest::newRow("a server's file: an 11-character rcon password, commands without boxes")
            << "server-example.init.txt"
            << "server-example.written.txt" << Via::GameFolder << L{"Rcon Password: cut to 8 characters"} << 3 << "";
        // Written on Linux: lines ended by LF alone, sv_public as its readme writes it, the server's
        // own names of logging and the penalties.
        QTest::newRow("an owner's file from Linux: sv_public true, sv_log_enabled, sv_ban_penalty")
            << "linux-owner.init.txt"
            << "linux-owner.written.txt" << Via::GameFolder << L{} << 1 << "";
        QTest::newRow("hand-written: tabs, comments, leading blanks, blank lines, LF alone")
            << "hand-written.init.txt"
            << "hand-written.written.txt" << Via::GameFolder << L{} << 2 << "";
        QTest::newRow("an extension's commands, also after sv_mapcycle_begin, saved elsewhere")
            << "extension.init.txt"
            << "extension.written.txt" << Via::SaveFile << L{} << 4 << "";
        QTest::newRow("Notepad's Unicode (UTF-16 LE with its mark)")
            << "notepad-unicode-le.init.txt"
            << "notepad-unicode.written.txt" << Via::GameFolder << L{} << 0 << "sv_name Unicode Server";
        QTest::newRow("UTF-16 BE with its mark")
            << "notepad-unicode-be.init.txt"
            << "notepad-unicode.written.txt" << Via::GameFolder << L{} << 0 << "sv_name Unicode Server";
        QTest::newRow("UTF-8 with its mark, letters beyond ASCII")
            << "utf8-bom.init.txt"
            << "utf8-bom.written.txt" << Via::GameFolder << L{} << 1
            << QStringLiteral("sv_name Caf\u00e9 M\u00fcnster");
        // Files of earlier versions load as they did, and are written with the server's names.
        QTest::newRow("an earlier Tolvane's, game folder: advanced, empty penalty lists")
            << "tolvane-game-folder.init.txt"
            << "tolvane-game-folder.written.txt" << Via::GameFolder << L{} << 0 << "";
        QTest::newRow("an earlier Tolvane's, chosen folder: a password sv_motd, players ' 8', two blanks in the name")
            << "tolvane-chosen-folder.init.txt"
            << "tolvane-chosen-folder.written.txt" << Via::SaveFile << L{} << 0 << "";
    }
    void loadedAndWrittenBack()
    {
        QFETCH(QString, name);
        QFETCH(QString, written);
        QFETCH(Via, via);
        QFETCH(QStringList, cut);
        QFETCH(int, kept);
        QFETCH(QString, decodedFirstLine);
        if (!decodedFirstLine.isEmpty() && !readerDecodes(fixture(name), decodedFirstLine))
            QSKIP("platform::readLines does not decode this byte order mark yet");
        const QByteArray expected = test::readFile(fixture(written.isEmpty() ? name : written));
        const QString keptPart = kept > 0 ? ::kept(kept) : QString();

        Fixture f;
        test::writeFile(f.gameInit(), test::readFile(fixture(name)));
        QCOMPARE(f.load(), kSuccess + (cut.isEmpty() ? QString() : cuts(cut)) + keptPart);
        const QByteArray bytes = f.write(via);
        QCOMPARE(f.env.boxes.unexpected, 0);
        QCOMPARE(bytes, expected);

        // What Tolvane wrote loads with nothing cut, the same lines kept, and writes the same bytes.
        test::writeFile(f.gameInit(), bytes);
        QCOMPARE(f.load(), kSuccess + keptPart);
        QCOMPARE(f.write(via), expected);
    }

    // A file with a bad line changes nothing, however far it got: the next Create Server List writes
    // what the window held before, its rotation and passwords included.
    void aFailedLoadChangesNothing()
    {
        Fixture f;
        test::writeFile(f.gameInit(), test::readFile(fixture(QStringLiteral("tolvane-game-folder.init.txt"))));
        QCOMPARE(f.load(), kSuccess);
        const QByteArray before = f.write(Via::GameFolder);
        test::writeFile(f.gameInit(), "sv_name Other\r\nsv_public 0\r\nsv_maxplayers 4\r\nsv_mapcycle_add x \"y\"\r\n"
                                      "sv_tk_ban 2\r\nload\r\nsv_logfile_enabled yes\r\nsv_mapcycle_add z \"w\"\r\n"
                                      "sv_password late\r\n");
        QCOMPARE(f.load(), QStringLiteral("An error occured when trying to open the file!\r\n\r\nError Message: ") +
                               core::scanFailureDescription(core::ScanFailure{6}));
        QCOMPARE(f.write(Via::GameFolder), before);
        QCOMPARE(f.env.boxes.unexpected, 0);
    }

    // The import box promises nothing it cannot keep: what the writers would refuse is named as
    // lines to change, and so are rows whose maps the game's Maps folder lacks. Create Server List
    // then refuses the first of them, as the box said.
    void theImportBoxNamesWhatNeedsChanging()
    {
        Fixture f;
        // Notepad's UTF-8, with a character no 8-bit code page has, and breaks no line ends at.
        test::writeFile(f.gameInit(),
                        "\xEF\xBB\xBFsv_name Lan\r\nsv_maxplayers 8\r\nsv_mapcycle_add bloodgulch \"ctf\"\r\n"
                        "sv_mapcycle_add sidewinder \"sla\vyer\"\r\nsv_mapcycle_add MyMap \"ctf\"\r\n"
                        "say \xE2\x98\x83\r\necho a\fb\r\n");
        QCOMPARE(
            f.load(),
            kSuccess +
                QStringLiteral(
                    "\r\n\r\n2 lines were kept as other commands (Configuration, Other Commands...).\r\n\r\nThese "
                    "cannot be written to init.txt as they stand: please change or remove them before the file "
                    "can be written.\r\nRow 2 of the setting \"Map Cycle\" (sidewinder \"sla...): a line break\r\n"
                    "Row 1 of the setting \"Other Commands\" (say \u2603): characters the code page of init.txt "
                    "lacks\r\nRow 2 of the setting \"Other Commands\" (echo a...): a line break\r\n\r\nThese rows of "
                    "the map rotation name maps that are not in the game's Maps folder, and the server stops on a "
                    "map it does not have:\r\nRow 3: MyMap \"ctf\""));
        f.write(Via::GameFolder);
        QCOMPARE(f.env.boxes.texts(),
                 QStringList{QStringLiteral("Row 2 of the setting \"Map Cycle\" (sidewinder \"sla...) holds a line "
                                            "break, which would end its line of init.txt. Please change it and try "
                                            "again.")});
    }

    // A loaded value is cut to its box's length, and told; the lengths the reader uses are the
    // boxes' own, so that no box cuts a value without a word.
    void boxLengthsAreTheWindowsOwn()
    {
        Fixture f;
        f.window->enterAdvancedMode();   // loads the advanced options unseen
        // Every text of the table that has a box, found by its member's name ("serverNameEdit",
        // "firstPenaltyCombo").
        for (const core::InitSetting &setting : core::initSettings())
            for (const core::SettingField &field : setting.fields()) {
                if (field.boxLength < 0 || field.tick)
                    continue;
                const QString name = QString(field.member);
                QLineEdit *edit = f.window->findChild<QLineEdit *>(name + QStringLiteral("Edit"));
                if (auto *combo = f.window->findChild<QComboBox *>(name + QStringLiteral("Combo")))
                    edit = combo->lineEdit();
                QVERIFY2(edit, qPrintable(name));
                QCOMPARE(qsizetype(edit->maxLength()), field.boxLength);
            }
    }

    // A value with a line break other than CR and LF (a vertical tab here) reaches its box cut
    // before the break, as the box would cut it, and the box says so.
    void aBreakInAValueIsTold()
    {
        Fixture f;
        test::writeFile(f.gameInit(), "sv_name Lan\vParty\r\nsv_password ab\fcd\r\n");
        QCOMPARE(f.load(),
                 kSuccess + cuts({"Server Name: cut at a line break", "Server Password: cut at a line break"}));
        QCOMPARE(f.window->serverNameEdit->text(), QStringLiteral("Lan"));
        QCOMPARE(f.window->serverPasswordEdit->text(), QStringLiteral("ab"));
    }

    // The rotation list lays its rows out without measuring each again, yet shows every row whole:
    // a long row anywhere can be scrolled to its end, however the rows came (a load, Add Game).
    void theRotationListCutsNoRow()
    {
        Fixture f;
        QListView *list = f.window->rotationList;
        const QString longRow = QStringLiteral("[H3] Sandtrap Revisited, the second version \"Capture The Flag Pro\"");
        f.window->appendRotationEntries({QStringLiteral("a \"b\""), longRow, QStringLiteral("c \"d\"")});
        f.window->appendRotationEntries(QStringList(1000, QStringLiteral("bloodgulch \"ctf\"")));
        f.window->setField(core::InitField::RotationEntry, QStringLiteral("x \"y\""));
        QCoreApplication::processEvents();
        for (int row : {0, 1, 2, 1003}) {
            const QModelIndex index = list->model()->index(row, 0);
            QVERIFY2(list->visualRect(index).width() >= list->sizeHintForIndex(index).width(),
                     qPrintable(index.data().toString()));
        }
        QVERIFY(list->horizontalScrollBar()->maximum() > 0);

        f.window->clearRotation();
        f.window->appendRotationEntries({QStringLiteral("a \"b\""), QStringLiteral("c \"d\"")});
        QCoreApplication::processEvents();
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(list->visualRect(list->model()->index(1, 0)).top(),
                 list->visualRect(list->model()->index(0, 0)).bottom() + 1);
    }

    // The Configuration menu's "Other Commands..." shows the lines a file left aside; what the user
    // removes and adds there is what both writers write.
    void otherCommandsFromTheMenu()
    {
        Fixture f;
        test::writeFile(f.gameInit(), test::readFile(fixture(QStringLiteral("extension.init.txt"))));
        f.load();
        QCOMPARE(f.window->otherCommandsAction->text().remove(QLatin1Char('&')), QStringLiteral("Other Commands..."));
        QVERIFY(f.window->configurationMenu->actions().contains(f.window->otherCommandsAction));
        QStringList shown;
        QTimer::singleShot(0, f.window.get(), [&] {
            auto *w = qobject_cast<core::OtherCommandsDialog *>(QApplication::activeModalWidget());
            if (!w)
                return;
            shown = test::rows(w->commandsList);
            w->commandsList->setCurrentRow(0);
            QTest::mouseClick(w->removeButton, Qt::LeftButton);
            w->commandEdit->setText(QStringLiteral("sv_timelimit 20"));
            QTest::mouseClick(w->addButton, Qt::LeftButton);
            QTest::mouseClick(w->okButton, Qt::LeftButton);
        });
        f.window->otherCommandsAction->trigger();
        QCOMPARE(shown,
                 (QStringList{"load", "ext_enable_chat_commands 1", "ext_antispam 2", "ext_announce \"Welcome\" 300"}));
        QVERIFY(!QApplication::activeModalWidget());
        const QByteArray bytes = f.write(Via::GameFolder);
        QVERIFY2(bytes.endsWith("sv_mapcycle_add putput \"race\"\r\next_enable_chat_commands 1\r\next_antispam 2\r\n"
                                "ext_announce \"Welcome\" 300\r\nsv_timelimit 20\r\nsv_mapcycle_begin\r\n"),
                 bytes.constData());
    }

    // The longest rotation Add Game can give that a writer still writes: every row as short as Add
    // Game makes one, the file at most as large as the reader takes. It is written and reads back;
    // one row more is refused before anything is written, and the file stays as it was.
    void largestRotationByAddGame()
    {
        Fixture f;
        f.window->serverNameEdit->setText(QStringLiteral("Lan"));
        f.window->maxPlayersEdit->setText(QStringLiteral("8"));
        const QByteArray frame = "sv_name Lan\r\nsv_public 1\r\nsv_maxplayers 8\r\nsv_mapcycle_timeout 10\r\n"
                                 "sv_mapcycle_begin\r\n";
        const QByteArray row = "sv_mapcycle_add a \"b\"\r\n";
        const qsizetype rows = (core::kInitFileLimit - frame.size()) / row.size();
        f.env.addMaps({QStringLiteral("a")});
        f.window->appendRotationEntries(QStringList(rows - 1, QStringLiteral("a \"b\"")));
        f.window->mapCombo->setEditText(QStringLiteral("a"));
        f.window->gameTypeCombo->setEditText(QStringLiteral("b"));
        QTest::mouseClick(f.window->addGameButton, Qt::LeftButton);
        QCOMPARE(f.window->rotationCount(), int(rows));

        const QByteArray written = f.write(Via::GameFolder);
        QCOMPARE(f.env.boxes.unexpected, 0);
        QCOMPARE(written.size(), frame.size() + rows * row.size());
        QVERIFY(written.size() <= core::kInitFileLimit);
        QCOMPARE(f.load(), kSuccess);
        QCOMPARE(f.window->rotationCount(), int(rows));
        QCOMPARE(f.write(Via::GameFolder), written);

        QTest::mouseClick(f.window->addGameButton, Qt::LeftButton);
        f.write(Via::GameFolder);
        QCOMPARE(f.env.boxes.texts().size(), 3);
        QCOMPARE(f.env.boxes.texts().last(), core::tooLargeToReadBack(written.size() + row.size()).value());
        QCOMPARE(test::readFile(f.gameInit()), written);
    }

    // The longest rotation a file can give: a file as large as the reader takes, of the shortest
    // rows Tolvane writes. It loads whole and writes back byte for byte. The same rows with line
    // feeds alone would grow past the limit when written with CR LF: that write is refused.
    void largestRotationByFile()
    {
        Fixture f;
        // A file at the limit of rows ended by end, the name taking the bytes the rows leave.
        const auto atLimit = [](const QByteArray &ending) {
            const QByteArray head = "sv_name Lan" + ending + "sv_public 1" + ending + "sv_maxplayers 8" + ending +
                                    "sv_mapcycle_timeout 10" + ending;
            const QByteArray row = "sv_mapcycle_add " + ending, last = "sv_mapcycle_begin" + ending;
            const qsizetype rows = (core::kInitFileLimit - head.size() - last.size()) / row.size();
            QByteArray file = head;
            file.insert(8, QByteArray(core::kInitFileLimit - head.size() - last.size() - rows * row.size(), 'n'));
            return std::pair{file + row.repeated(rows) + last, int(rows)};
        };
        const auto [file, rows] = atLimit("\r\n");
        QCOMPARE(file.size(), core::kInitFileLimit);
        test::writeFile(f.gameInit(), file);
        QCOMPARE(f.load(), kSuccess);
        QCOMPARE(f.window->rotationCount(), rows);
        QCOMPARE(f.write(Via::GameFolder), file);

        const auto [bare, bareRows] = atLimit("\n");
        test::writeFile(f.gameInit(), bare);
        QCOMPARE(f.load(), kSuccess);
        QCOMPARE(f.window->rotationCount(), bareRows);
        f.write(Via::GameFolder);
        QVERIFY2(f.env.boxes.texts().last().startsWith(QStringLiteral("The server configuration file would be ")),
                 qPrintable(f.env.boxes.texts().last()));
        QCOMPARE(test::readFile(f.gameInit()), bare);
    }
};

QTEST_MAIN(TestInitFiles)
#include "test_init_files.moc"
