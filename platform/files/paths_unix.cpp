// Game paths off Windows: drive C: is the Wine prefix's drive_c, the other drives its dosdevices.
#include "platform/files/paths.h"

#include <QDir>
#include <QFileInfo>

namespace platform {
namespace {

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

// A path that starts with a drive: a letter and a colon, alone or before a separator.
bool isDrivePath(const QString &path)
{
    return path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter() && path[0].unicode() < 128 &&
           (path.size() == 2 || path[2] == QLatin1Char('\\') || path[2] == QLatin1Char('/'));
}
}   // namespace

QString winePrefix()
{
    const QString fromEnv = qEnvironmentVariable("WINEPREFIX");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(fromEnv);
    return QDir::homePath() + QStringLiteral("/.wine");
}

QString hostPath(const QString &path)
{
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
}

QString windowsPath(const QString &host)
{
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
}

}   // namespace platform
