#include "init_writer.h"

#include "platform/paths.h"

namespace core {
namespace {

QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

enum class Writer { DefaultFolder, ChosenFolder };

QStringList lines(const Server_Settings &s, Writer writer)
{
    const bool chosen = writer == Writer::ChosenFolder;
    QStringList out;
    out << QStringLiteral("sv_name ") + s.Server_Name;
    if (chosen)
        out << QStringLiteral("sv_public ") + s.Public_Server;
    else
        out << (s.Public_Server == QLatin1String("True") ? QStringLiteral("sv_public 1")
                                                         : QStringLiteral("sv_public 0"));
    out << QStringLiteral("sv_maxplayers ") + s.Max_Players;
    if (chosen || !s.Server_Password.isEmpty())
        out << QStringLiteral("sv_password ") + s.Server_Password;
    if (chosen || !s.Rcon_Password.isEmpty())
        out << QStringLiteral("sv_rcon_password ") + s.Rcon_Password;
    if (!chosen && !s.Motd_Name.isEmpty())
        out << QStringLiteral("sv_motd ") + s.Motd_Name;

    const Advanced_Options &a = s.Advanced;
    if (a.Include_Advanced == 1) {
        out << QStringLiteral("sv_logfile_enabled ") + QString::number(a.Log_Enabled);
        if (a.Ban_Enabled == 1 && !a.Ban_Count.isEmpty())
            out << QStringLiteral("sv_tk_ban ") + a.Ban_Count;
        if (a.Cooldown_Enabled == 1 && !a.Cooldown_Seconds.isEmpty())
            out << QStringLiteral("sv_tk_cooldown ") + a.Cooldown_Seconds;
        if (a.Grace_Enabled == 1 && !a.Grace_Limit.isEmpty())
            out << QStringLiteral("sv_tk_grace ") + a.Grace_Limit;
        if (a.Penalty_Enabled == 1)
            out << QStringLiteral("sv_tk_penalty ") + a.Penalty_1st + QLatin1Char(' ') + a.Penalty_2nd +
                       QLatin1Char(' ') + a.Penalty_3rd + QLatin1Char(' ') + a.Penalty_4th;
    }
    out << QStringLiteral("sv_mapcycle_timeout 10");
    for (const QString &entry : s.Rotation)
        out << QStringLiteral("sv_mapcycle_add ") + entry;
    out << QStringLiteral("sv_mapcycle_begin");
    return out;
}

} // namespace

QStringList defaultFolderLines(const Server_Settings &settings)
{
    return lines(settings, Writer::DefaultFolder);
}

QStringList chosenFolderLines(const Server_Settings &settings)
{
    return lines(settings, Writer::ChosenFolder);
}

QString writerFailureMessage(const QString &description)
{
    return QStringLiteral("An error occured in creating the text file!\r\n\r\nError Message: ") +
           description +
           QStringLiteral("\r\n\r\nIf you are not an administrator, then try closing the program then "
                          "right click (whilst holding shift) on the program and click 'run as "
                          "administrator'.");
}

QString serverProgram(const QString &haloDir)
{
    return platform::joinWindows(haloDir, QStringLiteral("haloceded.exe"));
}

QString startScriptLine(const QString &haloDir)
{
    return QStringLiteral("start \"\" /D ") + quoted(haloDir) + QStringLiteral(" /MIN ") +
           quoted(serverProgram(haloDir));
}

} // namespace core
