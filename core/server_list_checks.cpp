#include "core/server_list_checks.h"

#include "platform/text_file.h"

#include "core/server_settings.h"

namespace core {

std::optional<CheckFailure> firstFailedCheck(const QString &serverName, const QString &maxPlayers, int rotationEntries,
                                             QStringView decimalPoint)
{
    if (serverName.isEmpty())
        return CheckFailure{QStringLiteral("Please enter a server name!"), CheckFocus::ServerName};
    const std::optional<double> players = readsAsNumber(maxPlayers, decimalPoint);
    if (!players || *players < 2 || *players > 16)
        return CheckFailure{QStringLiteral("Please choose how many players can join! (2-16)"), CheckFocus::MaxPlayers};
    if (rotationEntries < 2)
        return CheckFailure{QStringLiteral("You must have at least 2 maps to rotate between!"), CheckFocus::None};
    return std::nullopt;
}

std::optional<CheckFailure> codePageCheck(const ServerSettings &s)
{
    const AdvancedOptions &a = s.advanced;
    const struct {
        const char *name;
        QStringList values;
        CheckFocus focus;
    } settings[] = {
        {"Server Name", {s.serverName}, CheckFocus::ServerName},
        {"Public Server?", {s.publicServer}, CheckFocus::None},
        {"Max. Players", {s.maxPlayers}, CheckFocus::MaxPlayers},
        {"Server Password", {s.serverPassword}, CheckFocus::None},
        {"Rcon Password", {s.rconPassword}, CheckFocus::None},
        {"MOTD Name", {s.motdName}, CheckFocus::None},
        {"Map Cycle", s.rotation, CheckFocus::None},
        {"Advanced Options",
         {a.banCount, a.cooldownSeconds, a.graceLimit, a.firstPenalty, a.secondPenalty, a.thirdPenalty,
          a.fourthPenalty},
         CheckFocus::None},
    };
    for (const auto &setting : settings) {
        for (const QString &value : setting.values) {
            if (!platform::fitsCodePage(value))
                return CheckFailure{QStringLiteral("The setting \"%1\" holds characters that cannot be written "
                                                   "to init.txt. Please change it and try again.")
                                        .arg(QLatin1String(setting.name)),
                                    setting.focus};
        }
    }
    return std::nullopt;
}

std::optional<QString> advancedOkWarning(const QString &ban, const QString &cooldown, const QString &grace,
                                         QStringView decimalPoint)
{
    if (ban.isEmpty())
        return std::nullopt;
    const struct {
        const QString &text;
        const char *warning;
    } tests[] = {
        {ban, "Please enter a numerical input into the ban box!"},
        {cooldown, "Please enter a numerical input into the cooldown period box!"},
        {grace, "Please enter a numerical input into the grace period box!"},
    };
    for (const auto &test : tests) {
        if (!readsAsNumber(test.text, decimalPoint))
            return QString::fromLatin1(test.warning);
    }
    return std::nullopt;
}

QString overwriteQuestion()
{
    return QStringLiteral("Please note your old server configuration should it exist will be "
                          "overwritten, are you sure you want to do this?");
}

QString notSetNotice() { return QStringLiteral("Tolvane Has Not Been Set"); }

}   // namespace core
