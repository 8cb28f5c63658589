// The map management window and the window that adds maps, driven through their controls.
#include "maps/ui/add_map_dialog.h"
#include "maps/ui/map_management_dialog.h"

#include "platform/files/folder_listing.h"
#include "platform/ui/file_list.h"
#include "platform/ui/twips.h"
#include "test_env.h"
#include "test_mount_fixture.h"
#include "test_window_fit.h"
#include "window_controls.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <unistd.h>

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using test::press;

namespace {

// A fraction of a megabyte is written with the division last, as in 5 * MB / 4, because 5 / 4 on
// its own is 1 in integer arithmetic and the file would come out at a whole megabyte.
constexpr qint64 MB = test::kMiB;

// The box texts here are compared with what the windows show character by character, spelling and
// line breaks included, so a change of wording in a window has to be made here too.
const QString firstQuestion = QStringLiteral(
    "Warning: This will permently remove the map from your computer! Are you sure you want to remove this map?");
const QString secondQuestion =
    QStringLiteral("WARNING: This is one of the original maps for halo!\r\nAre you sure you want to continue?");
// deleting() also uses this text to recognise the one box in its table that carries an OK button
// instead of Yes and No.
const QString requiredRefusal = QStringLiteral("ERROR: This file won't be deleted as it is needed to run halo!");
// Copying and moving share this text. It stands alone when nothing was selected, and is followed
// by a reason when a chosen file could not be transferred.
const QString copyFailure = QStringLiteral(
    "The file maybe in use, or you do not have permission to move this file to the program file location!");
const QString notDeleted =
    QStringLiteral("The map could not be deleted! It may be in use, or you may not have permission to remove it.");
const QString notFound = QStringLiteral("The map could not be found! It may have been moved or deleted already.");

// A box text followed by the system's reason, as the map windows give it.
QString withReason(const QString &text, int number)
{
    // The reason is taken from strerror while the test runs, not written out, because its wording
    // depends on the system and its language. It comes in the local 8-bit encoding, hence the
    // conversion.
    return text + QStringLiteral("\r\n\r\nError Description: ") + QString::fromLocal8Bit(std::strerror(number));
}

// A file of exactly that many bytes, sparse where the file system allows.
void makeMap(const QString &path, qint64 bytes)
{
    // Missing parent folders are made first, so a test may name a folder such as "downloads" that
    // does not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed QVERIFY in a helper marks the test as failed but returns from this helper alone;
    // the test that called it runs on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Growing the empty file sets its length without writing any content, so a map of 30 MB costs
    // no more test code or memory than one of 100 bytes.
    QVERIFY(file.resize(bytes));
}

// The name is compared with its letter case, so "wizard.map" does not find "WIZARD.MAP". A name
// that is not listed gives -1.
int rowOf(const platform::FileList *list, const QString &name) { return int(list->fileNames().indexOf(name)); }

// Shows the window and lets it list the maps folder, as it does each time it is shown.
void open(maps::MapManagementDialog &form)
{
    form.show();
    // Work that showing the window leaves in the event queue is run here, so that the caller can
    // read the list straight away.
    QCoreApplication::processEvents();
}

// Sets the process's current folder for one window's opening.
struct CurrentFolder {
    // The add map window starts in the process's current folder, so this object has to exist
    // before that window is made. Declared after the TestEnv, it is destroyed first, and the
    // process has left the environment's folders by the time the environment goes.
    explicit CurrentFolder(const QString &folder) : old(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~CurrentFolder() { QDir::setCurrent(old); }
    QString old;
};

}   // namespace

// Each test builds a TestEnv of its own, so no files or recorded boxes pass from one test to the
// next. Answers and chosen files are queued in env.boxes before the button is pressed, because the
// press runs through the boxes before it returns; the texts shown are read back afterwards. Tests
// that open a modal window queue a zero timer first and drive the window from it. A slot ending in
// _data supplies the rows for the slot of the same name without that ending.
class TestMapManagement : public QObject {
    Q_OBJECT
private slots:
    void clickShowsNameAndSize_information()
    {
        test::TestEnv env;
        env.installGame();
        // The name belongs to a stock map and the other one does not, which is what splits the
        // totals into 20 MB original and 1 MB modded.
        makeMap(env.mapsDir() + "/bloodgulch.map", 20 * MB);
        makeMap(env.mapsDir() + "/MyMap.map", 5 * MB / 4);
        maps::MapManagementDialog form;
        open(form);
        // The order ignores letter case: by plain character codes the capital M would put
        // MyMap.map first.
        QCOMPARE(form.mapList->fileNames(), (QStringList{"bloodgulch.map", "MyMap.map"}));
        // Nothing is selected yet, so the labels checked next can have been filled by nothing but
        // the click.
        QCOMPARE(form.mapList->selectedName(), QString());

        // A real click at the middle of the second row, sent to the viewport because that is the
        // widget inside the list that receives mouse events.
        QTest::mouseClick(form.mapList->viewport(), Qt::LeftButton, {},
                          form.mapList->visualItemRect(form.mapList->item(1)).center());
        QCOMPARE(form.mapNameLabel->text(), QStringLiteral("Map Name: MyMap.map"));
        // The file is 1.25 MB. The size of one map keeps a decimal, here 1.2 and not 1.3, while a
        // whole number is shown without one, as in 20MB below.
        QCOMPARE(form.mapSizeLabel->text(), QStringLiteral("Map Size: 1.2MB"));

        // The second pass shows that the totals start again from zero. If they were added to the
        // earlier ones, it would show 42 MB and 4 maps.
        for (int pass = 0; pass < 2; ++pass) {
            press(form, "getInformationButton");
            QCOMPARE(form.allMapsSizeLabel->text(), QStringLiteral("21 MB"));
            QCOMPARE(form.originalMapsSizeLabel->text(), QStringLiteral("20 MB"));
            QCOMPARE(form.moddedMapsSizeLabel->text(), QStringLiteral("1 MB"));
            QCOMPARE(form.mapCountLabel->text(), QStringLiteral("Total Maps: 2"));
            // The button also moves the selection from MyMap.map to the first row, and the labels
            // for a single map follow it.
            QCOMPARE(form.mapList->selectedName(), QStringLiteral("bloodgulch.map"));
            QCOMPARE(form.mapNameLabel->text(), QStringLiteral("Map Name: bloodgulch.map"));
            QCOMPARE(form.mapSizeLabel->text(), QStringLiteral("Map Size: 20MB"));
        }
        QVERIFY(env.boxes.boxes.isEmpty());
    }

    void totalsAddUpAtHalves()
    {
        // 1.0, 2.5 and 1.5 MB: each figure counts each file as 1, 2 and 2 whole megabytes, so the
        // original and modded maps add up to the whole and neither is negative.
        test::TestEnv env;
        env.installGame();
        makeMap(env.mapsDir() + "/beavercreek.map", MB);
        // The capital B is deliberate: the file must count as an original map although its letter
        // case differs.
        makeMap(env.mapsDir() + "/Bloodgulch.map", 5 * MB / 2);
        makeMap(env.mapsDir() + "/MyMap.map", 3 * MB / 2);
        maps::MapManagementDialog form;
        open(form);
        press(form, "getInformationButton");
        QCOMPARE(form.allMapsSizeLabel->text(), QStringLiteral("5 MB"));
        // Beavercreek counts 1 and Bloodgulch 2, which makes 3. Rounding their sum of 3.5 instead
        // would give 4, and the three figures would no longer fit together.
        QCOMPARE(form.originalMapsSizeLabel->text(), QStringLiteral("3 MB"));
        QCOMPARE(form.moddedMapsSizeLabel->text(), QStringLiteral("2 MB"));

        // Only the two stock maps: modded maps 0 MB, not -1 MB.
        QVERIFY(QFile::remove(env.mapsDir() + "/MyMap.map"));
        // The folder is listed when the window is shown, and showing a visible window again does
        // nothing, so it has to be hidden first for the removed file to be noticed.
        form.hide();
        open(form);
        press(form, "getInformationButton");
        QCOMPARE(form.allMapsSizeLabel->text(), QStringLiteral("3 MB"));
        QCOMPARE(form.originalMapsSizeLabel->text(), QStringLiteral("3 MB"));
        QCOMPARE(form.moddedMapsSizeLabel->text(), QStringLiteral("0 MB"));
    }

    void informationOnAnEmptyFolder()
    {
        test::TestEnv env;
        env.installGame();
        maps::MapManagementDialog form;
        open(form);
        press(form, "getInformationButton");
        QCOMPARE(form.allMapsSizeLabel->text(), QStringLiteral("0 MB"));
        QCOMPARE(form.mapCountLabel->text(), QStringLiteral("Total Maps: 0"));
        // With no maps at all the two shares read "Unknown", unlike the "0 MB" for modded maps in
        // a folder that holds stock maps alone.
        QCOMPARE(form.moddedMapsSizeLabel->text(), QStringLiteral("Unknown"));
        QCOMPARE(form.originalMapsSizeLabel->text(), QStringLiteral("Unknown"));
        QCOMPARE(form.mapNameLabel->text(), QStringLiteral("Map Name:"));
        QVERIFY(env.boxes.boxes.isEmpty());
    }

    void deleting_data()
    {
        // Each row gives the file to delete, the answers queued for the boxes, the texts expected
        // in order, and whether the file is gone at the end.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("ordinary map, one question")
            << "MyMap.map" << QList<Answer>{Answer::Yes} << QStringList{firstQuestion} << true;
        QTest::newRow("ordinary map, No")
            << "MyMap.map" << QList<Answer>{Answer::No} << QStringList{firstQuestion} << false;
        // The maps folder ignores letter case, and so do its protections.
        QTest::newRow("capital B is a game map") << "Bloodgulch.map" << QList<Answer>{Answer::Yes, Answer::No}
                                                 << QStringList{firstQuestion, secondQuestion} << false;
        // The ending is in capitals as well, so the file must also be recognised as a map: the
        // test can select it only if it is in the list.
        QTest::newRow("game map in capitals, Yes twice") << "WIZARD.MAP" << QList<Answer>{Answer::Yes, Answer::Yes}
                                                         << QStringList{firstQuestion, secondQuestion} << true;
        QTest::newRow("game map asks twice") << "wizard.map" << QList<Answer>{Answer::Yes, Answer::Yes}
                                             << QStringList{firstQuestion, secondQuestion} << true;
        QTest::newRow("game map, No the second time") << "wizard.map" << QList<Answer>{Answer::Yes, Answer::No}
                                                      << QStringList{firstQuestion, secondQuestion} << false;
        // The refusal comes after the first question has been answered Yes, not in place of it. It
        // has no answer of its own to give, so one queued answer is enough.
        QTest::newRow("required file refused")
            << "ui.map" << QList<Answer>{Answer::Yes} << QStringList{firstQuestion, requiredRefusal} << false;
        QTest::newRow("required file in another case refused")
            << "UI.map" << QList<Answer>{Answer::Yes} << QStringList{firstQuestion, requiredRefusal} << false;
        // Two dots inside a name are ordinary characters here. The file is deleted like any other
        // map, not taken for a step to the parent folder.
        QTest::newRow("dots in the name")
            << "evil..map" << QList<Answer>{Answer::Yes} << QStringList{firstQuestion} << true;
    }
    void deleting()
    {
        QFETCH(QString, name);
        QFETCH(QList<Answer>, answers);
        QFETCH(QStringList, asked);
        QFETCH(bool, deleted);
        test::TestEnv env;
        env.installGame();
        // The tests of deletion do not look at sizes, so a small file will do.
        makeMap(env.mapsDir() + "/" + name, 100);
        // A second map that nobody selects shows that the deletion takes the chosen file alone.
        makeMap(env.mapsDir() + "/other.map", 100);
        maps::MapManagementDialog form;
        open(form);
        form.mapList->select(rowOf(form.mapList, name));
        // The answers are used in the order they are queued, so the first belongs to the general
        // question and the second to the question about original maps.
        for (Answer answer : answers)
            env.boxes.queueAnswer(answer);
        press(form, "deleteMapsButton");

        // Comparing the whole list checks the order of the boxes, and also that none is missing
        // and none is added.
        QCOMPARE(env.boxes.texts(), asked);
        QCOMPARE(env.boxes.unexpected, 0);
        for (const test::BoxRecord &box : env.boxes.boxes) {
            QCOMPARE(box.icon, Icon::Exclamation);
            QCOMPARE(box.buttons, box.text == requiredRefusal ? Buttons::Ok : Buttons::YesNo);
            // Enter never deletes a map for good.
            QCOMPARE(box.defaultAnswer, box.text == requiredRefusal ? Answer::Ok : Answer::No);
        }
        // The answer from the disk and the answer from the list below are checked separately,
        // because a list could be right while the file is still there.
        QCOMPARE(QFileInfo::exists(env.mapsDir() + "/" + name), !deleted);
        QVERIFY(QFileInfo::exists(env.mapsDir() + "/other.map"));
        // The list shows the folder as it now is, and a map kept stays shown.
        QCOMPARE(form.mapList->fileNames().contains(name), !deleted);
        // After a deletion no neighbouring row takes over the selection. Otherwise a second press
        // of the button would be aimed at a map the user had not chosen.
        QCOMPARE(form.mapList->selectedName(), deleted ? QString() : name);
        QCOMPARE(form.mapNameLabel->text(),
                 deleted ? QStringLiteral("Map Name:") : QStringLiteral("Map Name: ") + name);
    }

    void deletingWithNothingSelectedAsksOnce()
    {
        test::TestEnv env;
        env.installGame();
        makeMap(env.mapsDir() + "/MyMap.map", 100);
        maps::MapManagementDialog form;
        open(form);
        // The question is asked even with no map chosen. Yes is the answer that matters here, as
        // it is the one that goes on towards deleting.
        env.boxes.queueAnswer(Answer::Yes);
        press(form, "deleteMapsButton");
        QCOMPARE(env.boxes.texts(), QStringList{firstQuestion});
        // The single map in the folder is still there, so the window did not fall back on the
        // first or the current row.
        QVERIFY(QFileInfo::exists(env.mapsDir() + "/MyMap.map"));
    }

    // A map that has gone, or a folder now in its place: the box gives the system's reason, and the
    // list and totals then show the folder as it is.
    void filesChangedSinceTheListing_data()
    {
        QTest::addColumn<bool>("folderInItsPlace");
        QTest::newRow("gone") << false;
        QTest::newRow("folder in its place") << true;
    }
    void filesChangedSinceTheListing()
    {
        QFETCH(bool, folderInItsPlace);
        test::TestEnv env;
        env.installGame();
        makeMap(env.mapsDir() + "/changed.map", 3 * MB);
        makeMap(env.mapsDir() + "/kept.map", MB);
        maps::MapManagementDialog form;
        open(form);
        // The file is removed after the window has listed it, so its row is still there to be
        // selected.
        QFile::remove(env.mapsDir() + "/changed.map");
        // The folder is given a folder inside it, so it is not empty and could not be removed as
        // an empty one.
        if (folderInItsPlace)
            QDir().mkpath(env.mapsDir() + "/changed.map/inside");

        form.mapList->select(rowOf(form.mapList, "changed.map"));
        // The size is read when the row is selected, not remembered from the listing: the file was
        // 3 MB when it was listed. A folder in its place has no map size either.
        QCOMPARE(form.mapSizeLabel->text(), QStringLiteral("Map Size: Unknown"));
        env.boxes.queueAnswer(Answer::Yes);
        press(form, "deleteMapsButton");
        // Box 0 is the question and box 1 the failure. value(1) yields an empty text if there is
        // no second box, so the comparison fails with a message instead of reading past the end.
        QCOMPARE(env.boxes.texts().value(1),
                 folderInItsPlace ? withReason(notDeleted, EISDIR) : withReason(notFound, ENOENT));
        QCOMPARE(env.boxes.boxes.value(1).icon, Icon::Exclamation);
        // One check serves both rows: where the file is simply gone the path does not exist and
        // isDir() is false, and where a folder took its place that folder must have survived.
        QCOMPARE(QFileInfo(env.mapsDir() + "/changed.map/inside").isDir(), folderInItsPlace);
        // The failed deletion lists the folder afresh. The folder named changed.map is left out in
        // spite of its ending, since only files are maps.
        QCOMPARE(form.mapList->fileNames(), QStringList{"kept.map"});
        QCOMPARE(form.mapNameLabel->text(), QStringLiteral("Map Name:"));
        QCOMPARE(form.mapSizeLabel->text(), QStringLiteral("Map Size:"));

        press(form, "getInformationButton");
        // The 1 MB of kept.map is all that counts; the 3 MB of the file listed earlier are gone
        // from the sum.
        QCOMPARE(form.allMapsSizeLabel->text(), QStringLiteral("1 MB"));
        QCOMPARE(form.mapCountLabel->text(), QStringLiteral("Total Maps: 1"));
    }

    // The system refuses: a maps folder that cannot be changed, a full disk. Every failed delete or
    // copy says why, and nothing is lost.
    void systemRefusalsAreShownWithTheirReason_data()
    {
        // The kind of failure travels through the table as an int, so that its enum need not be
        // registered with Qt as a type. The test turns it back.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<int>("number");
        QTest::newRow("delete from a read-only folder") << int(test::WriteFailure::Refused) << true << EROFS;
        QTest::newRow("copy into a read-only folder") << int(test::WriteFailure::Refused) << false << EROFS;
        QTest::newRow("copy onto a full disk") << int(test::WriteFailure::DiskFull) << false << ENOSPC;
    }
    // Deleting and copying share this test, because both have to leave the same old map in the
    // folder and give the system's reason for the failure.
    void systemRefusalsAreShownWithTheirReason()
    {
        QFETCH(int, kind);
        QFETCH(bool, deleting);
        QFETCH(int, number);
        test::TestEnv env;
        env.installGame();
        // The callback puts the old map into the folder. This is the file that the test then tries
        // in vain to delete or to replace.
        test::FailingFolder failing(env.mapsDir(), test::WriteFailure(kind),
                                    [&](const QString &) { test::writeFile(env.mapsDir() + "/MyMap.map", "old map"); });
        // Where the failing folder cannot be set up the test is skipped, not failed, so a run
        // without root says nothing about these cases.
        if (!failing.ok() || ::geteuid() != 0)
            QSKIP("needs root and tmpfs to make the system refuse");
        const QString source = env.root() + "/downloads";
        // The source differs from the old map in both content and length, so a copy that got part
        // of the way before failing would show when the old map is read at the end.
        test::writeFile(source + "/MyMap.map", QByteArray(100 * test::kKiB, 'n'));
        maps::MapManagementDialog form;
        open(form);
        if (deleting) {
            form.mapList->select(rowOf(form.mapList, "MyMap.map"));
            env.boxes.queueAnswers({Answer::Yes});
            press(form, "deleteMapsButton");
            QCOMPARE(env.boxes.texts(), (QStringList{firstQuestion, withReason(notDeleted, number)}));
        } else {
            CurrentFolder here(source);
            // Pressing "Add Maps" does not return until the modal window it opens has closed. The
            // timer is therefore queued beforehand; it fires inside that window's event loop,
            // where the window can be found as the active modal widget.
            QTimer::singleShot(0, [&] {
                auto *addMap = qobject_cast<maps::AddMapDialog *>(QApplication::activeModalWidget());
                QVERIFY(addMap);
                addMap->fileList->select(0);
                press(*addMap, "copyButton");
                // The window stays open after a failed copy, and it must be closed here for the
                // outer press to return.
                press(*addMap, "cancelButton");
            });
            press(form, "addMapsButton");
            // No question comes first: copying over a map that is already there is not asked
            // about, so the failure is the single text.
            QCOMPARE(env.boxes.texts(), QStringList{withReason(copyFailure, number)});
        }
        QCOMPARE(env.boxes.boxes.last().icon, Icon::Exclamation);
        // The old content must still be whole, which means that the existing map may not be
        // emptied or cut short before the new one is completely written.
        QCOMPARE(test::readFile(env.mapsDir() + "/MyMap.map"), QByteArray("old map"));
        QVERIFY(form.mapList->fileNames().contains("MyMap.map"));
    }

    // After a deletion or a copy the list, the map shown and the totals show the folder as it now is.
    void changesShowAtOnce()
    {
        test::TestEnv env;
        env.installGame();
        makeMap(env.mapsDir() + "/bloodgulch.map", 20 * MB);
        makeMap(env.mapsDir() + "/MyMap.map", 2 * MB);
        const QString source = env.root() + "/downloads";
        // The same name as the stock map in the maps folder but another size, so that a size left
        // over from the old file can be told from the new one.
        makeMap(source + "/bloodgulch.map", 30 * MB);
        makeMap(source + "/New.map", 5 * MB);
        maps::MapManagementDialog form;
        open(form);
        // The totals are asked for once, here. All the later figures have to change without
        // another press of this button.
        press(form, "getInformationButton");
        QCOMPARE(form.allMapsSizeLabel->text(), QStringLiteral("22 MB"));

        form.mapList->select(rowOf(form.mapList, "MyMap.map"));
        env.boxes.queueAnswer(Answer::Yes);
        press(form, "deleteMapsButton");
        QCOMPARE(form.mapList->fileNames(), QStringList{"bloodgulch.map"});
        // 22 MB less the 2 MB of the deleted map. What remains is a stock map, so the modded share
        // falls to 0 MB and does not become "Unknown".
        QCOMPARE(form.allMapsSizeLabel->text(), QStringLiteral("20 MB"));
        QCOMPARE(form.moddedMapsSizeLabel->text(), QStringLiteral("0 MB"));
        QCOMPARE(form.mapCountLabel->text(), QStringLiteral("Total Maps: 1"));

        // The stock map is selected before it is replaced, so that the label can be seen to go
        // from 20MB to 30MB while the same row stays selected.
        form.mapList->select(rowOf(form.mapList, "bloodgulch.map"));
        QCOMPARE(form.mapSizeLabel->text(), QStringLiteral("Map Size: 20MB"));
        CurrentFolder here(source);
        // The add map window is gone once the press below returns, so its list is copied out while
        // it is still open.
        QStringList leftInAddMap;
        QTimer::singleShot(0, [&] {
            auto *addMap = qobject_cast<maps::AddMapDialog *>(QApplication::activeModalWidget());
            QVERIFY(addMap);
            addMap->fileList->select(rowOf(addMap->fileList, "bloodgulch.map"));
            // Both ways are used in one visit: the copy leaves its source in the list, and the
            // move takes New.map out of it.
            press(*addMap, "copyButton");
            addMap->fileList->select(rowOf(addMap->fileList, "New.map"));
            press(*addMap, "moveButton");
            leftInAddMap = addMap->fileList->fileNames();
            press(*addMap, "cancelButton");
        });
        press(form, "addMapsButton");
        // The one text is the question from the deletion earlier. Neither the replaced map nor the
        // moved one brought up a box.
        QCOMPARE(env.boxes.texts(), QStringList{firstQuestion});
        QCOMPARE(leftInAddMap, QStringList{"bloodgulch.map"});
        QCOMPARE(form.mapList->fileNames(), (QStringList{"bloodgulch.map", "New.map"}));
        QCOMPARE(form.mapSizeLabel->text(), QStringLiteral("Map Size: 30MB"));
        // The replacement counts 30 MB and New.map 5 MB, which makes 35; the 20 MB of the replaced
        // file no longer count.
        QCOMPARE(form.allMapsSizeLabel->text(), QStringLiteral("35 MB"));
        QCOMPARE(form.originalMapsSizeLabel->text(), QStringLiteral("30 MB"));
        QCOMPARE(form.moddedMapsSizeLabel->text(), QStringLiteral("5 MB"));
        QCOMPARE(form.mapCountLabel->text(), QStringLiteral("Total Maps: 2"));
    }

    // A map whose name is not UTF-8 is listed and counted, and the user is told why it cannot be
    // sized or deleted here.
    void mapsWhoseNamesAreNotUtf8AreShownAndTold()
    {
        test::TestEnv env;
        env.installGame();
        makeMap(env.mapsDir() + "/MyMap.map", MB);
        // The byte E9 is a letter in Latin-1, but followed by a full stop it is not valid UTF-8,
        // so the name cannot be decoded exactly.
        const test::BytesNamedEntry cafe(env.mapsDir(), "caf\xE9.map");
        QVERIFY(cafe.made());
        // The byte that cannot be decoded is shown as the replacement character U+FFFD.
        const QString shown = QStringLiteral("caf\uFFFD.map");
        maps::MapManagementDialog form;
        open(form);
        QCOMPARE(form.mapList->fileNames(), (QStringList{shown, "MyMap.map"}));
        // Listing the folder brings up this box without any button being pressed, and it names the
        // file in the form the list shows.
        QCOMPARE(env.boxes.texts().size(), 1);
        QVERIFY(env.boxes.texts()[0].endsWith(QStringLiteral("please rename them:\r\n") + shown));
        press(form, "getInformationButton");
        QCOMPARE(form.mapCountLabel->text(), QStringLiteral("Total Maps: 2"));

        // The notice from the first listing is dropped, so that the boxes counted from here on
        // begin with the question about deleting.
        env.boxes.clear();
        form.mapList->select(rowOf(form.mapList, shown));
        env.boxes.queueAnswer(Answer::Yes);
        press(form, "deleteMapsButton");
        // The shown name cannot be turned back into the bytes on the disk, so no file is found
        // under it. The reason is the program's own text for such names, not one from the system.
        QCOMPARE(env.boxes.texts().value(1),
                 notFound + QStringLiteral("\r\n\r\nError Description: ") + platform::undecodableNameDescription());
        QVERIFY(cafe.exists());
        // Listed again after the deletion: told once for the same names.
        QCOMPARE(env.boxes.texts().size(), 2);
    }

    void missingMapsFolderIsToldOnce()
    {
        test::TestEnv env;   // no game installed
        maps::MapManagementDialog form;
        // This is the first of three listings of the missing folder, and the one that brings up
        // the box.
        open(form);
        // Listed again after "Add Maps" closes, and when shown again: still told once.
        QTimer::singleShot(0, [] {
            auto *addMap = qobject_cast<maps::AddMapDialog *>(QApplication::activeModalWidget());
            QVERIFY(addMap);
            press(*addMap, "cancelButton");
        });
        press(form, "addMapsButton");
        form.hide();
        open(form);
        // One box after all three listings. The notice is remembered by the window object, which
        // is the same one when shown again.
        QCOMPARE(env.boxes.texts().size(), 1);
        QVERIFY(env.boxes.texts()[0].startsWith(QStringLiteral("The maps folder could not be found!")));
        QVERIFY(form.mapList->fileNames().isEmpty());
        // The totals still work without a folder and count no maps.
        press(form, "getInformationButton");
        QCOMPARE(form.mapCountLabel->text(), QStringLiteral("Total Maps: 0"));
    }

    void openedFromTheMenuAndClosed()
    {
        test::TestEnv env;
        env.installGame();
        makeMap(env.mapsDir() + "/MyMap.map", 100);
        QStringList listed;
        // This starts as false, so the check at the end also proves that the lambda ran and
        // reached its last step.
        bool closed = false;
        // The function called below makes the window itself and blocks until it closes, so the
        // window can be reached only from inside its event loop.
        QTimer::singleShot(0, [&] {
            auto *form = qobject_cast<maps::MapManagementDialog *>(QApplication::activeModalWidget());
            QVERIFY(form);
            // The timer may fire before the window has filled its list, so the check runs the
            // event loop until the names are there.
            QTRY_VERIFY(!form->mapList->fileNames().isEmpty());
            // The window may no longer exist after the call returns, so what the checks need is
            // copied into variables of the test.
            listed = form->mapList->fileNames();
            QCOMPARE(form->windowTitle(), QStringLiteral("Map Managment"));
            press(*form, "closeButton");
            closed = !form->isVisible();
        });
        maps::showMapManagementDialog(nullptr);
        QCOMPARE(listed, QStringList{"MyMap.map"});
        QVERIFY(closed);
        QVERIFY(env.boxes.boxes.isEmpty());
    }

    void openedThenInformationThenDelete()
    {
        // Focus entering the filled list (as on opening, or tabbing into it) makes a row current
        // but selects nothing; after "Get Information" the first map is both shown and deleted.
        test::TestEnv env;
        env.installGame();
        // A stock map comes first in the list, so the deletion at the end asks both questions.
        // That makes it plain which of the two maps was meant.
        makeMap(env.mapsDir() + "/beavercreek.map", MB);
        makeMap(env.mapsDir() + "/MyMap.map", MB);
        QString shownOnOpening, selectedOnOpening, shownAfter;
        QTimer::singleShot(0, [&] {
            auto *form = qobject_cast<maps::MapManagementDialog *>(QApplication::activeModalWidget());
            QVERIFY(form);
            QTRY_VERIFY(!form->mapList->fileNames().isEmpty());
            // The focus is first set on the close button, because the list follows it in the tab
            // order. The list then receives the focus from the keyboard and not from a call.
            form->closeButton->setFocus();
            QTest::keyClick(form->closeButton, Qt::Key_Tab);
            QTRY_VERIFY(form->mapList->hasFocus());
            // The name and the selection are noted before the button is pressed, since "Get
            // Information" changes both.
            shownOnOpening = form->mapNameLabel->text();
            selectedOnOpening = form->mapList->selectedName();
            press(*form, "getInformationButton");
            shownAfter = form->mapNameLabel->text();
            // Two answers are queued, one for the general question and one for the question about
            // original maps.
            env.boxes.queueAnswer(Answer::Yes);
            env.boxes.queueAnswer(Answer::Yes);
            press(*form, "deleteMapsButton");
            press(*form, "closeButton");
        });
        maps::showMapManagementDialog(nullptr);
        QCOMPARE(shownOnOpening, QStringLiteral("Map Name:"));
        QCOMPARE(selectedOnOpening, QString());
        QCOMPARE(shownAfter, QStringLiteral("Map Name: beavercreek.map"));
        QCOMPARE(env.boxes.texts(), (QStringList{firstQuestion, secondQuestion}));
        // The map shown after "Get Information" is the one deleted, and the second map is
        // untouched.
        QVERIFY(!QFileInfo::exists(env.mapsDir() + "/beavercreek.map"));
        QVERIFY(QFileInfo::exists(env.mapsDir() + "/MyMap.map"));
    }

    void addMapsListsAfreshWhenItCloses()
    {
        test::TestEnv env;
        env.installGame();
        maps::MapManagementDialog form;
        open(form);
        QVERIFY(form.mapList->fileNames().isEmpty());
        bool sawAddMap = false;
        QTimer::singleShot(0, [&] {
            auto *addMap = qobject_cast<maps::AddMapDialog *>(QApplication::activeModalWidget());
            QVERIFY(addMap);
            sawAddMap = true;
            // The file is written straight into the folder and the window is then cancelled. The
            // list must therefore be renewed whenever the window closes, not just after a copy or
            // a move.
            makeMap(env.mapsDir() + "/new.map", 10);
            press(*addMap, "cancelButton");
        });
        press(form, "addMapsButton");
        // Without this check the test could not tell a window that failed to open from one that
        // opened and was closed.
        QVERIFY(sawAddMap);
        QCOMPARE(form.mapList->fileNames(), QStringList{"new.map"});
    }

    void copyAndMove_data()
    {
        QTest::addColumn<bool>("move");
        QTest::newRow("copy") << false;
        QTest::newRow("move") << true;
    }
    void copyAndMove()
    {
        QFETCH(bool, move);
        test::TestEnv env;
        env.installGame();
        const QString source = env.root() + "/downloads";
        // The same name with different content on each side, so that reading the file in the maps
        // folder tells which of the two it is.
        test::writeFile(source + "/MyMap.map", "new map");
        test::writeFile(source + "/other.map", "other");
        test::writeFile(env.mapsDir() + "/MyMap.map", "old map");
        CurrentFolder here(source);
        maps::AddMapDialog form;
        // The window fills its lists when it is made, without being shown. The paths are compared
        // in canonical form because the temporary folder may itself be reached through a link.
        QCOMPARE(form.folderList->folder(), QDir(source).canonicalPath());
        QCOMPARE(form.fileList->fileNames(), (QStringList{"MyMap.map", "other.map"}));

        form.fileList->select(0);
        press(form, move ? "moveButton" : "copyButton");
        // The old map is replaced without any question.
        QVERIFY(env.boxes.boxes.isEmpty());
        QCOMPARE(test::readFile(env.mapsDir() + "/MyMap.map"), QByteArray("new map"));
        QCOMPARE(QFileInfo::exists(source + "/MyMap.map"), !move);
        // Listed afresh: a moved file has gone, a copied one stays chosen.
        const QStringList left = move ? QStringList{"other.map"} : QStringList{"MyMap.map", "other.map"};
        QCOMPARE(form.fileList->fileNames(), left);
        // After a move the row is gone, and the next file is not selected in its place.
        QCOMPARE(form.fileList->selectedName(), move ? QString() : QStringLiteral("MyMap.map"));
    }

    void copyTakesTheCaseOfTheMapThere()
    {
        // The maps folder ignores letter case: BloodGulch.map is its bloodgulch.map, replaced as
        // Windows replaces it, not set beside it as a second file the game could not tell apart.
        test::TestEnv env;
        env.installGame();
        const QString source = env.root() + "/downloads";
        test::writeFile(source + "/BloodGulch.map", "new map");
        test::writeFile(env.mapsDir() + "/bloodgulch.map", "old map");
        CurrentFolder here(source);
        maps::AddMapDialog form;
        form.fileList->select(0);
        press(form, "copyButton");
        QVERIFY(env.boxes.boxes.isEmpty());
        // A single file under the old spelling: the copy takes over the content of the new map but
        // not its letter case.
        QCOMPARE(QDir(env.mapsDir()).entryList(QDir::Files), QStringList{"bloodgulch.map"});
        QCOMPARE(test::readFile(env.mapsDir() + "/bloodgulch.map"), QByteArray("new map"));
    }

    void namesHoldingABackslashAreNeitherListedNorTouched()
    {
        // Such a name cannot exist on Windows; read as a path it would name another file (the
        // stock map, a required file, or one outside the maps folder).
        test::TestEnv env;
        env.installGame();
        // Each doubled backslash is a single one in the name. With backslashes read as separators,
        // the first two names would lead to ui.map and bloodgulch.map, and the last two would
        // climb two folders and reach an escape.map there.
        const QString odd[] = {"\\ui.map", "\\bloodgulch.map", "\\..\\..\\escape.map", "..\\..\\escape.map"};
        // Each file holds its own name, so one written over another would be noticed at the end.
        for (const QString &name : odd)
            test::writeFile(env.mapsDir() + "/" + name, "odd " + name.toUtf8());
        test::writeFile(env.mapsDir() + "/bloodgulch.map", "stock");
        test::writeFile(env.mapsDir() + "/ui.map", "required");
        // The counterpart to the odd names: it has two dots but no backslash, so it must be
        // listed, sized and deleted as usual.
        makeMap(env.mapsDir() + "/evil..map", MB);

        maps::MapManagementDialog form;
        open(form);
        QCOMPARE(form.mapList->fileNames(), (QStringList{"bloodgulch.map", "evil..map", "ui.map"}));
        press(form, "getInformationButton");
        // Seven files lie in the folder, and the four with a backslash are left out of the count
        // as well as of the list.
        QCOMPARE(form.mapCountLabel->text(), QStringLiteral("Total Maps: 3"));
        // The two small files count as 0 MB each, so the total is the 1 MB of evil..map.
        QCOMPARE(form.allMapsSizeLabel->text(), QStringLiteral("1 MB"));
        form.mapList->select(rowOf(form.mapList, "evil..map"));
        QCOMPARE(form.mapSizeLabel->text(), QStringLiteral("Map Size: 1MB"));
        env.boxes.queueAnswer(Answer::Yes);
        press(form, "deleteMapsButton");
        QCOMPARE(env.boxes.texts(), QStringList{firstQuestion});
        QVERIFY(!QFileInfo::exists(env.mapsDir() + "/evil..map"));

        const QString source = env.root() + "/downloads";
        for (const QString &name : odd)
            test::writeFile(source + "/" + name, "impostor");
        test::writeFile(source + "/mine.map", "mine");
        {
            // The block ends the window and the change of current folder before the files are
            // checked.
            CurrentFolder here(source);
            maps::AddMapDialog add;
            QCOMPARE(add.fileList->fileNames(), QStringList{"mine.map"});
            add.fileList->select(0);
            press(add, "moveButton");
        }
        // Still the one text from the deletion: the move brought up no box.
        QCOMPARE(env.boxes.texts(), QStringList{firstQuestion});
        QCOMPARE(test::readFile(env.mapsDir() + "/mine.map"), QByteArray("mine"));

        QCOMPARE(test::readFile(env.mapsDir() + "/bloodgulch.map"), QByteArray("stock"));
        QCOMPARE(test::readFile(env.mapsDir() + "/ui.map"), QByteArray("required"));
        // The names occur in both folders with different content, so these two checks would catch
        // an odd file that was moved across, replaced or deleted.
        for (const QString &name : odd) {
            QCOMPARE(test::readFile(env.mapsDir() + "/" + name), "odd " + name.toUtf8());
            QCOMPARE(test::readFile(source + "/" + name), QByteArray("impostor"));
        }
        // Nothing written where a name read as a path would have led.
        QDirIterator all(env.root(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (all.hasNext())
            QVERIFY2(all.nextFileInfo().fileName() != QStringLiteral("escape.map"), qPrintable(all.filePath()));
    }

    void copyAndMoveFailures_data()
    {
        // The name has an underscore because case is a reserved word. It selects how the folders
        // are laid out, while the second column selects the button.
        QTest::addColumn<QString>("case_");
        QTest::addColumn<bool>("move");
        QTest::addColumn<QString>("reason");   // the description after the box text; none without
        // This reason is the program's own wording, unlike the folder row below, which takes the
        // system's text for EISDIR.
        const QString itself = QStringLiteral("The file is already there: it would be copied onto itself");
        // With nothing selected there is no system call to give a reason, so the box holds the
        // plain text alone.
        QTest::newRow("copy with nothing selected") << "none" << false << QString();
        QTest::newRow("move with nothing selected") << "none" << true << QString();
        QTest::newRow("move onto itself") << "self" << true << itself;
        QTest::newRow("move onto itself through a link") << "link" << true << itself;
        QTest::newRow("copy onto itself") << "self" << false << itself;
        QTest::newRow("move onto a folder of that name")
            << "folder" << true << QString::fromLocal8Bit(std::strerror(EISDIR));
    }
    void copyAndMoveFailures()
    {
        QFETCH(QString, case_);
        QFETCH(bool, move);
        QFETCH(QString, reason);
        test::TestEnv env;
        env.installGame();
        test::writeFile(env.mapsDir() + "/MyMap.map", "my map");
        // For the "self" rows the window opens in the maps folder, which makes source and
        // destination the same path.
        QString folder = env.mapsDir();
        if (case_ == "link") {
            // Opened in the folder list, so that the file list names the file by the link.
            QVERIFY(QFile::link(env.mapsDir(), env.root() + "/shortcut"));
            // The window starts one level above the link, and the link is opened from the folder
            // list further down.
            folder = env.root();
        } else if (case_ == "folder" || case_ == "none") {
            folder = env.root() + "/downloads";
            test::writeFile(folder + "/Busy.map", "busy");
            // A folder takes the name that the map would have in the maps folder, so the file
            // cannot be put there.
            QDir().mkpath(env.mapsDir() + "/Busy.map");
        }
        CurrentFolder here(folder);
        maps::AddMapDialog form;
        if (case_ == "link") {
            QListWidgetItem *entry = nullptr;
            // The entries are compared without surrounding spaces, as the list may indent its
            // folders. The loop stops at the first match.
            for (int row = 0; row < form.folderList->count() && !entry; ++row)
                if (form.folderList->item(row)->text().trimmed() == QStringLiteral("shortcut"))
                    entry = form.folderList->item(row);
            QVERIFY(entry);
            form.folderList->open(form.folderList->row(entry));
            // The link is kept in the path and not resolved. Source and destination thus have
            // different paths although they are the same file, so comparing the path texts would
            // not be enough to notice it.
            QCOMPARE(form.fileList->folder(), env.root() + "/shortcut");
        }
        if (case_ != "none")
            form.fileList->select(0);
        // Noted before the press, because a copy or a move may list the folder again.
        const QString selected = form.fileList->selectedName();
        press(form, move ? "moveButton" : "copyButton");

        const QString expected =
            reason.isEmpty() ? copyFailure : copyFailure + QStringLiteral("\r\n\r\nError Description: ") + reason;
        QCOMPARE(env.boxes.texts(), QStringList{expected});
        QCOMPARE(env.boxes.boxes[0].icon, Icon::Exclamation);
        // The important check for the "self" and "link" rows: writing a file onto itself could
        // empty it, and moving it could remove it.
        QCOMPARE(test::readFile(env.mapsDir() + "/MyMap.map"), QByteArray("my map"));
        if (case_ == "folder" || case_ == "none") {
            // A move that fails must leave its source where it was.
            QCOMPARE(test::readFile(folder + "/Busy.map"), QByteArray("busy"));
            QVERIFY(QFileInfo(env.mapsDir() + "/Busy.map").isDir());
        } else {
            QCOMPARE(selected, QStringLiteral("MyMap.map"));
        }
    }

    void drives()
    {
        test::TestEnv env;
        const QString elsewhere = env.root() + "/disc";
        test::writeFile(elsewhere + "/a.map", "a");
        // The drives offered in the window come from the links in this folder, each named by its
        // letter and a colon.
        QDir().mkpath(env.prefix() + "/dosdevices");
        QVERIFY(QFile::link(elsewhere, env.prefix() + "/dosdevices/e:"));
        // The link points at a folder that does not exist, which stands for a drive with no disc
        // in it.
        QVERIFY(QFile::link(env.root() + "/no-disc", env.prefix() + "/dosdevices/f:"));
        CurrentFolder here(env.root());
        maps::AddMapDialog form;
        // The folder and the drive are noted before anything is picked, to show that a drive that
        // fails changes neither.
        const QString start = form.folderList->folder();
        const QString startDrive = form.driveList->currentText();

        form.driveList->pick(form.driveList->findText("f:"));
        QCOMPARE(env.boxes.texts(), QStringList{"This drive was unable to be accessed!"});
        QCOMPARE(form.folderList->folder(), start);
        // The drive list may go back to the earlier drive only after pending events have run, so
        // the check allows it some time.
        QTRY_COMPARE(form.driveList->currentText(), startDrive);

        env.boxes.clear();
        form.driveList->pick(form.driveList->findText("e:"));
        QVERIFY(env.boxes.boxes.isEmpty());
        QCOMPARE(form.fileList->fileNames(), QStringList{"a.map"});
        // Picking a working drive moves the folder list and the file list together.
        QCOMPARE(form.fileList->folder(), form.folderList->folder());
    }

    void enterInAListMovesNoMap()
    {
        test::TestEnv env;
        env.installGame();
        const QString source = env.root() + "/downloads";
        test::writeFile(source + "/MyMap.map", "new map");
        QDir().mkpath(source + "/more");
        CurrentFolder here(source);
        maps::AddMapDialog form;
        form.show();
        form.fileList->setFocus();
        // A map is selected, so a button pressed by Enter would have a file to copy or move.
        form.fileList->select(0);
        QTest::keyClick(form.fileList, Qt::Key_Return);
        form.folderList->setFocus();
        // The subfolder "more" comes last in the folder list, after the current folder.
        form.folderList->setCurrentRow(form.folderList->count() - 1);
        QTest::keyClick(form.folderList, Qt::Key_Return);

        // Enter does have its effect in the folder list, where it opens the folder. This also
        // shows that the key presses reach the window.
        QCOMPARE(form.fileList->folder(), QDir(source).canonicalPath() + "/more");
        QVERIFY(env.boxes.boxes.isEmpty());
        QVERIFY(QFileInfo::exists(source + "/MyMap.map"));
        QVERIFY(!QFileInfo::exists(env.mapsDir() + "/MyMap.map"));
        QVERIFY(form.isVisible());
    }

    void enterInTheMapListOpensNothing()
    {
        test::TestEnv env;
        env.installGame();
        makeMap(env.mapsDir() + "/MyMap.map", 100);
        maps::MapManagementDialog form;
        open(form);
        form.mapList->setFocus();
        form.mapList->select(0);
        bool addMapOpened = false;
        // If Enter did open the add map window, the key press would not return until that window
        // closed. The timer would then fire inside its event loop, note the fact and close it, so
        // the test fails instead of hanging.
        QTimer watch;
        watch.setSingleShot(true);
        connect(&watch, &QTimer::timeout, [&] {
            if (auto *addMap = qobject_cast<maps::AddMapDialog *>(QApplication::activeModalWidget())) {
                addMapOpened = true;
                QTest::mouseClick(addMap->cancelButton, Qt::LeftButton);
            }
        });
        watch.start(0);
        QTest::keyClick(form.mapList, Qt::Key_Return);
        // The timer must have fired before its result is read; otherwise the flag would be false
        // just because nobody had looked yet.
        QTRY_VERIFY(!watch.isActive());
        QVERIFY(!addMapOpened);
        QVERIFY(env.boxes.boxes.isEmpty());
        QVERIFY(QFileInfo::exists(env.mapsDir() + "/MyMap.map"));
    }

    void windowsHoldTheirControls()
    {
        // The outer sizes asked for include the caption and borders.
        test::TestEnv env;
        maps::MapManagementDialog manage;
        // The largest size the window may take is compared, converted from twips by the same
        // function for both windows.
        QCOMPARE(manage.maximumSize(), platform::twipsSize(6885, 4200));
        // The result is compared with an empty list and not by its length, so that a failure
        // prints what the list holds.
        QCOMPARE(test::controlsOutside(&manage), QStringList());
        // Each control is listed with the name expected of it. A control added to the window is
        // covered by this check only once it is added here.
        QCOMPARE(test::misnamed(manage, {{"headingLabel", manage.headingLabel},
                                         {"mapList", manage.mapList},
                                         {"informationFrame", manage.informationFrame},
                                         {"mapNameLabel", manage.mapNameLabel},
                                         {"mapSizeLabel", manage.mapSizeLabel},
                                         {"overallFrame", manage.overallFrame},
                                         {"allMapsCaptionLabel", manage.allMapsCaptionLabel},
                                         {"allMapsSizeLabel", manage.allMapsSizeLabel},
                                         {"moddedMapsCaptionLabel", manage.moddedMapsCaptionLabel},
                                         {"moddedMapsSizeLabel", manage.moddedMapsSizeLabel},
                                         {"originalMapsCaptionLabel", manage.originalMapsCaptionLabel},
                                         {"originalMapsSizeLabel", manage.originalMapsSizeLabel},
                                         {"mapCountLabel", manage.mapCountLabel},
                                         {"addMapsButton", manage.addMapsButton},
                                         {"deleteMapsButton", manage.deleteMapsButton},
                                         {"getInformationButton", manage.getInformationButton},
                                         {"closeButton", manage.closeButton}}),
                 QStringList());
        maps::AddMapDialog add;
        QCOMPARE(add.maximumSize(), platform::twipsSize(7485, 4785));
        QCOMPARE(test::controlsOutside(&add), QStringList());
        QCOMPARE(test::misnamed(add, {{"driveLabel", add.driveLabel},
                                      {"driveList", add.driveList},
                                      {"folderLabel", add.folderLabel},
                                      {"folderList", add.folderList},
                                      {"fileList", add.fileList},
                                      {"browseButton", add.browseButton},
                                      {"moveButton", add.moveButton},
                                      {"copyButton", add.copyButton},
                                      {"cancelButton", add.cancelButton}}),
                 QStringList());
    }

    void onlyCancelCloses()
    {
        test::TestEnv env;
        maps::AddMapDialog form;
        form.show();
        // Escape would normally reject a dialog, and close() would normally hide it. This window
        // has to refuse both and stay open.
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(form.isVisible());
        form.close();
        QVERIFY(form.isVisible());
        // The cancel button must still get through, even though the other two ways of closing are
        // refused.
        press(form, "cancelButton");
        QVERIFY(!form.isVisible());
        QVERIFY(env.boxes.boxes.isEmpty());
    }

    // "Browse...": the maps chosen in the file chooser are copied into the maps folder one after
    // another, as "Copy To Maps" copies the one chosen in the list.
    void browseButtonUnderTheFileList()
    {
        test::TestEnv env;
        maps::AddMapDialog form;
        QCOMPARE(form.browseButton->text(), QStringLiteral("Browse..."));
        // Under the file list, not over it, and Enter in a list does not press it.
        QVERIFY(!form.browseButton->geometry().intersects(form.fileList->geometry()));
        // Push buttons in a dialog have autoDefault set unless it is turned off, and Enter could
        // then press this one and open the chooser.
        QVERIFY(!form.browseButton->autoDefault());
    }

    void chosenMapsAreCopiedAndTheListsFollow()
    {
        test::TestEnv env;
        env.installGame();
        // The window starts in a folder other than the one the maps are chosen from, so that the
        // lists can be seen to move.
        const QString start = env.root() + "/start";
        const QString downloads = env.root() + "/downloads";
        test::writeFile(start + "/here.map", "here");
        test::writeFile(downloads + "/First.map", "first");
        test::writeFile(downloads + "/second.map", "second");
        // This map lies beside the chosen ones and must not reach the maps folder, so copying the
        // whole folder would fail the test.
        test::writeFile(downloads + "/unchosen.map", "unchosen");
        test::writeFile(env.mapsDir() + "/first.map", "old first");   // Windows would replace it
        CurrentFolder here(start);
        maps::AddMapDialog form;
        const QString shown = form.folderList->folder();

        // The chooser takes its result from this queue, so no real file window opens.
        env.boxes.queueChosenFiles({downloads + "/First.map", downloads + "/second.map"});
        press(form, "browseButton");
        QCOMPARE(env.boxes.unexpected, 0);
        QCOMPARE(env.boxes.boxes.size(), 1);   // the chooser; a copy that works shows nothing
        const test::BoxRecord chooser = env.boxes.boxes.first();
        QCOMPARE(chooser.kind, test::BoxRecord::Kind::FileChooser);
        QVERIFY(chooser.manyFiles);
        QCOMPARE(chooser.title, QStringLiteral("Add New Map"));
        // The chooser opens in the folder that the window is showing.
        QCOMPARE(chooser.folder, shown);
        QCOMPARE(chooser.filter, QStringLiteral("Map Files (*.map)"));

        // First.map replaces first.map and keeps the old spelling, by the same rule as for a copy
        // from the list. The comparison of the whole list also shows that unchosen.map was left
        // behind.
        QCOMPARE(QDir(env.mapsDir()).entryList(QDir::Files), (QStringList{"first.map", "second.map"}));
        QCOMPARE(test::readFile(env.mapsDir() + "/first.map"), QByteArray("first"));
        QCOMPARE(test::readFile(env.mapsDir() + "/second.map"), QByteArray("second"));
        QVERIFY(QFileInfo::exists(downloads + "/First.map"));   // copied, not moved
        // The lists show where the maps came from, the first of them chosen; Browse opens there next.
        QCOMPARE(form.folderList->folder(), QDir(downloads).canonicalPath());
        QCOMPARE(form.fileList->folder(), form.folderList->folder());
        QCOMPARE(form.fileList->selectedName(), QStringLiteral("First.map"));
        // An empty list of files stands for a cancelled chooser. The second press is made just to
        // see in which folder the chooser opens.
        env.boxes.queueChosenFiles({});
        press(form, "browseButton");
        QCOMPARE(env.boxes.boxes.value(1).folder, QDir(downloads).canonicalPath());
    }

    // Each map that cannot be copied has its box, naming it when several were chosen; the others
    // are copied all the same.
    void failuresAreToldOneAfterAnother()
    {
        test::TestEnv env;
        env.installGame();
        const QString downloads = env.root() + "/downloads";
        test::writeFile(downloads + "/good.map", "good");
        test::writeFile(env.mapsDir() + "/mine.map", "mine");
        CurrentFolder here(downloads);
        maps::AddMapDialog form;
        const QString itself = QStringLiteral("The file is already there: it would be copied onto itself");
        // Builds the expected box text. The line with the name of the map is added only when a
        // name is given, which is the case when several maps were chosen.
        const auto failed = [&](const QString &reason, const QString &map) {
            return copyFailure + QStringLiteral("\r\n\r\nError Description: ") + reason +
                   (map.isEmpty() ? QString() : QStringLiteral("\r\n\r\nMap: ") + map);
        };

        // The map that can be copied stands between two that cannot, so its arrival proves that
        // the loop goes on after a failure, and the second box proves that it goes on after a
        // success.
        env.boxes.queueChosenFiles({downloads + "/gone.map", downloads + "/good.map", env.mapsDir() + "/mine.map"});
        press(form, "browseButton");
        // The boxes follow the order in which the files were chosen, and good.map has none.
        QCOMPARE(env.boxes.texts(), (QStringList{failed(QString::fromLocal8Bit(std::strerror(ENOENT)), "gone.map"),
                                                 failed(itself, "mine.map")}));
        // The records begin with the chooser, which texts() leaves out, so record 1 is the box for
        // gone.map.
        QCOMPARE(env.boxes.boxes.value(1).icon, platform::Icon::Exclamation);
        QCOMPARE(test::readFile(env.mapsDir() + "/good.map"), QByteArray("good"));
        // The map was chosen from the maps folder itself and must keep its content when it is
        // refused.
        QCOMPARE(test::readFile(env.mapsDir() + "/mine.map"), QByteArray("mine"));

        // One map alone: the box as "Copy To Maps" gives it.
        env.boxes.clear();
        env.boxes.queueChosenFiles({env.mapsDir() + "/mine.map"});
        press(form, "browseButton");
        QCOMPARE(env.boxes.texts(), QStringList{failed(itself, QString())});
    }

    void cancelledChangesNothing()
    {
        test::TestEnv env;
        env.installGame();
        const QString start = env.root() + "/start";
        test::writeFile(start + "/here.map", "here");
        CurrentFolder here(start);
        maps::AddMapDialog form;
        // A map is selected beforehand, to show that cancelling keeps the selection as well as the
        // folder.
        form.fileList->select(0);
        env.boxes.queueChosenFiles({});
        press(form, "browseButton");
        // The single record is the chooser itself. Cancelling is not reported as a failure to
        // copy.
        QCOMPARE(env.boxes.boxes.size(), 1);
        QCOMPARE(env.boxes.unexpected, 0);
        QCOMPARE(form.folderList->folder(), QDir(start).canonicalPath());
        QCOMPARE(form.fileList->selectedName(), QStringLiteral("here.map"));
        QVERIFY(QDir(env.mapsDir()).entryList(QDir::Files).isEmpty());
    }
};

// Provides the main function, which creates the application and runs the private slots. The
// include after it is needed because the class with Q_OBJECT is declared in a source file and not
// in a header.
QTEST_MAIN(TestMapManagement)
#include "test_map_management.moc"
