#pragma once
// The table of init.txt's settings: one row a key, with the older spellings that still read, how
// its value is taken, the fields of the settings record it sets and their boxes, whether it
// switches advanced mode on, and when each writer writes it. The reader, both writers, the boxes'
// lengths, "Other Commands..." and the tests all go by it; a key word stands nowhere else.
#include "core/server_settings.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <span>

namespace core {

// What one step of the scan sets. Check boxes take "0" or "1" (ticks are always "1").
enum class InitField {
    ServerName,
    PublicServer,
    MaxPlayers,
    ServerPassword,
    RconPassword,
    MotdName,
    RotationEntry,   // appended as the new last entry of the rotation
    LogEnabled,
    BanCount,
    BanEnabled,
    CooldownSeconds,
    CooldownEnabled,
    GraceLimit,
    GraceEnabled,
    PenaltyEnabled,
    FirstPenalty,
    SecondPenalty,
    ThirdPenalty,
    FourthPenalty,
    MapcycleTimeout,   // the map cycle's time-out, which no box shows
    OtherCommand,   // a line that sets nothing, appended to the other commands as it stands
    AdvancedMode,   // not a field: the moment to switch advanced mode on (value empty)
};

// The most characters a single-line box of the windows holds (the toolkit's own limit).
inline constexpr qsizetype kTextBoxLength = 32767;

// A field of the settings record, where it lives and the box that shows it. Exactly one of the
// member pointers is set, but for the moment to switch advanced mode on, which has none.
struct SettingField {
    InitField field{};
    QLatin1StringView member;   // the member's name, as the tests show it ("serverName")
    QLatin1StringView caption;   // as the windows name it, for messages ("Rcon Password")
    qsizetype boxLength = kTextBoxLength;   // the most characters its box holds; -1: no limit
    QString ServerSettings::*text = nullptr;
    QStringList ServerSettings::*list = nullptr;   // a value is appended to it
    QString AdvancedOptions::*advancedText = nullptr;
    int AdvancedOptions::*tick = nullptr;   // a check box: 0 unticked, 1 ticked
};

// How the reader takes a key's value, and so how the writers write it.
enum class Take {
    Position,   // the rest of the line; nothing after the key gives an empty value
    Value,   // the rest of the line, which must be there
    PublicWord,   // a word of the public listing (readsAsPublic), shown as the box's True or False
    State,   // a check box state written as the whole number 0 or 1
    FourValues,   // four values split at single blanks or tabs, the fourth to the end of the line
};

// When a writer writes a key's line.
enum class Writes {
    Never,
    Always,
    WhenNotEmpty,   // only when its value is not empty
    AsListed,   // always, as the server's 1 when the text reads as public (readsAsPublic), else 0
    WithAdvanced,   // when the advanced options are included
    WhenTicked,   // when the advanced options are included and the row's check box is ticked, and
                  // (for one value) that value is not empty
    InMapCycle,   // at the end, in the map cycle, never among the settings
};

struct InitSetting {
    QLatin1StringView key;   // the dedicated server's own name; the writers write it
    QLatin1StringView olderKey{};   // an older name that still reads alike (earlier servers and files)
    Take take = Take::Value;
    std::array<SettingField, 4> values{};   // the first valueCount are set, in the line's order
    int valueCount = 1;
    SettingField tick{};   // a check box ticked after the value, when tick.tick is set
    bool switchesAdvanced = false;
    Writes defaultFolder = Writes::Always;   // writeInitFile, into the game folder
    Writes chosenFolder = Writes::Always;   // the "Save File" window

    constexpr std::span<const SettingField> fields() const { return std::span(values).first(std::size_t(valueCount)); }
};

// Every key, in the order the writers write them.
std::span<const InitSetting> initSettings();
// The row of a key or of an older spelling of it; nullptr for any other word.
const InitSetting *settingFor(QStringView word);
// The row whose value is the field (a check box is not one); nullptr for a field of none.
const InitSetting *settingOf(InitField field);
// The field's place, caption and box; every field has one.
const SettingField &fieldOf(InitField field);
// The fields no key sets: the other commands kept as they stand, and the moment to switch
// advanced mode on (no place in the record). Whether the advanced options reach init.txt
// (AdvancedOptions::includeAdvanced) is a tick of their window alone, no field of the scan.
std::span<const SettingField> unkeyedFields();

// The writers' own last line: never a setting, never kept (it would start the cycle twice).
inline constexpr QLatin1StringView kMapcycleBegin("sv_mapcycle_begin");

// The text of a field held as text (text or advancedText), and the state of a check box.
const QString &textOf(const ServerSettings &settings, const SettingField &field);
int stateOf(const ServerSettings &settings, const SettingField &field);

}   // namespace core
