#include "init_reader.h"

#include <QFileInfo>
#include <QStringView>
#include <array>

namespace core {
namespace {

enum class Take { Name_Position, Map_Position, Next_Word, Four_Words };

struct Key {
    QLatin1StringView word;
    Take take;
    Init_Field field;
    qsizetype cut;                  // longest value kept; -1 keeps it whole
    std::optional<Init_Field> tick; // a check box ticked after the value
    bool advanced;                  // switches advanced mode on
};

// In the order a word is compared with them; the first equal key acts.
const std::array<Key, 12> kKeys = {{
    {QLatin1StringView("sv_name"), Take::Name_Position, Init_Field::Server_Name, -1, {}, false},
    {QLatin1StringView("sv_public"), Take::Next_Word, Init_Field::Public_Server, -1, {}, false},
    {QLatin1StringView("sv_maxplayers"), Take::Next_Word, Init_Field::Max_Players, -1, {}, false},
    {QLatin1StringView("sv_password"), Take::Next_Word, Init_Field::Server_Password, 8, {}, false},
    {QLatin1StringView("sv_rcon_password"), Take::Next_Word, Init_Field::Rcon_Password, 8, {}, false},
    {QLatin1StringView("sv_motd"), Take::Next_Word, Init_Field::Motd_Name, -1, {}, false},
    {QLatin1StringView("sv_mapcycle_add"), Take::Map_Position, Init_Field::Rotation_Entry, -1, {}, false},
    {QLatin1StringView("sv_logfile_enabled"), Take::Next_Word, Init_Field::Log_Enabled, -1, {}, true},
    {QLatin1StringView("sv_tk_ban"), Take::Next_Word, Init_Field::Ban_Count, 2, Init_Field::Ban_Enabled, true},
    {QLatin1StringView("sv_tk_cooldown"), Take::Next_Word, Init_Field::Cooldown_Seconds, 4,
     Init_Field::Cooldown_Enabled, true},
    {QLatin1StringView("sv_tk_grace"), Take::Next_Word, Init_Field::Grace_Limit, 2, Init_Field::Grace_Enabled, true},
    {QLatin1StringView("sv_tk_penalty"), Take::Four_Words, Init_Field::Penalty_1st, -1, {}, true},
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
class Word_Cursor {
public:
    explicit Word_Cursor(const QString &line) : line(line) { findEnd(); }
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

QString cut(QStringView value, qsizetype length)
{
    return (length < 0 ? value : value.left(length)).toString();
}

const Init_Field kPenalties[] = {Init_Field::Penalty_1st, Init_Field::Penalty_2nd,
                                 Init_Field::Penalty_3rd, Init_Field::Penalty_4th};

// Scans one line; false when a key lacks its value or has a bad one.
bool scanLine(const QString &line, QList<Init_Assignment> &out)
{
    const QString one = QStringLiteral("1");
    Word_Cursor words(line);
    for (;;) {
        const Key *key = keyFor(words.word());
        if (key) {
            switch (key->take) {
            case Take::Name_Position:
                out.append({key->field, line.mid(8, 50)});
                break;
            case Take::Map_Position:
                out.append({key->field, line.mid(16, 50)});
                break;
            case Take::Next_Word: {
                if (!words.hasNext())
                    return false;
                words.next();
                QString value = cut(words.word(), key->cut);
                if (key->field == Init_Field::Public_Server) {
                    if (value == QLatin1String("1"))
                        value = QStringLiteral("True");
                    else if (value == QLatin1String("0"))
                        value = QStringLiteral("False");
                } else if (key->field == Init_Field::Log_Enabled) {
                    const auto state = checkBoxState(value);
                    if (!state)
                        return false;
                    value = QString::number(*state);
                }
                out.append({key->field, value});
                if (key->tick)
                    out.append({*key->tick, one});
                if (key->advanced)
                    out.append({Init_Field::Advanced_Mode, QString()});
                // The value word is visited next, like any other word.
                continue;
            }
            case Take::Four_Words:
                out.append({Init_Field::Advanced_Mode, QString()});
                out.append({Init_Field::Penalty_Enabled, one});
                for (Init_Field penalty : kPenalties) {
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

} // namespace

Scan_Result scanInitLines(const QStringList &lines)
{
    Scan_Result result;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!scanLine(lines[i], result.assignments)) {
            result.failure = Scan_Failure{i};
            break;
        }
    }
    return result;
}

Load_Failure classifyOpenFailure(const QString &hostPath)
{
    if (hostPath.isEmpty())
        return Load_Failure::Other;
    const QFileInfo file(hostPath);
    if (file.exists() || file.fileName().isEmpty())
        return Load_Failure::Other;
    return QFileInfo(file.absolutePath()).isDir() ? Load_Failure::File_Not_Found : Load_Failure::Other;
}

QString loadFailureMessage(Load_Failure failure, Load_Source source, const QString &specifiedPath)
{
    if (failure == Load_Failure::File_Not_Found)
        return QStringLiteral("The file was not found! Please ensure you entered the correct path to "
                              "the server configuration file");
    if (source == Load_Source::Halo_Dir)
        return QString();
    return QStringLiteral("An error occured when trying to open the file!\r\nPlease make sure the ") +
           specifiedPath.left(3) + QStringLiteral(" drive exists");
}

} // namespace core
