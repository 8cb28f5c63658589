#include "core/init_reader.h"

#include <QFileInfo>
#include <QStringView>
#include <array>

namespace core {
namespace {

enum class Take { NamePosition, MapPosition, NextWord, FourWords };

struct Key {
    QLatin1StringView word;
    Take take;
    InitField field;
    qsizetype cut;   // longest value kept; -1 keeps it whole
    std::optional<InitField> tick;   // a check box ticked after the value
    bool advanced;   // switches advanced mode on
};

// In the order a word is compared with them; the first equal key acts.
const std::array<Key, 12> kKeys = {{
    {QLatin1StringView("sv_name"), Take::NamePosition, InitField::ServerName, -1, {}, false},
    {QLatin1StringView("sv_public"), Take::NextWord, InitField::PublicServer, -1, {}, false},
    {QLatin1StringView("sv_maxplayers"), Take::NextWord, InitField::MaxPlayers, -1, {}, false},
    {QLatin1StringView("sv_password"), Take::NextWord, InitField::ServerPassword, 8, {}, false},
    {QLatin1StringView("sv_rcon_password"), Take::NextWord, InitField::RconPassword, 8, {}, false},
    {QLatin1StringView("sv_motd"), Take::NextWord, InitField::MotdName, -1, {}, false},
    {QLatin1StringView("sv_mapcycle_add"), Take::MapPosition, InitField::RotationEntry, -1, {}, false},
    {QLatin1StringView("sv_logfile_enabled"), Take::NextWord, InitField::LogEnabled, -1, {}, true},
    {QLatin1StringView("sv_tk_ban"), Take::NextWord, InitField::BanCount, 2, InitField::BanEnabled, true},
    {QLatin1StringView("sv_tk_cooldown"), Take::NextWord, InitField::CooldownSeconds, 4, InitField::CooldownEnabled,
     true},
    {QLatin1StringView("sv_tk_grace"), Take::NextWord, InitField::GraceLimit, 2, InitField::GraceEnabled, true},
    {QLatin1StringView("sv_tk_penalty"), Take::FourWords, InitField::FirstPenalty, -1, {}, true},
}};

const Key *keyFor(QStringView word)
{
    for (const Key &key : kKeys)
        if (word == key.word)
            return &key;
    return nullptr;
}

// The words of a line, split at every single blank, visited one at a time without splitting the
// whole line up front (a line may be megabytes long).
class WordCursor {
public:
    explicit WordCursor(const QString &text) : line(text) { findEnd(); }
    QStringView word() const { return QStringView(line).mid(start, end - start); }
    bool hasNext() const { return end < line.size(); }   // a blank follows this word
    void next()
    {
        start = end + 1;
        findEnd();
    }

private:
    void findEnd()
    {
        end = line.indexOf(QLatin1Char(' '), start);
        if (end < 0)
            end = line.size();
    }
    const QString &line;
    qsizetype start = 0;
    qsizetype end = 0;
};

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

QString cut(QStringView value, qsizetype length) { return (length < 0 ? value : value.left(length)).toString(); }

const InitField kPenalties[] = {InitField::FirstPenalty, InitField::SecondPenalty, InitField::ThirdPenalty,
                                InitField::FourthPenalty};

// Scans one line; false when a key lacks its value or has a bad one.
bool scanLine(const QString &line, QList<InitAssignment> &out)
{
    const QString one = QStringLiteral("1");
    WordCursor words(line);
    for (;;) {
        const Key *key = keyFor(words.word());
        if (key) {
            switch (key->take) {
            case Take::NamePosition: out.append({key->field, line.mid(8, 50)}); break;
            case Take::MapPosition: out.append({key->field, line.mid(16, 50)}); break;
            case Take::NextWord: {
                if (!words.hasNext())
                    return false;
                words.next();
                QString value = cut(words.word(), key->cut);
                if (key->field == InitField::PublicServer) {
                    if (value == QLatin1String("1"))
                        value = QStringLiteral("True");
                    else if (value == QLatin1String("0"))
                        value = QStringLiteral("False");
                } else if (key->field == InitField::LogEnabled) {
                    const auto state = checkBoxState(value);
                    if (!state)
                        return false;
                    value = QString::number(*state);
                }
                out.append({key->field, value});
                if (key->tick)
                    out.append({*key->tick, one});
                if (key->advanced)
                    out.append({InitField::AdvancedMode, QString()});
                // The value word is visited next, like any other word.
                continue;
            }
            case Take::FourWords:
                out.append({InitField::AdvancedMode, QString()});
                out.append({InitField::PenaltyEnabled, one});
                for (InitField penalty : kPenalties) {
                    if (!words.hasNext())
                        return false;
                    words.next();
                    out.append({penalty, words.word().toString()});
                }
                break;
            }
        }
        if (!words.hasNext())
            return true;
        words.next();
    }
}

}   // namespace

ScanResult scanInitLines(const QStringList &lines)
{
    ScanResult result;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!scanLine(lines[i], result.assignments)) {
            result.failure = ScanFailure{i};
            break;
        }
    }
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

QString loadFailureMessage(LoadFailure failure, LoadSource source, const QString &specifiedPath,
                           const QString &description)
{
    if (failure == LoadFailure::FileNotFound)
        return QStringLiteral("The file was not found! Please ensure you entered the correct path to "
                              "the server configuration file");
    if (failure == LoadFailure::TooLarge)
        return QStringLiteral("The file is too large to be a server configuration file!\r\n\r\nError Message: ") +
               description;
    if (source == LoadSource::GameFolder)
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
