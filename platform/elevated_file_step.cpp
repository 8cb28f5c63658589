#include "platform/elevated_file_step.h"
#include "platform/elevated_file_step_system.h"
#include "platform/paths.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace platform {
namespace {

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kNameCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kNameCase = Qt::CaseSensitive;
#endif

QString kindWord(FileStepKind kind)
{
    switch (kind) {
    case FileStepKind::Write: return QStringLiteral("write");
    case FileStepKind::Delete: return QStringLiteral("delete");
    case FileStepKind::Copy: return QStringLiteral("copy");
    }
    return {};
}

// Windows gives these names to devices in every folder.
bool isDeviceName(const QString &component)
{
    const QString base = component.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|CONIN\\$|CONOUT\\$|COM[0-9]|LPT[0-9])$"));
    return device.match(base).hasMatch();
}

bool plainComponent(const QString &component)
{
    if (component.isEmpty() || component == QLatin1String(".") || component == QLatin1String(".."))
        return false;
    // Windows drops a last blank or point, so "init.txt." would name init.txt by another spelling.
    if (component.endsWith(QLatin1Char(' ')) || component.endsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : component) {
        // Wildcards, a stream name after a colon, and a backslash that off Windows is part of a name.
        if (c.unicode() < 0x20 || QStringLiteral("*?\"<>|:\\").contains(c))
            return false;
    }
    return !isDeviceName(component);
}

// The components of an absolute path after its root ("" off Windows, the drive "C:" on Windows),
// or no value when the path is not absolute or holds a component that is not plain.
std::optional<QStringList> plainComponents(const QString &path)
{
#ifdef Q_OS_WIN
    QString normal = path;
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:/"));
    if (!drive.match(normal).hasMatch())
        return std::nullopt;
    QStringList parts = normal.mid(3).split(QLatin1Char('/'));
    parts.prepend(normal.left(2).toUpper());
#else
    const QString &normal = path;
    if (!normal.startsWith(QLatin1Char('/')))
        return std::nullopt;
    QStringList parts = normal.mid(1).split(QLatin1Char('/'));
    parts.prepend(QString());
#endif
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (!plainComponent(parts[i]))
            return std::nullopt;
    return parts;
}

// A folder's components, as for a path, with one final separator allowed.
std::optional<QStringList> folderComponents(QString folder)
{
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return plainComponents(folder);
}

bool startsWith(const QStringList &path, const QStringList &folder)
{
    if (path.size() < folder.size())
        return false;
    for (qsizetype i = 0; i < folder.size(); ++i)
        if (path[i].compare(folder[i], kNameCase) != 0)
            return false;
    return true;
}

// Whether a resolved path lies in (or is) a resolved folder. Resolved paths are the system's own
// spelling, compared by component.
bool resolvedWithin(const QString &path, const QString &folder)
{
    const auto pathParts = folderComponents(path);
    const auto folderParts = folderComponents(folder);
    return pathParts && folderParts && startsWith(*pathParts, *folderParts);
}

bool samePath(const QString &a, const QString &b)
{
    const auto aParts = folderComponents(a);
    const auto bParts = folderComponents(b);
    return aParts && bParts && aParts->size() == bParts->size() && startsWith(*aParts, *bParts);
}

QString parentFolder(const QString &path)
{
#ifdef Q_OS_WIN
    QString normal = path;
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
#else
    const QString &normal = path;
#endif
    return normal.left(normal.lastIndexOf(QLatin1Char('/')));
}

bool copyFile(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(buffer.data(), buffer.size());
        if (got < 0) {
            out.cancelWriting();
            return false;
        }
        if (got == 0)
            break;
        if (out.write(buffer.constData(), got) != got) {
            out.cancelWriting();
            return false;
        }
    }
    // A last part still in the buffer could fail unseen inside commit(): flushed first.
    if (!out.flush()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

}   // namespace

QStringList stepArguments(const ElevatedFileStep &step)
{
    QStringList arguments{QString::fromLatin1(kElevatedFileStepArgument), kindWord(step.kind),
                          QDir::toNativeSeparators(step.target)};
    if (step.kind != FileStepKind::Delete)
        arguments.append(QDir::toNativeSeparators(step.source));
    return arguments;
}

bool isStepCommandLine(const QStringList &programArguments)
{
    return programArguments.size() >= 2 && programArguments[1] == QLatin1String(kElevatedFileStepArgument);
}

std::optional<ElevatedFileStep> parseStepCommandLine(const QStringList &programArguments)
{
    if (!isStepCommandLine(programArguments) || programArguments.size() < 3)
        return std::nullopt;
    ElevatedFileStep step;
    const QString &kind = programArguments[2];
    qsizetype expected = 5;
    if (kind == QLatin1String("write")) {
        step.kind = FileStepKind::Write;
    } else if (kind == QLatin1String("copy")) {
        step.kind = FileStepKind::Copy;
    } else if (kind == QLatin1String("delete")) {
        step.kind = FileStepKind::Delete;
        expected = 4;
    } else {
        return std::nullopt;
    }
    if (programArguments.size() != expected)
        return std::nullopt;
    step.target = programArguments[3];
    if (expected == 5)
        step.source = programArguments[4];
    if (step.target.isEmpty() || (expected == 5 && step.source.isEmpty()))
        return std::nullopt;
    return step;
}

bool targetAllowed(FileStepKind kind, const QString &target, const QString &gameFolder)
{
    const auto targetParts = plainComponents(target);
    const auto gameParts = folderComponents(gameFolder);
    if (!targetParts || !gameParts || targetParts->size() <= gameParts->size() || !startsWith(*targetParts, *gameParts))
        return false;
    const QString &name = targetParts->last();
    if (kind == FileStepKind::Write)
        return name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) && name.size() > 4;
    // Maps are deleted and copied only directly in the game's maps folder.
    return targetParts->size() == gameParts->size() + 2 &&
           targetParts->at(gameParts->size()).compare(QLatin1String("Maps"), Qt::CaseInsensitive) == 0 &&
           name.endsWith(QLatin1String(".map"), Qt::CaseInsensitive) && name.size() > 4;
}

bool targetAllowed(FileStepKind kind, const QString &target, const QString &gameFolder, const PathFacts &targetFolder,
                   const PathFacts &resolvedGameFolder, const PathFacts &targetFile)
{
    if (!targetAllowed(kind, target, gameFolder))
        return false;
    // A link on the way (a junction in place of the maps folder, say) must not lead out of the game
    // folder.
    if (!resolvedGameFolder.exists || resolvedGameFolder.resolved.isEmpty() || !targetFolder.exists ||
        targetFolder.resolved.isEmpty() || !resolvedWithin(targetFolder.resolved, resolvedGameFolder.resolved))
        return false;
    if (kind == FileStepKind::Delete && !targetFile.exists)
        return false;
    return !targetFile.exists || (targetFile.plainFile && !targetFile.link);
}

bool sourceAllowed(FileStepKind kind, const QString &source, const PathFacts &facts)
{
    const auto parts = plainComponents(source);
    if (kind == FileStepKind::Delete || !parts || !facts.exists || !facts.plainFile || facts.link)
        return false;
    const QString &name = parts->last();
    if (kind == FileStepKind::Copy)
        return name.endsWith(QLatin1String(".map"), Qt::CaseInsensitive) && facts.hardLinks == 1;
    // A second name could make the step read a file that its requester was never given.
    static const QRegularExpression sourceName(QStringLiteral("^Tolvane-step-[A-Za-z0-9]{6,}\\.bytes$"));
    return sourceName.match(name).hasMatch() && facts.hardLinks == 1 && facts.size <= kStepWriteLimit;
}

StepExit performStep(const ElevatedFileStep &step, const QString &gameFolder)
{
    const PathFacts game = pathFacts(gameFolder);
    const PathFacts folder = pathFacts(parentFolder(step.target));
    const PathFacts file = pathFacts(step.target);
    if (!targetAllowed(step.kind, step.target, gameFolder, folder, game, file))
        return StepExit::TargetRefused;
    if (step.kind == FileStepKind::Delete)
        return QFile::remove(step.target) ? StepExit::Done : StepExit::Failed;

    const PathFacts source = pathFacts(step.source);
    if (!sourceAllowed(step.kind, step.source, source))
        return StepExit::SourceRefused;
    if (step.kind == FileStepKind::Copy) {
        if (file.exists && samePath(source.resolved, file.resolved))
            return StepExit::TargetRefused;
        return copyFile(step.source, step.target) ? StepExit::Done : StepExit::Failed;
    }
    QFile in(step.source);
    if (!in.open(QIODevice::ReadOnly))
        return StepExit::SourceRefused;
    // One byte more than allowed shows a file that grew since it was looked at.
    const QByteArray bytes = in.read(kStepWriteLimit + 1);
    if (in.error() != QFileDevice::NoError || bytes.size() > kStepWriteLimit)
        return StepExit::SourceRefused;
    return writeBytes(step.target, bytes).number == 0 ? StepExit::Done : StepExit::Failed;
}

int runStepCommandLine(const QStringList &programArguments)
{
    const auto step = parseStepCommandLine(programArguments);
    if (!step)
        return static_cast<int>(StepExit::BadArguments);
    return static_cast<int>(performStep(*step, hostPath(haloDir())));
}

std::optional<QByteArray> textFileBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        if (!fitsCodePage(line))
            return std::nullopt;
        bytes += encode8bit(line);
        bytes += "\r\n";
    }
    return bytes;
}

Failure stepFailure(FileStepKind kind, int exitCode)
{
    Failure failure;
    failure.number = exitCode;
    const QString object = kind == FileStepKind::Write    ? QStringLiteral("written")
                           : kind == FileStepKind::Delete ? QStringLiteral("deleted")
                                                          : QStringLiteral("copied");
    switch (exitCode) {
    case static_cast<int>(StepExit::Done): return {};
    case static_cast<int>(StepExit::BadArguments):
    case static_cast<int>(StepExit::TargetRefused):
    case static_cast<int>(StepExit::SourceRefused):
        failure.description =
            QStringLiteral("Tolvane, run with administrator rights, refused this file: it may only change files "
                           "in the game folder");
        break;
    case static_cast<int>(StepExit::Failed):
        failure.description = QStringLiteral("The file could not be %1, even with administrator rights").arg(object);
        break;
    default:
        failure.description =
            QStringLiteral("Tolvane, run with administrator rights, ended unexpectedly (code %1)").arg(exitCode);
    }
    return failure;
}

}   // namespace platform
