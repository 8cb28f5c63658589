/*
 * Checks settings before they are written and words the message for what is wrong. One group of
 * checks covers what the user must fill in, the other whether a text can stand in init.txt at all.
 * The second group shares unwritable and named, so the check that stops at the first bad value and
 * the list of all bad values agree on what is refused and how it is called. No box is opened here:
 * callers get the text and, for a failed check, the field to focus.
 */
#include "core/server_list_checks.h"

#include "platform/files/text_file.h"

#include "core/init_writer.h"
#include "core/server_settings.h"

namespace core {

// The order of the tests is the order in which the user hears of problems, as only the first
// failure is given.
std::optional<CheckFailure> firstFailedCheck(const QString &serverName, const QString &maxPlayers, int rotationEntries,
                                             QStringView decimalPoint)
{
    if (serverName.isEmpty())
        return CheckFailure{QStringLiteral("Please enter a server name!"), CheckFocus::ServerName};
    const std::optional<double> players = readsAsNumber(maxPlayers, decimalPoint);
    // Text that is no number and a number out of range share one message. Both ends are allowed: 2
    // and 16 pass, 1 and 17 do not. The empty result must be tested first, before the value is
    // read.
    if (!players || *players < 2 || *players > 16)
        return CheckFailure{QStringLiteral("Please choose how many players can join! (2-16)"), CheckFocus::MaxPlayers};
    if (rotationEntries < 2)
        return CheckFailure{QStringLiteral("You must have at least 2 maps to rotate between!"), CheckFocus::None};
    return std::nullopt;
}

std::optional<CheckFailure> publicServerCheck(const QString &publicServer)
{
    if (readsAsPublic(publicServer))
        return std::nullopt;
    return CheckFailure{QStringLiteral("Please choose whether your server is public! (True or False)"),
                        CheckFocus::PublicServer};
}

namespace {

// Printable ASCII and tabs: in every code page, and no line break.
bool plainAscii(const QString &text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // A false here refuses nothing by itself; it only sends the text on to the slower tests in
        // unwritable.
        if (u >= 0x7F || (u < 0x20 && u != u'\t'))
            return false;
    }
    return true;
}

CheckFocus focusOf(InitField field)
{
    switch (field) {
    case InitField::ServerName: return CheckFocus::ServerName;
    case InitField::MaxPlayers: return CheckFocus::MaxPlayers;
    // For other fields the message has to show the place on its own, which is why it carries the
    // setting's name and row.
    default: return CheckFocus::None;
    }
}

// The setting, with the row and its text for the lists ("Row 3 of the setting "Map Cycle" (a "b")").
QString named(const WrittenValue &value)
{
    const QString setting = QLatin1Char('"') + fieldName(value.field) + QLatin1Char('"');
    // A negative row marks a value that is not part of a list.
    if (value.row < 0)
        return QStringLiteral("The setting ") + setting;
    constexpr qsizetype shown = 60;
    QString text = value.value.left(shown);
    // Keeps the quoted row on one line of the message. A row "ab", line break, "cd" is shown as
    // ab... and a row of 61 characters as its first 60 and the dots, while one of exactly 60 stays
    // whole.
    if (const qsizetype cut = platform::firstLineBreak(text); cut >= 0)
        text = text.left(cut) + QStringLiteral("...");
    else if (value.value.size() > shown)
        text += QStringLiteral("...");
    // Both texts go into one arg call, so a row that itself holds something like %2 is not taken
    // for a place to fill in. Rows count from 0 inside and from 1 for the user.
    return QStringLiteral("Row %1 of the setting %2 (%3)").arg(value.row + 1).arg(setting, text);
}

}   // namespace

std::optional<Unwritable> unwritable(const QString &value)
{
    if (plainAscii(value))
        return std::nullopt;   // most values: no need to encode them to know
    // Tested before the code page, so a value with both problems is reported for its line break.
    if (platform::firstLineBreak(value) >= 0)
        return Unwritable::LineBreak;
    if (!platform::fitsCodePage(value))
        return Unwritable::CodePage;
    return std::nullopt;
}

QStringList unwritableValues(const QList<WrittenValue> &values)
{
    QStringList found;
    for (const WrittenValue &value : values)
        if (const std::optional<Unwritable> why = unwritable(value.value))
            found.append(named(value) + (*why == Unwritable::LineBreak
                                             ? QStringLiteral(": a line break")
                                             : QStringLiteral(": characters the code page of init.txt lacks")));
    return found;
}

namespace {

std::optional<CheckFailure> firstUnwritable(const QList<WrittenValue> &values, WrittenBy writers)
{
    for (const WrittenValue &value : values) {
        // A MotdName that cannot be written therefore does not fail a check made for both writers
        // at once.
        if (writers == WrittenBy::Both && value.field == InitField::MotdName)
            continue;   // only the game folder's file has it
        if (const std::optional<Unwritable> why = unwritable(value.value))
            return CheckFailure{named(value) + (*why == Unwritable::LineBreak
                                                    ? QStringLiteral(" holds a line break, which would end its line "
                                                                     "of init.txt. Please change it and try again.")
                                                    : QStringLiteral(" holds characters that cannot be written to "
                                                                     "init.txt. Please change it and try again.")),
                                focusOf(value.field)};
    }
    return std::nullopt;
}

}   // namespace

// Both takes the DefaultFolder list, like anything else that is not ChosenFolder; writers is still
// passed on, because firstUnwritable has to tell Both apart to leave out MotdName.
std::optional<CheckFailure> writableCheck(const ServerSettings &settings, WrittenBy writers)
{
    // The game folder's writer writes every value the other does, but for the public listing's
    // text, which it turns into 1 or 0.
    return firstUnwritable(
        writtenValues(settings, writers == WrittenBy::ChosenFolder ? Writer::ChosenFolder : Writer::DefaultFolder),
        writers);
}

std::optional<QString> advancedOkWarning(const QString &ban, const QString &cooldown, const QString &grace,
                                         QStringView decimalPoint)
{
    // An empty ban box switches off all three tests: a cooldown of "abc" passes then, but is
    // refused as soon as the ban box holds a number.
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
