#include "core/init_reader.h"

#include "platform/files/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringView>
#include <array>
#include <cerrno>
#include <functional>

namespace core {
namespace {

enum class Take {
    Position,   // the rest of the line; nothing after the key gives an empty value
    Value,   // the rest of the line, which must be there
    State,   // a check box state written as a whole number
    FourValues,   // the four penalties
};

struct Key {
    QLatin1StringView word;
    Take take;
    InitField field;
    std::optional<InitField> tick;   // a check box ticked after the value
    bool advanced;   // switches advanced mode on
};

// The dedicated server's own names, and the older names of the same settings (PC server 1.03,
// files written by earlier versions of Tolvane), which read alike.
const std::array<Key, 15> kKeys = {{
    {QLatin1StringView("sv_name"), Take::Position, InitField::ServerName, {}, false},
    {QLatin1StringView("sv_public"), Take::Value, InitField::PublicServer, {}, false},
    {QLatin1StringView("sv_maxplayers"), Take::Value, InitField::MaxPlayers, {}, false},
    {QLatin1StringView("sv_password"), Take::Value, InitField::ServerPassword, {}, false},
    {QLatin1StringView("sv_rcon_password"), Take::Value, InitField::RconPassword, {}, false},
    {QLatin1StringView("sv_motd"), Take::Value, InitField::MotdName, {}, false},
    {QLatin1StringView("sv_mapcycle_timeout"), Take::Value, InitField::MapcycleTimeout, {}, false},
    {QLatin1StringView("sv_mapcycle_add"), Take::Position, InitField::RotationEntry, {}, false},
    {QLatin1StringView("sv_log_enabled"), Take::State, InitField::LogEnabled, {}, true},
    {QLatin1StringView("sv_logfile_enabled"), Take::State, InitField::LogEnabled, {}, true},
    {QLatin1StringView("sv_tk_ban"), Take::Value, InitField::BanCount, InitField::BanEnabled, true},
    {QLatin1StringView("sv_tk_cooldown"), Take::Value, InitField::CooldownSeconds, InitField::CooldownEnabled, true},
    {QLatin1StringView("sv_tk_grace"), Take::Value, InitField::GraceLimit, InitField::GraceEnabled, true},
    {QLatin1StringView("sv_ban_penalty"), Take::FourValues, InitField::FirstPenalty, {}, true},
    {QLatin1StringView("sv_tk_penalty"), Take::FourValues, InitField::FirstPenalty, {}, true},
}};

// The writers' own last line: never a setting, never kept (it would start the cycle twice).
constexpr QLatin1StringView kMapcycleBegin("sv_mapcycle_begin");

const Key *keyFor(QStringView word)
{
    for (const Key &key : kKeys)
        if (word == key.word)
            return &key;
    return nullptr;
}

constexpr bool isSeparator(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QStringView trimmedBlanks(QStringView text)
{
    while (!text.isEmpty() && isSeparator(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && isSeparator(text.back()))
        text.chop(1);
    return text;
}

// A check box state written as a whole number: an optional sign and digits, worth 0 or 1.
std::optional<int> checkBoxState(QStringView word)
{
    // A whole number with an optional sign; "-1" is a whole number but no state of a check box.
    const bool negative = word.startsWith(QLatin1Char('-'));
    if (negative || word.startsWith(QLatin1Char('+')))
        word = word.mid(1);
    if (word.isEmpty())
        return std::nullopt;
    for (QChar c : word)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    while (word.size() > 1 && word.front() == QLatin1Char('0'))
        word = word.mid(1);
    if (word == QLatin1String("0"))
        return 0;
    if (word == QLatin1String("1") && !negative)
        return 1;
    return std::nullopt;
}

// The value cut to what the field's box holds, saying whether and how it was cut. A box holds no
// line break; the rows and the other commands, in lists, are checked when they are written.
ScanStep boxed(InitField field, QStringView value, const QString &line)
{
    const qsizetype length = boxLength(field);
    if (length < 0)
        return {field, value, Cut::None, &line};
    if (const qsizetype lineBreak = platform::firstLineBreak(value); lineBreak >= 0 && lineBreak <= length)
        return {field, value.left(lineBreak), Cut::AtLineBreak, &line};
    if (value.size() > length)
        return {field, value.left(length), Cut::ToLength, &line};
    return {field, value, Cut::None, &line};
}

const InitField kPenalties[] = {InitField::FirstPenalty, InitField::SecondPenalty, InitField::ThirdPenalty,
                                InitField::FourthPenalty};

constexpr QStringView kOne = u"1";

// Scans one line; false when a key lacks its value or has a bad one.
bool scanLine(const QString &line, const std::function<void(const ScanStep &)> &take)
{
    const qsizetype size = line.size();
    qsizetype begin = 0;
    while (begin < size && isSeparator(line[begin]))
        ++begin;
    if (begin == size)
        return true;   // empty, or blanks and tabs only
    qsizetype end = begin;
    while (end < size && !isSeparator(line[end]))
        ++end;
    const QStringView command = QStringView(line).mid(begin, end - begin);
    const Key *key = keyFor(command);
    if (!key) {
        if (command != kMapcycleBegin)
            take({InitField::OtherCommand, line, Cut::None, &line});
        return true;
    }
    // The value starts after the one blank or tab that ends the key.
    const bool hasValue = end < size;
    const QStringView value = hasValue ? QStringView(line).mid(end + 1) : QStringView();
    switch (key->take) {
    case Take::Position: take(boxed(key->field, value, line)); break;
    case Take::Value: {
        if (!hasValue)
            return false;
        if (key->field == InitField::PublicServer) {
            // The server reads the word, so blanks around it (Notepad leaves them) change nothing;
            // the box shows its own True or False. Any other word would list the server or not as
            // the writer guessed: it stops the load.
            const std::optional<bool> listed = readsAsPublic(value);
            if (!listed)
                return false;
            take({key->field, *listed ? QStringView(u"True") : QStringView(u"False"), Cut::None, &line});
            break;
        }
        take(boxed(key->field, value, line));
        break;
    }
    case Take::State: {
        const std::optional<int> state = hasValue ? checkBoxState(trimmedBlanks(value)) : std::nullopt;
        if (!state)
            return false;
        take({key->field, *state == 1 ? kOne : QStringView(u"0"), Cut::None, &line});
        break;
    }
    case Take::FourValues: {
        take({InitField::AdvancedMode, {}, Cut::None, &line});
        take({InitField::PenaltyEnabled, kOne, Cut::None, &line});
        if (!hasValue)
            return false;
        qsizetype start = 0;
        for (int i = 0; i < 4; ++i) {
            qsizetype stop = value.size();
            if (i < 3) {
                stop = start;
                while (stop < value.size() && !isSeparator(value[stop]))
                    ++stop;
            }
            take(boxed(kPenalties[i], value.mid(start, stop - start), line));
            if (i < 3 && stop == value.size())
                return false;
            start = stop + 1;
        }
        return true;
    }
    }
    if (key->tick)
        take({*key->tick, kOne, Cut::None, &line});
    if (key->advanced)
        take({InitField::AdvancedMode, {}, Cut::None, &line});
    return true;
}

}   // namespace

qsizetype boxLength(InitField field)
{
    switch (field) {
    case InitField::ServerPassword:
    case InitField::RconPassword: return 8;
    case InitField::BanCount:
    case InitField::GraceLimit: return 2;
    case InitField::CooldownSeconds: return 4;
    case InitField::RotationEntry:
    case InitField::MapcycleTimeout:
    case InitField::OtherCommand:
    case InitField::AdvancedMode: return -1;
    default: return kTextBoxLength;
    }
}

QString fieldName(InitField field)
{
    switch (field) {
    case InitField::ServerName: return QStringLiteral("Server Name");
    case InitField::PublicServer: return QStringLiteral("Public Server?");
    case InitField::MaxPlayers: return QStringLiteral("Max. Players");
    case InitField::ServerPassword: return QStringLiteral("Server Password");
    case InitField::RconPassword: return QStringLiteral("Rcon Password");
    case InitField::MotdName: return QStringLiteral("MOTD Name");
    case InitField::RotationEntry: return QStringLiteral("Map Cycle");
    case InitField::LogEnabled: return QStringLiteral("Log options");
    case InitField::BanCount:
    case InitField::BanEnabled: return QStringLiteral("Ban Count");
    case InitField::CooldownSeconds:
    case InitField::CooldownEnabled: return QStringLiteral("Cooldown Period");
    case InitField::GraceLimit:
    case InitField::GraceEnabled: return QStringLiteral("Grace Limit");
    case InitField::PenaltyEnabled: return QStringLiteral("Team Kill Penalty");
    case InitField::FirstPenalty: return QStringLiteral("Team Kill Penalty, 1st Time");
    case InitField::SecondPenalty: return QStringLiteral("Team Kill Penalty, 2nd Time");
    case InitField::ThirdPenalty: return QStringLiteral("Team Kill Penalty, 3rd Time");
    case InitField::FourthPenalty: return QStringLiteral("Team Kill Penalty, 4th Time");
    case InitField::MapcycleTimeout: return QStringLiteral("Map Cycle Timeout");
    case InitField::OtherCommand: return QStringLiteral("Other Commands");
    case InitField::AdvancedMode: return QStringLiteral("Advanced Options");
    }
    return QString();
}

QStringView commandOf(QStringView line)
{
    qsizetype begin = 0;
    while (begin < line.size() && isSeparator(line[begin]))
        ++begin;
    qsizetype end = begin;
    while (end < line.size() && !isSeparator(line[end]))
        ++end;
    return line.mid(begin, end - begin);
}

bool writersOwn(QStringView command) { return keyFor(command) || command == kMapcycleBegin; }

std::optional<ScanFailure> scanInitLines(const QStringList &lines, const std::function<void(const ScanStep &)> &take)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (!scanLine(lines[i], take))
            return ScanFailure{i};
    return std::nullopt;
}

ScanResult scanInitLines(const QStringList &lines)
{
    ScanResult result;
    result.failure = scanInitLines(lines, [&](const ScanStep &step) {
        // A kept line is the line itself, shared rather than copied.
        result.assignments.append(
            {step.field, step.field == InitField::OtherCommand ? *step.line : step.value.toString(), step.cut});
    });
    return result;
}

LoadFailure classifyOpenFailure(const QString &hostPath)
{
    if (hostPath.isEmpty())
        return LoadFailure::Other;
    const QFileInfo file(hostPath);
    if (file.exists() || file.fileName().isEmpty())
        return LoadFailure::Other;
    return QFileInfo(file.absolutePath()).isDir() ? LoadFailure::FileNotFound : LoadFailure::Other;
}

LoadFailure classifyReadFailure(const QString &hostPath, int number)
{
    if (number == EFBIG)
        return LoadFailure::TooLarge;
    // The reader refused what it read: the file opens and reads to its end without an error.
    QFile file(hostPath);
    if (!hostPath.isEmpty() && QFileInfo(hostPath).isFile() && file.open(QIODevice::ReadOnly)) {
        for (qint64 total = 0; total <= kInitFileLimit;) {
            const QByteArray chunk = file.read(qint64(64) * 1024);
            if (file.error() != QFileDevice::NoError)
                break;
            if (chunk.isEmpty())
                return LoadFailure::Refused;
            total += chunk.size();
        }
    }
    return classifyOpenFailure(hostPath);
}

QString loadFailureMessage(LoadFailure failure, LoadSource source, const QString &specifiedPath,
                           const QString &description)
{
    if (failure == LoadFailure::FileNotFound)
        return QStringLiteral("The file was not found! Please ensure you entered the correct path to "
                              "the server configuration file");
    if (failure == LoadFailure::TooLarge)
        return QStringLiteral("The file is too large to be a server configuration file!\r\n\r\nError Message: ") +
               description;
    if (source == LoadSource::GameFolder || failure == LoadFailure::Refused)
        return QStringLiteral("An error occured when trying to open the file!\r\n\r\nError Message: ") + description;
    return QStringLiteral("An error occured when trying to open the file!\r\nPlease make sure the ") +
           specifiedPath.left(3) + QStringLiteral(" drive exists");
}

QString scanFailureDescription(const ScanFailure &failure)
{
    return QStringLiteral("Line %1 could not be read: a setting is missing its value, or it is not one "
                          "the server takes")
        .arg(failure.line + 1);
}

void assign(ServerSettings &settings, InitField field, const QString &value)
{
    switch (field) {
    case InitField::ServerName: settings.serverName = value; return;
    case InitField::PublicServer: settings.publicServer = value; return;
    case InitField::MaxPlayers: settings.maxPlayers = value; return;
    case InitField::ServerPassword: settings.serverPassword = value; return;
    case InitField::RconPassword: settings.rconPassword = value; return;
    case InitField::MotdName: settings.motdName = value; return;
    case InitField::RotationEntry: settings.rotation.append(value); return;
    case InitField::MapcycleTimeout: settings.mapcycleTimeout = value; return;
    case InitField::OtherCommand: settings.otherCommands.append(value); return;
    default: assign(settings.advanced, field, value); return;
    }
}

void assign(AdvancedOptions &options, InitField field, const QString &value)
{
    const int ticked = value == QLatin1String("1") ? 1 : 0;
    switch (field) {
    case InitField::LogEnabled: options.logEnabled = ticked; return;
    case InitField::BanCount: options.banCount = value; return;
    case InitField::BanEnabled: options.banEnabled = ticked; return;
    case InitField::CooldownSeconds: options.cooldownSeconds = value; return;
    case InitField::CooldownEnabled: options.cooldownEnabled = ticked; return;
    case InitField::GraceLimit: options.graceLimit = value; return;
    case InitField::GraceEnabled: options.graceEnabled = ticked; return;
    case InitField::PenaltyEnabled: options.penaltyEnabled = ticked; return;
    case InitField::FirstPenalty: options.firstPenalty = value; return;
    case InitField::SecondPenalty: options.secondPenalty = value; return;
    case InitField::ThirdPenalty: options.thirdPenalty = value; return;
    case InitField::FourthPenalty: options.fourthPenalty = value; return;
    default: return;
    }
}

}   // namespace core
