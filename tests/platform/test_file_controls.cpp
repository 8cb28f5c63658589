// The folder each drive returns to in the file picking windows.
#include "platform/file_controls.h"
#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QTest>

class Test_File_Controls : public QObject {
    Q_OBJECT
private slots:
    void drivesReturnToTheirLastFolder()
    {
        test::Test_Env env;
        const QString devices = env.prefix() + QStringLiteral("/dosdevices");
        const QString eRoot = env.root() + QStringLiteral("/e");
        const QString games = eRoot + QStringLiteral("/games");
        QDir().mkpath(devices);
        QDir().mkpath(games);
        QVERIFY(QFile::link(eRoot, devices + QStringLiteral("/e:")));
        QVERIFY(QFile::link(env.root() + QStringLiteral("/gone"), devices + QStringLiteral("/d:")));
        const QList<platform::Drive> list = platform::drives();
        const platform::Drive c = list[0], d = list[1], e = list[2];
        QCOMPARE(e.letter, QStringLiteral("e:"));

        platform::Drive_Folders folders;
        platform::Dir_List dirs;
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

QTEST_MAIN(Test_File_Controls)
#include "test_file_controls.moc"
