/*
 * Builds and tears down the sandbox of a test, and makes the files a test needs in it. The TestEnv
 * constructor saves three environment variables, creates the folders, and only then points the
 * environment, QSettings and platform at them; the destructor undoes the platform settings and the
 * variables. These are shared by the whole process, so two sandboxes should not overlap unless the
 * inner one goes first. The free functions and BytesNamedEntry work on host paths and need no
 * TestEnv.
 */
#include "test_env.h"

#include "platform/files/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace test {

TestEnv::TestEnv()
{
    oldPrefix = qgetenv("WINEPREFIX");
    oldConfig = qgetenv("XDG_CONFIG_HOME");
    oldHome = qgetenv("HOME");
    QDir(dir.path()).mkpath(QStringLiteral("prefix/drive_c"));
    QDir(dir.path()).mkpath(QStringLiteral("app"));
    QDir(dir.path()).mkpath(QStringLiteral("config"));
    QDir(dir.path()).mkpath(QStringLiteral("home"));
    qputenv("WINEPREFIX", prefix().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", configDir().toLocal8Bit());
    // Qt looks the configuration folder up once per process; point it here for each test.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configDir());
    qputenv("HOME", (dir.path() + QStringLiteral("/home")).toLocal8Bit());
    platform::setAppDir(appDir());
    platform::setDialogs(&boxes);
}

TestEnv::~TestEnv()
{
    // boxes is a member and dies after this body, so platform must let go of its address first.
    platform::setDialogs(nullptr);
    platform::setAppDir(QString());
    auto restore = [](const char *name, const QByteArray &value) {
        // A null value means the variable was unset before, so it is removed again, not left set
        // to an empty text.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    restore("WINEPREFIX", oldPrefix);
    restore("XDG_CONFIG_HOME", oldConfig);
    restore("HOME", oldHome);
}

QString TestEnv::prefix() const { return dir.path() + QStringLiteral("/prefix"); }
QString TestEnv::appDir() const { return dir.path() + QStringLiteral("/app"); }
QString TestEnv::configDir() const { return dir.path() + QStringLiteral("/config"); }
QString TestEnv::haloDir() const { return platform::hostPath(platform::haloDir()); }
QString TestEnv::mapsDir() const { return platform::hostPath(platform::mapsDir()); }

void TestEnv::installGame()
{
    QDir().mkpath(mapsDir());
    writeFile(haloDir() + QStringLiteral("/haloce.exe"), QByteArray("MZ"));
}

void TestEnv::addMaps(const QStringList &names)
{
    for (const QString &name : names)
        writeFile(mapsDir() + QLatin1Char('/') + name + QStringLiteral(".map"), QByteArray("map"));
}

// The Qt Test checks return from this function only, so a caller carries on after a failure.
void writeFile(const QString &hostPath, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(hostPath).absolutePath());
    QFile file(hostPath);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(hostPath));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened gives empty bytes, just as an empty file does.
QByteArray readFile(const QString &hostPath)
{
    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

BytesNamedEntry::BytesNamedEntry(const QString &hostFolder, const QByteArray &name, Kind entryKind)
    : path(QFile::encodeName(hostFolder) + '/' + name), kind(entryKind)
{
    if (kind == Kind::Folder) {
        // mkdir fails on an existing entry, as O_EXCL makes open do below, so isMade is true only
        // for what this object created and the destructor removes nothing else.
        isMade = ::mkdir(path.constData(), 0755) == 0;
        return;
    }
    const int fd = ::open(path.constData(), O_CREAT | O_EXCL | O_WRONLY, 0644);
    isMade = fd >= 0;
    if (isMade)
        ::close(fd);
}

bool BytesNamedEntry::exists() const { return ::access(path.constData(), F_OK) == 0; }

BytesNamedEntry::~BytesNamedEntry()
{
    if (!isMade)
        return;
    // rmdir takes only an empty folder, so whatever a test put inside must be gone by then.
    if (kind == Kind::Folder)
        ::rmdir(path.constData());
    else
        ::unlink(path.constData());
}

bool makeUnreadable(const QString &hostPath, const QByteArray &bytes)
{
    if (geteuid() != 0) {
        // The bytes go in before the read permission is dropped.
        writeFile(hostPath, bytes);
        return QFile::setPermissions(hostPath, QFileDevice::WriteOwner);
    }
    // Reading the process's own memory at offset 0 fails, though opening it works.
    QFile probe(QStringLiteral("/proc/self/mem"));
    // The probe must open, yield nothing and report an error; without the last check a merely
    // empty file would pass.
    if (!probe.open(QIODevice::ReadOnly) || !probe.readAll().isEmpty() || probe.error() == QFile::NoError)
        return false;
    // QFile::link neither creates the folder nor replaces an entry, so for root the folder must
    // exist and hostPath be free. bytes goes unused here.
    return QFile::link(QStringLiteral("/proc/self/mem"), hostPath);
}

}   // namespace test
