// The file choosers of the dialogs seam: the real one shows what it is asked to, and the test
// answerers record it and give the files queued or scripted.
#include "box_log_dialogs.h"
#include "platform/dialogs.h"
#include "platform/ui/qt_dialogs.h"
#include "scripted_dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using platform::FileChoice;
using test::BoxRecord;

class TestFileChoosers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::installQtDialogs(); }

    // Qt's chooser (the system's own on Windows), found while it is open: it has the title, the
    // folder and the filter asked for, and gives the files chosen as host paths.
    void realChooserShowsWhatIsAsked_data()
    {
        QTest::addColumn<bool>("manyFiles");
        QTest::newRow("one file") << false;
        QTest::newRow("one or more") << true;
    }
    void realChooserShowsWhatIsAsked()
    {
        QFETCH(bool, manyFiles);
        QTemporaryDir dir;
        for (const char *name : {"a.map", "b.map", "notes.txt"}) {
            QFile file(dir.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QString title, folder;
        QStringList filters;
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        // Picked again at every tick until it closes: the chooser lists its folder on a thread of
        // its own, and refuses files it has not listed yet.
        bool seen = false;
        QElapsedTimer waited;
        waited.start();
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!chooser)
                return;
            if (!seen) {
                seen = true;
                title = chooser->windowTitle();
                folder = chooser->directory().absolutePath();
                filters = chooser->nameFilters();
                mode = chooser->fileMode();
            }
            // Typed into its file name box, as a user picks files by name.
            if (auto *name = chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(manyFiles ? QStringLiteral("\"a.map\" \"b.map\"") : QStringLiteral("a.map"));
            // As its Open button does; Cancel once it has refused long enough, so that the test fails
            // rather than waits.
            if (waited.hasExpired(10000))
                chooser->reject();
            else
                static_cast<QDialog *>(chooser)->accept();
        });
        poll.start(10);
        const FileChoice choice{QStringLiteral("Add New Map"), dir.path(),
                                QStringLiteral("Map Files (*.map);;All Files (*)")};
        platform::QtDialogs real;
        const QStringList chosen =
            manyFiles ? real.openFiles(nullptr, choice) : QStringList{real.openFile(nullptr, choice)};
        QCOMPARE(title, choice.title);
        QCOMPARE(folder, QDir(dir.path()).absolutePath());
        QCOMPARE(filters, (QStringList{"Map Files (*.map)", "All Files (*)"}));
        QCOMPARE(mode, manyFiles ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        const QStringList expected =
            manyFiles ? QStringList{dir.filePath("a.map"), dir.filePath("b.map")} : QStringList{dir.filePath("a.map")};
        QCOMPARE(chosen, expected);
    }

    void scriptedChoosersRecordAndAnswer()
    {
        test::ScriptedDialogs boxes;
        platform::setDialogs(&boxes);
        boxes.queueChosenFiles({"/x/one.txt", "/x/ignored.txt"});
        boxes.queueChosenFiles({"/m/a.map", "/m/b.map"});
        boxes.queueChosenFiles({});
        const FileChoice choice{QStringLiteral("T"), QStringLiteral("/start"), QStringLiteral("F (*.f)")};
        QCOMPARE(platform::chooseOpenFile(choice), QStringLiteral("/x/one.txt"));
        QCOMPARE(platform::chooseOpenFiles(choice), (QStringList{"/m/a.map", "/m/b.map"}));
        QCOMPARE(platform::chooseOpenFiles(choice), QStringList());   // cancelled as queued
        QCOMPARE(platform::chooseOpenFile(choice), QString());   // nothing queued: cancelled
        platform::setDialogs(nullptr);
        QCOMPARE(boxes.unexpected, 1);
        QCOMPARE(boxes.boxes.size(), 4);
        QCOMPARE(boxes.boxes[0].kind, BoxRecord::Kind::FileChooser);
        QCOMPARE(boxes.boxes[0].title, QStringLiteral("T"));
        QCOMPARE(boxes.boxes[0].folder, QStringLiteral("/start"));
        QCOMPARE(boxes.boxes[0].filter, QStringLiteral("F (*.f)"));
        QVERIFY(!boxes.boxes[0].manyFiles);
        QVERIFY(boxes.boxes[1].manyFiles);
        QVERIFY(boxes.texts().isEmpty());   // no message box among them
    }

    // The box script of the programs' test builds: a line of paths joined by tabs, an empty line
    // or none for Cancel; each chooser is logged with what it showed.
    void boxScriptChoosesAndLogs()
    {
        QTemporaryDir dir;
        const QString script = dir.filePath(QStringLiteral("answers"));
        QFile answers(script);
        QVERIFY(answers.open(QIODevice::WriteOnly));
        answers.write("C:\\maps\\a.map\tC:\\maps\\b b.map\r\n\r\nC:\\init.txt\r\n");
        answers.close();
        qputenv(test::BoxLogDialogs::kVariable, script.toLocal8Bit());
        {
            const auto hook = test::BoxLogDialogs::installFromEnvironment();
            QVERIFY(hook);
            const FileChoice maps{QStringLiteral("Add New Map"), QStringLiteral("C:\\start"),
                                  QStringLiteral("Map Files (*.map)")};
            QCOMPARE(platform::chooseOpenFiles(maps), (QStringList{"C:\\maps\\a.map", "C:\\maps\\b b.map"}));
            QCOMPARE(platform::chooseOpenFiles(maps), QStringList());
            QCOMPARE(platform::chooseOpenFile({QStringLiteral("Load"), QString(), QStringLiteral("T (*.txt)")}),
                     QStringLiteral("C:\\init.txt"));
            QCOMPARE(platform::chooseOpenFile(maps), QString());   // none left
        }
        qunsetenv(test::BoxLogDialogs::kVariable);
        QFile log(script + QStringLiteral(".log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(log.readAll()).split(QLatin1Char('\n')),
                 (QStringList{"open-files\tAdd New Map\tC:\\\\start\tMap Files (*.map)",
                              "open-files\tAdd New Map\tC:\\\\start\tMap Files (*.map)", "open-file\tLoad\t\tT (*.txt)",
                              "open-file\tAdd New Map\tC:\\\\start\tMap Files (*.map)", ""}));
    }
};

QTEST_MAIN(TestFileChoosers)
#include "test_file_choosers.moc"
