/*
 * Maps Windows-style paths to ones the host can open and builds the game's folders on top of that.
 * The game folders keep their Windows form, so off Windows they must pass through hostPath before
 * any file access, while appDir already gives a host path. A process-wide string, when set, takes
 * the place of the executable's folder.
 */
#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace platform {
namespace {
QString appDirOverride;

bool isDrivePath(const QString &path)
{
    // "C:" and "C:\Maps" pass; "C:Maps", which is relative to the drive's current folder, does
    // not.
    return path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter() &&
           path[0].unicode() < 128 &&
           (path.size() == 2 || path[2] == QLatin1Char('\\') || path[2] == QLatin1Char('/'));
}
} // namespace

QString winePrefix()
{
#ifdef Q_OS_WIN
    return QString();
#else
    const QString fromEnv = qEnvironmentVariable("WINEPREFIX");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(fromEnv);
    return QDir::homePath() + QStringLiteral("/.wine");
#endif
}

QString hostPath(const QString &path)
{
#ifdef Q_OS_WIN
    return path;
#else
    if (!isDrivePath(path)) {
        QString host = path;
        host.replace(QLatin1Char('\\'), QLatin1Char('/'));
        return host;
    }
    const QChar drive = path[0].toLower();
    QString rest = path.mid(2);
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    QString root;
    if (drive == QLatin1Char('c'))
        root = winePrefix() + QStringLiteral("/drive_c");
    else
        root = winePrefix() + QStringLiteral("/dosdevices/") + drive + QLatin1Char(':');
    return rest.isEmpty() ? root : root + QLatin1Char('/') + rest;
#endif
}

QString haloDir()
{
    const QString x86 = QStringLiteral("C:\\Program Files (x86)");
    const QString programFiles = QFileInfo(hostPath(x86)).isDir() ? x86
                                                                  : QStringLiteral("C:\\Program Files");
    return programFiles + QStringLiteral("\\Microsoft Games\\Halo Custom Edition");
}

QString mapsDir() { return haloDir() + QStringLiteral("\\Maps"); }

QString appDir()
{
    if (!appDirOverride.isEmpty())
        return appDirOverride;
    return QCoreApplication::applicationDirPath();
}

// An empty folder cancels the override.
void setAppDir(const QString &hostFolder) { appDirOverride = hostFolder; }

QString joinWindows(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('\\') + name;
}

} // namespace platform
