/*
 * Holds the rules that decide whether the program may start, and the texts that explain a refusal.
 * The rules only compare what they are given and show nothing themselves: the caller fetches the
 * answers through StartUpChecks, asks a rule and displays the message that belongs to the result.
 */
#include "shell/start_up_checks.h"

#include "platform/instance/instance_lock.h"
#include "platform/instance/window_activation.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace shell {

StartUpChecks StartUpChecks::forThisProgram()
{
    StartUpChecks checks;
    checks.anotherInstanceRunning = [] { return platform::anotherInstanceRunning(); };
    checks.showRunningInstance = [] { platform::bringRunningInstanceToFront(); };
    checks.programFileName = QCoreApplication::applicationFilePath();
#ifdef Q_OS_WIN
    checks.cutExtension = true;
#endif
    checks.queryWindowsVersion = &platform::queryWindowsVersion;
    return checks;
}

}   // namespace shell

namespace shell::startUpRules {

WindowsVerdict checkWindowsVersion(const platform::OsVersionRecord &record) { return platform::windowsVerdict(record); }

bool programNameAccepted(const QString &programFileName, bool cutExtension)
{
    // Both calls drop the folder, and completeBaseName cuts only the last extension: "Tolvane.exe"
    // gives "Tolvane" and passes, while "Tolvane.1.exe" gives "Tolvane.1" and is refused.
    const QString name =
        cutExtension ? QFileInfo(programFileName).completeBaseName() : QFileInfo(programFileName).fileName();
    return name == QLatin1String("Tolvane");
}

QString instanceMessage() { return QStringLiteral("An instance of the program is allready running!"); }

QString fileNameMessage()
{
    return QStringLiteral("This application must be called 'Tolvane.exe' for all the features to "
                          "work properly!\r\nQuiting...");
}

QString vistaMessage()
{
    return QStringLiteral("Due to compatibility issues, it has not been possible to use this program "
                          "on Windows Vista at this moment in time, sorry for any in convenience.");
}

QString unsupportedMessage()
{
    return QStringLiteral("This operating system is not being supported due to compatibility errors!");
}

QString verdictMessage(WindowsVerdict verdict)
{
    // There is no default case, so that a compiler can warn when a new verdict has no message.
    // Accepted leaves the switch and gets the empty text.
    switch (verdict) {
    case WindowsVerdict::Vista: return vistaMessage();
    case WindowsVerdict::Unsupported: return unsupportedMessage();
    case WindowsVerdict::Accepted: break;
    }
    return QString();
}

}   // namespace shell::startUpRules
