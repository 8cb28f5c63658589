/*
 * Checks how startDetached starts programs and reports what went wrong. One test goes through
 * paths that must fail with a given errno, one puts a fake wine in place and reads back the call
 * it recorded, and one runs a real shell script. A started program runs on its own, so both
 * success tests poll for its traces instead of looking once.
 */
#include "platform/processes/process_start.h"
#include "test_env.h"
#include "test_fake_wine.h"

#include <QFileInfo>
#include <QTest>
#include <cerrno>

class TestProcessStart : public QObject {
    Q_OBJECT
private slots:
    void failuresAreReported()
    {
        test::TestEnv env;
        test::writeFile(env.root() + QStringLiteral("/data.txt"), "x");
        test::writeFile(env.root() + QStringLiteral("/server.exe"), "MZ");
        struct Case {
            QString program;
            int number;
        };
        // PATH belongs to the whole process and so is shared with the other tests; the old value
        // is kept to be put back at the end.
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", env.root().toLocal8Bit() + "/empty-bin");   // no wine to be found
        for (const Case &c : {Case{env.root() + QStringLiteral("/missing.exe"), ENOENT}, Case{env.appDir(), EISDIR},
                              Case{env.root() + QStringLiteral("/data.txt"), EACCES},
                              Case{env.root() + QStringLiteral("/server.exe"), ENOENT}}) {
            // server.exe exists, so its ENOENT speaks of wine, while the same number for
            // missing.exe speaks of the program itself.
            const platform::Failure failure = platform::startDetached(c.program);
            QCOMPARE(failure.number, c.number);
            QVERIFY2(!failure.description.isEmpty(), qPrintable(c.program));
        }
        qputenv("PATH", oldPath);
    }

    // Windows programs go through wine, in the folder asked for, with each argument whole.
    void windowsProgramsStartThroughWine()
    {
        test::TestEnv env;
        test::FakeWine wine(env.root());
        const QString program = env.root() + QStringLiteral("/Game Folder/SERVER.EXE");
        test::writeFile(program, "MZ");
        QCOMPARE(platform::startDetached(program, {QStringLiteral("-path"), QStringLiteral("a \"b\" & c")},
                                         env.appDir(), platform::WindowState::Minimized)
                     .number,
                 0);
        QTRY_COMPARE(wine.calls().size(), 1);
        // A recorded call holds the working folder, the program and then its arguments. The
        // quotes, spaces and ampersand would show any splitting on the way.
        QCOMPARE(wine.calls()[0], (QStringList{QFileInfo(env.appDir()).canonicalFilePath(), program,
                                               QStringLiteral("-path"), QStringLiteral("a \"b\" & c")}));
    }

    void hostProgramsStartDirectly()
    {
        test::TestEnv env;
        const QString marker = env.root() + QStringLiteral("/ran");
        const QString script = env.root() + QStringLiteral("/tool.sh");
        // The script writes under another name and renames, so the marker is complete as soon as
        // it exists and the poll cannot meet it half written.
        test::writeFile(script, "#!/bin/sh\npwd -P > \"$1.tmp\" && mv \"$1.tmp\" \"$1\"\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(platform::startDetached(script, {marker}, env.appDir()).number, 0);
        QTRY_VERIFY(QFile::exists(marker));
        QCOMPARE(test::readFile(marker).trimmed(), QFileInfo(env.appDir()).canonicalFilePath().toLocal8Bit());
    }
};

QTEST_GUILESS_MAIN(TestProcessStart)
#include "test_process_start.moc"
