#include "platform/elevation/elevated_file_step.h"
#include "platform/elevation/elevated_file_step_system.h"
#include "platform/files/paths.h"
#include "platform/files/text_file.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>

namespace platform {
namespace {

QString kindWord(FileStepKind kind)
{
    switch (kind) {
    case FileStepKind::Write: return QStringLiteral("write");
    case FileStepKind::Delete: return QStringLiteral("delete");
    case FileStepKind::Copy: return QStringLiteral("copy");
    }
    return {};
}

// One name of the game folder's path against another, as the file system there compares them.
bool sameFileName(const QString &a, const QString &b)
{
#ifdef Q_OS_WIN
    return sameNameIgnoringCase(a, b);
#else
    return a == b;
#endif
}

bool endsWithIgnoringCase(const QString &name, QLatin1StringView extension)
{
    return name.size() > extension.size() && sameNameIgnoringCase(name.right(extension.size()), extension);
}

// Windows gives these names to devices in every folder, the superscript digits included.
bool isDeviceName(const QString &component)
{
    const QString base = component.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QRegularExpression device(
        QStringLiteral("^(CON|PRN|AUX|NUL|CONIN\\$|CONOUT\\$|COM[0-9\u00b9\u00b2\u00b3]|LPT[0-9\u00b9\u00b2\u00b3])$"));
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
    const std::optional<QStringList> split = splitAbsolutePath(path);
    if (!split)
        return std::nullopt;
    const QStringList &parts = *split;
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (!plainComponent(parts[i]))
            return std::nullopt;
    return parts;
}

// A folder's components, as for a path, with final separators allowed (off Windows a backslash is
// part of a name, no separator).
std::optional<QStringList> folderComponents(QString folder)
{
#ifdef Q_OS_WIN
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
#else
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
#endif
    return plainComponents(folder);
}

bool startsWith(const QStringList &path, const QStringList &folder)
{
    if (path.size() < folder.size())
        return false;
    for (qsizetype i = 0; i < folder.size(); ++i)
        if (!sameFileName(path[i], folder[i]))
            return false;
    return true;
}

// A name of the channel that carries a step's bytes.
const QRegularExpression &channelName()
{
    static const QRegularExpression name(QStringLiteral("^Tolvane-step-[A-Za-z0-9]{16,64}$"));
    return name;
}

// Fills buffer whole from bytes; false when they fail or end first.
bool readWhole(const StepReader &bytes, char *buffer, qint64 size)
{
    while (size > 0) {
        const qint64 got = bytes(buffer, size);
        if (got <= 0)
            return false;
        buffer += got;
        size -= got;
    }
    return true;
}

}   // namespace

bool sameNameIgnoringCase(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    // Simple upper case of one UTF-16 unit, with the two letters whose upper case is an ASCII one
    // left alone, as Windows' table leaves them.
    const auto upper = [](QChar c) {
        if (c.unicode() == 0x0131 || c.unicode() == 0x017f || c.isSurrogate())
            return c.unicode();
        return static_cast<char16_t>(QChar::toUpper(c.unicode()));
    };
    for (qsizetype i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i]))
            return false;
    return true;
}

QStringList stepArguments(const ElevatedFileStep &step)
{
    QStringList arguments{QString::fromLatin1(kElevatedFileStepArgument), kindWord(step.kind),
                          QDir::toNativeSeparators(step.target)};
    if (step.kind != FileStepKind::Delete)
        arguments << step.channel << QString::number(step.asker);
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
    qsizetype expected = 6;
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
    if (step.target.isEmpty())
        return std::nullopt;
    if (step.kind == FileStepKind::Delete)
        return step;
    step.channel = programArguments[4];
    static const QRegularExpression processNumber(QStringLiteral("^[1-9][0-9]{0,9}$"));
    if (!channelName().match(step.channel).hasMatch() || !processNumber.match(programArguments[5]).hasMatch())
        return std::nullopt;
    step.asker = programArguments[5].toLongLong();
    return step;
}

QString newStepChannelName()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = QStringLiteral("Tolvane-step-");
    for (int i = 0; i < 32; ++i)
        name += QLatin1Char(letters[QRandomGenerator::system()->bounded(int(sizeof letters - 1))]);
    return name;
}

std::optional<QStringList> targetBelowGameFolder(FileStepKind kind, const QString &target, const QString &gameFolder)
{
    const auto targetParts = plainComponents(target);
    const auto gameParts = folderComponents(gameFolder);
    if (!targetParts || !gameParts || targetParts->size() <= gameParts->size() || !startsWith(*targetParts, *gameParts))
        return std::nullopt;
    const QStringList below = targetParts->mid(gameParts->size());
    const QString &name = below.last();
    if (kind == FileStepKind::Write)
        return endsWithIgnoringCase(name, QLatin1StringView(".txt")) ? std::optional(below) : std::nullopt;
    // Maps are deleted and copied only directly in the game's maps folder.
    if (below.size() == 2 && sameNameIgnoringCase(below.first(), QStringLiteral("Maps")) &&
        endsWithIgnoringCase(name, QLatin1StringView(".map")))
        return below;
    return std::nullopt;
}

QByteArray stepBytesHeader(qint64 size)
{
    QByteArray header(8, Qt::Uninitialized);
    qToLittleEndian<qint64>(size, header.data());
    return header;
}

StepExit performStep(const ElevatedFileStep &step, const QString &gameFolder, const StepReader &bytes)
{
    const auto below = targetBelowGameFolder(step.kind, step.target, gameFolder);
    if (!below)
        return StepExit::TargetRefused;
    if (step.kind == FileStepKind::Delete)
        return deleteInGameFolder(gameFolder, *below);

    char header[8];
    if (!bytes || !readWhole(bytes, header, sizeof header))
        return StepExit::SourceRefused;
    const qint64 size = qFromLittleEndian<qint64>(header);
    if (size < 0 || (step.kind == FileStepKind::Write && size > kStepWriteLimit))
        return StepExit::SourceRefused;
    // Exactly the bytes announced, and the channel's end after them: anything else is no whole file.
    qint64 left = size;
    const StepReader announced = [&](char *buffer, qint64 room) -> qint64 {
        if (left == 0) {
            char more = 0;
            return bytes(&more, 1) == 0 ? 0 : -1;
        }
        const qint64 got = bytes(buffer, std::min(room, left));
        if (got <= 0)
            return -1;
        left -= got;
        return got;
    };
    return writeInGameFolder(gameFolder, *below, announced);
}

int runStepCommandLine(const QStringList &programArguments)
{
    const auto step = parseStepCommandLine(programArguments);
    if (!step)
        return static_cast<int>(StepExit::BadArguments);
    const QString gameFolder = hostPath(haloDir());
    if (!targetAllowed(step->kind, step->target, gameFolder))
        return static_cast<int>(StepExit::TargetRefused);
    if (step->kind == FileStepKind::Delete)
        return static_cast<int>(performStep(*step, gameFolder, {}));
    const std::optional<StepReader> channel = connectStepChannel(step->channel, step->asker);
    if (!channel)
        return static_cast<int>(StepExit::SourceRefused);
    return static_cast<int>(performStep(*step, gameFolder, *channel));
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
