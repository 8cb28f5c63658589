#include "platform/elevated_file_step_offer.h"
#include "platform/elevated_file_step_runner.h"

#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>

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

    if (!askYesNo(elevationOfferText(step), parent)) {
        inform(nothingChangedText(), parent);
        result.told = true;
        return result;
    }
    ElevatedFileStep elevated = step;
    // The bytes go through a file of this user's own temporary folder, never the command line; it
    // is removed when this function returns.
    QTemporaryFile source(QDir::temp().filePath(QString::fromLatin1(kStepSourceTemplate)));
    if (step.kind == FileStepKind::Write) {
        errno = 0;
        if (!source.open() || source.write(bytes) != bytes.size() || !source.flush()) {
            result.failure = fileFailure(errno, source.error(), source.errorString());
            return result;
        }
        elevated.source = QFileInfo(source.fileName()).absoluteFilePath();
        source.close();   // kept until destroyed, and open to the elevated reader
    }
    const ElevatedRun run = runner.run(stepArguments(elevated));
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

GameFolderResult writeLinesInGameFolder(const QString &hostPath, const QStringList &lines, QWidget *parent)
{
    const auto write = [&] { return writeLines(hostPath, lines); };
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
