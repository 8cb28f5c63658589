#pragma once
// The system's side of an elevated file step: the file operations in the game folder done through
// held folders, the channel that carries a step's bytes from the asking Tolvane, whether this
// program runs with administrator rights, whether Windows refuses this user an operation for lack
// of rights, and starting the elevated Tolvane through the consent prompt. Off Windows there is no
// consent prompt: nothing is refused for lack of rights there and nothing is started.
#include "platform/elevation/elevated_file_step.h"
#include "platform/failure.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace platform {

// An absolute path as its root ("" off Windows, the drive "C:" on Windows) followed by the
// components after it, none of them checked yet; no value when the path is not absolute.
std::optional<QStringList> splitAbsolutePath(const QString &path);

// The game folder (host form) is opened as it is; below it each folder of below (all but its last
// component, the file's name) is opened without following a link, a junction or another reparse
// point, checked to be that very name (never a short name of another), and held, so that it cannot
// be renamed or replaced, until the file has been written or deleted through it. Gives TargetRefused
// for a folder or file that is missing, a link or not plainly itself, SourceRefused when bytes fail.
//
// Writes the file from bytes: a new file beside it, replacing it once whole; the file, where it
// exists, must be a plain file and no link.
StepExit writeInGameFolder(const QString &gameFolder, const QStringList &below, const StepReader &bytes);
// Deletes the file, which must exist as a plain file and no link.
StepExit deleteInGameFolder(const QString &gameFolder, const QStringList &below);

// The asking Tolvane's end of the channel of one step: from a thread of its own it serves the
// bytes that produce gives (as a StepReader does) to one reader of this user or an administrator,
// until they end or the channel is destroyed.
class StepChannel {
public:
    virtual ~StepChannel() = default;
    virtual QString name() const = 0;
};
// A channel of the name, served; none, with the failure, when the system will not make it.
std::unique_ptr<StepChannel> serveStepChannel(const QString &name, const StepReader &produce, Failure &failure);
// The elevated Tolvane's end: the channel of the name, taken only when the process serving it is
// asker and runs this same program. Its reader, or none.
std::optional<StepReader> connectStepChannel(const QString &name, qint64 asker);
// This process's number, as the elevated Tolvane is told it.
qint64 thisProcess();

// Whether this program runs with administrator rights (an elevated token). False off Windows.
bool runsElevated();

// Whether Windows refuses this user the step's operation for lack of rights, so that the same
// operation with administrator rights could succeed: false for a file in use, missing or marked
// read-only, and false when this program already runs elevated. Looks without changing anything.
// Always false off Windows.
bool rightsRefuse(const ElevatedFileStep &step);

// How a run of the elevated Tolvane went.
struct ElevatedRun {
    bool declined = false;   // the user said No at the consent prompt: nothing was started
    Failure startFailure;   // the system could not start it (number 0 when it started)
    int exitCode = 0;   // how it ended, when it started
};

// Starts this program's own file with the arguments and administrator rights (ShellExecuteEx
// "runas", which shows the consent prompt), waits for it to end while the windows keep being
// drawn (they take no input meanwhile), and gives how it went. Off Windows nothing is started and
// a start failure is given.
ElevatedRun runElevated(const QStringList &arguments);

}   // namespace platform
