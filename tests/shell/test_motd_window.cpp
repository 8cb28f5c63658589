// The message-of-the-day window: loading the whole message, the budget in the box, saving, characters
// that cannot be saved, the width and the picker.
#include "shell/ui/motd_dialog.h"
#include "test_env.h"
#include "test_mount_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using platform::Answer;
using platform::Icon;
using shell::MotdDialog;

namespace {

const QString kSaved = QStringLiteral("Message of the day has been set! To remove message of the day broswe to "
                                      "your halo ce directory and remove the motd.txt file...");

QString motdFile(const test::TestEnv &env) { return env.haloDir() + QStringLiteral("/motd.txt"); }

QString remaining(const MotdDialog &w) { return w.remainingLabel->text(); }

// What the window says on opening a file whose message is longer than it keeps.
QString tooLong(int length, int lost)
{
    return QStringLiteral("motd.txt holds more than this window keeps: its message is %1 characters long (each line "
                          "break counting two), and this window keeps the first 255. Save MOTD would leave out the "
                          "last %2.")
        .arg(length)
        .arg(lost);
}

// The picker starts at the working folder: each test gets its own.
struct WorkFolder {
    QTemporaryDir dir;
    QString old = QDir::currentPath();
    WorkFolder() { QDir::setCurrent(dir.path()); }
    ~WorkFolder() { QDir::setCurrent(old); }
    QString path(const QString &name) const { return dir.path() + QLatin1Char('/') + name; }
};

}   // namespace

class MotdDialogTest : public QObject {
    Q_OBJECT
private slots:
    void opensNarrowAndEmptyWithoutAFile()
    {
        test::TestEnv env;
        env.installGame();
        MotdDialog w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("MOTD"));
        QCOMPARE(w.outerWidthTwips(), 4905);
        QCOMPARE(w.height() * 15, 3855);
        QVERIFY(w.pickerFrame->x() >= w.width());   // the frame lies beyond the narrow window
        QVERIFY(w.messageEdit->toPlainText().isEmpty());
        QCOMPARE(remaining(w), QStringLiteral("Charters Remaining: 255"));
        QVERIFY(env.boxes.boxes.isEmpty());
        // Shown again, as after a box over it, the window loads nothing again and stays silent.
        test::writeFile(motdFile(env), "later");
        w.hide();
        w.show();
        QVERIFY(w.messageEdit->toPlainText().isEmpty());
        QVERIFY(env.boxes.boxes.isEmpty());
    }

    // The whole message comes back, line breaks and all, up to the budget; a message longer than
    // that is told on opening, with how much of it a save would leave out.
    void loadsTheWholeMessage_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("remains");
        QTest::addColumn<QString>("told");   // the box on opening; empty: none
        const QString x253(253, QLatin1Char('x'));
        QTest::newRow("300 characters") << QByteArray(300, 'q') << QString(255, QLatin1Char('q')) << 0
                                        << tooLong(300, 45);
        QTest::newRow("255 characters and the final break: all kept") << QByteArray(255, 'q') + "\r\n"
                                                                      << QString(255, QLatin1Char('q')) << 0 << "";
        // Editors elsewhere end every line with a line feed alone: the last one ends the file.
        QTest::newRow("LF alone after each line")
            << QByteArray("one\ntwo\nthree\n") << QStringLiteral("one\u2028two\u2028three") << 242 << "";
        QTest::newRow("several lines") << QByteArray("first\r\nsecond\r\n") << QStringLiteral("first\nsecond") << 242
                                       << "";
        QTest::newRow("CR alone ends a line") << QByteArray("one\rtwo") << QStringLiteral("one\ntwo") << 247 << "";
        QTest::newRow("0 bytes") << QByteArray() << QString() << 255 << "";
        QTest::newRow("just the final break") << QByteArray("\r\n") << QString() << 255 << "";
        QTest::newRow("empty first line") << QByteArray("\r\nlater") << QStringLiteral("\nlater") << 248 << "";
        QTest::newRow("8-bit text") << QByteArray("caf\xe9 \x80") << QString::fromUtf8("café €") << 249 << "";
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBFhi\r\n") << QStringLiteral("hi") << 253 << "";
        // Notepad's "Unicode": UTF-16 with its mark.
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFEh\0\xE9\0\r\0\n\0x\0", 12) << QString::fromUtf8("hé\nx")
                                   << 250 << "";
        // A break that would pass the budget is left out, and all that follows it.
        QTest::newRow("lines past the budget") << x253.toLatin1() + "\r\n\r\nmore\r\n"
                                               << x253 + QLatin1Char('\n') << 0 << tooLong(261, 6);
        QTest::newRow("a large file shows its start")
            << QByteArray(2 * test::kMiB, 'w') << QString(255, QLatin1Char('w')) << 0
            << "motd.txt holds more than this window keeps: its message is more than 4096 characters long (each line "
               "break counting two), and this window keeps the first 255. Save MOTD would leave out the rest, more "
               "than 3841 characters.";
    }
    void loadsTheWholeMessage()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, shown);
        QFETCH(int, remains);
        QFETCH(QString, told);
        test::TestEnv env;
        env.installGame();
        test::writeFile(motdFile(env), content);
        MotdDialog w;
        w.show();
        QCOMPARE(w.messageEdit->message(), shown);
        QCOMPARE(remaining(w), QStringLiteral("Charters Remaining: %1").arg(remains));
        QCOMPARE(env.boxes.texts(), told.isEmpty() ? QStringList() : QStringList{told});
        if (!told.isEmpty())
            QCOMPARE(env.boxes.boxes[0].icon, Icon::Exclamation);
    }

    // A message file that is no plain file is passed over as a missing one, without waiting on it.
    void unreadableMessageFileShowsNothing()
    {
        test::TestEnv env;
        env.installGame();
        QVERIFY(QDir().mkpath(motdFile(env)));
        {
            MotdDialog w;
            w.show();
            QVERIFY(w.messageEdit->message().isEmpty());
        }
        QVERIFY(QDir().rmdir(motdFile(env)));
        QCOMPARE(::mkfifo(QFile::encodeName(motdFile(env)).constData(), 0600), 0);
        MotdDialog w;
        w.show();
        QVERIFY(w.messageEdit->message().isEmpty());
        QCOMPARE(remaining(w), QStringLiteral("Charters Remaining: 255"));
        QVERIFY(env.boxes.boxes.isEmpty());
    }

    // A message file that is there but is no text: named in a box, and the box stays empty.
    void messageFileThatIsNoTextIsTold()
    {
        test::TestEnv env;
        env.installGame();
        test::writeFile(motdFile(env), QByteArray("h\0i\0", 4));
        MotdDialog w;
        w.show();
        QVERIFY(w.messageEdit->message().isEmpty());
        QCOMPARE(env.boxes.texts().size(), 1);
        QVERIFY2(env.boxes.texts()[0].startsWith(QStringLiteral("The file motd.txt cannot be read as text")),
                 qPrintable(env.boxes.texts()[0]));
        QCOMPARE(env.boxes.boxes[0].icon, Icon::Exclamation);
    }

    // A pasted line separator is a line break of the message, saved as CR LF, not as a bare line feed.
    void pastedUnicodeBreaksAreSavedAsBreaks()
    {
        test::TestEnv env;
        env.installGame();
        MotdDialog w;
        w.show();
        w.messageEdit->setFocus();
        QApplication::clipboard()->setText(QStringLiteral("one\u2028two\u2029three"));
        w.messageEdit->paste();
        QCOMPARE(w.messageEdit->message(), QStringLiteral("one\ntwo\nthree"));
        QCOMPARE(remaining(w), QStringLiteral("Charters Remaining: 240"));
        QTest::mouseClick(w.saveButton, Qt::LeftButton);
        QCOMPARE(test::readFile(motdFile(env)), QByteArray("one\r\ntwo\r\nthree\r\n"));
    }

    void savesWithCrLfAndCloses()
    {
        test::TestEnv env;
        env.installGame();
        MotdDialog w;
        w.show();
        w.messageEdit->setFocus();
        QTest::keyClicks(w.messageEdit, QStringLiteral("ab"));
        QTest::keyClick(w.messageEdit, Qt::Key_Return);
        QTest::keyClicks(w.messageEdit, QStringLiteral("cd"));
        QCOMPARE(remaining(w), QStringLiteral("Charters Remaining: 249"));   // the break costs two
        QTest::mouseClick(w.saveButton, Qt::LeftButton);
        QCOMPARE(test::readFile(motdFile(env)), QByteArray("ab\r\ncd\r\n"));
        QCOMPARE(env.boxes.texts(), QStringList{kSaved});
        QCOMPARE(env.boxes.boxes.first().icon, Icon::Information);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(!w.isVisible());
        QVERIFY(w.messageEdit->toPlainText().isEmpty());
        QCOMPARE(remaining(w), QStringLiteral("Charters Remaining: 255"));

        // The whole message comes back at the next opening.
        MotdDialog again;
        again.show();
        QCOMPARE(again.messageEdit->message(), QStringLiteral("ab\ncd"));
    }

    // What the window saved opens as the same text, and saving that again gives the same bytes:
    // breaks typed anywhere, empty lines at either end, and a file's lone line feeds.
    void messageSurvivesOpeningAndSaving()
    {
        test::TestEnv env;
        env.installGame();
        test::writeFile(motdFile(env), "a\nb\r\n");
        MotdDialog w;
        w.show();
        w.messageEdit->setFocus();
        w.messageEdit->moveCursor(QTextCursor::Start);
        QTest::keyClick(w.messageEdit, Qt::Key_Return);
        w.messageEdit->moveCursor(QTextCursor::End);
        QTest::keyClick(w.messageEdit, Qt::Key_Return);
        QTest::keyClicks(w.messageEdit, QStringLiteral("c"));
        QTest::keyClick(w.messageEdit, Qt::Key_Return);
        QTest::keyClick(w.messageEdit, Qt::Key_Return);
        const QString typed = QStringLiteral("\na") + QChar::LineSeparator + QStringLiteral("b\nc\n\n");
        QCOMPARE(w.messageEdit->message(), typed);
        QTest::mouseClick(w.saveButton, Qt::LeftButton);
        const QByteArray saved = test::readFile(motdFile(env));
        QCOMPARE(saved, QByteArray("\r\na\nb\r\nc\r\n\r\n\r\n"));

        MotdDialog again;
        again.show();
        QCOMPARE(again.messageEdit->message(), typed);
        QCOMPARE(remaining(again), QStringLiteral("Charters Remaining: 243"));
        QTest::mouseClick(again.saveButton, Qt::LeftButton);
        QCOMPARE(test::readFile(motdFile(env)), saved);
        QCOMPARE(env.boxes.texts(), (QStringList{kSaved, kSaved}));
    }

    // A character that motd.txt cannot hold would be written as "?": a warning names it, nothing is
    // written, and the window keeps the text so that it can be changed.
    void charactersTheCodePageLacksAreNotSaved()
    {
        test::TestEnv env;
        env.installGame();
        test::writeFile(motdFile(env), "old\r\n");
        MotdDialog w;
        w.show();
        w.messageEdit->setFocus();
        w.messageEdit->selectAll();
        QApplication::clipboard()->setText(QString::fromUtf8("Caf\u00e9 \u2192 map \u2605 \u20ac \u2192"));
        QTest::keyClick(w.messageEdit, Qt::Key_V, Qt::ControlModifier);
        QTest::mouseClick(w.saveButton, Qt::LeftButton);
        QCOMPARE(env.boxes.texts(),
                 QStringList{QString::fromUtf8("The message holds characters that cannot be written to motd.txt: "
                                               "\u2192 (U+2192), \u2605 (U+2605). Please change them and try again.")});
        QCOMPARE(env.boxes.boxes.first().icon, Icon::Exclamation);
        QCOMPARE(test::readFile(motdFile(env)), QByteArray("old\r\n"));
        QVERIFY(w.isVisible());
        QCOMPARE(w.messageEdit->message(), QString::fromUtf8("Caf\u00e9 \u2192 map \u2605 \u20ac \u2192"));

        w.messageEdit->setMessage(QString::fromUtf8("Caf\u00e9 map \u20ac"));
        QTest::mouseClick(w.saveButton, Qt::LeftButton);
        QCOMPARE(test::readFile(motdFile(env)), QByteArray("Caf\xe9 map \x80\r\n"));
        QCOMPARE(env.boxes.texts().last(), kSaved);
    }

    void emptyFileThenSaveOfAnEmptyBox()
    {
        test::TestEnv env;
        env.installGame();
        test::writeFile(motdFile(env), QByteArray());
        MotdDialog w;
        w.show();
        QVERIFY(w.messageEdit->toPlainText().isEmpty());
        QTest::mouseClick(w.saveButton, Qt::LeftButton);
        QCOMPARE(test::readFile(motdFile(env)), QByteArray("\r\n"));
        QCOMPARE(env.boxes.texts(), QStringList{kSaved});
    }

    // A message longer than the window keeps is told before anything can be lost; a save then
    // writes what the box holds.
    void longFileSavesItsFirst255()
    {
        test::TestEnv env;
        env.installGame();
        test::writeFile(motdFile(env), QByteArray(300, 'z') + "\r\nsecond\r\n");
        MotdDialog w;
        w.show();
        QCOMPARE(remaining(w), QStringLiteral("Charters Remaining: 0"));
        QCOMPARE(env.boxes.texts(), QStringList{tooLong(308, 53)});
        QTest::mouseClick(w.saveButton, Qt::LeftButton);
        QCOMPARE(test::readFile(motdFile(env)), QByteArray(255, 'z') + "\r\n");
        QCOMPARE(env.boxes.texts(), (QStringList{tooLong(308, 53), kSaved}));
    }

    // A file whose every line ends with a line feed alone is saved without a line of its own
    // added: its last line feed ended the file, and CR LF takes its place.
    void lineFeedFileGainsNoLine()
    {
        test::TestEnv env;
        env.installGame();
        test::writeFile(motdFile(env), "one\ntwo\nthree\n");
        MotdDialog w;
        w.show();
        QTest::mouseClick(w.saveButton, Qt::LeftButton);
        QCOMPARE(test::readFile(motdFile(env)), QByteArray("one\ntwo\nthree\r\n"));
        QCOMPARE(env.boxes.texts(), QStringList{kSaved});
    }

    // A line feed alone does not end the file's line: it shows as a break, counts one and is written
    // back as it was, so the message is whole at the next opening; Enter still writes CR LF.
    void loneLineFeedSurvivesASave()
    {
        test::TestEnv env;
        env.installGame();
        const QByteArray line = QByteArray(100, 'a') + '\n' + QByteArray(154, 'b');   // 255 characters
        test::writeFile(motdFile(env), line + "\r\nsecond\r\n");
        MotdDialog w;
        w.show();
        QCOMPARE(w.messageEdit->message(), QString::fromLatin1(line).replace(QLatin1Char('\n'), QChar::LineSeparator));
        QCOMPARE(w.messageEdit->document()->blockCount(), 1);   // shown on two lines, still one line of the file
        QCOMPARE(remaining(w), QStringLiteral("Charters Remaining: 0"));
        QTest::mouseClick(w.saveButton, Qt::LeftButton);
        QCOMPARE(test::readFile(motdFile(env)), line + "\r\n");

        MotdDialog again;
        again.show();
        QCOMPARE(remaining(again), QStringLiteral("Charters Remaining: 0"));
        again.messageEdit->setMessage(QStringLiteral("x\ny"));
        again.messageEdit->setFocus();
        again.messageEdit->moveCursor(QTextCursor::End);
        QTest::keyClick(again.messageEdit, Qt::Key_Return);
        QTest::keyClicks(again.messageEdit, QStringLiteral("z"));
        QCOMPARE(remaining(again), QStringLiteral("Charters Remaining: 249"));
        QTest::mouseClick(again.saveButton, Qt::LeftButton);
        QCOMPARE(test::readFile(motdFile(env)), QByteArray("x\ny\r\nz\r\n"));
    }

    void typingAndPastingStopAtTheLimit()
    {
        test::TestEnv env;
        env.installGame();
        MotdDialog w;
        w.show();
        w.messageEdit->setFocus();
        QTest::keyClicks(w.messageEdit, QString(254, QLatin1Char('a')));
        QTest::keyClick(w.messageEdit, Qt::Key_Return);   // needs two, one is left
        QCOMPARE(w.messageEdit->toPlainText(), QString(254, QLatin1Char('a')));
        QTest::keyClicks(w.messageEdit, QStringLiteral("bcd"));
        QCOMPARE(w.messageEdit->toPlainText(), QString(254, QLatin1Char('a')) + QLatin1Char('b'));
        QCOMPARE(remaining(w), QStringLiteral("Charters Remaining: 0"));
        // A key typed at the start of a full box does nothing: the end of the text is not pushed out.
        w.messageEdit->moveCursor(QTextCursor::Start);
        QTest::keyClick(w.messageEdit, Qt::Key_X);
        QCOMPARE(w.messageEdit->toPlainText(), QString(254, QLatin1Char('a')) + QLatin1Char('b'));

        // Replacing a selection frees its room; a paste is cut to what fits.
        w.messageEdit->selectAll();
        QApplication::clipboard()->setText(QString(200, QLatin1Char('p')) + QStringLiteral("\r\n") +
                                           QString(100, QLatin1Char('r')));
        w.messageEdit->paste();
        QCOMPARE(w.messageEdit->toPlainText(),
                 QString(200, QLatin1Char('p')) + QLatin1Char('\n') + QString(53, QLatin1Char('r')));
        QCOMPARE(remaining(w), QStringLiteral("Charters Remaining: 0"));
        w.messageEdit->paste();   // nothing fits any more
        QCOMPARE(w.messageEdit->toPlainText().size(), 254);
        QVERIFY(env.boxes.boxes.isEmpty());
    }

    void saveFailureKeepsTheWindowAndText()
    {
        test::TestEnv env;
        // A file where the game folder should be: nothing can be written inside it, even as root.
        test::writeFile(env.haloDir(), QByteArray("not a folder"));
        MotdDialog w;
        w.show();
        w.messageEdit->setMessage(QStringLiteral("hello"));
        QTest::mouseClick(w.saveButton, Qt::LeftButton);
        QCOMPARE(env.boxes.boxes.size(), 1);
        const test::BoxRecord box = env.boxes.boxes.first();
        QCOMPARE(box.icon, Icon::Exclamation);
        const QString start = QStringLiteral(
            "There was an error in saving the motd.txt file to the halo ce directory, please verify you have "
            "the correct access rights. If you are running vista you may have to save this file to your "
            "documents, then manually cut orcopy the file manually to your halo ce directory.Error Description: ");
        QVERIFY2(box.text.startsWith(start), qPrintable(box.text));
        const QStringList lines = box.text.mid(start.size()).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 2);
        QVERIFY(!lines[0].isEmpty());
        QVERIFY2(QRegularExpression(QStringLiteral("^Error Number[1-9][0-9]*$")).match(lines[1]).hasMatch(),
                 qPrintable(lines[1]));
        QVERIFY(w.isVisible());
        QCOMPARE(w.messageEdit->toPlainText(), QStringLiteral("hello"));
        QCOMPARE(test::readFile(env.haloDir()), QByteArray("not a folder"));
    }

    // The game folder cannot be changed: the box also says that the old message file is unchanged.
    void saveFailureTellsTheOldFileIsKept()
    {
        test::TestEnv env;
        env.installGame();
        test::FailingFolder failing(env.haloDir(), test::WriteFailure::Refused,
                                    [&](const QString &) { test::writeFile(motdFile(env), "old\r\n"); });
        if (!failing.ok())
            QSKIP("this machine cannot make the folder refuse writes");
        MotdDialog w;
        w.show();
        w.messageEdit->setMessage(QStringLiteral("new"));
        QTest::mouseClick(w.saveButton, Qt::LeftButton);
        QCOMPARE(env.boxes.texts().size(), 1);
        QVERIFY2(env.boxes.texts()[0].endsWith(QStringLiteral("\r\nThe old motd.txt is unchanged.")),
                 qPrintable(env.boxes.texts()[0]));
        QCOMPARE(test::readFile(motdFile(env)), QByteArray("old\r\n"));
        QVERIFY(w.isVisible());
    }

    void saveToTogglesTheWidth()
    {
        test::TestEnv env;
        env.installGame();
        MotdDialog w;
        w.show();
        const int height = w.height();
        QTest::mouseClick(w.saveToButton, Qt::LeftButton);
        QCOMPARE(w.outerWidthTwips(), 8505);
        QVERIFY(w.pickerFrame->geometry().right() < w.width());
        QCOMPARE(w.height(), height);
        QTest::mouseClick(w.saveToButton, Qt::LeftButton);
        QCOMPARE(w.outerWidthTwips(), 4905);
        QTest::mouseClick(w.saveToButton, Qt::LeftButton);
        QTest::mouseClick(w.pickerCancelButton, Qt::LeftButton);
        QCOMPARE(w.outerWidthTwips(), 4905);
        QVERIFY(!QFile::exists(motdFile(env)));
        QVERIFY(w.isVisible());
    }

    void cancelClosesWithoutSaving()
    {
        test::TestEnv env;
        env.installGame();
        MotdDialog w;
        w.show();
        w.messageEdit->setMessage(QStringLiteral("lost"));
        QTest::mouseClick(w.cancelButton, Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QVERIFY(!w.isVisible());
        QVERIFY(!QFile::exists(motdFile(env)));
    }

    void loadFile()
    {
        test::TestEnv env;
        env.installGame();
        WorkFolder work;
        test::writeFile(work.path("a.txt"), QByteArray(300, 'L') + "\r\nsecond");
        test::writeFile(work.path("b.txt"), QByteArray());
        test::writeFile(work.path("gone.txt"), "x");
        test::writeFile(work.path("notes.md"), "x");
        MotdDialog w;
        w.show();
        QCOMPARE(w.fileList->fileNames(), (QStringList{"a.txt", "b.txt", "gone.txt"}));
        w.messageEdit->setMessage(QStringLiteral("kept"));

        // Nothing selected: a warning, the text stays.
        QTest::mouseClick(w.loadFileButton, Qt::LeftButton);
        QCOMPARE(env.boxes.boxes.size(), 1);
        QCOMPARE(env.boxes.boxes.last().icon, Icon::Exclamation);
        QCOMPARE(w.messageEdit->toPlainText(), QStringLiteral("kept"));

        const QString aPath = QDir::toNativeSeparators(work.path("a.txt"));
        w.fileList->select(0);
        env.boxes.queueAnswer(Answer::No);
        QTest::mouseClick(w.loadFileButton, Qt::LeftButton);
        QCOMPARE(env.boxes.boxes.last().text,
                 QStringLiteral("Are you sure you want to load the following file?\r\n") + aPath);
        QCOMPARE(env.boxes.boxes.last().icon, Icon::Question);
        QCOMPARE(w.messageEdit->toPlainText(), QStringLiteral("kept"));

        // A file that holds no line, and one gone since it was listed: warned, text kept.
        for (int row : {1, 2}) {
            if (row == 2)
                QFile::remove(work.path("gone.txt"));
            w.fileList->select(row);
            env.boxes.queueAnswer(Answer::Yes);
            const qsizetype before = env.boxes.boxes.size();
            QTest::mouseClick(w.loadFileButton, Qt::LeftButton);
            QCOMPARE(env.boxes.boxes.size(), before + 2);
            QCOMPARE(env.boxes.boxes.last().icon, Icon::Exclamation);
            QVERIFY(env.boxes.boxes.last().text.contains(QDir::toNativeSeparators(w.fileList->selectedName())));
            QCOMPARE(w.messageEdit->toPlainText(), QStringLiteral("kept"));
        }

        QTest::mouseClick(w.saveToButton, Qt::LeftButton);
        w.fileList->select(0);
        env.boxes.queueAnswer(Answer::Yes);
        QTest::mouseClick(w.loadFileButton, Qt::LeftButton);
        QCOMPARE(w.messageEdit->toPlainText(), QString(255, QLatin1Char('L')));
        QCOMPARE(remaining(w), QStringLiteral("Charters Remaining: 0"));
        QCOMPARE(w.outerWidthTwips(), 8505);
        QVERIFY(!QFile::exists(motdFile(env)));
        QCOMPARE(env.boxes.unexpected, 0);
    }

    void pickerKeepsInStep()
    {
        test::TestEnv env;
        env.installGame();
        WorkFolder work;
        test::writeFile(work.path("sub/inner.txt"), "x");
        test::writeFile(work.path("top.txt"), "x");
        test::writeFile(env.prefix() + QStringLiteral("/drive_c/on_c.txt"), "x");
        // A drive whose root is gone, as an empty removable drive.
        QDir().mkpath(env.prefix() + QStringLiteral("/dosdevices"));
        QVERIFY(QFile::link(work.path("no-such-disk"), env.prefix() + QStringLiteral("/dosdevices/d:")));
        MotdDialog w;
        w.show();
        QCOMPARE(w.folderList->folder(), QDir(work.dir.path()).canonicalPath());
        QCOMPARE(w.fileList->fileNames(), QStringList{"top.txt"});

        // Opening a subfolder lists its files.
        int sub = -1;
        for (int row = 0; row < w.folderList->count(); ++row)
            if (w.folderList->item(row)->text().trimmed() == QLatin1String("sub"))
                sub = row;
        QVERIFY(sub >= 0);
        w.folderList->open(sub);
        QCOMPARE(w.fileList->fileNames(), QStringList{"inner.txt"});

        auto indexOf = [&](const QString &letter) { return w.driveList->findText(letter); };
        const int before = w.driveList->currentIndex();
        w.driveList->pick(indexOf("d:"));
        QCOMPARE(env.boxes.boxes.size(), 1);
        QCOMPARE(env.boxes.boxes.first().icon, Icon::Exclamation);
        QTRY_COMPARE(w.driveList->currentIndex(), before);
        QCOMPARE(w.fileList->fileNames(), QStringList{"inner.txt"});

        w.driveList->pick(indexOf("c:"));
        QCOMPARE(w.folderList->folder(), env.prefix() + QStringLiteral("/drive_c"));
        QCOMPARE(w.fileList->fileNames(), QStringList{"on_c.txt"});
        // Back on the first drive, the folder last shown there returns.
        w.driveList->pick(before);
        QCOMPARE(w.fileList->fileNames(), QStringList{"inner.txt"});
    }
};

QTEST_MAIN(MotdDialogTest)
#include "test_motd_window.moc"
