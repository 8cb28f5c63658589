#include "platform/files/folder_listing.h"
#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>

namespace {
QStringList listed(const std::optional<QStringList> &names)
{
    return names.value_or(QStringList{QStringLiteral("(not listed)")});
}
}   // namespace

class TestFolderListing : public QObject {
    Q_OBJECT
private slots:
    // Plain files whose names match in any letter case, hidden ones left out, sorted ignoring case.
    void listsMatchingFiles()
    {
        test::TestEnv env;
        const QString folder = env.root() + QStringLiteral("/maps");
        // A name holding a backslash would be read back as a path into another folder: left out.
        for (const char *name : {"c.map", "B.MAP", "a.Map", ".hidden.map", "d.mapx", "e.txt", "b.map", "\\ui.map",
                                 "x\\..\\..\\escape.map"})
            test::writeFile(folder + QLatin1Char('/') + QLatin1String(name), "x");
        QVERIFY(QDir(folder).mkdir(QStringLiteral("folder.map")));
        QVERIFY(QDir(folder).mkdir(QStringLiteral("back\\slash")));
        QCOMPARE(listed(platform::listFiles(folder, QStringLiteral("*.map"))),
                 (QStringList{"a.Map", "B.MAP", "b.map", "c.map"}));
        QCOMPARE(listed(platform::listFiles(folder, QStringLiteral("*.TXT"))), QStringList{"e.txt"});
        QCOMPARE(listed(platform::listFolders(folder)), QStringList{"folder.map"});
    }

    // The listings' order: letter case ignored as a case-insensitive compare of two names ignores
    // it, one name after the other in the exact text's order when that is all that differs.
    void sortsByNameIgnoringCase()
    {
        QStringList names{"b.map",
                          "_x.map",
                          "B.map",
                          "[H3] a.map",
                          "A.map",
                          QStringLiteral("\u00E4.map"),
                          "a.map",
                          QStringLiteral("\u00C4.map"),
                          "Z.map",
                          "a",
                          QStringLiteral("\u03A3.map"),
                          QStringLiteral("\u03C3.map"),
                          QStringLiteral("\u03C2.map")};
        platform::sortByName(names);
        // Letters fold to small ones, so "[" and "_" come before them; the three sigmas fold alike.
        QCOMPARE(names,
                 (QStringList{"[H3] a.map", "_x.map", "a", "A.map", "a.map", "B.map", "b.map", "Z.map",
                              QStringLiteral("\u00C4.map"), QStringLiteral("\u00E4.map"), QStringLiteral("\u03A3.map"),
                              QStringLiteral("\u03C2.map"), QStringLiteral("\u03C3.map")}));

        // Against the comparison itself: every UTF-16 unit alone and after a letter, and letters
        // beyond the first 65,536 characters (whose case lives in surrogate pairs).
        QStringList all;
        for (char32_t c = 0; c <= 0xFFFF; ++c) {
            all.append(QString(QChar(char16_t(c))));
            all.append(QLatin1Char(c % 2 ? 'a' : 'A') + QString(QChar(char16_t(c))));
        }
        for (char32_t c : {0x10400u, 0x10428u, 0x104B0u, 0x104D8u, 0x1E900u, 0x1E922u, 0x1F600u})
            for (const QString &after : {QString(), QStringLiteral("x"), QStringLiteral("X")})
                all.append(QString::fromUcs4(&c, 1) + after);
        QStringList expected = all;
        std::stable_sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) {
            const int folded = a.compare(b, Qt::CaseInsensitive);
            return folded != 0 ? folded < 0 : a < b;
        });
        platform::sortByName(all);
        const auto units = [](const QString &text) {
            QStringList hex;
            for (QChar c : text)
                hex.append(QString::number(c.unicode(), 16));
            return hex.join(QLatin1Char(' '));
        };
        for (qsizetype i = 0; i < all.size(); ++i)
            QVERIFY2(
                all[i] == expected[i],
                qPrintable(
                    QStringLiteral("at %1: %2 where %3 was expected").arg(i).arg(units(all[i]), units(expected[i]))));
    }

    // Names that are not UTF-8 (written by another system): Qt lists none of them; here they are
    // listed, with U+FFFD for the bytes, and marked, so that no file is hidden from the user.
    void namesThatAreNotUtf8AreListedAndMarked()
    {
        test::TestEnv env;
        const QString folder = env.root() + QStringLiteral("/maps");
        test::writeFile(folder + QStringLiteral("/b.map"), "x");
        using Entry = test::BytesNamedEntry;
        const Entry cafe(folder, "caf\xE9.MAP"), hidden(folder, ".hid\xE9.map"), text(folder, "\xFF.txt"),
            subfolder(folder, "dir\xE9.map", Entry::Kind::Folder);
        for (const Entry *made : {&cafe, &hidden, &text, &subfolder})
            QVERIFY(made->made());
        const auto listing = platform::listFolderFiles(folder, QStringLiteral("*.map"));
        QVERIFY(listing);
        QCOMPARE(listing->names, (QStringList{"b.map", QStringLiteral("caf\uFFFD.MAP")}));
        QCOMPARE(listing->undecodable, QStringList{QStringLiteral("caf\uFFFD.MAP")});
        QCOMPARE(listed(platform::listFiles(folder, QStringLiteral("*.txt"))),
                 QStringList{QStringLiteral("\uFFFD.txt")});
    }

    void unlistableFolders()
    {
        test::TestEnv env;
        test::writeFile(env.root() + QStringLiteral("/file"), "x");
        for (const QString &folder :
             {env.root() + QStringLiteral("/missing"), env.root() + QStringLiteral("/file"), QString()}) {
            QVERIFY2(!platform::listFiles(folder, QStringLiteral("*")), qPrintable(folder));
            QVERIFY2(!platform::listFolders(folder), qPrintable(folder));
        }
        QCOMPARE(listed(platform::listFiles(env.appDir(), QStringLiteral("*"))), QStringList{});
    }

    // The prefix's drives, C: even without its link, and the host's root as Z:.
    void drivesOfThePrefix()
    {
        test::TestEnv env;
        const QString devices = env.prefix() + QStringLiteral("/dosdevices");
        const QString eRoot = env.root() + QStringLiteral("/e");
        QDir().mkpath(devices);
        QDir().mkpath(eRoot + QStringLiteral("/games"));
        QVERIFY(QFile::link(eRoot, devices + QStringLiteral("/e:")));
        QVERIFY(QFile::link(env.root() + QStringLiteral("/gone"), devices + QStringLiteral("/d:")));
        QVERIFY(QFile::link(eRoot, devices + QStringLiteral("/not-a-drive")));

        const QList<platform::Drive> list = platform::drives();
        QStringList letters;
        for (const platform::Drive &drive : list)
            letters << drive.letter;
        QCOMPARE(letters, (QStringList{"c:", "d:", "e:", "z:"}));
        QCOMPARE(list[0].hostRoot, env.prefix() + QStringLiteral("/drive_c"));
        QCOMPARE(list[2].hostRoot, eRoot);
        QCOMPARE(list[3].hostRoot, QStringLiteral("/"));
        QVERIFY(platform::driveReadable(list[0]));
        QVERIFY(!platform::driveReadable(list[1]));
        QVERIFY(platform::driveReadable(list[2]));

        // The longest root that holds a folder names its drive.
        QCOMPARE(platform::driveOf(list, eRoot + QStringLiteral("/games")), 2);
        QCOMPARE(platform::driveOf(list, eRoot), 2);
        QCOMPARE(platform::driveOf(list, env.prefix() + QStringLiteral("/drive_c/Program Files")), 0);
        QCOMPARE(platform::driveOf(list, env.root() + QStringLiteral("/e-other")), 3);
        QCOMPARE(platform::driveOf({}, eRoot), -1);
    }
};

QTEST_GUILESS_MAIN(TestFolderListing)
#include "test_folder_listing.moc"
