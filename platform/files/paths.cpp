#include "platform/files/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace platform {
namespace {
QString appDirOverride;

#ifndef Q_OS_WIN
// Windows and Wine's drives ignore letter case. Each component under root is taken as it is when
// it exists; otherwise as the one entry of its folder that matches it ignoring case. From the
// first component that matches none (or more than one), the rest stays as written.
QString resolveLetterCase(const QString &root, const QStringList &components)
{
    QString resolved = root;
    bool resolving = true;
    for (const QString &component : components) {
        QString chosen = component;
        if (resolving && !QFileInfo::exists(resolved + QLatin1Char('/') + component)) {
            const QStringList entries =
                QDir(resolved).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            QStringList matches;
            for (const QString &entry : entries)
                if (entry.compare(component, Qt::CaseInsensitive) == 0)
                    matches.append(entry);
            if (matches.size() == 1)
                chosen = matches.first();
            else
                resolving = false;
        }
        resolved += QLatin1Char('/') + chosen;
    }
    return resolved;
}
#endif

// Used off Windows, where drive paths are mapped to the Wine prefix.
[[maybe_unused]] bool isDrivePath(const QString &path)
{
    return path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter() && path[0].unicode() < 128 &&
           (path.size() == 2 || path[2] == QLatin1Char('\\') || path[2] == QLatin1Char('/'));
}
}   // namespace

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
    QString root;
    if (drive == QLatin1Char('c'))
        root = winePrefix() + QStringLiteral("/drive_c");
    else
        root = winePrefix() + QStringLiteral("/dosdevices/") + drive + QLatin1Char(':');
    // "." is the folder itself and ".." its parent, but the root has none: Windows keeps ".." there,
    // so that C:\..\..\x is C:\x, never a file outside the drive.
    QStringList components;
    for (const QString &component : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (component == QLatin1String("..")) {
            if (!components.isEmpty())
                components.removeLast();
        } else if (component != QLatin1String(".")) {
            components.append(component);
        }
    }
    return resolveLetterCase(root, components);
#endif
}

QString windowsPath(const QString &host)
{
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(host);
#else
    const QString absolute = QDir::cleanPath(QFileInfo(host).absoluteFilePath());
    const auto under = [&](const QString &root) {
        return absolute == root || absolute.startsWith(root + QLatin1Char('/'));
    };
    const auto windowsRest = [&](const QString &root) {
        QString rest = absolute.mid(root.size());
        rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
        return rest.isEmpty() ? QStringLiteral("\\") : rest;
    };
    const QString driveC = QDir::cleanPath(winePrefix() + QStringLiteral("/drive_c"));
    if (under(driveC))
        return QStringLiteral("C:") + windowsRest(driveC);
    QString rest = absolute;
    rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return QStringLiteral("Z:") + rest;
#endif
}

QString haloDir()
{
    const QString x86 = QStringLiteral("C:\\Program Files (x86)");
    const QString programFiles = QFileInfo(hostPath(x86)).isDir() ? x86 : QStringLiteral("C:\\Program Files");
    return programFiles + QStringLiteral("\\Microsoft Games\\Halo Custom Edition");
}

QString mapsDir() { return haloDir() + QStringLiteral("\\Maps"); }

QString appDir()
{
    if (!appDirOverride.isEmpty())
        return appDirOverride;
    return QCoreApplication::applicationDirPath();
}

void setAppDir(const QString &hostFolder) { appDirOverride = hostFolder; }

QString joinWindows(const QString &folder, const QString &name) { return folder + QLatin1Char('\\') + name; }

QString typedPath(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QChar quote = QLatin1Char('"');
    if (trimmed.size() >= 2 && trimmed.startsWith(quote) && trimmed.endsWith(quote) && trimmed.count(quote) == 2)
        return trimmed.mid(1, trimmed.size() - 2);
    return text;
}

QString hostFileIn(const QString &hostFolder, const QString &name)
{
    // An absolute folder: the joined path starts with it, never with the name.
    const QString folder = QDir(hostFolder.isEmpty() ? QStringLiteral(".") : hostFolder).absolutePath();
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

}   // namespace platform
