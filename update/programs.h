#pragma once
// The main program as the updater meets it: found by its image name, asked to close, ended.
#include <QString>
#include <functional>

namespace update::programs {

// How long the main program is given to close when asked, before it is ended.
inline constexpr int kCloseWaitMs = 5000;

// Whether a process of the main program runs (see process_match.h).
bool mainProgramRuns(const QString &name);

// Stops every running process whose image file name is name (letter case ignored): each is first
// asked to close (a close request to its windows on Windows, SIGTERM elsewhere), so that it can
// keep its user's work; one still running after closeWaitMs, or one that cannot be asked, is
// ended. Events are handled while it waits; once givenUp says so the wait ends and nothing more is
// ended. Reports nothing.
void stopProcess(const QString &name, int closeWaitMs = kCloseWaitMs, const std::function<bool()> &givenUp = {});

// The platform's file name of the main program: "Tolvane.exe" on Windows, "Tolvane" elsewhere.
QString mainProgramFileName();

// This updater's own version in display form ("1.0.3").
QString updaterVersion();

}   // namespace update::programs
