#include "core/init_writer.h"

#include "platform/paths.h"

#include <QRegularExpression>

namespace core {
namespace {

QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// A value is written up to its first line break: what follows one would be read as another command.
QString oneLine(const QString &value)
{
    const qsizetype end = value.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
    return end < 0 ? value : value.left(end);
}

ServerSettings singleLineValues(ServerSettings s)
{
    for (QString *value :
         {&s.serverName, &s.publicServer, &s.maxPlayers, &s.serverPassword, &s.rconPassword, &s.motdName,
          &s.advanced.banCount, &s.advanced.cooldownSeconds, &s.advanced.graceLimit, &s.advanced.firstPenalty,
          &s.advanced.secondPenalty, &s.advanced.thirdPenalty, &s.advanced.fourthPenalty})
        *value = oneLine(*value);
    for (QString &entry : s.rotation)
        entry = oneLine(entry);
    return s;
}

enum class Writer { DefaultFolder, ChosenFolder };

QStringList lines(const ServerSettings &settings, Writer writer)
{
    const ServerSettings s = singleLineValues(settings);
    const bool chosen = writer == Writer::ChosenFolder;
    QStringList out;
    out << QStringLiteral("sv_name ") + s.serverName;
    if (chosen)
        out << QStringLiteral("sv_public ") + s.publicServer;
    else
        out << (s.publicServer == QLatin1String("True") ? QStringLiteral("sv_public 1")
                                                        : QStringLiteral("sv_public 0"));
    out << QStringLiteral("sv_maxplayers ") + s.maxPlayers;
    if (chosen || !s.serverPassword.isEmpty())
        out << QStringLiteral("sv_password ") + s.serverPassword;
    if (chosen || !s.rconPassword.isEmpty())
        out << QStringLiteral("sv_rcon_password ") + s.rconPassword;
    if (!chosen && !s.motdName.isEmpty())
        out << QStringLiteral("sv_motd ") + s.motdName;

    const AdvancedOptions &a = s.advanced;
    if (a.includeAdvanced == 1) {
        out << QStringLiteral("sv_logfile_enabled ") + QString::number(a.logEnabled);
        if (a.banEnabled == 1 && !a.banCount.isEmpty())
            out << QStringLiteral("sv_tk_ban ") + a.banCount;
        if (a.cooldownEnabled == 1 && !a.cooldownSeconds.isEmpty())
            out << QStringLiteral("sv_tk_cooldown ") + a.cooldownSeconds;
        if (a.graceEnabled == 1 && !a.graceLimit.isEmpty())
            out << QStringLiteral("sv_tk_grace ") + a.graceLimit;
        if (a.penaltyEnabled == 1)
            out << QStringLiteral("sv_tk_penalty ") + a.firstPenalty + QLatin1Char(' ') + a.secondPenalty +
                       QLatin1Char(' ') + a.thirdPenalty + QLatin1Char(' ') + a.fourthPenalty;
    }
    out << QStringLiteral("sv_mapcycle_timeout 10");
    for (const QString &entry : s.rotation)
        out << QStringLiteral("sv_mapcycle_add ") + entry;
    out << QStringLiteral("sv_mapcycle_begin");
    return out;
}

}   // namespace

QStringList defaultFolderLines(const ServerSettings &settings) { return lines(settings, Writer::DefaultFolder); }

QStringList chosenFolderLines(const ServerSettings &settings) { return lines(settings, Writer::ChosenFolder); }

QString writerFailureMessage(const QString &description)
{
    return QStringLiteral("An error occured in creating the text file!\r\n\r\nError Message: ") + description +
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

}   // namespace core
