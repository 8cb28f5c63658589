// The file list's click event and selection, and the folder each drive returns to in the file
// picking windows.
#include "platform/ui/folder_list.h"
#include "platform/ui/file_list.h"
#include "platform/ui/drive_folder_memory.h"
#include "test_env.h"

#include <QDir>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

class TestFileControls : public QObject {
    Q_OBJECT
private slots:
    void clickEventFollowsTheSelection()
    {
        test::TestEnv env;
        const QString folder = env.root() + QStringLiteral("/maps");
        for (const char *name : {"a.map", "b.map", "c.map"})
            test::writeFile(folder + QLatin1Char('/') + QLatin1String(name), "");
        QWidget window;
        auto *other = new QWidget(&window);
        other->setFocusPolicy(Qt::StrongFocus);
        auto *list = new platform::FileList(QStringLiteral("*.map"), &window);
        list->setGeometry(0, 20, 200, 150);
        QVERIFY(list->setFolder(folder));
        QSignalSpy clicks(list, &platform::FileList::fileClicked);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // Focus coming in by the keyboard makes the first row current, not selected: no click.
        other->setFocus();
        list->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list->hasFocus());
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(list->selectedName(), QString());

        // The program's selection of that current row selects it, and announces it once.
        list->select(0);
        QCOMPARE(list->selectedName(), QStringLiteral("a.map"));
        QCOMPARE(clicks.count(), 1);
        list->select(0);
        QCOMPARE(list->selectedName(), QStringLiteral("a.map"));
        QCOMPARE(clicks.count(), 2);

        // A key moving the selection, a click on another row and a click on the selected row:
        // one click event each.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->selectedName(), QStringLiteral("b.map"));
        QCOMPARE(clicks.count(), 3);
        const QPoint third = list->visualItemRect(list->item(2)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
        QCOMPARE(list->selectedName(), QStringLiteral("c.map"));
        QCOMPARE(clicks.count(), 5);
        QCOMPARE(clicks.last().value(0).toString(), QStringLiteral("c.map"));

        // Listing afresh selects nothing and announces nothing.
        QVERIFY(list->setFolder(folder));
        QCOMPARE(list->selectedName(), QString());
        QCOMPARE(clicks.count(), 5);
        QVERIFY(!list->setFolder(folder + QStringLiteral("/missing")));
        QCOMPARE(list->fileNames().size(), 3);
    }

    // The rows are laid out on a grid as wide as the widest name: every name can be scrolled to
    // its end, and a folder listed afterwards sets the grid afresh.
    void aLongNameIsShownWhole()
    {
        test::TestEnv env;
        const QString wide = env.root() + QStringLiteral("/wide"), narrow = env.root() + QStringLiteral("/narrow");
        const QString longName = QStringLiteral("[H3] Sandtrap Revisited, the second version for teams.map");
        for (const QString &name : {QStringLiteral("a.map"), longName, QStringLiteral("z.map")})
            test::writeFile(wide + QLatin1Char('/') + name, "");
        test::writeFile(narrow + QStringLiteral("/b.map"), "");
        QWidget window;
        auto *list = new platform::FileList(QStringLiteral("*.map"), &window);
        list->setGeometry(0, 0, 120, 150);
        window.show();
        QVERIFY(list->setFolder(wide));
        QCoreApplication::processEvents();
        for (int row = 0; row < 3; ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            QVERIFY2(list->visualRect(index).width() >= list->sizeHintForIndex(index).width(),
                     qPrintable(list->item(row)->text()));
        }
        QVERIFY(list->horizontalScrollBar()->maximum() > 0);

        QVERIFY(list->setFolder(narrow));
        QCoreApplication::processEvents();
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
    }

    void enterOpensAFolderAndPressesNothingElse()
    {
        test::TestEnv env;
        QDir().mkpath(env.root() + QStringLiteral("/top/inner"));
        QDialog window;
        auto *folders = new platform::FolderList(&window);
        auto *save = new QPushButton(QStringLiteral("Save Here"), &window);
        save->setDefault(true);
        QSignalSpy pressed(save, &QPushButton::clicked);
        QSignalSpy opened(folders, &platform::FolderList::folderChanged);
        QVERIFY(folders->setFolder(env.root() + QStringLiteral("/top")));
        window.show();
        folders->setFocus();
        folders->setCurrentRow(folders->count() - 1);
        QTest::keyClick(folders, Qt::Key_Return);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(folders->folder(), env.root() + QStringLiteral("/top/inner"));
        QCOMPARE(pressed.count(), 0);
    }

    void drivesReturnToTheirLastFolder()
    {
        test::TestEnv env;
        const QString devices = env.prefix() + QStringLiteral("/dosdevices");
        const QString eRoot = env.root() + QStringLiteral("/e");
        const QString games = eRoot + QStringLiteral("/games");
        QDir().mkpath(devices);
        QDir().mkpath(games);
        QVERIFY(QFile::link(eRoot, devices + QStringLiteral("/e:")));
        QVERIFY(QFile::link(env.root() + QStringLiteral("/gone"), devices + QStringLiteral("/d:")));
        const QList<platform::Drive> list = platform::drives();
        const platform::Drive &c = list[0], &d = list[1], &e = list[2];
        QCOMPARE(e.letter, QStringLiteral("e:"));

        platform::DriveFolderMemory folders;
        platform::FolderList dirs;
        // A drive not shown yet opens at its root.
        QCOMPARE(folders.folderOn(e), eRoot);
        QVERIFY(folders.show(dirs, c));
        QCOMPARE(dirs.folder(), c.hostRoot);

        // The last folder noted on a drive is where it opens, whatever was noted on other drives.
        folders.remember(eRoot);
        folders.remember(games);
        folders.remember(c.hostRoot + QStringLiteral("/windows"));
        QCOMPARE(folders.folderOn(e), games);
        QVERIFY(folders.show(dirs, e));
        QCOMPARE(dirs.folder(), games);

        // A drive that cannot be read changes nothing.
        QVERIFY(!folders.show(dirs, d));
        QCOMPARE(dirs.folder(), games);

        // A noted folder that has gone since: the drive's root.
        QVERIFY(QDir(games).removeRecursively());
        QVERIFY(folders.show(dirs, e));
        QCOMPARE(dirs.folder(), eRoot);
    }
};

QTEST_MAIN(TestFileControls)
#include "test_file_lists.moc"
