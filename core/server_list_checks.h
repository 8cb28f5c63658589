#pragma once
// The checks made before settings are taken: those of "Create Server List" before anything is
// written, and those of the advanced options' Ok, each in its fixed order.
#include "core/init_writer.h"
#include "core/server_settings.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace core {

// The control that takes the focus after a failed check.
enum class CheckFocus { None, ServerName, MaxPlayers, PublicServer };

struct CheckFailure {
    QString message;
    CheckFocus focus = CheckFocus::None;
};

// The first check that fails, or nothing when all pass and the overwrite question follows.
// Only the server name, the player limit and the number of rotation entries are tested.
std::optional<CheckFailure> firstFailedCheck(const QString &serverName, const QString &maxPlayers, int rotationEntries,
                                             QStringView decimalPoint);

// The public listing, after the checks above: a text that reads as neither public nor private
// (readsAsPublic) would be written as a private server into the game folder and refused when read
// back, so it is refused here. Nothing when it reads as either.
std::optional<CheckFailure> publicServerCheck(const QString &publicServer);

// Ok of the advanced options: nothing when the ban count is empty (the other boxes go untested);
// otherwise the warning of the first of ban count, cooldown period and grace limit that does not
// read as a number with decimalPoint as its separator, or nothing when all do.
std::optional<QString> advancedOkWarning(const QString &ban, const QString &cooldown, const QString &grace,
                                         QStringView decimalPoint);

// The values a check looks at: those one writer writes, or those both write alike (before the user
// has picked one: the message of the day and the public listing's text are checked by their writer).
enum class WrittenBy { DefaultFolder, ChosenFolder, Both };

// The first value written that init.txt cannot hold, as a warning that names its setting (and the
// row, for the map cycle and the other commands): a character its 8-bit code page has no byte for,
// or a line break, which would end the value's line. Only what is written is looked at. Nothing
// when every value can be written.
std::optional<CheckFailure> writableCheck(const ServerSettings &settings, WrittenBy writers);

// Why init.txt cannot hold a value as it stands; nothing when it can.
enum class Unwritable { LineBreak, CodePage };
std::optional<Unwritable> unwritable(const QString &value);
// Each of values that init.txt cannot hold, named as writableCheck names it, with why
// ("Row 2 of the setting "Other Commands" (ext_x...): a line break"), in their order.
QStringList unwritableValues(const QList<WrittenValue> &values);

QString overwriteQuestion();
QString notSetNotice();

}   // namespace core
