#pragma once
// The system's side of an elevated file step: what the file system says of a path, whether this
// program runs with administrator rights, whether Windows refuses this user an operation for lack
// of rights, and starting the elevated Tolvane through the consent prompt. Off Windows there is
// no consent prompt: nothing is refused for lack of rights there and nothing is started.
#include "platform/elevated_file_step.h"
#include "platform/failure.h"

#include <QString>
#include <QStringList>

namespace platform {

PathFacts pathFacts(const QString &hostPath);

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
