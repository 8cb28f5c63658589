#pragma once
// Stopping the main program before its installer replaces it.
#include <QString>

namespace update::programs {

// How long the main program is given to close when asked, before it is ended.
inline constexpr int kCloseWaitMs = 5000;

// Stops every running process whose image file name is name (letter case ignored): each is first
// asked to close (a close request to its windows on Windows, SIGTERM elsewhere), so that it can
// keep its user's work; one still running after closeWaitMs, or one that cannot be asked, is
// ended. Events are handled while it waits. Reports nothing; returns once each has ended or been
// told to end.
void stopProcess(const QString &name, int closeWaitMs = kCloseWaitMs);

// The platform's file name of the main program: "Tolvane.exe" on Windows, "Tolvane" elsewhere.
QString mainProgramFileName();

// This updater's own version in display form ("1.0.3").
QString updaterVersion();

}   // namespace update::programs
