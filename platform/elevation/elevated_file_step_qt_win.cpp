// The system's side of an elevated step on Windows, over the Win32 layer.
#include "platform/elevation/elevated_file_step_system.h"
#include "platform/elevation/elevated_file_step_win.h"
#include "platform/processes/process_start_win.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QRegularExpression>

#include <memory>
#include <vector>

namespace platform {
namespace {

std::wstring native(const QString &path) { return QDir::toNativeSeparators(path).toStdWString(); }

}   // namespace

namespace {

std::vector<std::wstring> wide(const QStringList &names)
{
    std::vector<std::wstring> parts;
    for (const QString &name : names)
        parts.push_back(name.toStdWString());
    return parts;
}

StepExit exitOf(win::FolderOutcome outcome)
{
    switch (outcome) {
    case win::FolderOutcome::Done: return StepExit::Done;
    case win::FolderOutcome::Refused: return StepExit::TargetRefused;
    case win::FolderOutcome::SourceFailed: return StepExit::SourceRefused;
    case win::FolderOutcome::Failed: return StepExit::Failed;
    }
    return StepExit::Failed;
}

class PipeChannel final : public StepChannel {
public:
    PipeChannel(QString channelName, win::PipeServer *pipeServer) : channel(std::move(channelName)), server(pipeServer)
    {
    }
    ~PipeChannel() override { win::endPipe(server); }
    PipeChannel(const PipeChannel &) = delete;
    PipeChannel &operator=(const PipeChannel &) = delete;
    QString name() const override { return channel; }

private:
    QString channel;
    win::PipeServer *server;
};

}   // namespace

StepExit writeInGameFolder(const QString &gameFolder, const QStringList &below, const StepReader &bytes)
{
    return exitOf(win::writeInFolder(native(gameFolder), wide(below),
                                     [&bytes](char *buffer, long long size) { return bytes(buffer, size); }));
}

StepExit deleteInGameFolder(const QString &gameFolder, const QStringList &below)
{
    return exitOf(win::deleteInFolder(native(gameFolder), wide(below)));
}

std::unique_ptr<StepChannel> serveStepChannel(const QString &name, const StepReader &produce, Failure &failure)
{
    unsigned long error = 0;
    win::PipeServer *server = win::servePipe(
        name.toStdWString(), [produce](char *buffer, long long size) { return produce(buffer, size); }, error);
    if (!server) {
        failure.number = static_cast<int>(error);
        failure.description = QString::fromStdWString(win::errorDescription(error));
        return nullptr;
    }
    return std::make_unique<PipeChannel>(name, server);
}

std::optional<StepReader> connectStepChannel(const QString &name, qint64 asker)
{
    if (asker <= 0 || asker > 0xffffffffLL)
        return std::nullopt;
    void *pipe = win::connectPipe(name.toStdWString(), static_cast<unsigned long>(asker));
    if (!pipe)
        return std::nullopt;
    const std::shared_ptr<void> held(pipe, win::closePipe);
    return StepReader([held](char *buffer, qint64 size) -> qint64 { return win::readPipe(held.get(), buffer, size); });
}

qint64 thisProcess() { return QCoreApplication::applicationPid(); }

bool runsElevated() { return win::processElevated(); }

bool rightsRefuse(const ElevatedFileStep &step)
{
    if (win::processElevated())
        return false;   // administrator rights would add nothing
    const std::wstring target = native(step.target);
    return step.kind == FileStepKind::Delete ? win::deleteRefused(target) : win::writeRefused(target);
}

ElevatedRun runElevated(const QStringList &arguments)
{
    std::vector<std::wstring> parts;
    for (const QString &argument : arguments)
        parts.push_back(argument.toStdWString());
    ElevatedRun run;
    const win::ElevatedStart start =
        win::startElevated(native(QCoreApplication::applicationFilePath()), win::commandLine(parts),
                           native(QCoreApplication::applicationDirPath()), win::activeWindow());
    if (start.error == 1223) {   // ERROR_CANCELLED: No at the consent prompt
        run.declined = true;
        return run;
    }
    if (start.error != 0) {
        run.startFailure.number = static_cast<int>(start.error);
        run.startFailure.description = QString::fromStdWString(win::errorDescription(start.error));
        return run;
    }
    // The step takes a moment; meanwhile the windows are drawn but take no input.
    unsigned long code = 0;
    while (!win::waitForEnd(start.process, 50, code))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
    win::closeProcess(start.process);
    run.exitCode = static_cast<int>(code);
    return run;
}

std::optional<QStringList> splitAbsolutePath(const QString &path)
{
    QString normal = path;
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:/"));
    if (!drive.match(normal).hasMatch())
        return std::nullopt;
    QStringList parts = normal.mid(3).split(QLatin1Char('/'));
    parts.prepend(normal.left(2).toUpper());
    return parts;
}

}   // namespace platform
