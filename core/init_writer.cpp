#include "core/init_writer.h"

#include "platform/paths.h"
#include "platform/text_file.h"

namespace core {
namespace {

QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// A value is written up to its first line break: what follows one would be read as another command.
QStringView oneLine(const QString &value)
{
    const qsizetype end = platform::firstLineBreak(value);
    return end < 0 ? QStringView(value) : QStringView(value).left(end);
}

// Builds the lines and notes each value written, with its field.
class Lines {
public:
    explicit Lines(bool noteValues) : noting(noteValues) {}
    void literal(QLatin1StringView line) { lines << QString(line); }
    void value(QLatin1StringView key, InitField field, const QString &text, qsizetype row = -1)
    {
        note(field, text, row);
        QString line = key;
        line += oneLine(text);
        lines << line;
    }
    void penalty(const AdvancedOptions &a)
    {
        const InitField fields[] = {InitField::FirstPenalty, InitField::SecondPenalty, InitField::ThirdPenalty,
                                    InitField::FourthPenalty};
        const QString *texts[] = {&a.firstPenalty, &a.secondPenalty, &a.thirdPenalty, &a.fourthPenalty};
        QString line = QStringLiteral("sv_tk_penalty");
        for (int i = 0; i < 4; ++i) {
            note(fields[i], *texts[i], -1);
            line += QLatin1Char(' ');
            line += oneLine(*texts[i]);
        }
        lines << line;
    }
    void command(const QString &text, qsizetype row)
    {
        note(InitField::OtherCommand, text, row);
        lines << oneLine(text).toString();
    }

    QStringList lines;
    QList<WrittenValue> values;

private:
    void note(InitField field, const QString &text, qsizetype row)
    {
        if (noting)
            values.append({field, row, text});
    }
    bool noting;
};

void build(const ServerSettings &s, Writer writer, Lines &out)
{
    using L = QLatin1StringView;
    const bool chosen = writer == Writer::ChosenFolder;
    out.value(L("sv_name "), InitField::ServerName, s.serverName);
    if (chosen)
        out.value(L("sv_public "), InitField::PublicServer, s.publicServer);
    else
        out.literal(s.publicServer == QLatin1String("True") ? L("sv_public 1") : L("sv_public 0"));
    out.value(L("sv_maxplayers "), InitField::MaxPlayers, s.maxPlayers);
    if (chosen || !s.serverPassword.isEmpty())
        out.value(L("sv_password "), InitField::ServerPassword, s.serverPassword);
    if (chosen || !s.rconPassword.isEmpty())
        out.value(L("sv_rcon_password "), InitField::RconPassword, s.rconPassword);
    if (!chosen && !s.motdName.isEmpty())
        out.value(L("sv_motd "), InitField::MotdName, s.motdName);

    const AdvancedOptions &a = s.advanced;
    if (a.includeAdvanced == 1) {
        out.literal(a.logEnabled == 1 ? L("sv_logfile_enabled 1") : L("sv_logfile_enabled 0"));
        if (a.banEnabled == 1 && !a.banCount.isEmpty())
            out.value(L("sv_tk_ban "), InitField::BanCount, a.banCount);
        if (a.cooldownEnabled == 1 && !a.cooldownSeconds.isEmpty())
            out.value(L("sv_tk_cooldown "), InitField::CooldownSeconds, a.cooldownSeconds);
        if (a.graceEnabled == 1 && !a.graceLimit.isEmpty())
            out.value(L("sv_tk_grace "), InitField::GraceLimit, a.graceLimit);
        if (a.penaltyEnabled == 1)
            out.penalty(a);
    }
    out.value(L("sv_mapcycle_timeout "), InitField::MapcycleTimeout, s.mapcycleTimeout);
    for (qsizetype row = 0; row < s.rotation.size(); ++row)
        out.value(L("sv_mapcycle_add "), InitField::RotationEntry, s.rotation[row], row);
    for (qsizetype row = 0; row < s.otherCommands.size(); ++row)
        out.command(s.otherCommands[row], row);
    out.literal(L("sv_mapcycle_begin"));
}

}   // namespace

QStringList initFileLines(const ServerSettings &settings, Writer writer)
{
    Lines out(false);
    build(settings, writer, out);
    return out.lines;
}

QStringList defaultFolderLines(const ServerSettings &settings)
{
    return initFileLines(settings, Writer::DefaultFolder);
}

QStringList chosenFolderLines(const ServerSettings &settings) { return initFileLines(settings, Writer::ChosenFolder); }

QList<WrittenValue> writtenValues(const ServerSettings &settings, Writer writer)
{
    Lines out(true);
    build(settings, writer, out);
    return out.values;
}

QByteArray initFileBytes(const QStringList &lines)
{
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return platform::encode8bit(text);
}

std::optional<QString> tooLargeToReadBack(qint64 size)
{
    if (size <= kInitFileLimit)
        return std::nullopt;
    return QStringLiteral("The server configuration file would be %1 bytes long, and Tolvane reads back no file "
                          "larger than %2 bytes (%3 KiB). Nothing has been written.\r\n\r\nPlease remove some "
                          "entries of the map rotation or some other commands, and try again.")
        .arg(size)
        .arg(kInitFileLimit)
        .arg(kInitFileLimit / 1024);
}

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
