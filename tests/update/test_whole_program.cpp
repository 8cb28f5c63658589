// The built updater run whole against a separate HTTP server process, answering its boxes
// through the test build's start-up hook (TOLVANE_BOX_SCRIPT), which the shipped one lacks.
#include "support_minisign.h"
#include "support_processes.h"
#include "test_env.h"

#include "platform/settings/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Starts built updater binaries as child processes and judges them from outside: by exit state,
// the log of their boxes, the files left in the program folder and the processes started or ended.
// The usual path is to start a Site, publish signed files into it, copy a binary into the test's
// folder and run it with an environment that points at the site. One key signs the files, and its
// public half is handed to the updater. The site has to be started before publishing, because the
// published installer address contains its port. The single-instance test needs no site and builds
// its own environment.
class WholeProgram : public QObject {
    Q_OBJECT

    test::MinisignKey key;

    // A temporary folder served over HTTP by a child process. The destructor ends the server
    // before the members are destroyed, so the folder is not removed while still being served.
    struct Site {
        QTemporaryDir dir;
        QProcess server;
        quint16 port = 0;
        ~Site()
        {
            server.kill();
            server.waitForFinished(5000);
        }
        QString url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(path); }
        void put(const QString &name, const QByteArray &bytes) { test::writeFile(dir.filePath(name), bytes); }
        bool start()
        {
            // Python announces the port on standard output and logs requests on standard error;
            // merged, both can be read through readAll().
            server.setProcessChannelMode(QProcess::MergedChannels);
            // Port 0 lets the system pick a free port, so parallel runs do not collide. Without
            // -u, Python would hold the announcement back in its buffer, since its output is a
            // pipe, and the loop below would time out.
            server.start(QStringLiteral("python3"),
                         {"-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", dir.path()});
            const QRegularExpression serving(QStringLiteral("port (\\d+)"));
            QByteArray said;
            while (server.waitForReadyRead(10000)) {
                said += server.readAll();
                const auto match = serving.match(QString::fromLatin1(said));
                if (match.hasMatch()) {
                    port = quint16(match.captured(1).toUInt());
                    return true;
                }
            }
            // Reached when ten seconds pass without new output, or when the server could not start
            // or has ended.
            return false;
        }
        // Reading consumes: the result holds what arrived since the last read, without the text
        // start() took. QProcess collects output while events are processed, so a test has to wait
        // with something like QTest::qWait() before calling this.
        QString log() { return QString::fromLatin1(server.readAll()); }
    };

    static QString binary(const QString &name)
    {
        // TOLVANE_BUILD_DIR must name the folder with both builds; unset, the path would begin at
        // the root directory.
        return qEnvironmentVariable("TOLVANE_BUILD_DIR") + QLatin1Char('/') + name;
    }

    // Copies the program into the test's program folder, since it keeps its files beside itself.
    static QString install(const test::TestEnv &env, const QString &name)
    {
        // Either build is installed under the same name, "update", so the tests see both under the
        // same conditions. QFile::copy() refuses to overwrite, hence the removal first.
        QString copy = env.appDir() + QStringLiteral("/update");
        QFile::remove(copy);
        if (!QFile::copy(binary(name), copy))
            qFatal("cannot copy %s", qPrintable(binary(name)));
        return copy;
    }

    // One entry per logged event, its fields separated by tabs. Line breaks within a message are
    // logged as the characters \r\n, so splitting at real newlines keeps a message whole. A log
    // that does not exist yet gives an empty list, which tests read as "no box shown".
    static QStringList logLines(const test::TestEnv &env)
    {
        QFile log(env.root() + QStringLiteral("/answers.log"));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    static void startUpdater(QProcess &updater, const test::TestEnv &env, const QString &program, const Site &site,
                             const QByteArray &publicKey, const QString &mainProgram, bool writeAnswers = true)
    {
        // Two answers cover the two questions of an accepted update: download, then close the
        // running program. A caller that has put a pipe at this path passes false, since opening a
        // pipe for writing would block here until something reads it.
        if (writeAnswers)
            test::writeFile(env.root() + QStringLiteral("/answers"), "Yes\nYes\n");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("TOLVANE_BOX_SCRIPT", env.root() + QStringLiteral("/answers"));
        environment.insert("UPDATE_TEST_MANIFEST_ADDRESS", site.url(QString()));
        environment.insert("UPDATE_TEST_PUBLIC_KEY", QString::fromLatin1(publicKey));
        environment.insert("UPDATE_TEST_MAIN_PROGRAM", mainProgram);
        environment.insert("UPDATE_TEST_CLOSE_WAIT_MS", "500");
        environment.insert("UPDATE_TEST_PRESS_CHECK", "1");
        updater.setProcessEnvironment(environment);
        updater.setWorkingDirectory(env.root());
        updater.start(program, {});
        QVERIFY(updater.waitForStarted(10000));
    }

    // Publishes a release as the maker's tool lays it out: the signed update information beside
    // the installer and the installer's signature naming version and size.
    void publish(Site &site, const QByteArray &installer, const QByteArray &signedBytes)
    {
        // Five CRLF-ended lines: version, date, installer size, description and address. The size
        // is that of the bytes served, not of the bytes signed.
        site.put("haloupdatev2.txt", "114\r\n2024-03-01\r\n" + QByteArray::number(installer.size()) +
                                         "\r\nNew maps\r\n" + site.url("files/Setup.exe").toLatin1() + "\r\n");
        // sign() is given the path of the file on disk, so the file has to be written first.
        site.put("haloupdatev2.txt.minisig",
                 key.sign(site.dir.filePath("haloupdatev2.txt"), "Tolvane manifest 114 1.1.4"));
        site.put("files/Setup.exe", installer);
        site.put("signed.exe", signedBytes);
        // The signature is made over signed.exe but served as that of Setup.exe. Equal arguments
        // give a valid release. With "MZ forged" and "MZ genuine" the update information is still
        // properly signed and gives the served size, 9, while the installer's signature covers
        // other bytes and names size 10.
        site.put("files/Setup.exe.minisig",
                 key.sign(site.dir.filePath("signed.exe"), "Tolvane 114 " + QByteArray::number(signedBytes.size())));
    }

private slots:
    void acceptedUpdateInstalls()
    {
        test::TestEnv env;
        test::FakeWine wine;
        test::NamedProcesses processes;
        const QString mainProgram = test::NamedProcesses::uniqueName(QStringLiteral("Tolvane"));
        const qint64 running = processes.start(mainProgram);
        // One that does not close when asked is ended once its time is up.
        const qint64 stubborn = processes.startIgnoringCloseRequests(mainProgram);
        // A program whose name merely ends in the main program's name. It has to survive, which
        // shows that the updater does not close processes on a partial match.
        const qint64 bystander = processes.start(QStringLiteral("My ") + mainProgram);
        platform::settingsStore::write("Version", "113");
        Site site;
        QVERIFY(site.start());
        // 700003 bytes with a distinct tail, so the comparison with the installed file would
        // reveal a download cut short or put together wrongly.
        const QByteArray installer = QByteArray(700000, 'i') + "end";
        publish(site, installer, installer);

        QProcess updater;
        startUpdater(updater, env, install(env, "update_for_tests"), site, key.publicKeyLine(), mainProgram);
        // This wait runs no event loop in the test. Downloads still proceed because the server is
        // a process of its own.
        QVERIFY2(updater.waitForFinished(60000), qPrintable(logLines(env).join('\n')));
        QCOMPARE(updater.exitStatus(), QProcess::NormalExit);
        QCOMPARE(updater.exitCode(), 0);

        const QStringList log = logLines(env);
        QCOMPARE(log.size(), 3);
        // Compared in full, including the program's own wording "An new"; changing that text in
        // the updater means changing it here.
        QCOMPARE(log[0], QStringLiteral("message\tinformation\tyesno\tAn new update is available!\\r\\n"
                                        "Version: 114\\r\\n\\r\\nDo you want to download the latest version now?"));
        // Asked before the running main program is closed.
        QVERIFY2(
            log[1].startsWith(QStringLiteral("message\tquestion\tyesno-default-no\tThe update has been downloaded and "
                                             "verified. Tolvane is running")),
            qPrintable(log[1]));
        QCOMPARE(log[2], QStringLiteral("end\t0"));
        QVERIFY(test::NamedProcesses::waitEnded(running));
        QVERIFY(test::NamedProcesses::waitEnded(stubborn));
        QVERIFY(!test::NamedProcesses::ended(bystander));
        QCOMPARE(test::readFile(env.appDir() + "/Setup.exe"), installer);
        QVERIFY(!QFile::exists(env.appDir() + "/Setup.exe.part"));
        QVERIFY(!QFile::exists(env.appDir() + "/update.ini"));
        // The updater has already exited, and the installer it launched may record its command
        // line a little later, so the comparison is retried.
        QTRY_COMPARE(wine.commandLine(),
                     (QStringList{QFileInfo(env.appDir() + "/Setup.exe").absoluteFilePath(), "/UPDATE"}));
    }

    void forgedInstallerIsNeverStarted()
    {
        test::TestEnv env;
        test::FakeWine wine;
        platform::settingsStore::write("Version", "113");
        Site site;
        QVERIFY(site.start());
        publish(site, "MZ forged", "MZ genuine");

        QProcess updater;
        startUpdater(updater, env, install(env, "update_for_tests"), site, key.publicKeyLine(),
                     test::NamedProcesses::uniqueName(QStringLiteral("Tolvane")));
        // The window stays open after the error, as it does for the user.
        QTRY_VERIFY_WITH_TIMEOUT(logLines(env).size() >= 2, 30000);
        // Leaves time for a further box or an unwanted exit to show itself before the state and
        // the log are checked.
        QTest::qWait(300);
        QCOMPARE(updater.state(), QProcess::Running);
        updater.kill();
        updater.waitForFinished(5000);
        const QStringList log = logLines(env);
        // The update offer and the error. There is no "end" entry as in the accepted run, because
        // the updater was killed with its window open.
        QCOMPARE(log.size(), 2);
        QVERIFY2(log[1].startsWith(QStringLiteral("message\tcritical\tok\tAn unexpected error has occured.")),
                 qPrintable(log[1]));
        QVERIFY(log[1].contains(QStringLiteral("The downloaded installer failed verification")));
        // Nothing of the forged download is left where a user might start it.
        QVERIFY(!QFile::exists(env.appDir() + "/Setup.exe"));
        QVERIFY(!QFile::exists(env.appDir() + "/Setup.exe.part"));
        QVERIFY(wine.started().isEmpty());
    }

    void shippedProgramTakesNoOverrides()
    {
        // The shipped build ignores the test build's variables: it fetches nothing unasked.
        test::TestEnv env;
        Site site;
        QVERIFY(site.start());
        publish(site, "MZ", "MZ");
        QProcess updater;
        startUpdater(updater, env, install(env, "update"), site, key.publicKeyLine(),
                     test::NamedProcesses::uniqueName(QStringLiteral("Tolvane")));
        // Gives the program time to act on the variables if it read them, and processes events so
        // that the server's request log is collected for the check below.
        QTest::qWait(1500);
        QCOMPARE(updater.state(), QProcess::Running);
        updater.kill();
        updater.waitForFinished(5000);
        QVERIFY(logLines(env).isEmpty());
        QVERIFY(!site.log().contains(QStringLiteral("GET")));
        QVERIFY(!QFile::exists(env.appDir() + "/update.ini"));
    }

    void shippedProgramIgnoresTheBoxScript()
    {
        // The hooks are not even in the shipped program's code.
        const QByteArray shipped = test::readFile(binary(QStringLiteral("update")));
        // Searching the test build as well proves that the method works: the names are stored as
        // plain bytes that contains() can find, so their absence from the shipped build means
        // something.
        const QByteArray forTests = test::readFile(binary(QStringLiteral("update_for_tests")));
        for (const char *hook : {"TOLVANE_BOX_SCRIPT", "UPDATE_TEST_"}) {
            QVERIFY2(forTests.contains(hook), hook);
            QVERIFY2(!shipped.contains(hook), hook);
        }

        // And it does not read the answers: the script is a pipe here, so a program that opens it
        // is seen the moment it does. The test build, as a check of the check, does.
        Site site;
        QVERIFY(site.start());
        for (const QString &program : {QStringLiteral("update_for_tests"), QStringLiteral("update")}) {
            test::TestEnv env;
            const QByteArray answers = QFile::encodeName(env.root() + QStringLiteral("/answers"));
            QVERIFY(::mkfifo(answers.constData(), 0600) == 0);
            QProcess updater;
            startUpdater(updater, env, install(env, program), site, key.publicKeyLine(),
                         test::NamedProcesses::uniqueName(QStringLiteral("Tolvane")), false);
            bool opened = false;
            // The test build leaves the loop as soon as it opens the pipe; the shipped one has to
            // leave it untouched for the full 2.5 seconds.
            QDeadlineTimer deadline(2500);
            while (!opened && !deadline.hasExpired()) {
                // Opening a pipe for writing with O_NONBLOCK fails until some process has it open
                // for reading. A valid descriptor therefore shows that the updater opened the
                // script.
                const int pipe = ::open(answers.constData(), O_WRONLY | O_NONBLOCK);
                if (pipe >= 0) {
                    opened = true;
                    QVERIFY(::write(pipe, "Yes\n", 4) == 4);
                    ::close(pipe);
                }
                QTest::qWait(20);
            }
            QCOMPARE(opened, program == QLatin1String("update_for_tests"));
            if (program == QLatin1String("update")) {
                QCOMPARE(updater.state(), QProcess::Running);
                QVERIFY(logLines(env).isEmpty());
                QVERIFY(!QFile::exists(env.appDir() + "/update.ini"));
            }
            updater.kill();
            updater.waitForFinished(5000);
        }
    }

    // One updater at a time: a later start shows nothing and ends, bringing the running one to the
    // front; once that one has ended, however it ended, the next start runs.
    void secondUpdaterBringsTheFirstToTheFront()
    {
        test::TestEnv env;
        const QString program = install(env, "update_for_tests");
        const QString runtime = env.root() + "/runtime";
        QVERIFY(QDir().mkpath(runtime));
        // The XDG specification requires the runtime directory to be accessible to its owner
        // alone.
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString windowLog = env.root() + "/windows.log";
        test::writeFile(env.root() + "/answers", "");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_RUNTIME_DIR", runtime);
        environment.insert("TOLVANE_BOX_SCRIPT", env.root() + "/answers");
        environment.insert("TOLVANE_WINDOW_LOG", windowLog);
        // All starts share one environment, and with it the runtime folder and window log, so the
        // instances can find each other.
        const auto start = [&](QProcess &updater) {
            updater.setProcessEnvironment(environment);
            updater.setWorkingDirectory(env.root());
            updater.start(program, {});
            QVERIFY(updater.waitForStarted(10000));
        };
        const QString socket = runtime + "/Tolvane-update.activation";

        QProcess first;
        start(first);
        // The first updater must have its socket in place before a second one starts, or there
        // would be nothing to receive the request to come forward.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 10000);
        QVERIFY(QFileInfo::exists(env.configDir() + "/Tolvane/update.lock"));
        for (int later = 1; later <= 2; ++later) {
            QProcess second;
            start(second);
            QVERIFY(second.waitForFinished(10000));
            QCOMPARE(second.exitStatus(), QProcess::NormalExit);
            QCOMPARE(second.exitCode(), 0);
            // Exactly one "front" line per later start: 1 after the first round, 2 after the
            // second. It is retried because another process writes the log, possibly after the
            // second updater has ended.
            QTRY_COMPARE(QString::fromUtf8(test::readFile(windowLog)).count("front\tUpdaterWindow\n"), later);
        }
        QCOMPARE(first.state(), QProcess::Running);
        QVERIFY(logLines(env).isEmpty());   // no box, from either

        // Ended hard, as by the task manager: the lock it left does not keep the next one out.
        first.kill();
        // The first process must be gone before the next starts, otherwise the next would be just
        // another later start and give way.
        QVERIFY(first.waitForFinished(5000));
        QProcess next;
        start(next);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 10000);
        QCOMPARE(next.state(), QProcess::Running);
        next.kill();
        next.waitForFinished(5000);
    }
};

// The test itself needs no display, only a core application; the updaters it starts use the
// offscreen platform. The moc file is included below because the Q_OBJECT class is defined in a
// source file.
QTEST_GUILESS_MAIN(WholeProgram)
#include "test_whole_program.moc"
