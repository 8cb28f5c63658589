// Loading the map and game type boxes, Add Game and Del Game.
#include "maps/rotation_controls.h"
#include "platform/app_info.h"
#include "bare_main_form.h"
#include "test_env.h"

#include <QDir>
#include <QTest>

using platform::Icon;

class TestRotation : public QObject {
    Q_OBJECT
private slots:
    void loadFillsBothBoxesUnselected();
    void loadEndsWhenAListIsMissing_data();
    void loadEndsWhenAListIsMissing();
    void addGameAppendsEntry();
    void addGameRefusesEmptyTexts_data();
    void addGameRefusesEmptyTexts();
    void addGameRefusesTheEmptyItemOfTheList();
    void delGameRemovesSelectedRow();
    void delGameWithoutSelectionWarns();
};

namespace {
const QString kMissing = QStringLiteral(
    "One or more of the text files that are needed are missing! Please create a text file called "
    "maplist.txt and one called gametypes.txt or download them at ");
const QString kSelect = QStringLiteral("Please select a map and a gametype!");
const QString kNothingSelected = QStringLiteral("There is no map selected to remove!");
} // namespace

void TestRotation::loadFillsBothBoxesUnselected()
{
    test::TestEnv env;
    test::writeFile(env.appDir() + "/maplist.txt", "bloodgulch\r\n\r\nSidewinder \r\nbloodgulch\r\n");
    test::writeFile(env.appDir() + "/gametypes.txt", "ctf\rslayer");
    test::BareMainForm bare;
    QVERIFY(maps::loadNameLists(bare.controls));
    QCOMPARE(test::items(bare.Combo2), (QStringList{"bloodgulch", "", "Sidewinder ", "bloodgulch"}));
    QCOMPARE(test::items(bare.Combo3), (QStringList{"ctf", "slayer"}));
    for (QComboBox *box : {bare.Combo2, bare.Combo3}) {
        QCOMPARE(box->currentIndex(), -1);
        QCOMPARE(box->currentText(), QString());
    }
    QVERIFY(env.boxes.boxes.isEmpty());
}

void TestRotation::loadEndsWhenAListIsMissing_data()
{
    QTest::addColumn<bool>("mapList");
    QTest::addColumn<bool>("gameTypes");
    QTest::addColumn<bool>("mapListIsFolder");
    QTest::newRow("game types missing") << true << false << false;
    QTest::newRow("map list missing") << false << true << false;
    QTest::newRow("both missing") << false << false << false;
    QTest::newRow("map list is a folder") << false << true << true;
}

void TestRotation::loadEndsWhenAListIsMissing()
{
    QFETCH(bool, mapList);
    QFETCH(bool, gameTypes);
    QFETCH(bool, mapListIsFolder);
    test::TestEnv env;
    if (mapList)
        test::writeFile(env.appDir() + "/maplist.txt", "bloodgulch\r\n");
    if (mapListIsFolder)
        QVERIFY(QDir().mkpath(env.appDir() + "/maplist.txt"));
    if (gameTypes)
        test::writeFile(env.appDir() + "/gametypes.txt", "ctf\r\n");
    test::BareMainForm bare;
    QVERIFY(!maps::loadNameLists(bare.controls));
    QCOMPARE(env.boxes.boxes.size(), 2);
    QCOMPARE(env.boxes.boxes[0].icon, Icon::Exclamation);
    QCOMPARE(env.boxes.boxes[0].text, kMissing + platform::appInfo::makerWebAddress());
    QVERIFY(!platform::appInfo::makerWebAddress().isEmpty());
    QCOMPARE(env.boxes.boxes[1].kind, platform::BoxRecord::Kind::End);
}

void TestRotation::addGameAppendsEntry()
{
    test::TestEnv env;
    test::BareMainForm bare;
    bare.List1->addItem("existing \"slayer\"");
    bare.Combo2->setEditText("bloodgulch");
    bare.Combo3->setEditText("G");
    maps::addGame(bare.controls);
    maps::addGame(bare.controls);
    const QString entry = QStringLiteral("bloodgulch \"G\"");
    QCOMPARE(entry.size(), 14);
    QCOMPARE(test::rows(bare.List1), (QStringList{"existing \"slayer\"", entry, entry}));
    // Both boxes keep their texts for the next entry.
    QCOMPARE(bare.Combo2->currentText(), QString("bloodgulch"));
    QCOMPARE(bare.Combo3->currentText(), QString("G"));
    QVERIFY(env.boxes.boxes.isEmpty());

    // Texts not in either list are taken as typed.
    bare.Combo2->setEditText(" my map ");
    bare.Combo3->setEditText("odd \"type");
    maps::addGame(bare.controls);
    QCOMPARE(bare.List1->item(3)->text(), QString(" my map  \"odd \"type\""));
}

void TestRotation::addGameRefusesEmptyTexts_data()
{
    QTest::addColumn<QString>("map");
    QTest::addColumn<QString>("gameType");
    QTest::newRow("no map") << "" << "ctf";
    QTest::newRow("no game type") << "bloodgulch" << "";
    QTest::newRow("neither") << "" << "";
}

void TestRotation::addGameRefusesEmptyTexts()
{
    QFETCH(QString, map);
    QFETCH(QString, gameType);
    test::TestEnv env;
    test::BareMainForm bare;
    bare.Combo2->setEditText(map);
    bare.Combo3->setEditText(gameType);
    maps::addGame(bare.controls);
    QCOMPARE(bare.List1->count(), 0);
    QCOMPARE(env.boxes.texts(), QStringList{kSelect});
    QCOMPARE(env.boxes.boxes[0].icon, Icon::Exclamation);
}

void TestRotation::addGameRefusesTheEmptyItemOfTheList()
{
    test::TestEnv env;
    test::writeFile(env.appDir() + "/maplist.txt", "bloodgulch\r\n\r\n");
    test::writeFile(env.appDir() + "/gametypes.txt", "ctf\r\n");
    test::BareMainForm bare;
    QVERIFY(maps::loadNameLists(bare.controls));
    bare.Combo2->setCurrentIndex(1);
    bare.Combo3->setCurrentIndex(0);
    maps::addGame(bare.controls);
    QCOMPARE(bare.List1->count(), 0);
    QCOMPARE(env.boxes.texts(), QStringList{kSelect});

    bare.Combo2->setCurrentIndex(0);
    maps::addGame(bare.controls);
    QCOMPARE(test::rows(bare.List1), QStringList{"bloodgulch \"ctf\""});
}

void TestRotation::delGameRemovesSelectedRow()
{
    test::TestEnv env;
    test::BareMainForm bare;
    bare.List1->addItems({"a \"1\"", "b \"2\"", "c \"3\""});
    bare.List1->setCurrentRow(1);
    maps::deleteGame(bare.controls);
    QCOMPARE(test::rows(bare.List1), (QStringList{"a \"1\"", "c \"3\""}));
    QVERIFY(bare.List1->selectedItems().isEmpty());
    QVERIFY(env.boxes.boxes.isEmpty());

    // Nothing is selected after a removal, so a second click warns and removes nothing.
    maps::deleteGame(bare.controls);
    QCOMPARE(bare.List1->count(), 2);
    QCOMPARE(env.boxes.texts(), QStringList{kNothingSelected});

    bare.List1->setCurrentRow(1);
    maps::deleteGame(bare.controls);
    QCOMPARE(test::rows(bare.List1), QStringList{"a \"1\""});
}

void TestRotation::delGameWithoutSelectionWarns()
{
    test::TestEnv env;
    test::BareMainForm bare;
    maps::deleteGame(bare.controls);   // an empty rotation
    bare.List1->addItems({"a \"1\"", "b \"2\""});
    maps::deleteGame(bare.controls);   // rows, none selected
    QCOMPARE(bare.List1->count(), 2);
    QCOMPARE(env.boxes.texts(), (QStringList{kNothingSelected, kNothingSelected}));
    QCOMPARE(env.boxes.boxes[0].icon, Icon::Exclamation);
}

QTEST_MAIN(TestRotation)
#include "test_rotation.moc"
