/*
 * Checks how text files are split into lines, decoded, refused and written. Rows of bytes or lines
 * go through the readers and writeLines, and the tests compare the failure number, the lines and
 * the bytes left on disk. Files lie in a TestEnv sandbox; FailingFolder supplies folders that
 * refuse files or are full, and its tests are skipped where the machine cannot make one. Behind
 * many rows stands one rule: what writeLines accepts must read back as it was given, so a change
 * to the reader's line or encoding rules needs a matching change in what the writer refuses.
 */
#include "platform/files/text_file.h"
#include "test_env.h"
#include "test_mount_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QTest>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

class TestTextFile : public QObject {
    Q_OBJECT
private slots:
    // A break closes the line before it, and bytes after the last break make one more line only if
    // there are some. So "a\r\nb" and "a\r\nb\r\n" both give a and b.
    void splitsByTheLineRule_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QByteArray>>("lines");
        using L = QList<QByteArray>;
        QTest::newRow("empty file has no lines") << QByteArray() << L{};
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << L{"a", "b"};
        QTest::newRow("last line unended") << QByteArray("a\r\nb") << L{"a", "b"};
        QTest::newRow("lone CR ends a line") << QByteArray("a\rb\r") << L{"a", "b"};
        QTest::newRow("lone LF ends a line") << QByteArray("a\nb\n") << L{"a", "b"};
        // Only CR directly followed by LF counts as one break. Here LF ends "a" and the CR after
        // it ends an empty line.
        QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << L{"a", "", "b"};
        QTest::newRow("mixed endings") << QByteArray("a\r\nb\nc\rd") << L{"a", "b", "c", "d"};
        QTest::newRow("byte order mark skipped") << QByteArray("\xEF\xBB\xBFsv_name x\r\n") << L{"sv_name x"};
        // Past the first byte of the file the same three bytes are ordinary content and stay in
        // the line.
        QTest::newRow("mark only at the start") << QByteArray("a\n\xEF\xBB\xBF") << L{"a", "\xEF\xBB\xBF"};
        QTest::newRow("empty lines") << QByteArray("\r\n\r\n") << L{"", ""};
        // The first CR ends "a"; the second pairs with the LF and ends an empty line, so there are
        // two lines and not three.
        QTest::newRow("CR CR LF") << QByteArray("a\r\r\n") << L{"a", ""};
        // Byte 0x85 is the next-line control in Unicode, and vertical tab and form feed break
        // lines for some readers. Here only the CR does, which leaves two lines.
        QTest::newRow("other controls end no line")
            << QByteArray("\ta\vb\fc\x0E\r\x85\xFF") << L{"\ta\vb\fc\x0E", "\x85\xFF"};
    }
    void splitsByTheLineRule()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QByteArray>, lines);
        // splitLines works on raw bytes and returns raw bytes, so this comparison involves no
        // decoding.
        QCOMPARE(platform::splitLines(bytes), lines);
        // Reading a file gives the same lines.
        test::TestEnv env;
        const QString path = env.root() + QStringLiteral("/lines.txt");
        test::writeFile(path, bytes);
        const auto read = platform::readLines(path);
        QVERIFY(read.ok());
        // readLines returns decoded text, so the expected bytes are decoded too. The one row with
        // a leading mark is read as UTF-8, but its text is ASCII and comes out the same through
        // decode8bit.
        QStringList expected;
        for (const QByteArray &line : lines)
            expected.append(platform::decode8bit(line));
        QCOMPARE(read.lines, expected);
    }

    // Text as Windows tools save it: with a byte order mark, Unicode; without one, the code page,
    // in which a NUL byte never stands. Every reader decodes alike.
    void readsTheEncodingsWindowsWrites_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");   // by readLines; none expected when refused
        QTest::addColumn<QString>("text");   // the whole text, as readStart gives it
        QTest::addColumn<bool>("refused");
        // U+65E5 is made of two different bytes, 0x65 and 0xE5, so a reader that took the wrong
        // byte order would return another character.
        const QString cafe = QStringLiteral("sv_name Caf\u00e9 \u65e5\r\nsv_public 0\r\n");
        const QStringList cafeLines{QStringLiteral("sv_name Caf\u00e9 \u65e5"), QStringLiteral("sv_public 0")};
        QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF") + cafe.toUtf8() << cafeLines << cafe << false;
        QTest::newRow("UTF-16 LE with mark") << utf16(cafe, false, true) << cafeLines << cafe << false;
        QTest::newRow("UTF-16 BE with mark") << utf16(cafe, true, true) << cafeLines << cafe << false;
        QTest::newRow("UTF-16 lone line feed ends a line")
            << utf16(QStringLiteral("a\nb\rc"), false, true)
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")} << QStringLiteral("a\nb\rc")
            << false;
        // U+1F600 takes two UTF-16 units, 0xD83D and 0xDE00, which are valid only together and in
        // that order. Both byte orders must keep the pair whole.
        const QString pair = QStringLiteral("a\U0001F600\r\nb");
        const QStringList pairLines{QStringLiteral("a\U0001F600"), QStringLiteral("b")};
        QTest::newRow("UTF-16 LE surrogate pair") << utf16(pair, false, true) << pairLines << pair << false;
        QTest::newRow("UTF-16 BE surrogate pair") << utf16(pair, true, true) << pairLines << pair << false;
        // A surrogate without its partner is no character, so the file is refused instead of being
        // read with a substitute. The second literal is split because b is a hex digit and would
        // otherwise join the escape before it.
        for (const auto &[name, units] : {std::pair{"lone high surrogate", QStringView(u"a\xD83D\r\nb")},
                                          std::pair{"lone low surrogate", QStringView(u"a\xDE00"
                                                                                      u"b")},
                                          std::pair{"high surrogate at the end", QStringView(u"ab\xD83D")}})
            QTest::newRow(qPrintable(QStringLiteral("UTF-16 ") + QLatin1String(name)))
                << utf16(units.toString(), true, true) << QStringList() << QString() << true;
        // A file of nothing but a mark is valid and empty: the readers succeed and give no lines,
        // not one empty line.
        QTest::newRow("mark alone") << QByteArray("\xFF\xFE") << QStringList() << QString() << false;
        QTest::newRow("code page keeps its bytes")
            << QByteArray("caf\xE9\r\n") << QStringList{QStringLiteral("caf\u00e9")} << QStringLiteral("caf\u00e9\r\n")
            << false;
        // In UTF-16 each ASCII character has a zero byte. Without a mark the file counts as code
        // page text, where a zero byte is refused, so the encoding is not guessed.
        QTest::newRow("UTF-16 without mark") << utf16(cafe, false, false) << QStringList() << QString() << true;
        // The length 13 has to be given, because QByteArray would otherwise end the text at the
        // zero byte, after nine characters.
        QTest::newRow("NUL byte in code page")
            << QByteArray("sv_name a\0b\r\n", 13) << QStringList() << QString() << true;
        QTest::newRow("NUL character in UTF-16")
            << utf16(QString(QChar(u'\0')) + QStringLiteral("x"), false, true) << QStringList() << QString() << true;
        // The mark promises UTF-8, and 0xE9 followed by CR is not valid UTF-8. The reader refuses
        // the file and does not fall back to the code page. The literal is split because c is a
        // hex digit.
        QTest::newRow("UTF-8 mark, code page bytes") << QByteArray("\xEF\xBB\xBF"
                                                                   "caf\xE9\r\n")
                                                     << QStringList() << QString() << true;
        // Five bytes remain: the mark, both bytes of a and one byte of b. Half a character at the
        // true end of the file is a refusal, unlike one cut by a reader's limit.
        QTest::newRow("UTF-16 cut in a character")
            << utf16(QStringLiteral("ab"), false, true).chopped(1) << QStringList() << QString() << true;
    }
    void readsTheEncodingsWindowsWrites()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QFETCH(QString, text);
        QFETCH(bool, refused);
        test::TestEnv env;
        const QString path = env.root() + QStringLiteral("/init.txt");
        test::writeFile(path, bytes);
        const auto all = platform::readLines(path);
        const auto start = platform::readStart(path, 4096);
        const auto first = platform::readFirstLine(path, 4096);
        if (refused) {
            // The three readers return the same type, so one loop holds them to the same refusal:
            // one number, a description that names the file, and no partial lines.
            for (const auto &read : {all, start, first}) {
                QCOMPARE(read.failure.number, platform::kNotTextNumber);
                QVERIFY2(read.failure.description.contains(QStringLiteral("init.txt")),
                         qPrintable(read.failure.description));
                QVERIFY(read.lines.isEmpty());
            }
            return;
        }
        QVERIFY(all.ok() && start.ok() && first.ok());
        QCOMPARE(all.lines, lines);
        // readStart gives the whole text as a single entry with its breaks inside, and no entry at
        // all for empty text.
        QCOMPARE(start.lines, text.isEmpty() ? QStringList() : QStringList{text});
        // The first line ends at a CR only. For "a\nb\rc" it is "a\nb", while readLines splits the
        // same file into a, b and c.
        QCOMPARE(first.lines, text.isEmpty() ? QStringList() : QStringList{text.left(text.indexOf(QLatin1Char('\r')))});
    }

    // The limit of readFirstLine counts the file's bytes, whatever the encoding.
    void firstLineOfAUnicodeFileStopsAtTheLimit()
    {
        test::TestEnv env;
        const QString path = env.root() + QStringLiteral("/motd.txt");
        test::writeFile(path, utf16(QString(5000, QChar(0x65e5)), true, true));
        // The two bytes of the mark are not counted. The next 301 bytes hold 150 characters of two
        // bytes and half of another; the half is dropped and the read still succeeds.
        const auto read = platform::readFirstLine(path, 301);
        QVERIFY(read.ok());
        QCOMPARE(read.lines, QStringList{QString(150, QChar(0x65e5))});
    }

    // What the writer refuses, so that every file it writes reads back as written. Nothing is
    // written, and the box can say that the old file is unchanged.
    void writesThatWouldNotReadBackAreRefused_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<int>("number");
        QTest::newRow("NUL character") << QStringList{QStringLiteral("a"), QString(QChar(u'\0'))} << qint64(1024)
                                       << EILSEQ;
        // The reader would end a line at the CR, so one line written would come back as two, the
        // second being a setting of its own.
        QTest::newRow("carriage return in a line")
            << QStringList{QStringLiteral("x"), QStringLiteral("sv_name a\rsv_public 0")} << qint64(1024) << EILSEQ;
        // A CR at the end is no better: before the CR LF that the writer adds it would read back
        // as an extra empty line.
        QTest::newRow("carriage return at a line's end")
            << QStringList{QStringLiteral("a"), QStringLiteral("b\r")} << qint64(1024) << EILSEQ;
        QTest::newRow("whole break in a line")
            << QStringList{QStringLiteral("a"), QStringLiteral("b\r\nc")} << qint64(1024) << EILSEQ;
        // readLines ends a line at a line feed alone, so init.txt or maplist.txt would read back two.
        QTest::newRow("line feed in a line")
            << QStringList{QStringLiteral("x"), QStringLiteral("sv_name a\nsv_public 0")} << qint64(1024) << EILSEQ;
        QTest::newRow("line feed at a line's end")
            << QStringList{QStringLiteral("a"), QStringLiteral("b\n")} << qint64(1024) << EILSEQ;
        // In the code page these three characters are the bytes EF BB BF. At the start of a file
        // the reader would drop them as a mark, and "name" alone would come back.
        QTest::newRow("starts as a UTF-8 mark")
            << QStringList{QStringLiteral("\u00ef\u00bb\u00bfname")} << qint64(1024) << EILSEQ;
        // These become the bytes FF FE, after which the reader would take the rest of the file for
        // UTF-16.
        QTest::newRow("starts as a UTF-16 LE mark")
            << QStringList{QStringLiteral("\u00ff\u00fe")} << qint64(1024) << EILSEQ;
        QTest::newRow("starts as a UTF-16 BE mark")
            << QStringList{QStringLiteral("\u00fe\u00ffx")} << qint64(1024) << EILSEQ;
        // Ten characters and the CR LF make 12 bytes, one over the limit of 11. The line ending
        // counts, so a limit of 12 is the smallest that lets this text through.
        QTest::newRow("larger than its reader takes")
            << QStringList{QString(10, QLatin1Char('x'))} << qint64(11) << EFBIG;
    }
    void writesThatWouldNotReadBackAreRefused()
    {
        QFETCH(QStringList, lines);
        QFETCH(qint64, limit);
        QFETCH(int, number);
        test::TestEnv env;
        const QString path = env.root() + QStringLiteral("/init.txt");
        const QString absent = env.root() + QStringLiteral("/new.txt");
        test::writeFile(path, "old\r\n");
        // The same lines are written twice, here over an old file and below to a name that does
        // not exist, because the failure must tell the two cases apart.
        const platform::Failure failure = platform::writeLines(path, lines, limit);
        QCOMPARE(failure.number, number);
        QCOMPARE(failure.oldFile, platform::Failure::OldFile::Intact);
        QCOMPARE(platform::oldFileNote(failure, QStringLiteral("init.txt")),
                 QStringLiteral("The old init.txt is unchanged."));
        QCOMPARE(test::readFile(path), QByteArray("old\r\n"));
        const platform::Failure noOld = platform::writeLines(absent, lines, limit);
        QCOMPARE(noOld.number, number);
        // With no old file there is nothing to reassure the user about, so the state is None and
        // the note is empty.
        QCOMPARE(noOld.oldFile, platform::Failure::OldFile::None);
        QVERIFY(platform::oldFileNote(noOld, QStringLiteral("new.txt")).isEmpty());
        // A refused write must not leave an empty file behind under the new name.
        QVERIFY(!QFileInfo::exists(absent));
        // The same text one byte within the limit, or past the first line, is written.
        if (number == EFBIG)
            QCOMPARE(platform::writeLines(path, lines, limit + 1).number, 0);
        else if (lines.size() == 1)
            QCOMPARE(platform::writeLines(path, QStringList{QStringLiteral("first")} + lines).number, 0);
    }

    // A full disk in a folder that refuses new files: the file is written in place, and a text that
    // needs more room than the disk has fails before the first old byte is touched.
    void inPlaceWriteOnAFullDiskKeepsTheOldFile()
    {
        test::TestEnv env;
        const QString folder = env.root() + QStringLiteral("/game");
        const QString path = folder + QStringLiteral("/init.txt");
        // The old file is 6002 bytes long. The later texts are measured against this: 40002 bytes
        // need more room, 7 bytes need less, and 6002 bytes need the same.
        const QByteArray old = QByteArray(6000, 'o') + "\r\n";
        // The callback puts the old file in place, which has to happen before the folder refuses
        // new files.
        test::FailingFolder failing(folder, test::WriteFailure::DiskFullNoNewFiles,
                                    [&](const QString &) { test::writeFile(path, old); });
        if (!failing.ok())
            QSKIP("a full disk needs root and tmpfs");
        const platform::Failure failure = platform::writeLines(path, {QString(40000, QLatin1Char('n'))});
        QCOMPARE(failure.number, ENOSPC);
        // Writing in place leaves no second copy to return to, so the lack of room must be found
        // before the old content is cut or overwritten.
        QCOMPARE(failure.oldFile, platform::Failure::OldFile::Intact);
        QCOMPARE(test::readFile(path), old);
        // A shorter text needs no new room and is written over the old one.
        QCOMPARE(platform::writeLines(path, {QStringLiteral("short")}).number, 0);
        // The file is shortened as well as overwritten; otherwise the tail of the 6002 old bytes
        // would follow the new line.
        QCOMPARE(test::readFile(path), QByteArray("short\r\n"));
        // So is one as long as the room the old file held.
        const QString longer(6000, QLatin1Char('l'));
        QCOMPARE(platform::writeLines(path, {longer}).number, 0);
        QCOMPARE(test::readFile(path), longer.toLatin1() + "\r\n");
    }

    // A file read back by its first line alone keeps a line feed of a line, and reads back as written.
    void lineFeedsKeptWhereTheReaderKeepsThem()
    {
        test::TestEnv env;
        const QString path = env.root() + QStringLiteral("/motd.txt");
        const QString message = QStringLiteral("one\ntwo\n");
        QCOMPARE(
            platform::writeLines(path, {message}, platform::kTextFileLimit, platform::LoneLineFeed::PartOfLine).number,
            0);
        // The message's own last line feed stands before the CR LF that the writer adds.
        QCOMPARE(test::readFile(path), QByteArray("one\ntwo\n\r\n"));
        // readFirstLine stops at the CR and so returns both line feeds. By the rule of splitLines
        // the same bytes would be three lines: one, two and an empty one.
        QCOMPARE(platform::readFirstLine(path).lines, QStringList{message});
        // PartOfLine allows line feeds only. A CR stays refused, since readFirstLine would stop at
        // it and return just "a".
        QCOMPARE(platform::writeLines(path, {QStringLiteral("a\rb")}, platform::kTextFileLimit,
                                      platform::LoneLineFeed::PartOfLine)
                     .number,
                 EILSEQ);
    }

    // The first line of a message ends at a carriage return only: its line feeds are its own.
    void firstLineKeepsLineFeedsAndStopsAtTheLimit()
    {
        test::TestEnv env;
        const QString path = env.root() + QStringLiteral("/motd.txt");
        test::writeFile(path, "\xEF\xBB\xBFone\ntwo\r\nthree\r\n");
        QCOMPARE(platform::readFirstLine(path).lines, QStringList{QStringLiteral("one\ntwo")});
        // The three bytes of the mark do not count towards the limit: the five after it are "one",
        // the line feed and "t".
        QCOMPARE(platform::readFirstLine(path, 5).lines, QStringList{QStringLiteral("one\nt")});
        // The start of the file keeps every break, and stops at its limit too.
        QCOMPARE(platform::readStart(path, 1024).lines, QStringList{QStringLiteral("one\ntwo\r\nthree\r\n")});
        QCOMPARE(platform::readStart(path, 6).lines, QStringList{QStringLiteral("one\ntw")});
        // A long file without a break is read only as far as the limit.
        test::writeFile(path, QByteArray(4 * test::kMiB, 'x'));
        // Reaching the limit is no failure for readFirstLine: it returns what it has. readLines,
        // by contrast, refuses a file over its limit.
        const auto read = platform::readFirstLine(path, 300);
        QVERIFY(read.ok());
        QCOMPARE(read.lines, QStringList{QString(300, QLatin1Char('x'))});
    }

    void aFileOverItsLimitIsRefused()
    {
        test::TestEnv env;
        const QString path = env.root() + QStringLiteral("/maplist.txt");
        test::writeFile(path, QByteArray(2048, '\r'));
        // The limit is one byte below the file's size. The file is refused whole, and the lines
        // that would have fitted are not returned, so a caller cannot take part of a list for all
        // of it.
        const auto refused = platform::readLines(path, 2047);
        QCOMPARE(refused.failure.number, EFBIG);
        QVERIFY(refused.failure.description.contains(QStringLiteral("2 KiB")));
        QVERIFY(refused.lines.isEmpty());
        // The limit is inclusive: 2048 bytes pass a limit of 2048. Each lone CR ends a line of its
        // own, hence 2048 empty lines.
        const auto read = platform::readLines(path, 2048);
        QVERIFY(read.ok());
        QCOMPARE(read.lines.size(), 2048);
    }

    // A character the code page has no byte for is refused, never written as "?".
    void charactersOutsideTheCodePageAreRefused()
    {
        test::TestEnv env;
        const QString path = env.root() + QStringLiteral("/init.txt");
        test::writeFile(path, "old\r\n");
        // Both characters lie outside ASCII but have a byte in the code page: 0xE9 for the
        // accented e and 0x80 for the euro sign.
        QVERIFY(platform::fitsCodePage(QStringLiteral("caf\u00e9 \u20ac")));
        QVERIFY(!platform::fitsCodePage(QStringLiteral("\u65e5\u672c")));
        // The first line could be written and the second could not. The old content must survive,
        // so the whole text has to be checked before the file is changed.
        const platform::Failure failure =
            platform::writeLines(path, {QStringLiteral("sv_name ok"), QStringLiteral("sv_name \u65e5\u672c")});
        QCOMPARE(failure.number, EILSEQ);
        QCOMPARE(test::readFile(path), QByteArray("old\r\n"));
    }

    // A writable file in a folder that refuses new files is written in place; the permissions (and,
    // for an administrator, the owner) of a replaced file are kept.
    void writableFileInARefusingFolderIsWrittenInPlace()
    {
        test::TestEnv env;
        const QString folder = env.root() + QStringLiteral("/game");
        const QString path = folder + QStringLiteral("/init.txt");
        const QByteArray old = "old line\r\n";
        test::FailingFolder failing(folder, test::WriteFailure::NoNewFiles, [&](const QString &) {
            test::writeFile(path, old);
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        });
        if (!failing.ok())
            QSKIP("this machine cannot make a folder refuse new files");
        // A new file cannot be made here to take the old one's place, so success means that the
        // existing file was opened and overwritten.
        QCOMPARE(platform::writeLines(path, {QStringLiteral("new")}).number, 0);
        QCOMPARE(test::readFile(path), QByteArray("new\r\n"));
        // The same file: its permissions as they were (owner, group and others; not "user", which
        // depends on who runs the test).
        QCOMPARE(QFileInfo(path).permissions() & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    }

    void replacingKeepsPermissionsAndOwner()
    {
        test::TestEnv env;
        const QString path = env.root() + QStringLiteral("/init.txt");
        test::writeFile(path, "old\r\n");
        // Others may read and the group may not, an unusual mix. A new file with a common mode
        // such as 0644 would let the group read too, so lost permissions show up in the checks
        // below.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                                                QFile::ReadOther));
        // Giving a file to another user takes root, so without it only the permissions are
        // checked.
        const bool root = ::geteuid() == 0;
        if (root)
            QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        QCOMPARE(platform::writeLines(path, {QStringLiteral("new")}).number, 0);
        const QFileInfo info(path);
        QVERIFY(info.permissions().testFlag(QFile::ReadOther));
        QVERIFY(!info.permissions().testFlag(QFile::ReadGroup));
        if (root) {
            QCOMPARE(info.ownerId(), 65534u);
            QCOMPARE(info.groupId(), 65534u);
        }
    }

    void everyByteSurvivesAReadAndAWrite()
    {
        test::TestEnv env;
        // With NUL, CR and LF left out, 253 byte values stand together on one line.
        QByteArray all;
        // NUL is no text (see readsTheEncodingsWindowsWrites).
        for (int b = 1; b < 256; ++b)
            if (b != '\r' && b != '\n')
                all.append(char(b));
        const QString path = env.root() + QStringLiteral("/bytes.txt");
        test::writeFile(path, all + "\r\n");
        const auto read = platform::readLines(path);
        QVERIFY(read.ok());
        // One line means that none of the other control bytes, such as 0x0B, 0x0C or 0x85, was
        // taken for a break.
        QCOMPARE(read.lines.size(), 1);
        QCOMPARE(platform::writeLines(path, read.lines).number, 0);
        QCOMPARE(test::readFile(path), all + "\r\n");
        // There are 128 values below 0x80, and three of them are missing, so byte 0x80 has index
        // 125.
        QCOMPARE(read.lines[0][0x80 - 3],
                 QChar(0x20AC));   // byte 0x80 (NUL, LF and CR left out before it): the euro sign
    }
    void writeReplacesTheFileWhole()
    {
        test::TestEnv env;
        const QString path = env.root() + QStringLiteral("/init.txt");
        test::writeFile(path, QByteArray(1000, 'o'));
        QCOMPARE(platform::writeLines(path, {QStringLiteral("a"), QString(), QStringLiteral("\u20ac")}).number, 0);
        // Eight bytes take the place of a thousand. An empty string becomes an empty line, and the
        // euro sign becomes the single byte 0x80.
        QCOMPARE(test::readFile(path), QByteArray("a\r\n\r\n\x80\r\n"));
    }

    // After any failure the old file is as it was, and no half-written file is left beside it.
    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("number");
        // Zero means that the row leaves the number open: the test then asks only that the write
        // failed.
        QTest::newRow("folder refuses") << int(test::WriteFailure::Refused) << 0;
        QTest::newRow("disk full, small write") << int(test::WriteFailure::DiskFull) << ENOSPC;
    }
    void failedWriteKeepsTheOldFile()
    {
        QFETCH(int, kind);
        QFETCH(int, number);
        test::TestEnv env;
        const QString folder = env.root() + QStringLiteral("/out");
        const QByteArray old = "old line\r\n";
        test::FailingFolder failing(folder, test::WriteFailure(kind), [&](const QString &) {
            test::writeFile(folder + QStringLiteral("/init.txt"), old);
        });
        if (!failing.ok())
            QSKIP("this machine cannot make the folder fail (a full disk needs root and tmpfs)");
        // Hidden files are listed too, so that a leftover temporary file is noticed even if its
        // name starts with a dot.
        const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);

        const platform::Failure failure =
            platform::writeLines(folder + QStringLiteral("/init.txt"), {QStringLiteral("new")});
        QVERIFY(failure.number != 0);
        if (number != 0)
            QCOMPARE(failure.number, number);
        QVERIFY(!failure.description.isEmpty());
        // Qt devices give this text when they have recorded no error, so it would mean that the
        // real cause was lost on the way.
        QVERIFY(failure.description != QStringLiteral("Unknown error"));
        QCOMPARE(test::readFile(folder + QStringLiteral("/init.txt")), old);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
    }

    void writeFailuresOfThePath_data()
    {
        QTest::addColumn<QString>("name");   // under the test's root
        QTest::addColumn<int>("number");
        QTest::newRow("missing folder") << "/missing/init.txt" << ENOENT;
        QTest::newRow("folder in its place") << "/app" << EISDIR;
        // The path ends in a slash and so has no file name; it is reported as the folder it points
        // to.
        QTest::newRow("empty name after the folder") << "/app/" << EISDIR;
    }
    void writeFailuresOfThePath()
    {
        QFETCH(QString, name);
        QFETCH(int, number);
        test::TestEnv env;
        const platform::Failure failure = platform::writeLines(env.root() + name, {QStringLiteral("x")});
        QCOMPARE(failure.number, number);
        // The description is the system's own text for the number, decoded from the local
        // encoding, with nothing added.
        QCOMPARE(failure.description, QString::fromLocal8Bit(std::strerror(number)));
    }

    // A pipe would wait for a writer and a device never ends: neither is read, and both fail at once.
    void onlyPlainFilesAreRead_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("pipe") << QStringLiteral("fifo");
        QTest::newRow("endless device") << QStringLiteral("/dev/zero");
    }
    void onlyPlainFilesAreRead()
    {
        QFETCH(QString, path);
        test::TestEnv env;
        // The rows are made before the sandbox exists, so "fifo" is only a word that tells the
        // test to create the pipe here and use its real path.
        if (path == QLatin1String("fifo")) {
            path = env.root() + QStringLiteral("/pipe.txt");
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        QCOMPARE(platform::readLines(path).failure.number, ENODEV);
        QCOMPARE(platform::readFirstLine(path).failure.number, ENODEV);
        QCOMPARE(platform::readStart(path, 16).failure.number, ENODEV);
    }

    void aHugeFileIsRefusedNotLoaded()
    {
        test::TestEnv env;
        const QString path = env.root() + QStringLiteral("/huge.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(300LL * 1024 * 1024));   // sparse: no disk used
        file.close();
        // No limit is passed, so this is the default one, which has to lie below 300 MiB for the
        // file to be refused.
        QCOMPARE(platform::readLines(path).failure.number, EFBIG);
    }

private:
    // Builds UTF-16 bytes by hand in the order asked for. U+65E5 becomes 65 E5 in big-endian and
    // E5 65 in little-endian order.
    static QByteArray utf16(const QString &text, bool bigEndian, bool mark)
    {
        QByteArray bytes;
        if (mark)
            bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
        // The loop goes over code units and not characters, so a lone surrogate reaches the file
        // as it stands and can serve as bad input.
        for (const QChar c : text) {
            // Either half may be zero, as the high one is for ASCII, so the byte arrays made from
            // them are given a length of 1 instead of ending at a zero.
            const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
            bytes +=
                bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1} : QByteArray{&low, 1} + QByteArray{&high, 1};
        }
        return bytes;
    }
};

QTEST_MAIN(TestTextFile)
#include "test_text_file.moc"
