/*
 * Holds the start-up checks on the Windows version and the program's file name, with the messages
 * that go with them. The functions only return answers and texts; showing a message or ending the
 * program is up to the caller.
 */
#include "module1.h"

#include <QFileInfo>

namespace shell::Module1 {

Windows_Verdict Check_Windows_Version(const platform::OS_Version_Record &record)
{
    return platform::windowsVerdict(record);
}

// Any folder part is dropped first. With cutExtension only the last suffix goes, so "Tolvane.exe"
// passes but "Tolvane.1.exe" leaves "Tolvane.1" and fails. The comparison is case-sensitive.
bool Program_Name_Accepted(const QString &programFileName, bool cutExtension)
{
    const QString name = cutExtension ? QFileInfo(programFileName).completeBaseName()
                                      : QFileInfo(programFileName).fileName();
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

// An empty string means the verdict needs no message, which is the result for Accepted.
QString verdictMessage(Windows_Verdict verdict)
{
    switch (verdict) {
    case Windows_Verdict::Vista: return vistaMessage();
    case Windows_Verdict::Unsupported: return unsupportedMessage();
    case Windows_Verdict::Accepted: break;
    }
    return QString();
}

} // namespace shell::Module1
