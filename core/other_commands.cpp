/*
 * Runs a typed command through the rules in turn and gives the warning for the first one it
 * breaks, or nothing when it breaks none.
 */
#include "core/other_commands.h"

#include "core/init_reader.h"

#include "platform/files/text_file.h"

namespace core {

std::optional<QString> otherCommandRefusal(const QString &command)
{
    const QStringView word = commandOf(command);
    if (word.isEmpty())
        return QStringLiteral("Please enter a command to add!");
    if (platform::firstLineBreak(command) >= 0)
        return QStringLiteral("A command is one line of init.txt: it cannot hold a line break.");
    if (!platform::fitsCodePage(command))
        return QStringLiteral("The command holds characters that cannot be written to init.txt. Please change it "
                              "and try again.");
    if (word == kMapcycleBegin)
        return QStringLiteral("Tolvane writes %1 itself, as the last line of init.txt.").arg(kMapcycleBegin);
    // Tested ahead of writersOwn because this setting needs other advice: its value comes from the
    // last loaded file, or is 10, so the general message, which tells the user to set it among the
    // program's settings, would not fit.
    if (const QLatin1StringView timeout = settingOf(InitField::MapcycleTimeout)->key; word == timeout)
        return QStringLiteral("Tolvane writes %1 itself, with the value of the last file loaded (10 when none gave "
                              "one).")
            .arg(timeout);
    if (writersOwn(word))
        return QStringLiteral("Tolvane writes %1 itself, from its own settings: please set it there. Read back, a "
                              "second %1 line would be taken as that setting.")
            .arg(word);
    return std::nullopt;
}

}   // namespace core
