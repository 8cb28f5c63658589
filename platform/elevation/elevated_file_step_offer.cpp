#include "platform/elevation/elevated_file_step_offer.h"
#include "platform/elevation/elevated_file_step_runner.h"

#include "platform/dialogs.h"
#include "platform/files/paths.h"
#include "platform/files/text_file.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace platform {

QString elevationOfferText(const ElevatedFileStep &step)
{
    const QString name = QFileInfo(step.target).fileName();
    QString what;
    switch (step.kind) {
    case FileStepKind::Write: what = QStringLiteral("write %1 to the game folder").arg(name); break;
    case FileStepKind::Delete: what = QStringLiteral("delete %1 from the game folder").arg(name); break;
    case FileStepKind::Copy: what = QStringLiteral("copy %1 into the game folder").arg(name); break;
    }
    return QStringLiteral("Tolvane cannot %1 because Windows needs administrator rights for it. "
                          "Do it with administrator rights now?")
        .arg(what);
}

QString nothingChangedText() { return QStringLiteral("Nothing was changed."); }

GameFolderResult doInGameFolder(const ElevatedFileStep &step, const QByteArray &bytes,
                                const std::function<Failure()> &operation, QWidget *parent)
{
    ElevatedFileStepRunner &runner = elevatedFileStepRunner();
    GameFolderResult result;
    result.failure = runner.attempt(step, operation);
    if (result.failure.number == 0)
        return result;
    // Offered only for what the step would do, and only when rights were what was missing: never
    // for a text the writer refused itself (it would not read back as written), whatever the folder.
    const bool refusedByTheWriter = result.failure.number == EILSEQ || result.failure.number == EFBIG;
    if (refusedByTheWriter || !targetAllowed(step.kind, step.target, hostPath(haloDir())) ||
        (step.kind == FileStepKind::Write && bytes.size() > kStepWriteLimit) || !runner.rightsRefuse(step))
        return result;
    if (step.kind == FileStepKind::Copy &&
        QFileInfo(step.source).canonicalFilePath() == QFileInfo(step.target).canonicalFilePath())
        return result;

    if (!askYesNoWithRights(elevationOfferText(step), parent)) {
        inform(nothingChangedText(), parent);
        result.told = true;
        return result;
    }
    ElevatedFileStep elevated = step;
    std::unique_ptr<StepChannel> channel;
    if (step.kind != FileStepKind::Delete) {
        // The bytes go from here, read with this user's own rights, to the elevated Tolvane over a
        // channel of this process: never the command line, never a file the elevated one opens.
        auto source = std::make_shared<QFile>(step.source);
        QByteArray ahead;
        if (step.kind == FileStepKind::Copy) {
            errno = 0;
            if (!source->open(QIODevice::ReadOnly)) {
                result.failure = fileFailure(errno, source->error(), source->errorString());
                return result;
            }
            ahead = stepBytesHeader(source->size());
        } else {
            ahead = stepBytesHeader(bytes.size()) + bytes;
        }
        auto sent = std::make_shared<qint64>(0);
        const StepReader produce = [ahead, source, sent](char *buffer, qint64 size) -> qint64 {
            if (*sent < ahead.size()) {
                const qint64 part = std::min(size, ahead.size() - *sent);
                std::memcpy(buffer, ahead.constData() + *sent, static_cast<size_t>(part));
                *sent += part;
                return part;
            }
            return source->isOpen() ? source->read(buffer, size) : 0;
        };
        elevated.channel = newStepChannelName();
        elevated.asker = thisProcess();
        channel = serveStepChannel(elevated.channel, produce, result.failure);
        if (!channel)
            return result;
    }
    const ElevatedRun run = runner.run(stepArguments(elevated));
    channel.reset();
    if (run.declined) {
        inform(nothingChangedText(), parent);
        result.told = true;
        return result;
    }
    result.failure = run.startFailure.number != 0 ? run.startFailure : stepFailure(step.kind, run.exitCode);
    return result;
}

GameFolderResult doInGameFolder(const ElevatedFileStep &step, const std::function<bool()> &operation, QWidget *parent)
{
    return doInGameFolder(
        step, {},
        [&] {
            Failure failure;
            if (!operation()) {
                failure.number = 1;
                failure.description = QStringLiteral("The file operation failed");
            }
            return failure;
        },
        parent);
}

GameFolderResult writeLinesInGameFolder(const QString &hostPath, const QStringList &lines, QWidget *parent,
                                        LoneLineFeed lineFeed)
{
    const auto write = [&] { return writeLines(hostPath, lines, kTextFileLimit, lineFeed); };
    const std::optional<QByteArray> bytes = textFileBytes(lines);
    // Lines the code page cannot hold fail as they are: no step would write them either.
    if (!bytes) {
        GameFolderResult result;
        result.failure = write();
        return result;
    }
    return doInGameFolder({FileStepKind::Write, hostPath, {}}, *bytes, write, parent);
}

}   // namespace platform
