// The built Tolvane started whole, as a user starts it: each test gives it an App_Dir, a Wine
// prefix, a configuration folder and a home of its own, and answers its boxes through the box
// script, whose log records every box and the program's end.
#include "box_log_dialogs.h"
#include "platform/instance/close_request.h"
#include "platform/instance/instance_lock.h"
#include "shell/start_up_checks.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <vector>

namespace {
constexpr int mainWindowTimeout = 20000;   // the splash alone waits 5000 ms

class Sandbox {
public:
    Sandbox()
    {
        QDir root(dir.path());
        for (const char *folder : {"app", "config", "home", "prefix/drive_c", "runtime"})
            root.mkpath(QLatin1String(folder));
        QFile::setPermissions(path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ~Sandbox()
    {
        for (auto &process : processes)
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
    }

    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }

    // Tolvane's test build (or the built program itself) copied into App_Dir under a file name,
    // with the lists beside it unless told not to.
    QString install(const QString &fileName = QStringLiteral("Tolvane"), bool withLists = true,
                    const QString &built = QStringLiteral("Tolvane_for_tests"))
    {
        const QString build = qEnvironmentVariable("TOLVANE_BUILD_DIR");
        QString program = path(QStringLiteral("app/") + fileName);
        QFile::remove(program);
        if (!QFile::copy(build + QLatin1Char('/') + built, program))
            qFatal("cannot copy the built Tolvane from %s", qPrintable(build));
        for (const char *list : {"maplist.txt", "gametypes.txt"}) {
            const QString target = path(QStringLiteral("app/") + QLatin1String(list));
            QFile::remove(target);
            if (withLists)
                QFile::copy(build + QLatin1Char('/') + QLatin1String(list), target);
        }
        return program;
    }

    // Tolvane_for_tests logs its windows to windowLog(); press names a main window button it presses.
    QProcess *start(const QString &program, const QString &press = QString())
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("WINEPREFIX"), path(QStringLiteral("prefix")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        environment.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
        environment.insert(QLatin1String(test::BoxLogDialogs::kVariable), path(QStringLiteral("boxes")));
        environment.insert(QStringLiteral("TOLVANE_WINDOW_LOG"), path(QStringLiteral("windows.log")));
        if (!press.isEmpty())
            environment.insert(QStringLiteral("TOLVANE_PRESS"), press);
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setWorkingDirectory(dir.path());
        process->start(program, {});
        if (!process->waitForStarted(10000))
            qFatal("cannot start %s", qPrintable(program));
        processes.push_back(std::move(process));
        return processes.back().get();
    }

    QStringList boxLog() const
    {
        QFile file(path(QStringLiteral("boxes.log")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // "shown NAME", "hidden NAME" and "front NAME" lines of the test build's window log.
    QStringList windowLog() const
    {
        QFile file(path(QStringLiteral("windows.log")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll())
            .replace(QLatin1Char('\t'), QLatin1Char(' '))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QString storedVersion(const QString &key = QStringLiteral("Version")) const
    {
        const QString store = path(QStringLiteral("config/Tolvane.ini"));
        if (!QFile::exists(store))
            return QString();
        return QSettings(store, QSettings::IniFormat).value(QStringLiteral("Settings/") + key).toString();
    }
    void forgetVersion() const { QFile::remove(path(QStringLiteral("config/Tolvane.ini"))); }

    QString lockFile() const { return path(QStringLiteral("config/Tolvane/instance.lock")); }

private:
    QTemporaryDir dir;
    std::vector<std::unique_ptr<QProcess>> processes;
};

QStringList refusal(const QString &message)
{
    return {QStringLiteral("message\texclamation\tok\t") + test::BoxLogDialogs::escaped(message),
            QStringLiteral("end\t1")};
}

bool ended(QProcess *process) { return process->waitForFinished(10000); }
}   // namespace

class ProgramTest : public QObject {
    Q_OBJECT
private slots:
    void normalStartReachesMainWindowAndStoresVersion();
    void secondInstanceIsRefusedAndFirstGoesOn();
    void renamedCopyIsRefused_data();
    void renamedCopyIsRefused();
    void killedInstanceDoesNotRefuseTheNextStart();
    void endingReleasesTheInstance();
    void shippedProgramIgnoresTheBoxScript();
    void secondStartBringsTheRunningOneToTheFront();
    void terminateSignalIsACloseRequest();
    void closeRequestClosesTheWindowsInOrder_data();
    void closeRequestClosesTheWindowsInOrder();
};

void ProgramTest::normalStartReachesMainWindowAndStoresVersion()
{
    Sandbox sandbox;
    QProcess *tolvane = sandbox.start(sandbox.install());
    QTest::qWait(1500);
    QVERIFY2(sandbox.storedVersion().isEmpty(), "the main window opened before the splash's time");
    QTRY_COMPARE_WITH_TIMEOUT(sandbox.storedVersion(), QStringLiteral("113"), mainWindowTimeout);
    // Beside the text that every updater reads, the release with its points.
    QCOMPARE(sandbox.storedVersion(QStringLiteral("Release")), QStringLiteral("1.1.3"));
    QCOMPARE(tolvane->state(), QProcess::Running);
    QCOMPARE(sandbox.boxLog(), QStringList());
}

void ProgramTest::secondInstanceIsRefusedAndFirstGoesOn()
{
    Sandbox sandbox;
    const QString program = sandbox.install();
    QProcess *first = sandbox.start(program);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(sandbox.lockFile()), 10000);

    for (int attempt = 0; attempt < 2; ++attempt) {
        QProcess *second = sandbox.start(program);
        QVERIFY(ended(second));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(sandbox.boxLog(), refusal(shell::startUpRules::instanceMessage()));
        QFile::remove(sandbox.path(QStringLiteral("boxes.log")));
    }
    QCOMPARE(first->state(), QProcess::Running);
    // Each refused start, once its box was closed, brought the running one to the front.
    QTRY_COMPARE(sandbox.windowLog().filter(QRegularExpression(QStringLiteral("^front "))).size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(sandbox.storedVersion(), QStringLiteral("113"), mainWindowTimeout);
    QCOMPARE(first->state(), QProcess::Running);
}

void ProgramTest::renamedCopyIsRefused_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("lower case") << "tolvane";
    QTest::newRow("capitals") << "TOLVANE";
    QTest::newRow("another name") << "Tolvane-1.1.3";
}

void ProgramTest::renamedCopyIsRefused()
{
    QFETCH(QString, fileName);
    Sandbox sandbox;
    QProcess *copy = sandbox.start(sandbox.install(fileName));
    QVERIFY(ended(copy));
    QCOMPARE(sandbox.boxLog(), refusal(shell::startUpRules::fileNameMessage()));
    QVERIFY(sandbox.storedVersion().isEmpty());
}

void ProgramTest::killedInstanceDoesNotRefuseTheNextStart()
{
    Sandbox sandbox;
    const QString program = sandbox.install();
    QProcess *first = sandbox.start(program);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(sandbox.lockFile()), 10000);
    first->kill();
    QVERIFY(ended(first));
    QVERIFY(QFile::exists(sandbox.lockFile()));   // left behind, as a crash leaves it

    QProcess *next = sandbox.start(program);
    QTRY_COMPARE_WITH_TIMEOUT(sandbox.storedVersion(), QStringLiteral("113"), mainWindowTimeout);
    QCOMPARE(next->state(), QProcess::Running);
    QCOMPARE(sandbox.boxLog(), QStringList());
}

void ProgramTest::endingReleasesTheInstance()
{
    // Without its lists the main window's load ends the program after the splash.
    Sandbox sandbox;
    const QString program = sandbox.install(QStringLiteral("Tolvane"), false);
    QProcess *first = sandbox.start(program);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(sandbox.lockFile()), 10000);
    QVERIFY(first->waitForFinished(mainWindowTimeout));
    const QStringList log = sandbox.boxLog();
    QCOMPARE(log.size(), 2);
    QVERIFY(log.first().contains(QStringLiteral("maplist.txt")));
    QVERIFY(log.last().startsWith(QStringLiteral("end\t")));
    QVERIFY(!QFile::exists(sandbox.lockFile()));
    QVERIFY(sandbox.storedVersion().isEmpty());   // no main window was shown

    sandbox.install();
    QFile::remove(sandbox.path(QStringLiteral("boxes.log")));
    QProcess *next = sandbox.start(program);
    QTRY_COMPARE_WITH_TIMEOUT(sandbox.storedVersion(), QStringLiteral("113"), mainWindowTimeout);
    QCOMPARE(next->state(), QProcess::Running);
    QCOMPARE(sandbox.boxLog(), QStringList());
}

void ProgramTest::shippedProgramIgnoresTheBoxScript()
{
    // The hook is not even in the shipped program's code.
    const QString build = qEnvironmentVariable("TOLVANE_BUILD_DIR");
    for (const auto &[program, hooked] : {std::pair{"Tolvane", false}, std::pair{"Tolvane_for_tests", true}}) {
        QFile file(build + QLatin1Char('/') + QLatin1String(program));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray code = file.readAll();
        for (const char *variable : {test::BoxLogDialogs::kVariable, "TOLVANE_WINDOW_LOG", "TOLVANE_PRESS"})
            QVERIFY2(code.contains(variable) == hooked, variable);
    }
    // And it answers no box from the script: a copy under a wrong name, which the test build
    // refuses at once through the script (renamedCopyIsRefused), shows its refusal to the user
    // instead and waits there. Nothing is logged and it has not ended.
    Sandbox sandbox;
    QProcess *shipped = sandbox.start(sandbox.install(QStringLiteral("tolvane"), true, QStringLiteral("Tolvane")));
    QVERIFY(!shipped->waitForFinished(3000));
    QCOMPARE(shipped->state(), QProcess::Running);
    QCOMPARE(sandbox.boxLog(), QStringList());
    shipped->kill();
    QVERIFY(ended(shipped));
}

void ProgramTest::secondStartBringsTheRunningOneToTheFront()
{
    Sandbox sandbox;
    const QString program = sandbox.install();
    QProcess *first = sandbox.start(program, QStringLiteral("includeMotdButton"));
    QTRY_VERIFY_WITH_TIMEOUT(sandbox.windowLog().contains(QStringLiteral("shown MotdDialog")), mainWindowTimeout);

    QProcess *second = sandbox.start(program);
    QVERIFY(ended(second));
    QCOMPARE(sandbox.boxLog(), refusal(shell::startUpRules::instanceMessage()));
    // The window in front is the one the user was working in.
    QTRY_VERIFY(sandbox.windowLog().contains(QStringLiteral("front MotdDialog")));
    QCOMPARE(sandbox.windowLog().filter(QStringLiteral("front ")).size(), 1);
    QCOMPARE(first->state(), QProcess::Running);
}

void ProgramTest::terminateSignalIsACloseRequest()
{
    // In this process: the signal becomes a request on the event loop, and the process goes on.
    struct sigaction before = {};
    sigaction(SIGTERM, nullptr, &before);
    {
        platform::CloseRequestWatcher watcher;
        QVERIFY(watcher.watching());
        QVERIFY(!platform::CloseRequestWatcher().watching());   // one a process
        QSignalSpy requests(&watcher, &platform::CloseRequestWatcher::closeRequested);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(::raise(SIGTERM), 0);
            QTRY_COMPARE(requests.count(), i + 1);
        }
    }
    // Taken away with the watcher; a later one watches again.
    struct sigaction after = {};
    sigaction(SIGTERM, nullptr, &after);
    QVERIFY(after.sa_handler == before.sa_handler);
    platform::CloseRequestWatcher again;
    QVERIFY(again.watching());
    QSignalSpy requests(&again, &platform::CloseRequestWatcher::closeRequested);
    QCOMPARE(::raise(SIGTERM), 0);
    QTRY_COMPARE(requests.count(), 1);
}

void ProgramTest::closeRequestClosesTheWindowsInOrder_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("shownBefore");   // the window log's last line before the request
    QTest::addColumn<QStringList>("closed");   // in the order they close
    // The main window closes last, as the program ends.
    QTest::newRow("main window") << ""
                                 << "hidden SplashScreen" << QStringList{};
    QTest::newRow("message of the day editor") << "includeMotdButton"
                                               << "shown MotdDialog" << QStringList{"hidden MotdDialog"};
    QTest::newRow("splash") << ""
                            << "shown SplashScreen" << QStringList{"hidden SplashScreen"};
}

void ProgramTest::closeRequestClosesTheWindowsInOrder()
{
    QFETCH(QString, press);
    QFETCH(QString, shownBefore);
    QFETCH(QStringList, closed);
    Sandbox sandbox;
    QProcess *tolvane = sandbox.start(sandbox.install(), press);
    QTRY_VERIFY_WITH_TIMEOUT(sandbox.windowLog().contains(shownBefore), mainWindowTimeout);
    const qsizetype before = sandbox.windowLog().size();

    tolvane->terminate();   // SIGTERM, as the updater sends it
    QVERIFY(ended(tolvane));
    QCOMPARE(tolvane->exitStatus(), QProcess::NormalExit);
    QCOMPARE(tolvane->exitCode(), 0);
    QCOMPARE(sandbox.windowLog().mid(before), closed);
    // Nothing asked, nothing written; the lock is free for the next start.
    QCOMPARE(sandbox.boxLog(), QStringList{QStringLiteral("end\t0")});
    QVERIFY(!QFile::exists(sandbox.lockFile()));
    QVERIFY(!QFile::exists(sandbox.path(QStringLiteral("prefix/drive_c/Program Files/Microsoft Games/Halo Custom "
                                                       "Edition/motd.txt"))));
    if (shownBefore == QLatin1String("shown SplashScreen")) {
        QTest::qWait(6000);   // past the splash's time: no main window opened after all
        QVERIFY(sandbox.storedVersion().isEmpty());
    }
}

QTEST_GUILESS_MAIN(ProgramTest)
#include "test_program.moc"
