/*
 * Drives the window that saves the settings under a folder and file name of the user's choice, by
 * clicking its buttons and reading the message boxes that come up. Answers are queued before the
 * click that needs them, and the tests then look at the box texts, the file on disk and whether
 * the window is still open. A good save leads to a question about starting the server. Answering
 * No closes the window, while a failed save or a failed start leaves it open. The window begins in
 * the process's current folder, so tests that rely on this set it for their own length and put it
 * back.
 */
#include "core/init_writer.h"
#include "core/ui/save_file_dialog.h"
#include "platform/ui/twips.h"
#include "test_window_fit.h"
#include "platform/ui/drive_list.h"
#include "platform/ui/folder_list.h"
#include "memory_main_form.h"
#include "test_create_fixture.h"
#include "test_env.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::Answer;
using platform::Icon;

namespace {

// These texts are spelled out here, so a change of wording in the window makes a test fail. This
// one is only the beginning of its box: the file's name follows it.
const QString fileCreated = QStringLiteral("Server Setup File Created Successfully!");
const QString startNow = QStringLiteral("Would you like to start the Halo CE dedicated server now?");
const QString notSaving = QStringLiteral("Are you sure you don't want to save your settings?");

// The program's current folder for one test, where the window starts.
class CurrentFolder {
public:
    // The old folder is read in the initialiser, before setCurrent replaces it. The new one is
    // made first, because setCurrent fails on a folder that does not exist.
    explicit CurrentFolder(const QString &folder) : old(QDir::currentPath())
    {
        QDir().mkpath(folder);
        QDir::setCurrent(folder);
    }
    // Runs on each way out of a test, also when a failed QCOMPARE returns early. The tests declare
    // this object after their TestEnv, so the old folder is current again before the TestEnv is
    // destroyed.
    ~CurrentFolder() { QDir::setCurrent(old); }

private:
    // The current folder belongs to the whole process, so one left changed would be seen by the
    // next test.
    QString old;
};

}   // namespace

// Each test builds its own TestEnv, main form and window, so none relies on what another has left
// behind.
class TestSaveFileWindow : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheCurrentFolder()
    {
        test::TestEnv env;
        const QString start = env.root() + QStringLiteral("/start");
        CurrentFolder current(start);
        test::MemoryMainForm main;
        core::SaveFileDialog window(main);

        QCOMPARE(window.windowTitle(), QStringLiteral("Save File"));
        // Equal limits mean that the window cannot be resized. The size checked next is that of
        // the inside, 90 twips narrower and 390 lower than the whole window.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        // 4680 x 6135 twips with the caption and borders.
        QCOMPARE(window.size(), platform::twipsSize(4590, 5745));
        QCOMPARE(test::controlsOutside(&window), QStringList());
        QCOMPARE(window.folderList->folder(), start);
        QCOMPARE(window.folderEdit->text(), QDir::toNativeSeparators(start));
        QCOMPARE(window.fileNameEdit->text(), QStringLiteral("init.txt"));
        QCOMPARE(window.saveHereButton->text(), QStringLiteral("Save Here"));
        QCOMPARE(window.cancelButton->text(), QStringLiteral("Cancel"));
        for (const char *name : {"promptLabel", "folderLabel", "fileNameLabel"}) {
            auto *label = window.findChild<QLabel *>(QLatin1String(name));
            // findChild gives null when no label has that name, so this has to come before the
            // label is used.
            QVERIFY(label);
            QVERIFY(label->font().bold());
        }
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("folderLabel"))->text(), QStringLiteral("Save Path:"));
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("fileNameLabel"))->text(), QStringLiteral("File Name:"));
        // Looks up each control by its object name and type, and expects the very widget that the
        // window's member points to. A renamed object would give null here.
        QCOMPARE(window.findChild<platform::DriveList *>(QStringLiteral("driveList")), window.driveList);
        QCOMPARE(window.findChild<platform::FolderList *>(QStringLiteral("folderList")), window.folderList);
        QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("folderEdit")), window.folderEdit);
        QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")), window.fileNameEdit);
        QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("saveHereButton")), window.saveHereButton);
        QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("cancelButton")), window.cancelButton);
        // The start folder is a plain host path, so the drive shown is the one with the host's /
        // as its root. folderAndDriveChanges comes back to it as z:.
        QCOMPARE(window.driveList->currentDrive().hostRoot, QStringLiteral("/"));
    }

    // The success box names the file written and, when there is a message-of-the-day name (which
    // only the game folder's file holds), says that this file leaves it out.
    void saveHereWritesAndCloses_data()
    {
        QTest::addColumn<QString>("motdName");
        QTest::addColumn<QString>("after");   // the box's text after the file's name
        // QTest turns plain C strings into QString when they are streamed into a row, so they fit
        // these columns.
        QTest::newRow("no message of the day") << ""
                                               << "";
        QTest::newRow("a message of the day left out")
            << "my-message.txt"
            << "\r\n\r\nMOTD Name (my-message.txt) is not written into this file: the message of the day lives in the "
               "game folder, and only the init.txt written there names it.";
    }
    void saveHereWritesAndCloses()
    {
        QFETCH(QString, motdName);
        QFETCH(QString, after);
        test::TestEnv env;
        const QString out = env.root() + QStringLiteral("/out");
        // A file of that name is there already, so the check of the bytes below also proves that
        // the old content is gone, with no rest of it at the end.
        test::writeFile(out + QStringLiteral("/server.cfg"), QByteArray(400, 'o'));
        test::MemoryMainForm main;
        main.fillValid();
        // Set after fillValid, so that the row's own value is the one that counts.
        main.values.motdName = motdName;
        // Starts at 0, so the 1 checked at the end can only come from the save.
        main.selectedRow = 0;
        core::SaveFileDialog window(main);
        window.show();
        window.folderEdit->setText(out);
        window.fileNameEdit->setText(QStringLiteral("server.cfg"));
        // One answer for two boxes: it is meant for the question about starting the server.
        env.boxes.queueAnswer(Answer::No);

        QTest::mouseClick(window.saveHereButton, Qt::LeftButton);
        // Number, order and full text of the boxes all count. The note on the message of the day
        // belongs to the first box, after the file's name.
        QCOMPARE(env.boxes.texts(), (QStringList{fileCreated + QStringLiteral("\r\n\r\nFile: ") + out +
                                                     QStringLiteral("/server.cfg") + after,
                                                 startNow}));
        QCOMPARE(env.boxes.boxes[0].icon, Icon::Information);
        QCOMPARE(env.boxes.boxes[1].icon, Icon::Question);
        // Both rows expect the same bytes, so a message-of-the-day name must not change this file.
        QCOMPARE(test::readFile(out + QStringLiteral("/server.cfg")), test::chosenMinimalFile());
        QCOMPARE(main.selectedRow, 1);   // the settings were taken
        QVERIFY(!window.isVisible());
        // True although the answer was No: it tells that the start was offered, not that it was
        // accepted.
        QVERIFY(window.offeredStart());
    }

    // Each failure shows the writer's message, offers no start, keeps the window open and any old
    // file as it was.
    void failedSaveStaysOpen_data()
    {
        QTest::addColumn<QString>("folder");   // under the test's root
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("failing");   // -1: none, else a test::WriteFailure
        QTest::addColumn<QString>("description");   // empty: whatever the system says
        QTest::addColumn<QString>("note");   // what the box says of the old file
        // Expected only in the rows where an init.txt lies at the very path that is written to.
        // The first two rows aim elsewhere, so their note is empty.
        const QString kept = QStringLiteral("The old init.txt is unchanged.");
        QTest::newRow("missing folder") << "/missing"
                                        << "init.txt" << -1 << "No such file or directory"
                                        << "";
        // With no name the path ends at the folder itself, which is why the system answers that it
        // is a directory.
        QTest::newRow("empty file name") << "/out"
                                         << "" << -1 << "Is a directory"
                                         << "";
        QTest::newRow("folder refuses") << "/out"
                                        << "init.txt" << int(test::WriteFailure::Refused) << "" << kept;
        QTest::newRow("disk full") << "/out"
                                   << "init.txt" << int(test::WriteFailure::DiskFull) << "No space left on device"
                                   << kept;
    }
    void failedSaveStaysOpen()
    {
        QFETCH(QString, folder);
        QFETCH(QString, fileName);
        QFETCH(int, failing);
        QFETCH(QString, description);
        QFETCH(QString, note);
        test::TestEnv env;
        const QString out = env.root() + QStringLiteral("/out");
        const QByteArray old = "sv_name Old\r\n";
        // The old file has to be in the folder before writing there begins to fail, so
        // FailingFolder is given this step as a callback. The argument is not needed, as the path
        // is captured.
        auto putOld = [&](const QString &) { test::writeFile(out + QStringLiteral("/init.txt"), old); };
        // Optional, so that the failing folder is made only for the rows that want it, yet lasts
        // through the click and the checks until the test ends.
        std::optional<test::FailingFolder> failure;
        if (failing >= 0) {
            failure.emplace(out, test::WriteFailure(failing), putOld);
            // A machine that cannot bring about the failure skips this row and goes on with the
            // others.
            if (!failure->ok())
                QSKIP("this machine cannot make the folder fail (a full disk needs root and tmpfs)");
        } else {
            putOld(out);
        }
        test::MemoryMainForm main;
        main.fillValid();
        core::SaveFileDialog window(main);
        window.show();
        window.folderEdit->setText(env.root() + folder);
        window.fileNameEdit->setText(fileName);

        QTest::mouseClick(window.saveHereButton, Qt::LeftButton);
        // A single box: neither the success text nor the question about starting came up.
        QCOMPARE(env.boxes.boxes.size(), 1);
        QCOMPARE(env.boxes.boxes[0].icon, Icon::Exclamation);
        const QString shown = env.boxes.boxes[0].text;
        // With no exact text to compare, the parts are checked: the fixed opening, an error
        // message that is not empty, and the note at the end. A line break straight after
        // "Message: " would mean that the system's text was missing.
        if (description.isEmpty())
            QVERIFY2(shown.startsWith(
                         QStringLiteral("An error occured in creating the text file!\r\n\r\nError Message: ")) &&
                         !shown.contains(QStringLiteral("Message: \r\n")) &&
                         shown.endsWith(QStringLiteral("\r\n\r\n") + note),
                     qPrintable(shown));
        else
            QCOMPARE(shown, core::writerFailureMessage(description, note, false));
        QVERIFY(window.isVisible());
        // Checked in all the rows, also in those that aim at another path: whatever fails, the
        // init.txt in the out folder keeps its bytes.
        QCOMPARE(test::readFile(out + QStringLiteral("/init.txt")), old);
    }

    // Yes with no server program: the failure message, and the window stays for another try.
    void failedStartStaysOpen()
    {
        test::TestEnv env;
        env.installGame();
        const QString out = test::outFolder(env);
        test::MemoryMainForm main;
        main.fillValid();
        core::SaveFileDialog window(main);
        window.show();
        env.boxes.queueAnswer(Answer::Yes);
        test::saveInto(window, out);
        // The success box, the question, then the failure. The file is already written by now, and
        // only the start has gone wrong.
        QCOMPARE(env.boxes.texts().size(), 3);
        QVERIFY(env.boxes.texts()[0].startsWith(fileCreated));
        QCOMPARE(env.boxes.texts()[1], startNow);
        QVERIFY(env.boxes.texts()[2].startsWith(QStringLiteral("An error occured in creating the text file!")));
        // The program's name tells this box from that of a failed save, which opens with the same
        // words.
        QVERIFY(env.boxes.texts()[2].contains(QStringLiteral("haloceded.exe")));
        QVERIFY(window.isVisible());
    }

    void cancelAsksAndCloseBoxDoesNot()
    {
        test::TestEnv env;
        CurrentFolder current(env.root() + QStringLiteral("/start"));
        test::MemoryMainForm main;
        main.fillValid();
        core::SaveFileDialog window(main);
        window.show();
        // Two rounds on the same window: No leaves it open, and only the Yes after it closes it.
        env.boxes.queueAnswer(Answer::No);
        QTest::mouseClick(window.cancelButton, Qt::LeftButton);
        QVERIFY(window.isVisible());
        env.boxes.queueAnswer(Answer::Yes);
        QTest::mouseClick(window.cancelButton, Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QCOMPARE(env.boxes.texts(), (QStringList{notSaving, notSaving}));

        // Shown again because the Yes has hidden it. close() takes the way of the title bar's
        // close box.
        window.show();
        window.close();
        QVERIFY(!window.isVisible());
        // Still the two boxes from Cancel, so close() asked nothing.
        QCOMPARE(env.boxes.boxes.size(), 2);
        // The window saves into the current folder unless told otherwise, so an empty folder shows
        // that neither way out wrote a file.
        QVERIFY(QDir(env.root() + QStringLiteral("/start")).isEmpty());
        QCOMPARE(env.boxes.unexpected, 0);
    }

    void folderAndDriveChanges()
    {
        test::TestEnv env;
        const QString start = env.root() + QStringLiteral("/start");
        QDir().mkpath(start + QStringLiteral("/sub"));
        const QString eRoot = env.root() + QStringLiteral("/e-drive");
        QDir().mkpath(eRoot + QStringLiteral("/games"));
        QDir().mkpath(env.prefix() + QStringLiteral("/dosdevices"));
        // Drives are links in the prefix's dosdevices folder, named by letter and colon as Wine
        // has them. This one leads to a folder that exists.
        QVERIFY(QFile::link(eRoot, env.prefix() + QStringLiteral("/dosdevices/e:")));
        // The target was never made, so d: can be listed but not opened.
        QVERIFY(QFile::link(env.root() + QStringLiteral("/gone"), env.prefix() + QStringLiteral("/dosdevices/d:")));
        CurrentFolder current(start);
        test::MemoryMainForm main;
        core::SaveFileDialog window(main);
        // Gives the position of a drive by its full text, or -1 if the list has no such entry.
        auto driveIndex = [&](const QString &letter) { return window.driveList->findText(letter); };

        // Opening a subfolder shows it in the folder box.
        const auto found = window.folderList->findItems(QStringLiteral("sub"), Qt::MatchEndsWith);
        // Guards found[0] below. The entry is matched by the end of its text, so whatever stands
        // before the name does not matter.
        QVERIFY(!found.isEmpty());
        window.folderList->open(window.folderList->row(found[0]));
        QCOMPARE(window.folderEdit->text(), start + QStringLiteral("/sub"));

        // A drive that cannot be read: the warning; the folder stays, the drive list keeps the pick.
        window.driveList->pick(driveIndex(QStringLiteral("d:")));
        QCOMPARE(env.boxes.texts(), QStringList{QStringLiteral("This drive was unable to be accessed!")});
        QCOMPARE(env.boxes.boxes[0].icon, Icon::Exclamation);
        QCOMPARE(window.folderList->folder(), start + QStringLiteral("/sub"));
        QCOMPARE(window.folderEdit->text(), start + QStringLiteral("/sub"));
        QCOMPARE(window.driveList->currentText(), QStringLiteral("d:"));

        // A readable drive opens at its root, and a drive shown before at its last folder.
        window.driveList->pick(driveIndex(QStringLiteral("e:")));
        QCOMPARE(window.folderEdit->text(), eRoot);
        // z: holds the start folder. It opens at /start/sub, the last folder shown on it, and not
        // at its root, although d: and e: were picked in between.
        window.driveList->pick(driveIndex(QStringLiteral("z:")));
        QCOMPARE(window.folderEdit->text(), start + QStringLiteral("/sub"));
        // Still only the warning for d:, so e: and z: opened without a box.
        QCOMPARE(env.boxes.boxes.size(), 1);
    }
};

// The widgets need the application object that this main function creates. The moc output is
// included after it because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSaveFileWindow)
#include "test_save_file_window.moc"
