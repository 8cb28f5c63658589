// Copying, moving and deleting map files: nothing is lost when the file system says no.
#include "maps/map_files.h"
#include "test_mount_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <filesystem>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

using namespace maps;

namespace {

// Creates the parent folders as needed and replaces an existing file. A failed check in here
// returns from this helper alone: the test is marked as failed, but its caller carries on.
void put(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The marker keeps a file that cannot be opened apart from one that is empty, so a comparison with
// the expected bytes also proves that the file exists.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Hidden and system entries are included so that a temporary file left by a copy would show up.
// Sorting by name makes the lists comparable.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}   // namespace

class TestMapFiles : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString src, maps;
private slots:
    // QtTest calls this before each test function and each data row, so none sees files left by
    // another.
    void init()
    {
        src = dir.path() + QStringLiteral("/src");
        maps = dir.path() + QStringLiteral("/maps");
        // This removes the temporary folder itself as well; the mkpath calls below bring it back
        // along with its two subfolders.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(src);
        QDir().mkpath(maps);
    }

    void copyReplacesWithTheWholeFile()
    {
        // More than one read's worth, not a multiple of it, so every part of the loop counts.
        QByteArray big(int(2.5 * 1024 * 1024) + 7, Qt::Uninitialized);
        // The first term repeats every 256 bytes; the second shifts it by one every 4099 bytes.
        // Blocks from different places therefore differ, and one that was skipped, doubled or
        // misplaced fails the comparison.
        for (int i = 0; i < big.size(); ++i)
            big[i] = char(i * 31 + i / 4099);
        put(src + "/big.map", big);
        put(maps + "/big.map", "old map");
        // A failure number of 0 means success.
        QCOMPARE(copyMapFile(src + "/big.map", maps + "/big.map").number, 0);
        QCOMPARE(contents(maps + "/big.map"), big);
        QCOMPARE(contents(src + "/big.map"), big);
        // The map must be the sole entry: nothing the copy used on the way may stay behind.
        QCOMPARE(entries(maps), QStringList{"big.map"});
    }

    void failedCopyLeavesTheOldMap()
    {
        // A source that opens but fails at its first read.
        if (!QFileInfo(QStringLiteral("/proc/self/mem")).isFile())
            QSKIP("needs /proc/self/mem as an unreadable file");
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), src + "/broken.map"));
        put(maps + "/broken.map", "old map");
        // Just a failure is required, not a particular error number.
        QVERIFY(copyMapFile(src + "/broken.map", maps + "/broken.map").number != 0);
        QCOMPARE(contents(maps + "/broken.map"), QByteArray("old map"));
        QCOMPARE(entries(maps), QStringList{"broken.map"});
        QCOMPARE(moveMapFile(src + "/broken.map", maps + "/broken.map").result, MoveResult::CopyFailed);
        // The source cannot be read back for comparison, so the link's own presence shows that the
        // failed move did not delete it.
        QVERIFY(QFileInfo(src + "/broken.map").isSymLink());
    }

    void fullDiskLosesNoMap()
    {
        // A map small enough to sit whole in the write buffer until the copy is finished.
        const QByteArray fresh(3000, 'n');
        put(src + "/small.map", fresh);
        const QString full = dir.path() + "/full";
        // The callback puts the old map into the folder whose disk is to be full, so there is
        // something for a failed copy to damage.
        test::FailingFolder failing(full, test::WriteFailure::DiskFull,
                                    [&](const QString &) { put(full + "/small.map", "old map"); });
        if (!failing.ok())
            QSKIP("this machine cannot fill a disk (needs root and tmpfs)");
        // Taken as a baseline instead of a fixed list, so whatever else the folder holds does not
        // disturb the comparison.
        const QStringList before = entries(full);

        const platform::Failure failure = copyMapFile(src + "/small.map", full + "/small.map");
        // With 3000 bytes still buffered, the error may not appear until the data is flushed. A
        // copy that looked just at its write calls could report success here.
        QCOMPARE(failure.number, ENOSPC);
        QCOMPARE(failure.description, QString::fromLocal8Bit(std::strerror(ENOSPC)));
        QCOMPARE(contents(full + "/small.map"), QByteArray("old map"));
        QCOMPARE(entries(full), before);

        // A move must stop at the failed copy; deleting the source then would lose the new map.
        QCOMPARE(moveMapFile(src + "/small.map", full + "/small.map").result, MoveResult::CopyFailed);
        QCOMPARE(contents(src + "/small.map"), fresh);
        QCOMPARE(contents(full + "/small.map"), QByteArray("old map"));
        QCOMPARE(entries(full), before);
    }

    void sameFileIsRefused_data()
    {
        // Rows hold a keyword rather than a path because QtTest runs the data function before
        // init, which sets and prepares the folders. The test builds the path itself.
        QTest::addColumn<QString>("how");
        QTest::newRow("same path") << "path";
        QTest::newRow("path through ..") << "dots";
        QTest::newRow("folder through a link") << "link";
        QTest::newRow("hard link") << "hard";
    }
    void sameFileIsRefused()
    {
        QFETCH(QString, how);
        const QString target = maps + "/mine.map";
        put(target, "my map");
        QString source = target;
        if (how == "dots")
            source = src + "/../maps/mine.map";
        else if (how == "link") {
            // The file is one and the same, but its path runs through a linked folder, so
            // comparing the path texts would miss it.
            QVERIFY(QFile::link(maps, dir.path() + "/linked"));
            source = dir.path() + "/linked/mine.map";
        } else if (how == "hard") {
            // Two directory entries for one file, neither of them a link to the other, so
            // resolving the paths does not reveal the match either. File systems without hard
            // links skip this row.
            source = src + "/mine.map";
            std::error_code error;
            std::filesystem::create_hard_link(QFile::encodeName(target).toStdString(),
                                              QFile::encodeName(source).toStdString(), error);
            if (error)
                QSKIP("no hard links here");
        }
        QVERIFY(sameFile(source, target));
        const platform::Failure failure = copyMapFile(source, target);
        QCOMPARE(failure.number, EEXIST);
        QVERIFY(failure.description.contains(QStringLiteral("onto itself")));
        // If a move went ahead here, deleting the source after the copy could remove the user's
        // one map.
        QCOMPARE(moveMapFile(source, target).result, MoveResult::CopyFailed);
        QCOMPARE(contents(target), QByteArray("my map"));
        QCOMPARE(contents(source), QByteArray("my map"));
    }

    void copyRefusals()
    {
        put(src + "/busy.map", "new");
        // A folder already has the target's name. The copy must report EISDIR and leave the folder
        // in place, and the move must keep its source.
        QDir().mkpath(maps + "/busy.map");
        QCOMPARE(copyMapFile(src + "/busy.map", maps + "/busy.map").number, EISDIR);
        QCOMPARE(moveMapFile(src + "/busy.map", maps + "/busy.map").result, MoveResult::CopyFailed);
        QCOMPARE(contents(src + "/busy.map"), QByteArray("new"));
        QVERIFY(QFileInfo(maps + "/busy.map").isDir());

        QCOMPARE(copyMapFile(src + "/absent.map", maps + "/absent.map").number, ENOENT);
        // A missing source must not leave an empty target behind.
        QVERIFY(!QFileInfo::exists(maps + "/absent.map"));
        put(src + "/any.map", "any");
        // The target's folder is not created on demand; its absence gives the same ENOENT as a
        // missing source.
        const platform::Failure noFolder = copyMapFile(src + "/any.map", dir.path() + "/no-such-folder/any.map");
        QCOMPARE(noFolder.number, ENOENT);
        QVERIFY(!noFolder.description.isEmpty());
        // Equal paths are not sufficient: sameFile says no when there is no file at them.
        QVERIFY(!sameFile(src + "/absent.map", src + "/absent.map"));
    }

    void moveDeletesTheSource()
    {
        put(src + "/new.map", "fresh");
        QCOMPARE(moveMapFile(src + "/new.map", maps + "/new.map").result, MoveResult::Moved);
        QCOMPARE(contents(maps + "/new.map"), QByteArray("fresh"));
        QVERIFY(!QFileInfo::exists(src + "/new.map"));
    }

    void moveWhoseDeletionIsRefusedKeepsBoth()
    {
#ifdef Q_OS_WIN
        QSKIP("uses POSIX folder permissions");
#else
        put(src + "/stuck.map", "stuck");
        // A folder that forbids removing its files. Root ignores that, so the move runs as
        // "nobody" here, with the folders on its way opened up for it.
        const bool root = geteuid() == 0;
        // Qt's permission flags are hexadecimal, with one digit each for owner, user, group and
        // other: 0x7755 corresponds to rwxr-xr-x.
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7755)));
        QVERIFY(QFile::setPermissions(maps, QFileDevice::Permissions(0x7777)));
        // On POSIX, deleting a file needs write permission on its folder, not on the file. Taking
        // it from src lets the copy read the map but blocks the deletion.
        QVERIFY(QFile::setPermissions(src, QFileDevice::Permissions(0x5555)));
        // Changes just the effective user, so the process can return to root afterwards. The
        // outcome is stored and checked after that return, since a failing check in between would
        // leave later tests unprivileged.
        if (root && seteuid(65534) != 0)
            QSKIP("cannot act as an unprivileged user");
        const MoveOutcome result = moveMapFile(src + "/stuck.map", maps + "/stuck.map");
        if (root)
            QCOMPARE(seteuid(0), 0);
        // Gives back write permission before the checks, so that init can empty the folder even if
        // one of them fails.
        QFile::setPermissions(src, QFileDevice::Permissions(0x7755));
        // The copy succeeded and the deletion did not, which is reported apart from CopyFailed
        // because the map now exists in both places.
        QCOMPARE(result.result, MoveResult::DeleteFailed);
        QCOMPARE(result.failure.number, EACCES);
        QCOMPARE(result.failure.description, QString::fromLocal8Bit(std::strerror(EACCES)));
        QCOMPARE(contents(src + "/stuck.map"), QByteArray("stuck"));
        QCOMPARE(contents(maps + "/stuck.map"), QByteArray("stuck"));
#endif
    }

    void deletion()
    {
        put(maps + "/a.map", "a");
        QCOMPARE(deleteMapFile(maps + "/a.map").result, DeleteResult::Deleted);
        QVERIFY(!QFileInfo::exists(maps + "/a.map"));
        // A second deletion of the same path reports Missing, a result of its own rather than a
        // refusal.
        const DeleteOutcome missing = deleteMapFile(maps + "/a.map");
        QCOMPARE(missing.result, DeleteResult::Missing);
        QCOMPARE(missing.failure.number, ENOENT);
        // A folder now standing where a listed map was.
        QDir().mkpath(maps + "/b.map/inside");
        // The folder is not empty, and neither it nor its content may be removed.
        const DeleteOutcome refused = deleteMapFile(maps + "/b.map");
        QCOMPARE(refused.result, DeleteResult::Refused);
        QCOMPARE(refused.failure.description, QString::fromLocal8Bit(std::strerror(EISDIR)));
        QVERIFY(QFileInfo(maps + "/b.map/inside").isDir());
    }

    void lengths()
    {
        QFile sparse(maps + "/sparse.map");
        QVERIFY(sparse.open(QIODevice::WriteOnly));
        // 5 GiB, or 5368709120 bytes, does not fit in 32 bits. The cast comes before the shift so
        // that the shift itself is done in 64 bits. Growing the file by resize avoids writing that
        // much data.
        QVERIFY(sparse.resize(qint64(5) << 30));
        sparse.close();
        QCOMPARE(fileLength(maps + "/sparse.map"), std::optional<qint64>(qint64(5) << 30));
        QCOMPARE(fileLength(maps + "/gone.map"), std::nullopt);
        // A folder has no length here, just like a missing file; both give no value instead of 0.
        QCOMPARE(fileLength(maps), std::nullopt);
    }

    void aListedNameNamesOneFileOfItsFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");   // the file meant in the maps folder; empty: none
        QTest::addColumn<QString>("target");   // where a copy of that name goes; empty: nowhere
        QTest::newRow("plain name") << "ui.map"
                                    << "ui.map"
                                    << "ui.map";
        // Two dots are refused as a whole name, not as part of one.
        QTest::newRow("dots inside a name") << "..evil..map"
                                            << "..evil..map"
                                            << "..evil..map";
        QTest::newRow("blanks kept") << " a .map"
                                     << " a .map"
                                     << " a .map";
        // The target takes the letter case of the file already there, as Windows does.
        QTest::newRow("another case of a map there") << "BloodGulch.MAP"
                                                     << "BloodGulch.MAP"
                                                     << "bloodgulch.map";
        QTest::newRow("another case of a new map") << "New.map"
                                                   << "New.map"
                                                   << "New.map";
        // Qt would take it for one of its resources, not a file of the folder.
        QTest::newRow("name beginning with a colon") << ":ui.map"
                                                     << ":ui.map"
                                                     << ":ui.map";
        // An exact match wins: Twin.map also fits when case is ignored, but must not be chosen.
        QTest::newRow("two there that differ in case") << "twin.map"
                                                       << "twin.map"
                                                       << "twin.map";
        // Two files match apart from case and neither exactly, so no spelling is preferred and the
        // name stays as given.
        QTest::newRow("neither twin exactly") << "TWIN.map"
                                              << "TWIN.map"
                                              << "TWIN.map";
        // Backslashes are refused like slashes, on every platform. The row "\\bloodgulch.map"
        // matters because a file of that name without the backslash exists, and must not be found
        // by dropping it.
        for (const char *name : {"\\ui.map", "\\bloodgulch.map", "\\..\\..\\escape.map", "..\\escape.map",
                                 "../escape.map", "sub/ui.map", "..", ".", ""})
            QTest::newRow(name) << QString::fromLatin1(name) << QString() << QString();
    }
    void aListedNameNamesOneFileOfItsFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QFETCH(QString, target);
        put(maps + "/ui.map", "ui");
        put(maps + "/bloodgulch.map", "stock");
        put(maps + "/twin.map", "1");
        put(maps + "/Twin.map", "2");
        const std::optional<QString> path = fileInFolder(maps, name);
        // A path comes back whether or not the file exists: New.map is not among the files put
        // above. No value and an empty expectation both compare as an empty text.
        QCOMPARE(path.value_or(QString()), file.isEmpty() ? QString() : maps + "/" + file);
        // Here the folder's content counts: BloodGulch.MAP becomes the path of the existing
        // bloodgulch.map, so a copy replaces that map instead of adding a second one.
        const std::optional<QString> to = targetInFolder(maps, name);
        QCOMPARE(to.value_or(QString()), target.isEmpty() ? QString() : maps + "/" + target);
    }
};

QTEST_GUILESS_MAIN(TestMapFiles)
#include "test_map_files.moc"
