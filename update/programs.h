#pragma once
// Stopping the main program before its installer replaces it.
#include <QString>

namespace update::programs {

// Asks every running process whose image name ends with name (letter case ignored) to end.
// Reports nothing and does not wait for them.
void stopProcess(const QString &name);

// The platform's file name of the main program: "Tolvane.exe" on Windows, "Tolvane" elsewhere.
QString mainProgramFileName();

// This updater's own version in display form ("1.0.3").
QString updaterVersion();

} // namespace update::programs
