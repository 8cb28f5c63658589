/*
 * Builds the game's folders as Windows paths, each from the one above it, and joins or cleans up
 * file paths; the one state kept is the override of the program's folder.
 */
#include "platform/files/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace platform {
namespace {
QString appDirOverride;
}   // namespace

QString haloDir()
{
    // The test needs the host's form of the path, while the result stays in Windows form.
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
    // Text such as "a" "b" also starts and ends with a quote, but holds four, so it is returned
    // whole.
    if (trimmed.size() >= 2 && trimmed.startsWith(quote) && trimmed.endsWith(quote) && trimmed.count(quote) == 2)
        return trimmed.mid(1, trimmed.size() - 2);
    return text;
}

QString hostFileIn(const QString &hostFolder, const QString &name)
{
    // An absolute folder: the joined path starts with it, never with the name.
    const QString folder = QDir(hostFolder.isEmpty() ? QStringLiteral(".") : hostFolder).absolutePath();
    // A root already ends with a slash: "/" and "x.map" give "/x.map", not "//x.map".
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

}   // namespace platform
