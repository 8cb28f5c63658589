// Loading the map and game type boxes, Add Game and Del Game, against a main window held in memory.
#include "maps/ui/rotation_actions.h"
#include "memory_main_form.h"
#include "platform/app_info.h"
#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QTest>

using platform::Icon;

// The loading tests write maplist.txt and gametypes.txt into the program folder of a TestEnv, call
// loadNameLists() and compare the lists and texts of the form. The others set the form's fields
// directly and call addGame() or deleteGame(). Messages are read back from env.boxes, where a load
// that fails leaves two records: the warning, then one of kind End for the end of the program.
class TestRotation : public QObject {
    Q_OBJECT
private slots:
    void loadFillsBothBoxesUnselected();
    void loadEndsWhenAListIsMissing_data();
    void loadEndsWhenAListIsMissing();
    void loadEndsWhenAListIsTooLarge_data();
    void loadEndsWhenAListIsTooLarge();
    void loadDecodesUnicodeLists();
    void loadEndsOnAListThatIsNoText_data();
    void loadEndsOnAListThatIsNoText();
    void addGameAppendsEntry();
    void addGameRefusesEmptyTexts_data();
    void addGameRefusesEmptyTexts();
    void addGameRefusesTheEmptyItemOfTheList();
    void delGameRemovesSelectedRow();
    void delGameWithoutSelectionWarns();
};

namespace {
// Ends with "at " and its space because the web address is appended to it, here and in the
// program's message.
const QString kMissing =
    QStringLiteral("One or more of the text files that are needed are missing! Please create a text file called "
                   "maplist.txt and one called gametypes.txt or download them at ");
const QString kSelect = QStringLiteral("Please select a map and a gametype!");
const QString kNothingSelected = QStringLiteral("There is no map selected to remove!");
}   // namespace

void TestRotation::loadFillsBothBoxesUnselected()
{
    test::TestEnv env;
    // One file holds a blank line, a name with a trailing space and a name listed twice, so a
    // reader that trims, skips blanks or removes duplicates is caught.
    test::writeFile(env.appDir() + "/maplist.txt", "bloodgulch\r\n\r\nSidewinder \r\nbloodgulch\r\n");
    // A bare CR parts the names here and the last line has no end, yet both names have to be read.
    test::writeFile(env.appDir() + "/gametypes.txt", "ctf\rslayer");
    test::MemoryMainForm form;
    form.mapText = QStringLiteral("typed map");
    form.gameTypeText = QStringLiteral("typed type");
    QVERIFY(maps::loadNameLists(form));
    // The blank line stays as an empty item at index 1, so the rows match the lines of the file.
    // The CR LF at the end does not add a fifth item.
    QCOMPARE(form.maps, (QStringList{"bloodgulch", "", "Sidewinder ", "bloodgulch"}));
    QCOMPARE(form.gameTypes, (QStringList{"ctf", "slayer"}));
    // Loading also clears what was typed in both boxes, leaving nothing chosen.
    QCOMPARE(form.mapText, QString());
    QCOMPARE(form.gameTypeText, QString());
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
    // mapList stays false in this row, since a folder is made under the name that the file would
    // have.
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
    // The name exists but cannot be read as a file, and the user gets the same message as for a
    // missing one.
    if (mapListIsFolder)
        QVERIFY(QDir().mkpath(env.appDir() + "/maplist.txt"));
    if (gameTypes)
        test::writeFile(env.appDir() + "/gametypes.txt", "ctf\r\n");
    test::MemoryMainForm form;
    QVERIFY(!maps::loadNameLists(form));
    QCOMPARE(env.boxes.boxes.size(), 2);
    QCOMPARE(env.boxes.boxes[0].icon, Icon::Exclamation);
    QCOMPARE(env.boxes.boxes[0].text, kMissing + platform::appInfo::makerWebAddress());
    // Guards the comparison above: with an empty address it would pass although the message led
    // nowhere.
    QVERIFY(!platform::appInfo::makerWebAddress().isEmpty());
    QCOMPARE(env.boxes.boxes[1].kind, test::BoxRecord::Kind::End);
    // Neither box is half filled from the list that could be read.
    QVERIFY(form.maps.isEmpty());
    QVERIFY(form.gameTypes.isEmpty());
}

void TestRotation::loadEndsWhenAListIsTooLarge_data()
{
    QTest::addColumn<QString>("large");   // the file made too large
    QTest::addColumn<QString>("missing");   // a file left out; empty: none
    QTest::addColumn<QString>("named");   // the file the message names; empty: the missing-files message
    QTest::newRow("map list") << "maplist.txt"
                              << ""
                              << "maplist.txt";
    QTest::newRow("game types") << "gametypes.txt"
                                << ""
                                << "gametypes.txt";
    // Two faults at once. The map list is dealt with first, so its size is reported and the
    // missing game types are not mentioned.
    QTest::newRow("map list first") << "maplist.txt"
                                    << "gametypes.txt"
                                    << "maplist.txt";
    // The same order seen from the other side: the missing map list is reported, and the game
    // types file that is too large is not named.
    QTest::newRow("a missing map list first") << "gametypes.txt"
                                              << "maplist.txt"
                                              << "";
}

void TestRotation::loadEndsWhenAListIsTooLarge()
{
    // One byte over the size a list file is read to: refused unread, the program ends, and the
    // file is left as it is.
    QFETCH(QString, large);
    QFETCH(QString, missing);
    QFETCH(QString, named);
    test::TestEnv env;
    test::writeFile(env.appDir() + "/maplist.txt", "bloodgulch\r\n");
    test::writeFile(env.appDir() + "/gametypes.txt", "ctf\r\n");
    QByteArray bytes;
    // truncate() below can only shorten, so the text has to grow past the limit first. Each line
    // adds 12 bytes; taking kMiB as 1024 * 1024 = 1048576, the loop stops after 87382 lines, at
    // 1048584 bytes.
    while (bytes.size() <= test::kMiB)
        bytes += "a map name\r\n";
    // Leaves 1048577 bytes, the smallest size that is refused.
    bytes.truncate(1024 * 1024 + 1);
    test::writeFile(env.appDir() + "/" + large, bytes);
    if (!missing.isEmpty())
        QVERIFY(QFile::remove(env.appDir() + "/" + missing));
    test::MemoryMainForm form;
    QVERIFY(!maps::loadNameLists(form));
    QCOMPARE(env.boxes.boxes.size(), 2);
    QCOMPARE(env.boxes.boxes[0].icon, Icon::Exclamation);
    // An empty name stands for the row in which the missing map list is reported instead of the
    // size.
    const QString text = named.isEmpty()
                             ? kMissing
                             : QStringLiteral("The text file %1 in the program's folder is too large to be read! It "
                                              "may hold at most 1024 KB; please replace it with a list of names, "
                                              "or download it at ")
                                   .arg(named);
    QCOMPARE(env.boxes.boxes[0].text, text + platform::appInfo::makerWebAddress());
    QCOMPARE(env.boxes.boxes[1].kind, test::BoxRecord::Kind::End);
    QCOMPARE(test::readFile(env.appDir() + "/" + large), bytes);
    QVERIFY(form.maps.isEmpty());
    QVERIFY(form.gameTypes.isEmpty());

    // A file of exactly the limit is still read.
    if (missing.isEmpty()) {
        // Taking one byte off gives 1048576, so the limit itself is allowed. This part runs only
        // when both files are present, as a missing one would end the load whatever the size.
        bytes.chop(1);
        test::writeFile(env.appDir() + "/" + large, bytes);
        // Drops the two records of the refused load, so that the check below sees only what the
        // second load raised.
        env.boxes.clear();
        QVERIFY(maps::loadNameLists(form));
        QVERIFY(env.boxes.boxes.isEmpty());
    }
}

// Lists saved by Notepad as "Unicode" or "UTF-8": read as the text they hold, never as bytes.
void TestRotation::loadDecodesUnicodeLists()
{
    test::TestEnv env;
    // FF FE is the byte order mark of UTF-16 with the low byte first.
    QByteArray utf16("\xFF\xFE");
    // Each character is written as its low byte and then its high byte: "b" gives 62 00 and the
    // accented letter, U+00E9, gives E9 00.
    for (const QChar c : QStringLiteral("bloodgulch\r\nCaf\u00e9\r\n"))
        utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    test::writeFile(env.appDir() + "/maplist.txt", utf16);
    // EF BB BF is the UTF-8 mark. The literal is split after it because a hex escape takes in
    // every hex digit that follows, so the "c" of "ctf" would be read as part of \xBF. E2 82 AC is
    // the euro sign.
    test::writeFile(env.appDir() + "/gametypes.txt", "\xEF\xBB\xBF"
                                                     "ctf\r\nking \xE2\x82\xAC\r\n");
    test::MemoryMainForm form;
    QVERIFY(maps::loadNameLists(form));
    // The mark is not part of the first name, and the accented letter comes back as one character.
    QCOMPARE(form.maps, (QStringList{"bloodgulch", QStringLiteral("Caf\u00e9")}));
    QCOMPARE(form.gameTypes, (QStringList{"ctf", QStringLiteral("king \u20ac")}));
    QVERIFY(env.boxes.boxes.isEmpty());
}

void TestRotation::loadEndsOnAListThatIsNoText_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("map list") << "maplist.txt";
    QTest::newRow("game types") << "gametypes.txt";
}

// A list holding NUL bytes and no byte order mark (Unicode without its mark): refused, and the box
// names the file and says why, not that it is missing.
void TestRotation::loadEndsOnAListThatIsNoText()
{
    QFETCH(QString, file);
    test::TestEnv env;
    test::writeFile(env.appDir() + "/maplist.txt", "bloodgulch\r\n");
    test::writeFile(env.appDir() + "/gametypes.txt", "ctf\r\n");
    // The length is given because a QByteArray made from a plain C string ends at the first NUL,
    // which would leave just "c". The ten bytes are "ctf" and CR LF in UTF-16 with the low byte
    // first.
    test::writeFile(env.appDir() + "/" + file, QByteArray("c\0t\0f\0\r\0\n\0", 10));
    test::MemoryMainForm form;
    QVERIFY(!maps::loadNameLists(form));
    QCOMPARE(env.boxes.boxes.size(), 2);
    const QString text = env.boxes.boxes[0].text;
    // Only the beginning and the end of the message are compared; the wording in between is left
    // open.
    QVERIFY2(text.startsWith(QStringLiteral("The file %1 cannot be read as text: it holds NUL bytes").arg(file)),
             qPrintable(text));
    QVERIFY(
        text.endsWith(QStringLiteral("You may also download %1 at ").arg(file) + platform::appInfo::makerWebAddress()));
    QCOMPARE(env.boxes.boxes[0].icon, Icon::Exclamation);
    QCOMPARE(env.boxes.boxes[1].kind, test::BoxRecord::Kind::End);
    // This holds for the game types row as well, where the map list is readable: its names are not
    // put into the form when the other file is refused.
    QVERIFY(form.maps.isEmpty());
}

void TestRotation::addGameAppendsEntry()
{
    test::TestEnv env;
    test::MemoryMainForm form;
    form.values.rotation = {"existing \"slayer\""};
    form.mapText = "bloodgulch";
    form.gameTypeText = "G";
    // Called twice with the same texts, since a game may stand in the rotation more than once.
    maps::addGame(form);
    maps::addGame(form);
    const QString entry = QStringLiteral("bloodgulch \"G\"");
    // Ten letters for the map, a space, two quotes and one letter make 14, which shows that
    // nothing else is put into the entry.
    QCOMPARE(entry.size(), 14);
    QCOMPARE(form.values.rotation, (QStringList{"existing \"slayer\"", entry, entry}));
    // Both boxes keep their texts for the next entry.
    QCOMPARE(form.mapText, QString("bloodgulch"));
    QCOMPARE(form.gameTypeText, QString("G"));
    QVERIFY(env.boxes.boxes.isEmpty());

    // Texts not in either list are taken as typed.
    form.mapText = " my map ";
    form.gameTypeText = "odd \"type";
    maps::addGame(form);
    // The typed spaces are kept, so two stand before the quote: the one typed and the separator.
    // The quote inside the game type is not escaped. value() gives an empty string when there is
    // no fourth entry, so the test would fail without reading past the end.
    QCOMPARE(form.values.rotation.value(3), QString(" my map  \"odd \"type\""));
}

void TestRotation::addGameRefusesEmptyTexts_data()
{
    QTest::addColumn<QString>("map");
    QTest::addColumn<QString>("gameType");
    QTest::newRow("no map") << ""
                            << "ctf";
    QTest::newRow("no game type") << "bloodgulch"
                                  << "";
    // With both texts empty there is still one box, not one for each text.
    QTest::newRow("neither") << ""
                             << "";
}

void TestRotation::addGameRefusesEmptyTexts()
{
    QFETCH(QString, map);
    QFETCH(QString, gameType);
    test::TestEnv env;
    test::MemoryMainForm form;
    form.mapText = map;
    form.gameTypeText = gameType;
    maps::addGame(form);
    QCOMPARE(form.values.rotation.size(), 0);
    QCOMPARE(env.boxes.texts(), QStringList{kSelect});
    QCOMPARE(env.boxes.boxes[0].icon, Icon::Exclamation);
}

void TestRotation::addGameRefusesTheEmptyItemOfTheList()
{
    test::TestEnv env;
    // The blank second line becomes an empty item at index 1 of the map list.
    test::writeFile(env.appDir() + "/maplist.txt", "bloodgulch\r\n\r\n");
    test::writeFile(env.appDir() + "/gametypes.txt", "ctf\r\n");
    test::MemoryMainForm form;
    QVERIFY(maps::loadNameLists(form));
    // Choosing the empty item from the list has to be refused like an empty text that was typed.
    form.chooseMap(1);
    form.gameTypeText = form.gameTypes.value(0);
    maps::addGame(form);
    QCOMPARE(form.values.rotation.size(), 0);
    QCOMPARE(env.boxes.texts(), QStringList{kSelect});

    // The same form with a real map is accepted, so it was the empty item that caused the refusal.
    form.chooseMap(0);
    maps::addGame(form);
    QCOMPARE(form.values.rotation, QStringList{"bloodgulch \"ctf\""});
}

void TestRotation::delGameRemovesSelectedRow()
{
    test::TestEnv env;
    test::MemoryMainForm form;
    form.values.rotation = {"a \"1\"", "b \"2\"", "c \"3\""};
    form.selectedRow = 1;
    maps::deleteGame(form);
    QCOMPARE(form.values.rotation, (QStringList{"a \"1\"", "c \"3\""}));
    // -1 stands for no selection. It is not moved on to the row that took the place of the removed
    // one.
    QCOMPARE(form.selectedRow, -1);
    QVERIFY(env.boxes.boxes.isEmpty());

    // Nothing is selected after a removal, so a second click warns and removes nothing.
    maps::deleteGame(form);
    QCOMPARE(form.values.rotation.size(), 2);
    QCOMPARE(env.boxes.texts(), QStringList{kNothingSelected});

    // Two rows are left, "a" and "c", so index 1 now means "c" and "a" remains.
    form.selectedRow = 1;
    maps::deleteGame(form);
    QCOMPARE(form.values.rotation, QStringList{"a \"1\""});
}

void TestRotation::delGameWithoutSelectionWarns()
{
    test::TestEnv env;
    test::MemoryMainForm form;
    // An empty rotation and a rotation with no row selected get the same message, so two equal
    // texts are expected at the end.
    maps::deleteGame(form);   // an empty rotation
    form.values.rotation = {"a \"1\"", "b \"2\""};
    maps::deleteGame(form);   // rows, none selected
    QCOMPARE(form.values.rotation.size(), 2);
    QCOMPARE(env.boxes.texts(), (QStringList{kNothingSelected, kNothingSelected}));
    QCOMPARE(env.boxes.boxes[0].icon, Icon::Exclamation);
}

QTEST_MAIN(TestRotation)
#include "test_rotation.moc"
