// The list files, the map list built from a folder listing, and the listing itself.
#include "maps/name_lists.h"
#include "platform/files/folder_listing.h"
#include "test_env.h"

#include <QDir>
#include <cerrno>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Tests that touch the disk work in a QTemporaryDir of their own, which is removed with its
// contents when the test function returns, also after a failed check.
class TestNameLists : public QObject {
    Q_OBJECT
private slots:
    void loadsEveryLineUnchanged_data();
    void loadsEveryLineUnchanged();
    void loadFailures_data();
    void loadFailures();
    void mapListNames_data();
    void mapListNames();
    void rebuildWritesCrLfLinesWithoutHeader();
    void rebuildFailureWritesNothing();
    void folderListingOfMapFiles();
};

void TestNameLists::loadsEveryLineUnchanged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    // CR and LF together count as one line end, although either of them alone ends a line too; two
    // separate ends would put an empty line after each name.
    QTest::newRow("crlf, last ended") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("last not ended") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("cr alone ends a line") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    QTest::newRow("lf alone ends a line (edited on Linux)") << QByteArray("a\nb\r\n") << QStringList{"a", "b"};
    // The literal is split because a hex escape takes in every hex digit that follows, and the c
    // of "ctf" is one.
    QTest::newRow("byte order mark skipped") << QByteArray("\xEF\xBB\xBF"
                                                           "ctf\nslayer\n")
                                             << QStringList{"ctf", "slayer"};
    // Three line ends make three lines. The last one closes the third, empty line and does not
    // open a fourth.
    QTest::newRow("empty lines stay") << QByteArray("\r\na\r\n\r\n") << QStringList{"", "a", ""};
    QTest::newRow("blanks, order, duplicates kept") << QByteArray(" z \r\na\r\na\r\n") << QStringList{" z ", "a", "a"};
    // Byte E9 reads as é and 80 as the euro sign, as in Windows-1252. Read as UTF-8 these bytes
    // would be malformed.
    QTest::newRow("8-bit text") << QByteArray("caf\xe9\x80\r\n") << QStringList{QStringLiteral("caf\u00e9\u20ac")};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
}

void TestNameLists::loadsEveryLineUnchanged()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    const QString path = dir.filePath("maplist.txt");
    test::writeFile(path, bytes);
    const auto read = maps::loadNameFile(path);
    QVERIFY(read.ok());
    QCOMPARE(read.lines, lines);
}

void TestNameLists::loadFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("unreadable") << "unreadable";
}

void TestNameLists::loadFailures()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath("gametypes.txt");
    // The "missing" kind has no branch: nothing is created, so the path does not exist when it is
    // loaded.
    if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "unreadable") {
        // Where the helper reports that it could not set this up, the row is skipped, since a
        // readable file would make the checks below meaningless.
        if (!test::makeUnreadable(path, "ctf\r\n"))
            QSKIP("no way to make an unreadable file here");
    }
    const auto read = maps::loadNameFile(path);
    QVERIFY(!read.ok());
    // A failed load carries no lines, just like an empty file that loads well, so callers must ask
    // ok() to tell the two apart.
    QVERIFY(read.lines.isEmpty());
}

void TestNameLists::mapListNames_data()
{
    QTest::addColumn<QStringList>("listing");
    QTest::addColumn<QStringList>("names");
    // Holds full file names, extension included, of maps that cannot be written to the list. Names
    // dropped as exclusions do not appear here.
    QTest::addColumn<QStringList>("leftOut");
    QTest::newRow("exclusions are case-significant") << QStringList{"bloodgulch.map", "ui.map", "Loc.map", "MyMap.MAP"}
                                                     << QStringList{"bloodgulch", "Loc", "MyMap"} << QStringList{};
    QTest::newRow("every exclusion skipped")
        << QStringList{"bitmaps.map", "loc.map", "putput.map", "sounds.map", "ui.map", "x.map"} << QStringList{"x"}
        << QStringList{};
    // Only the exact lower-case spellings are excluded. This differs from classOf, which ignores
    // letter case and takes UI.map for a required file.
    QTest::newRow("other cases of excluded names written")
        << QStringList{"UI.map", "ui.MAP", "Sounds.map", "bitmaps.Map"} << QStringList{"UI", "ui", "Sounds", "bitmaps"}
        << QStringList{};
    QTest::newRow("extension cut in any case, listing order kept")
        << QStringList{"z.Map", "a.mAP", "b.c.map", " sp ace .map"} << QStringList{"z", "a", "b.c", " sp ace "}
        << QStringList{};
    // Cutting the extension from ".map" leaves nothing, and an empty line would come back from
    // loadNameFile as an entry. The name is dropped without being reported.
    QTest::newRow("a bare extension gives no empty line")
        << QStringList{".map", "a.map"} << QStringList{"a"} << QStringList{};
    // Omega has no place in the 8-bit text of the file, and a CR or LF inside a name would read
    // back as two entries. A real question mark is kept, so it must not be mistaken for the mark a
    // lossy conversion puts in.
    QTest::newRow("names the list file cannot hold are left out and named")
        << QStringList{QStringLiteral("\u03a9mega.map"),       "two\rlines.map", "lf\nin.map", "crlf\r\n.map",
                       QStringLiteral("caf\u00e9 \u20ac.map"), "what?.map"}
        << QStringList{QStringLiteral("caf\u00e9 \u20ac"), "what?"}
        << QStringList{QStringLiteral("\u03a9mega.map"), "two\rlines.map", "lf\nin.map", "crlf\r\n.map"};
    // In the file's 8-bit text the first name starts with bytes EF BB BF, which loading skips as a
    // mark, and the third with FF FE, the UTF-16 mark. The third is refused although another name
    // would come before it in the file; a single ï is harmless.
    QTest::newRow("a name that starts as a byte order mark would change how the file reads")
        << QStringList{QStringLiteral("\u00ef\u00bb\u00bfname.map"), QStringLiteral("\u00efx.map"),
                       QStringLiteral("\u00ff\u00fewide.map"), QStringLiteral("plain.map")}
        << QStringList{QStringLiteral("\u00efx"), QStringLiteral("plain")}
        << QStringList{QStringLiteral("\u00ef\u00bb\u00bfname.map"), QStringLiteral("\u00ff\u00fewide.map")};
    QTest::newRow("nothing listed") << QStringList{} << QStringList{} << QStringList{};
}

void TestNameLists::mapListNames()
{
    QFETCH(QStringList, listing);
    QFETCH(QStringList, names);
    QFETCH(QStringList, leftOut);
    const maps::MapListNames found = maps::mapListNames(listing);
    QCOMPARE(found.names, names);
    QCOMPARE(found.leftOut, leftOut);
}

void TestNameLists::rebuildWritesCrLfLinesWithoutHeader()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("maplist.txt");
    // The old content is 25 bytes and the new list 24, so a write that failed to cut the file
    // short would leave a byte behind.
    test::writeFile(path, "old\r\nlonger old content\r\n");
    const auto rebuilt =
        maps::rebuildMapList({"bloodgulch.map", "ui.map", "Loc.map", QStringLiteral("\u03a9.map"), "MyMap.MAP"}, path);
    QCOMPARE(rebuilt.failure.number, 0);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(rebuilt.written, (QStringList{"bloodgulch", "Loc", "MyMap"}));
    QCOMPARE(rebuilt.leftOut, QStringList{QStringLiteral("\u03a9.map")});
    QCOMPARE(test::readFile(path), QByteArray("bloodgulch\r\nLoc\r\nMyMap\r\n"));

    // Only excluded files: an empty file, not a stale one.
    const auto none = maps::rebuildMapList({"ui.map"}, path);
    QCOMPARE(none.failure.number, 0);
    QVERIFY(none.written.isEmpty());
    // Existence is checked apart from the content, so that removing the file cannot pass for
    // writing an empty one.
    QVERIFY(QFile::exists(path));
    QCOMPARE(test::readFile(path), QByteArray());
}

void TestNameLists::rebuildFailureWritesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("maplist.txt");
    QVERIFY(QDir().mkpath(path));   // a folder where the file should be
    const auto rebuilt = maps::rebuildMapList({"a.map"}, path);
    QVERIFY(rebuilt.failure.number != 0);
    QVERIFY(rebuilt.written.isEmpty());
    QVERIFY(QFileInfo(path).isDir());

    // The parent folder does not exist; the rebuild has to report that with a nonzero number.
    const auto nowhere = maps::rebuildMapList({"a.map"}, dir.filePath("no such folder/maplist.txt"));
    QVERIFY(nowhere.failure.number != 0);
    QVERIFY(nowhere.written.isEmpty());

    // A list larger than the program reads back is not written: the old one stays.
    const QString kept = dir.filePath("kept.txt");
    test::writeFile(kept, "old\r\n");
    QStringList fits;   // as many names as keep the list within the limit
    qint64 bytes = 0;
    const QString longName(250, QLatin1Char('m'));
    for (int i = 0;; ++i) {
        const QString name = longName + QString::number(i);
        // Two bytes are added for the CR LF after each name. All characters are ASCII, so a name's
        // length is also its size in bytes.
        if (bytes + name.size() + 2 > maps::kNameFileLimit)
            break;
        bytes += name.size() + 2;
        // The extension is added after counting because the rebuild cuts it off again and it never
        // reaches the file.
        fits.append(name + QStringLiteral(".map"));
    }
    const auto tooLarge = maps::rebuildMapList(fits + QStringList{longName + QStringLiteral("x.map")}, kept);
    QCOMPARE(tooLarge.failure.number, EFBIG);
    QVERIFY(tooLarge.written.isEmpty());
    QCOMPARE(test::readFile(kept), QByteArray("old\r\n"));
    // The same names without the extra one are accepted, and the file size must match the count
    // made above to the byte.
    QCOMPARE(maps::rebuildMapList(fits, kept).failure.number, 0);
    QCOMPARE(QFileInfo(kept).size(), bytes);
    // Whatever the rebuild agrees to write near the limit must also be accepted by the loader.
    QVERIFY(maps::loadNameFile(kept).ok());
}

void TestNameLists::folderListingOfMapFiles()
{
    QTemporaryDir dir;
    for (const char *name : {"b.map", "A.MAP", "c.Map", "notes.txt", "x.map.bak", "map", ".hidden.map"})
        test::writeFile(dir.filePath(name), "");
    // A folder whose name fits the pattern must not be listed, nor the matching file inside it.
    QVERIFY(QDir(dir.path()).mkdir("sub.map"));
    test::writeFile(dir.filePath("sub.map/inner.map"), "");
    const auto listed = platform::listFiles(dir.path(), "*.map");
    // The result is an optional and has to be checked before it is dereferenced below; a failed
    // QVERIFY leaves the function at once.
    QVERIFY(listed.has_value());
    // Files were created in the order b, A, c, so this order comes from sorting by name.
    QCOMPARE(*listed, (QStringList{"A.MAP", "b.map", "c.Map"}));
    QVERIFY(!platform::listFiles(dir.filePath("missing"), "*.map").has_value());
}

QTEST_GUILESS_MAIN(TestNameLists)
#include "test_name_lists.moc"
