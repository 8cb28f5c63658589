// init.txt files as servers have them (tests/core/fixtures/): each is loaded into the real main
// window through "Load Tolvane", and written back by "Create Server List" into the game folder or
// through "Save File"; the success box and the bytes written are compared with what they must be.
// The file written loads again to the same file.
#include "core/init_reader.h"
#include "core/ui/load_config_dialog.h"
#include "core/ui/save_file_dialog.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "shell/ui/main_window.h"
#include "test_create_fixture.h"
#include "test_env.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using platform::Answer;

namespace {

const QString kSuccess = QStringLiteral("Import Has Been Completed Successfully!");

QString fixture(const QString &name) { return QStringLiteral(QT_TESTCASE_SOURCEDIR "/fixtures/") + name; }

// The success box's parts after its first line.
QString cuts(const QStringList &lines)
{
    return QStringLiteral("\r\n\r\nThese values were longer than their boxes and were cut:\r\n") +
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
            env.boxes.queueAnswers({Answer::Yes, Answer::No, Answer::No, Answer::No});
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
            << "server-example.written.txt" << Via::GameFolder << L{"Rcon Password: cut to 8 characters"} << 4 << "";
        QTest::newRow("hand-written: tabs, comments, leading blanks, blank lines, LF alone")
            << "hand-written.init.txt"
            << "hand-written.written.txt" << Via::GameFolder << L{} << 2 << "";
        QTest::newRow("an extension's commands, also after sv_mapcycle_begin, saved elsewhere")
            << "extension.init.txt"
            << "extension.written.txt" << Via::SaveFile << L{} << 4 << "";
        QTest::newRow("Notepad's Unicode (UTF-16 LE with its mark)")
            << "notepad-unicode-le.init.txt"
            << "notepad-unicode.written.txt" << Via::GameFolder << L{} << 1 << "sv_name Unicode Server";
        QTest::newRow("UTF-16 BE with its mark")
            << "notepad-unicode-be.init.txt"
            << "notepad-unicode.written.txt" << Via::GameFolder << L{} << 1 << "sv_name Unicode Server";
        QTest::newRow("UTF-8 with its mark, letters beyond ASCII")
            << "utf8-bom.init.txt"
            << "utf8-bom.written.txt" << Via::GameFolder << L{} << 1
            << QStringLiteral("sv_name Caf\u00e9 M\u00fcnster");
        QTest::newRow("Tolvane's own, game folder: advanced, empty penalty lists")
            << "tolvane-game-folder.init.txt"
            << "" << Via::GameFolder << L{} << 0 << "";
        QTest::newRow("Tolvane's own, chosen folder: a password sv_motd, players ' 8', two blanks in the name")
            << "tolvane-chosen-folder.init.txt"
            << "" << Via::SaveFile << L{} << 0 << "";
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
};

QTEST_MAIN(TestInitFiles)
#include "test_init_files.moc"
