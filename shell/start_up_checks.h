#pragma once
// The start-up decisions: which Windows versions run Tolvane and which program file names do,
// with the messages of each refusal. QtCore only; the splash window shows the outcome.
#include "platform/os/os_version.h"
#include "platform/os/windows_version_rule.h"

#include <QString>
#include <functional>

namespace shell {

// Where the start-up checks look; tests put their own answers in.
struct StartUpChecks {
    std::function<bool()> anotherInstanceRunning;
    // After the refusal of a second instance: brings the running one to the front.
    std::function<void()> showRunningInstance;
    QString programFileName;
    bool cutExtension = false;   // whether program files carry an extension to cut (Windows)
    std::function<platform::OsVersionRecord()> queryWindowsVersion;

    // This process: its instance lock, its own file and the platform's version query.
    static StartUpChecks forThisProgram();
};

}   // namespace shell

namespace shell::startUpRules {

using WindowsVerdict = platform::WindowsVerdict;

// Major version 6 is refused whatever the platform; otherwise only the 95 (1) and NT (2)
// families run. The rule itself is shared with the Windows build's own test program.
WindowsVerdict checkWindowsVersion(const platform::OsVersionRecord &record);

// The name without its extension must be "Tolvane" exactly, letter case significant. Windows
// program files end in ".exe", which is cut first; elsewhere a program file has no extension, so
// the whole name is compared.
bool programNameAccepted(const QString &programFileName, bool cutExtension);

// The refusal messages, in the order the checks run.
QString instanceMessage();
QString fileNameMessage();
QString vistaMessage();
QString unsupportedMessage();
// The message of a Windows verdict; empty for an accepted one.
QString verdictMessage(WindowsVerdict verdict);

}   // namespace shell::startUpRules
