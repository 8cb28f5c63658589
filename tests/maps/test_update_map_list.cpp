// "Update Map List": the folder asked for, the save question, the rebuilt list and the notice.
#include "maps/notice_window.h"
#include "maps/rotation_controls.h"
#include "memory_main_form.h"
#include "platform/paths.h"
#include "platform/settings_store.h"
#include "platform/twips.h"
#include "test_window_fit.h"
#include "test_env.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

using platform::Answer;
using platform::BoxRecord;
using platform::Icon;

namespace {
const QString kTitle = QStringLiteral("Halo CE Path");
const QString kPrompt = QStringLiteral(
    "If halo was installed to a different path then please enter the correct path here, including the "
    "maps extention (e.g. c:\\program files\\a good game\\maps)");
const QString kNoMaps = QStringLiteral(
    "No maps are in this directory! Please check you entered the path correctly and included the \\maps "
    "bit on the end...");
const QString kSave = QStringLiteral(
    "Would you like to save the new path so that you don't have to type this out again in future?");
const QString kUpdated = QStringLiteral("Your maps have been updated!");
const QString kNotWritten = QStringLiteral(
    "Your map list could not be updated! Please check that maplist.txt in the program's folder can be "
    "written to.");
const QByteArray kOldList("old one\r\nold two\r\n");

// A Windows folder under drive C of the test's prefix, with these files in it.
QString makeFolder(const QString &windowsFolder, const QStringList &files)
{
    const QString host = platform::hostPath(windowsFolder);
    QDir().mkpath(host);
    for (const QString &name : files)
        test::writeFile(host + QLatin1Char('/') + name, QByteArray());
    return host;
}

// Watches the notice window: what had happened when it appeared and when it went.
class NoticeWatcher : public QObject {
public:
    std::function<void()> onShow, onHide;
    int shown = 0, hidden = 0;
    QString title;
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object->objectName() != QLatin1String("MapListNoticeDialog") || !object->isWidgetType())
            return false;
        if (event->type() == QEvent::Show) {
            ++shown;
            title = static_cast<QWidget *>(object)->windowTitle();
            if (onShow)
                onShow();
        } else if (event->type() == QEvent::Hide) {
            ++hidden;
            if (onHide)
                onHide();
        }
        return false;
    }
};

bool noticeStillVisible()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("MapListNoticeDialog") && window->isVisible())
            return true;
    return false;
}
} // namespace

class TestUpdateMapList : public QObject {
    Q_OBJECT
private slots:
    void acceptedFolderRebuildsList();
    void acceptedEmptyFolderEmptiesList();
    void newFolderSaveAnswer_data();
    void newFolderSaveAnswer();
    void sameFolderInAnotherCaseIsNew();
    void foldersWithoutMapsChangeNothing_data();
    void foldersWithoutMapsChangeNothing();
    void cancelledBoxDoesNothing();
    void unwritableListChangesNothing();
    void noticeShownWhileRebuilding();
    void noticeWindowLooks();
    void thousandsOfMaps();

private:
    // App_Dir with the old lists, and the boxes showing them.
    void prepare(test::TestEnv &env, test::MemoryMainForm &form)
    {
        test::writeFile(env.appDir() + "/maplist.txt", kOldList);
        test::writeFile(env.appDir() + "/gametypes.txt", "ctf\r\n");
        QVERIFY(maps::loadNameLists(form));
        form.gameTypeText = "ctf";
        form.values.rotation = {"old one \"ctf\""};
    }
    void verifyUnchanged(const test::TestEnv &env, const test::MemoryMainForm &form)
    {
        QCOMPARE(test::readFile(env.appDir() + "/maplist.txt"), kOldList);
        QCOMPARE(form.maps, (QStringList{"old one", "old two"}));
    }
    void verifyOthersUntouched(const test::MemoryMainForm &form)
    {
        QCOMPARE(form.gameTypes, QStringList{"ctf"});
        QCOMPARE(form.gameTypeText, QString("ctf"));
        QCOMPARE(form.values.rotation, QStringList{"old one \"ctf\""});
    }
};

void TestUpdateMapList::acceptedFolderRebuildsList()
{
    test::TestEnv env;
    env.installGame();
    test::MemoryMainForm form;
    prepare(env, form);
    makeFolder(platform::mapsDir(), {"bloodgulch.map", "ui.map", "Loc.map", "MyMap.MAP", "readme.txt"});
    env.boxes.queueInput(platform::mapsDir());
    maps::updateMapList(form);

    QCOMPARE(env.boxes.boxes.size(), 2);
    const BoxRecord &input = env.boxes.boxes[0];
    QCOMPARE(input.kind, BoxRecord::Kind::Input);
    QCOMPARE(input.title, kTitle);
    QCOMPARE(input.text, kPrompt);
    QCOMPARE(input.initial, platform::mapsDir());
    QCOMPARE(env.boxes.boxes[1].text, kUpdated);
    QCOMPARE(env.boxes.boxes[1].icon, Icon::Information);
    QCOMPARE(env.boxes.unexpected, 0);

    QCOMPARE(test::readFile(env.appDir() + "/maplist.txt"), QByteArray("bloodgulch\r\nLoc\r\nMyMap\r\n"));
    QCOMPARE(form.maps, (QStringList{"bloodgulch", "Loc", "MyMap"}));
    QCOMPARE(form.mapText, QString());
    verifyOthersUntouched(form);
    QVERIFY(!platform::settingsStore::contains("Path"));
}

void TestUpdateMapList::acceptedEmptyFolderEmptiesList()
{
    test::TestEnv env;
    env.installGame();
    test::MemoryMainForm form;
    prepare(env, form);
    env.boxes.queueInput(platform::mapsDir());
    maps::updateMapList(form);
    QCOMPARE(env.boxes.texts(), QStringList{kUpdated});
    QVERIFY(QFile::exists(env.appDir() + "/maplist.txt"));
    QCOMPARE(test::readFile(env.appDir() + "/maplist.txt"), QByteArray());
    QCOMPARE(form.maps.size(), 0);
}

void TestUpdateMapList::newFolderSaveAnswer_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("Yes keeps the new folder") << true;
    QTest::newRow("No keeps the old one") << false;
}

void TestUpdateMapList::newFolderSaveAnswer()
{
    QFETCH(bool, save);
    test::TestEnv env;
    test::MemoryMainForm form;
    prepare(env, form);
    const QString oldFolder = QStringLiteral("C:\\Old\\Maps");
    const QString newFolder = QStringLiteral("C:\\Games\\Halo\\Maps");
    makeFolder(oldFolder, {"x.map"});
    makeFolder(newFolder, {"b.map", "A.map", "sounds.map"});
    QVERIFY(platform::settingsStore::write("Path", oldFolder));

    env.boxes.queueInput(newFolder);
    env.boxes.queueAnswer(save ? Answer::Yes : Answer::No);
    maps::updateMapList(form);
    QCOMPARE(env.boxes.boxes[0].initial, oldFolder);
    QCOMPARE(env.boxes.texts(), (QStringList{kSave, kUpdated}));
    QCOMPARE(env.boxes.boxes[1].icon, Icon::Question);
    QCOMPARE(env.boxes.boxes[1].buttons, platform::Buttons::YesNo);
    // Either answer rebuilds the list from the typed folder.
    QCOMPARE(test::readFile(env.appDir() + "/maplist.txt"), QByteArray("A\r\nb\r\n"));
    QCOMPARE(form.maps, (QStringList{"A", "b"}));
    verifyOthersUntouched(form);
    QCOMPARE(platform::settingsStore::read("Path"), save ? newFolder : oldFolder);

    env.boxes.clear();
    env.boxes.queueInput(QString());
    maps::updateMapList(form);
    QCOMPARE(env.boxes.boxes[0].initial, save ? newFolder : oldFolder);
}

void TestUpdateMapList::sameFolderInAnotherCaseIsNew()
{
    test::TestEnv env;
    env.installGame();
    test::MemoryMainForm form;
    prepare(env, form);
    makeFolder(platform::mapsDir(), {"bloodgulch.map"});
    QString otherCase = platform::mapsDir();
    otherCase[0] = otherCase[0].toLower();   // the same folder: drive letters ignore case
    QVERIFY(otherCase != platform::mapsDir());
    env.boxes.queueInput(otherCase);
    env.boxes.queueAnswer(Answer::Yes);
    maps::updateMapList(form);
    QCOMPARE(env.boxes.texts(), (QStringList{kSave, kUpdated}));
    QCOMPARE(form.maps, QStringList{"bloodgulch"});
    QCOMPARE(platform::settingsStore::read("Path"), otherCase);
}

void TestUpdateMapList::foldersWithoutMapsChangeNothing_data()
{
    QTest::addColumn<QString>("stored");   // "Path" before the click
    QTest::addColumn<QString>("typed");    // empty: the proposed folder accepted
    QTest::newRow("typed folder without maps") << "" << "C:\\Empty";
    QTest::newRow("typed folder missing") << "" << "C:\\No\\Such\\Maps";
    QTest::newRow("typed folder is a file") << "" << "C:\\Empty\\readme.txt";
    QTest::newRow("proposed game folder missing") << "" << "";
    QTest::newRow("kept folder gone") << "D:\\Gone\\Maps" << "";
}

void TestUpdateMapList::foldersWithoutMapsChangeNothing()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    test::TestEnv env;   // the game is not installed
    test::MemoryMainForm form;
    prepare(env, form);
    // Neither a text file nor a subfolder counts as a map.
    const QString empty = makeFolder("C:\\Empty", {"readme.txt", "readme.map.txt"});
    QVERIFY(QDir(empty).mkdir("folder.map"));
    test::writeFile(empty + "/folder.map/inner.map", "");
    if (!stored.isEmpty())
        QVERIFY(platform::settingsStore::write("Path", stored));
    const QString proposed = stored.isEmpty() ? platform::mapsDir() : stored;

    env.boxes.queueInput(typed.isEmpty() ? proposed : typed);
    maps::updateMapList(form);
    QCOMPARE(env.boxes.texts(), QStringList{kNoMaps});
    QCOMPARE(env.boxes.boxes.last().icon, Icon::Exclamation);
    QCOMPARE(env.boxes.unexpected, 0);
    QVERIFY(!env.boxes.ended);
    verifyUnchanged(env, form);
    verifyOthersUntouched(form);
    QCOMPARE(platform::settingsStore::read("Path"), stored);
    QVERIFY(!noticeStillVisible());
}

void TestUpdateMapList::cancelledBoxDoesNothing()
{
    test::TestEnv env;
    env.installGame();
    test::MemoryMainForm form;
    prepare(env, form);
    makeFolder(platform::mapsDir(), {"bloodgulch.map"});
    env.boxes.queueInput(QString());
    maps::updateMapList(form);
    QCOMPARE(env.boxes.boxes.size(), 1);
    verifyUnchanged(env, form);
    QVERIFY(!platform::settingsStore::contains("Path"));
}

void TestUpdateMapList::unwritableListChangesNothing()
{
    test::TestEnv env;
    test::MemoryMainForm form;
    prepare(env, form);
    const QString newFolder = QStringLiteral("C:\\Games\\Maps");
    makeFolder(newFolder, {"a.map"});
    // A folder where maplist.txt should be: it cannot be replaced.
    QVERIFY(QFile::remove(env.appDir() + "/maplist.txt"));
    QVERIFY(QDir().mkpath(env.appDir() + "/maplist.txt"));
    env.boxes.queueInput(newFolder);
    env.boxes.queueAnswer(Answer::Yes);
    maps::updateMapList(form);
    QCOMPARE(env.boxes.texts(), (QStringList{kSave, kNotWritten}));
    QCOMPARE(env.boxes.boxes.last().icon, Icon::Exclamation);
    QVERIFY(!env.boxes.ended);
    QCOMPARE(form.maps, (QStringList{"old one", "old two"}));
    QVERIFY(QFileInfo(env.appDir() + "/maplist.txt").isDir());
    QVERIFY(!platform::settingsStore::contains("Path"));
    QVERIFY(!noticeStillVisible());
}

void TestUpdateMapList::noticeShownWhileRebuilding()
{
    test::TestEnv env;
    test::MemoryMainForm form;
    prepare(env, form);
    const QString newFolder = QStringLiteral("C:\\Games\\Maps");
    makeFolder(newFolder, {"a.map"});
    NoticeWatcher watcher;
    int boxesAtShow = -1, boxesAtHide = -1;
    QByteArray listAtShow;
    QStringList mapsAtHide;
    watcher.onShow = [&] {
        boxesAtShow = int(env.boxes.boxes.size());
        listAtShow = test::readFile(env.appDir() + "/maplist.txt");
    };
    watcher.onHide = [&] {
        boxesAtHide = int(env.boxes.boxes.size());
        mapsAtHide = form.maps;
    };
    qApp->installEventFilter(&watcher);
    env.boxes.queueInput(newFolder);
    env.boxes.queueAnswer(Answer::No);
    maps::updateMapList(form);
    qApp->removeEventFilter(&watcher);

    QCOMPARE(watcher.shown, 1);
    QCOMPARE(watcher.hidden, 1);
    QCOMPARE(watcher.title, QString("Please Wait..."));
    QCOMPARE(boxesAtShow, 2);            // after the input box and the save question
    QCOMPARE(listAtShow, kOldList);      // before the list is rewritten
    QCOMPARE(mapsAtHide, QStringList{"a"});   // after the map box is refilled
    QCOMPARE(boxesAtHide, 2);            // before the closing message
    QCOMPARE(env.boxes.texts().last(), kUpdated);
    QVERIFY(!noticeStillVisible());
}

void TestUpdateMapList::noticeWindowLooks()
{
    maps::MapListNoticeDialog notice;
    QCOMPARE(notice.windowTitle(), QString("Please Wait..."));
    // 4680 x 960 twips with the caption and borders.
    QCOMPARE(notice.minimumSize(), platform::twipsSize(4590, 570));
    QCOMPARE(notice.maximumSize(), platform::twipsSize(4590, 570));
    QCOMPARE(test::controlsOutside(&notice), QStringList());
    const Qt::WindowFlags flags = notice.windowFlags();
    QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                       Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint)));
    QVERIFY(!notice.isModal());
    auto *label = notice.findChild<QLabel *>("messageLabel");
    QVERIFY(label);
    QCOMPARE(label, notice.messageLabel);
    QCOMPARE(label->text(), QString("Please wait whilst your map list is being updated and verified, this "
                                    "may take a few seconds"));
    QVERIFY(label->alignment() & Qt::AlignHCenter);
    QCOMPARE(label->font().family(), QString("Tahoma"));
    QCOMPARE(label->font().pointSizeF(), 9.75);
    QVERIFY(label->font().bold());
}

void TestUpdateMapList::thousandsOfMaps()
{
    test::TestEnv env;
    env.installGame();
    test::MemoryMainForm form;
    prepare(env, form);
    const int count = 6000;
    QStringList files{"ui.map", "loc.map", "bitmaps.map"};
    for (int i = 0; i < count; ++i)
        files.append(QStringLiteral("Map%1.map").arg(i, 5, 10, QLatin1Char('0')));
    makeFolder(platform::mapsDir(), files);
    env.boxes.queueInput(platform::mapsDir());
    maps::updateMapList(form);
    QCOMPARE(env.boxes.texts(), QStringList{kUpdated});
    QCOMPARE(form.maps.size(), count);
    QCOMPARE(form.maps.value(0), QString("Map00000"));
    QCOMPARE(form.maps.value(count - 1), QString("Map05999"));
    const QByteArray written = test::readFile(env.appDir() + "/maplist.txt");
    QCOMPARE(written.count("\r\n"), count);
    QVERIFY(written.startsWith("Map00000\r\nMap00001\r\n"));
}

QTEST_MAIN(TestUpdateMapList)
#include "test_update_map_list.moc"
