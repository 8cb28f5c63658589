// The start-up decisions, the splash window's order of refusals and its timer, and the lock that
// tells a second instance.
#include "test_env.h"

#include "platform/instance/instance_lock.h"
#include "platform/os/os_version.h"
#include "platform/instance/window_activation.h"
#include "shell/start_up_checks.h"
#include "shell/ui/splash_screen.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using shell::startUpRules::WindowsVerdict;
// The test tables keep their cells as QVariant, so a column type of our own must be declared to
// the meta-type system, at global scope and before addColumn or QFETCH uses it.
Q_DECLARE_METATYPE(WindowsVerdict)
Q_DECLARE_METATYPE(platform::OsVersionRecord)

namespace {
// Only the three fields the tables vary are set; the rest of the record keeps its default. Without
// a minor, version(0, 6) means 6.0 on platform 0.
platform::OsVersionRecord version(std::uint32_t platformId, std::uint32_t major, std::uint32_t minor = 0)
{
    platform::OsVersionRecord record;
    record.dwPlatformId = platformId;
    record.dwMajorVersion = major;
    record.dwMinorVersion = minor;
    return record;
}
}   // namespace

// The rule tests are tables of single calls. refusals and acceptedStartOpensMainWindowOnce drive
// shell::startUp on a real SplashScreen, with the checks replaced by lambdas and its timer
// shortened. The lock and listener tests play both program instances inside this one process, on
// paths in a temporary folder.
class StartUpTest : public QObject {
    Q_OBJECT
private slots:
    void windowsVersion_data();
    void windowsVersion();
    void programName_data();
    void programName();
    void refusals_data();
    void refusals();
    void acceptedStartOpensMainWindowOnce();
    void instanceLock();
    void laterStartAsksTheListener();
    void listenerReplacesOnlyALeftSocket();
};

// Major 6 is decided before the platform: version(0, 6) is Vista although version(0, 5) is
// Unsupported. With another major, platforms 1 and 2 are accepted and 0 and 3 are not; the minor
// changes no verdict here.
void StartUpTest::windowsVersion_data()
{
    QTest::addColumn<platform::OsVersionRecord>("record");
    QTest::addColumn<WindowsVerdict>("verdict");
    QTest::newRow("Vista, NT") << version(2, 6, 0) << WindowsVerdict::Vista;
    QTest::newRow("Windows 7, NT") << version(2, 6, 1) << WindowsVerdict::Vista;
    QTest::newRow("major 6 on the 95 family") << version(1, 6, 3) << WindowsVerdict::Vista;
    QTest::newRow("major 6, platform 0") << version(0, 6) << WindowsVerdict::Vista;
    QTest::newRow("XP 64-bit") << version(2, 5, 2) << WindowsVerdict::Accepted;
    QTest::newRow("NT 4") << version(2, 4) << WindowsVerdict::Accepted;
    QTest::newRow("Windows 10") << version(2, 10) << WindowsVerdict::Accepted;
    QTest::newRow("98, any minor") << version(1, 4, 10) << WindowsVerdict::Accepted;
    QTest::newRow("platform 0") << version(0, 5) << WindowsVerdict::Unsupported;
    QTest::newRow("platform 3") << version(3, 5) << WindowsVerdict::Unsupported;
    QTest::newRow("failed query, all zero") << version(0, 0) << WindowsVerdict::Unsupported;
    // Asked of the machine that runs the tests while the table is built, so this row holds the
    // real query to a record the rules accept.
    QTest::newRow("this host's query") << platform::queryWindowsVersion() << WindowsVerdict::Accepted;
}

void StartUpTest::windowsVersion()
{
    QFETCH(platform::OsVersionRecord, record);
    QFETCH(WindowsVerdict, verdict);
    QCOMPARE(shell::startUpRules::checkWindowsVersion(record), verdict);
}

// With cutExtension one extension comes off, whatever its case, and the rest must match exactly:
// Tolvane.old.exe leaves Tolvane.old and is refused. Without it the whole file name counts, so
// Tolvane.exe fails on the host. The folder plays no part.
void StartUpTest::programName_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("cutExtension");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("Windows name") << "C:/Games/Tolvane.exe" << true << true;
    QTest::newRow("extension in capitals") << "Tolvane.EXE" << true << true;
    QTest::newRow("lower case") << "tolvane.exe" << true << false;
    QTest::newRow("capitals") << "TOLVANE.EXE" << true << false;
    QTest::newRow("a copy") << "Tolvane (2).exe" << true << false;
    QTest::newRow("two extensions") << "Tolvane.old.exe" << true << false;
    QTest::newRow("host name") << "/opt/tolvane/Tolvane" << false << true;
    QTest::newRow("host, lower case") << "/opt/tolvane/tolvane" << false << false;
    QTest::newRow("host, with an extension") << "/opt/tolvane/Tolvane.exe" << false << false;
    QTest::newRow("host, renamed") << "/opt/tolvane/Tolvane2" << false << false;
}

void StartUpTest::programName()
{
    QFETCH(QString, file);
    QFETCH(bool, cutExtension);
    QFETCH(bool, accepted);
    QCOMPARE(shell::startUpRules::programNameAccepted(file, cutExtension), accepted);
}

void StartUpTest::refusals_data()
{
    QTest::addColumn<bool>("otherInstance");
    QTest::addColumn<QString>("file");
    QTest::addColumn<platform::OsVersionRecord>("record");
    QTest::addColumn<QString>("message");
    // It has no extension, so it passes whether or not one is cut; refusals() leaves cutExtension
    // at its default.
    const QString good = QStringLiteral("/opt/Tolvane");
    // Each later row also fails a later check, which must not be reached.
    QTest::newRow("second instance") << true << "/opt/tolvane" << version(2, 6)
                                     << shell::startUpRules::instanceMessage();
    QTest::newRow("renamed file") << false << "/opt/tolvane" << version(0, 6) << shell::startUpRules::fileNameMessage();
    QTest::newRow("Vista") << false << good << version(2, 6, 2) << shell::startUpRules::vistaMessage();
    QTest::newRow("unsupported") << false << good << version(0, 5) << shell::startUpRules::unsupportedMessage();
}

// Runs one refused start to its end: one box, the timer stopped while it is open, the program's
// end, and no main window afterwards.
void StartUpTest::refusals()
{
    QFETCH(bool, otherInstance);
    QFETCH(QString, file);
    QFETCH(platform::OsVersionRecord, record);
    QFETCH(QString, message);
    test::TestEnv env;

    shell::StartUpChecks checks;
    checks.anotherInstanceRunning = [otherInstance] { return otherInstance; };
    checks.programFileName = file;
    checks.queryWindowsVersion = [record] { return record; };
    // The running instance comes to the front once the box is closed, before the program ends.
    int shownRunning = 0;
    // A failed check in here returns from the lambda only; the test is still marked as failed and
    // runs on.
    checks.showRunningInstance = [&] {
        ++shownRunning;
        QCOMPARE(env.boxes.boxes.size(), 1);
        QVERIFY(!env.boxes.ended);
    };
    int opened = 0;
    shell::SplashScreen splash(checks, [&opened] { ++opened; });
    // The timer already runs once the splash is constructed, before startUp is called, so a
    // refusal has to stop it.
    QVERIFY(splash.closeTimer->isActive());
    QCOMPARE(splash.closeTimer->interval(), 5000);
    splash.closeTimer->setInterval(50);   // the tick would fall inside the box below

    // Starts as true so that the check below also fails if no box ever opens.
    bool timerRanDuringBox = true;
    env.boxes.onBox = [&](const test::BoxRecord &) {
        timerRanDuringBox = splash.closeTimer->isActive();
        // The box stays open well past the tick.
        QEventLoop open;
        // 300 ms against a tick of 50 ms: a timer left running would fire in this nested loop and
        // open the main window behind the box.
        QTimer::singleShot(300, &open, &QEventLoop::quit);
        open.exec();
    };
    QVERIFY(!shell::startUp(splash));

    QCOMPARE(env.boxes.texts(), QStringList{message});
    QCOMPARE(env.boxes.boxes.first().icon, platform::Icon::Exclamation);
    QCOMPARE(env.boxes.boxes.first().buttons, platform::Buttons::Ok);
    QVERIFY(env.boxes.ended);
    // Only the second-instance refusal calls the running one to the front; the other three rows
    // expect 0.
    QCOMPARE(shownRunning, otherInstance ? 1 : 0);
    QVERIFY(!timerRanDuringBox);
    // Three times the shortened interval, so a timer started again after the box would show up as
    // an opened window.
    QTest::qWait(150);
    QCOMPARE(opened, 0);
}

void StartUpTest::acceptedStartOpensMainWindowOnce()
{
    test::TestEnv env;
    shell::StartUpChecks checks;
    checks.anotherInstanceRunning = [] { return false; };
    checks.programFileName = QStringLiteral("C:/Halo/Tolvane.exe");
    // Needed for the Windows name above: the extension must come off before Tolvane.exe can match.
    checks.cutExtension = true;
    checks.queryWindowsVersion = [] { return version(2, 5, 1); };
    int opened = 0;
    bool splashVisibleAtOpen = false;
    // The lambda refers to splash inside splash's own initializer. That holds because it is called
    // from the timer, after the constructor has finished.
    shell::SplashScreen splash(checks, [&] {
        ++opened;
        splashVisibleAtOpen = splash.isVisible();
    });
    splash.closeTimer->setInterval(50);

    QVERIFY(shell::startUp(splash));
    QCOMPARE(splash.versionLabel->text(), QStringLiteral("Version: 1.1.3"));
    QVERIFY(splash.isVisible());
    QTRY_COMPARE(opened, 1);
    QVERIFY(splashVisibleAtOpen);   // the main window opens first, then the splash closes
    QVERIFY(!splash.isVisible());
    QVERIFY(!splash.closeTimer->isActive());
    // Long enough for three more ticks, so a timer that kept repeating would raise the count above
    // 1.
    QTest::qWait(150);
    QCOMPARE(opened, 1);
    QVERIFY(env.boxes.boxes.isEmpty());
}

void StartUpTest::instanceLock()
{
    QTemporaryDir dir;
    // The user folder does not exist yet, so acquire() has to create it to succeed.
    const QString path = dir.filePath(QStringLiteral("user/instance.lock"));
    using Outcome = platform::InstanceLock::Outcome;
    platform::InstanceLock first(path);
    platform::InstanceLock second(path);
    QCOMPARE(first.acquire(), Outcome::Acquired);
    // Both locks belong to this process, so the lock must also exclude a second object here, which
    // a lock owned by the process as a whole would not.
    QCOMPARE(second.acquire(), Outcome::HeldElsewhere);
    QVERIFY(!second.held());
    first.release();
    // A refused attempt does not spoil the object: the same one succeeds once the holder lets go.
    QCOMPARE(second.acquire(), Outcome::Acquired);

    // A folder that cannot exist: the check sees nothing, rather than claiming an instance.
    test::writeFile(dir.filePath(QStringLiteral("plain")), "x");
    platform::InstanceLock nowhere(dir.filePath(QStringLiteral("plain/instance.lock")));
    QCOMPARE(nowhere.acquire(), Outcome::Unavailable);
}

// The callback is delivered through the event loop, hence the QTRY checks after each request that
// was accepted.
void StartUpTest::laterStartAsksTheListener()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tolvane.activation"));
    QVERIFY(!platform::askListenerToFront(path));   // nothing runs yet
    int asked = 0;
    {
        platform::ActivationListener listener(path, [&asked] { ++asked; });
        QVERIFY(listener.listening());
        // The mask leaves out the owner's bits: group and others must have neither read nor write
        // permission on the socket.
        QCOMPARE(QFileInfo(path).permissions() &
                     (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
        QVERIFY(platform::askListenerToFront(path));
        QTRY_COMPARE(asked, 1);
        QVERIFY(platform::askListenerToFront(path));
        QTRY_COMPARE(asked, 2);
    }
    // A listener gone takes its socket with it.
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!platform::askListenerToFront(path));
    // Gives a stray request time to arrive; the count must stay at 2 after the listener is
    // destroyed.
    QTest::qWait(50);
    QCOMPARE(asked, 2);
    // A path that no socket address can hold is refused, not cut short.
    const QString tooLong = dir.filePath(QString(200, QLatin1Char('a')));
    // The file name alone has 200 characters, while sun_path holds 108 bytes on Linux.
    QVERIFY(!platform::ActivationListener(tooLong, [] {}).listening());
    QVERIFY(!platform::askListenerToFront(tooLong));
}

void StartUpTest::listenerReplacesOnlyALeftSocket()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tolvane.activation"));
    // The socket of an instance that was killed: bound, never removed, nobody listening.
    {
        // Made by hand rather than with ActivationListener, whose destructor would remove the
        // socket file.
        const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(path);
        // The copy leaves out the terminating zero, which the zeroed address supplies.
        std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
        // bind creates the file at path, and closing the descriptor does not remove it.
        QCOMPARE(::bind(left, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        ::close(left);
    }
    // The file exists but nobody accepts on it, which must read as no running instance.
    QVERIFY(!platform::askListenerToFront(path));
    int asked = 0;
    {
        platform::ActivationListener listener(path, [&asked] { ++asked; });
        QVERIFY(listener.listening());
        QVERIFY(platform::askListenerToFront(path));
        QTRY_COMPARE(asked, 1);
    }

    // Any other file at that name is the user's: kept as it is, and nothing listens.
    test::writeFile(path, "mine");
    {
        platform::ActivationListener listener(path, [&asked] { ++asked; });
        QVERIFY(!listener.listening());
    }
    // Read after the refused listener is destroyed, so this covers its destructor too: it may
    // remove only a socket it made itself.
    QCOMPARE(test::readFile(path), QByteArray("mine"));
}

// The splash is a widget, so this test needs a full QApplication.
QTEST_MAIN(StartUpTest)
#include "test_start_up.moc"
