/*
 * Holds the table that ties each init.txt key to the settings it fills, the way its value is read
 * and the condition for writing it. Two indexes are built from it at compile time: kIndex leads
 * from an InitField to its field and row, kKeys from a word to its row. The reader finds a line's
 * row with settingFor() and the member to set with fieldOf(). textOf() and stateOf() read the same
 * members back through the stored member pointers. The indexes point into the tables, so the
 * tables must be defined first.
 */
#include "core/init_settings_table.h"

#include <array>
#include <cstddef>

namespace core {
namespace {

using F = InitField;
using S = ServerSettings;
using A = AdvancedOptions;

// The view keeps the pointer and not the characters, so the text must live as long as the table,
// as a string literal does.
constexpr QLatin1StringView word(const char *text) { return QLatin1StringView(text); }

// Describes a text held directly in ServerSettings. Which member pointer is set tells assign() and
// textOf() where the value lives, so each of these helpers fills just one.
constexpr SettingField text(F field, const char *member, const char *caption, QString S::*place,
                            qsizetype boxLength = kTextBoxLength)
{
    return {.field = field, .member = word(member), .caption = word(caption), .boxLength = boxLength, .text = place};
}
// The counterpart for a text in AdvancedOptions, reached through the advanced member of
// ServerSettings.
constexpr SettingField advancedText(F field, const char *member, const char *caption, QString A::*place,
                                    qsizetype boxLength = kTextBoxLength)
{
    return {.field = field,
            .member = word(member),
            .caption = word(caption),
            .boxLength = boxLength,
            .advancedText = place};
}
// Describes a check box, kept as an int of 0 or 1. It serves either as a row's own value, as for
// sv_log_enabled, or as the row's tick, which the key's presence sets: "sv_tk_ban 3" gives
// banCount "3" and then banEnabled 1.
constexpr SettingField tick(F field, const char *member, const char *caption, int A::*place)
{
    return {.field = field, .member = word(member), .caption = word(caption), .tick = place};
}

// The dedicated server's own names first; an older name is how the PC server 1.03 and files
// written by earlier versions of Tolvane spell the same setting.
constexpr auto kSettings = std::to_array<InitSetting>({
    {.key = word("sv_name"),
     .take = Take::Position,
     .values = {text(F::ServerName, "serverName", "Server Name", &S::serverName)}},
    {.key = word("sv_public"),
     .take = Take::PublicWord,
     .values = {text(F::PublicServer, "publicServer", "Public Server?", &S::publicServer)},
     .defaultFolder = Writes::AsListed},
    {.key = word("sv_maxplayers"), .values = {text(F::MaxPlayers, "maxPlayers", "Max. Players", &S::maxPlayers)}},
    {.key = word("sv_password"),
     .values = {text(F::ServerPassword, "serverPassword", "Server Password", &S::serverPassword, 8)},
     .defaultFolder = Writes::WhenNotEmpty},
    {.key = word("sv_rcon_password"),
     .values = {text(F::RconPassword, "rconPassword", "Rcon Password", &S::rconPassword, 8)},
     .defaultFolder = Writes::WhenNotEmpty},
    {.key = word("sv_motd"),
     .values = {text(F::MotdName, "motdName", "MOTD Name", &S::motdName)},
     .defaultFolder = Writes::WhenNotEmpty,
     .chosenFolder = Writes::Never},
    {.key = word("sv_log_enabled"),
     .olderKey = word("sv_logfile_enabled"),
     .take = Take::State,
     .values = {tick(F::LogEnabled, "logEnabled", "Log options", &A::logEnabled)},
     .switchesAdvanced = true,
     .defaultFolder = Writes::WithAdvanced,
     .chosenFolder = Writes::WithAdvanced},
    {.key = word("sv_tk_ban"),
     .values = {advancedText(F::BanCount, "banCount", "Ban Count", &A::banCount, 2)},
     .tick = tick(F::BanEnabled, "banEnabled", "Ban Count", &A::banEnabled),
     .switchesAdvanced = true,
     .defaultFolder = Writes::WhenTicked,
     .chosenFolder = Writes::WhenTicked},
    {.key = word("sv_tk_cooldown"),
     .values = {advancedText(F::CooldownSeconds, "cooldownSeconds", "Cooldown Period", &A::cooldownSeconds, 4)},
     .tick = tick(F::CooldownEnabled, "cooldownEnabled", "Cooldown Period", &A::cooldownEnabled),
     .switchesAdvanced = true,
     .defaultFolder = Writes::WhenTicked,
     .chosenFolder = Writes::WhenTicked},
    {.key = word("sv_tk_grace"),
     .values = {advancedText(F::GraceLimit, "graceLimit", "Grace Limit", &A::graceLimit, 2)},
     .tick = tick(F::GraceEnabled, "graceEnabled", "Grace Limit", &A::graceEnabled),
     .switchesAdvanced = true,
     .defaultFolder = Writes::WhenTicked,
     .chosenFolder = Writes::WhenTicked},
    // The penalty's check box is ticked, and advanced mode switched on, before its values are
    // taken: a line short of values stops the load with the box already ticked.
    {.key = word("sv_ban_penalty"),
     .olderKey = word("sv_tk_penalty"),
     .take = Take::FourValues,
     .values = {advancedText(F::FirstPenalty, "firstPenalty", "Team Kill Penalty, 1st Time", &A::firstPenalty),
                advancedText(F::SecondPenalty, "secondPenalty", "Team Kill Penalty, 2nd Time", &A::secondPenalty),
                advancedText(F::ThirdPenalty, "thirdPenalty", "Team Kill Penalty, 3rd Time", &A::thirdPenalty),
                advancedText(F::FourthPenalty, "fourthPenalty", "Team Kill Penalty, 4th Time", &A::fourthPenalty)},
     .valueCount = 4,
     .tick = tick(F::PenaltyEnabled, "penaltyEnabled", "Team Kill Penalty", &A::penaltyEnabled),
     .switchesAdvanced = true,
     .defaultFolder = Writes::WhenTicked,
     .chosenFolder = Writes::WhenTicked},
    {.key = word("sv_mapcycle_timeout"),
     .values = {text(F::MapcycleTimeout, "mapcycleTimeout", "Map Cycle Timeout", &S::mapcycleTimeout, -1)},
     .defaultFolder = Writes::InMapCycle,
     .chosenFolder = Writes::InMapCycle},
    {.key = word("sv_mapcycle_add"),
     .take = Take::Position,
     .values = {SettingField{.field = F::RotationEntry,
                             .member = word("rotation"),
                             .caption = word("Map Cycle"),
                             .boxLength = -1,
                             .list = &S::rotation}},
     .defaultFolder = Writes::InMapCycle,
     .chosenFolder = Writes::InMapCycle},
});

// Fields that belong to no key, listed so that fieldOf() has an answer for them too. OtherCommand
// collects whole lines in a list. AdvancedMode has no member pointer at all, so assign() changes
// nothing for it.
constexpr auto kUnkeyed = std::to_array<SettingField>({
    {.field = F::OtherCommand,
     .member = word("otherCommands"),
     .caption = word("Other Commands"),
     .boxLength = -1,
     .list = &S::otherCommands},
    {.field = F::AdvancedMode, .member = word("advancedMode"), .caption = word("Advanced Options"), .boxLength = -1},
});

// Every field, by its place in InitField.
struct FieldIndex {
    // The size comes from AdvancedMode, so that must stay the last enumerator of InitField; one
    // placed after it would index past the end.
    std::array<const SettingField *, std::size_t(F::AdvancedMode) + 1> fields{};
    // Stays null for a field that is not among a row's values.
    std::array<const InitSetting *, std::size_t(F::AdvancedMode) + 1> settings{};
    constexpr FieldIndex()
    {
        for (const InitSetting &setting : kSettings) {
            for (const SettingField &field : setting.fields()) {
                fields[std::size_t(field.field)] = &field;
                settings[std::size_t(field.field)] = &setting;
            }
            // A null member pointer here marks a row without a check box of its own, such as
            // sv_name.
            if (setting.tick.tick)
                fields[std::size_t(setting.tick.field)] = &setting.tick;
        }
        for (const SettingField &field : kUnkeyed)
            fields[std::size_t(field.field)] = &field;
    }
};
// Being constexpr, the index is complete before the program starts, so lookups do not depend on
// the order in which static objects are set up.
constexpr FieldIndex kIndex;

// The rows by the length of their names, so that a word is compared with the few names of its
// length: most lines of a long file are rows of the map cycle or commands of no row. A longer name,
// or more rows of one length, fails the build here.
struct KeyIndex {
    // byLength has one bucket more than kLongest, so that a length serves directly as the index,
    // from 0 to 32.
    static constexpr std::size_t kLongest = 32, kPerLength = 8;
    struct Bucket {
        std::array<const InitSetting *, kPerLength> settings{};
        std::size_t count = 0;
    };
    std::array<Bucket, kLongest + 1> byLength{};
    constexpr KeyIndex()
    {
        // Enters a row under both its names: sv_ban_penalty goes into bucket 14 and its older name
        // sv_tk_penalty into bucket 13. Rows without an older name hold an empty one, which is
        // skipped; otherwise an empty word would match them.
        for (const InitSetting &setting : kSettings)
            for (const QLatin1StringView name : {setting.key, setting.olderKey})
                if (!name.isEmpty()) {
                    Bucket &bucket = byLength[std::size_t(name.size())];
                    // Keeps a row from being entered twice if its two names have the same length.
                    // Looking at the last entry is enough, because both names of a row are handled
                    // one after the other.
                    if (bucket.count == 0 || bucket.settings[bucket.count - 1] != &setting)
                        bucket.settings[bucket.count++] = &setting;
                }
    }
};
constexpr KeyIndex kKeys;

// Lets fieldOf() dereference without a null test: a new InitField that is left out of the tables
// stops the build instead of failing at run time.
constexpr bool everyFieldHasItsPlace()
{
    for (const SettingField *field : kIndex.fields)
        if (!field)
            return false;
    return true;
}
static_assert(everyFieldHasItsPlace(), "each InitField is a value or a check box of a row, or unkeyed");

}   // namespace

// The span views the static table, so it and pointers to its rows stay valid for the whole run.
std::span<const InitSetting> initSettings() { return kSettings; }

std::span<const SettingField> unkeyedFields() { return kUnkeyed; }

// Finds the row whose key or older key is exactly this word, letter case included, or null. For
// "sv_tk_ban", nine characters long, the bucket holds sv_public and sv_tk_ban, and the second
// matches. An empty word lands in bucket 0, which stays empty.
const InitSetting *settingFor(QStringView word)
{
    // Must precede the lookup, since a word from a file can be longer than the array has buckets.
    if (word.size() > qsizetype(KeyIndex::kLongest))
        return nullptr;
    const KeyIndex::Bucket &bucket = kKeys.byLength[std::size_t(word.size())];
    for (std::size_t i = 0; i < bucket.count; ++i)
        if (word == bucket.settings[i]->key || word == bucket.settings[i]->olderKey)
            return bucket.settings[i];
    return nullptr;
}

// Gives null for the unkeyed fields and for a check box that is a row's tick. BanCount leads to
// the sv_tk_ban row but BanEnabled to null, while LogEnabled finds its row because it is that
// row's value. Callers must test the result.
const InitSetting *settingOf(InitField field) { return kIndex.settings[std::size_t(field)]; }

const SettingField &fieldOf(InitField field) { return *kIndex.fields[std::size_t(field)]; }

// The field must be one made by text() or advancedText(). A check box or a list has neither
// pointer set, and there would be no member to follow.
const QString &textOf(const ServerSettings &settings, const SettingField &field)
{
    return field.text ? settings.*field.text : settings.advanced.*field.advancedText;
}

// The field must have its tick pointer set, as a check box has; for a row with a tick, pass that
// tick and not its value.
int stateOf(const ServerSettings &settings, const SettingField &field) { return settings.advanced.*field.tick; }

}   // namespace core
