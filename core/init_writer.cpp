/*
 * Turns a settings record into the lines, bytes or checkable values of init.txt, and words the
 * messages and the start script that go with it. One walk, build(), goes over the settings table
 * and then the map cycle, feeding a Lines object whose mode, fixed at construction, decides
 * whether the calls fill a list, one text or a list of values. A change to build() therefore
 * reaches the file and the values to be checked alike. Nothing here writes to disk.
 */
#include "core/init_writer.h"

#include "platform/files/paths.h"
#include "platform/files/text_file.h"

namespace core {
namespace {

// Keeps a path with blanks one argument of the start script. Quotes inside the text are not
// escaped; a Windows path cannot contain one.
QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// A value is written up to its first line break: what follows one would be read as another command.
QStringView oneLine(const QString &value)
{
    // The view points into value's own characters, so value has to outlive it. For "Arena", a line
    // feed and "quit", the break is at 5 and left(5) gives "Arena".
    const qsizetype end = platform::firstLineBreak(value);
    return end < 0 ? QStringView(value) : QStringView(value).left(end);
}

// What build() makes: the lines, the whole text with CR LF after each line, or the values written
// with their fields.
class Lines {
public:
    enum class Make { List, Text, Values };
    explicit Lines(Make what) : making(what) {}

    // In Values mode begin(), add() and end() do nothing, so this line and those of made() leave
    // no trace among the values.
    void literal(QLatin1StringView whole)
    {
        begin();
        add(whole);
        end();
    }
    // A line the writer makes itself: the key and a word of its own ("sv_public 1").
    void made(QLatin1StringView key, QLatin1StringView word)
    {
        begin();
        add(key);
        add(QLatin1StringView(" "));
        add(word);
        end();
    }
    // The key and its values as they stand, each after a blank.
    void keyed(const InitSetting &setting, const ServerSettings &s, qsizetype row = -1)
    {
        bool noted = false;
        // The loop has no early exit, so a row of four values gives four entries; note() answers
        // by the mode alone, the same for each field.
        for (const SettingField &field : setting.fields())
            noted = note(field.field, textOf(s, field), row);
        if (noted)
            return;
        begin();
        add(setting.key);
        for (const SettingField &field : setting.fields()) {
            // One blank goes before each value, even an empty one: a, nothing, c, d puts two
            // blanks after a, and a reader that splits at single blanks still finds c in third
            // place.
            add(QLatin1StringView(" "));
            add(oneLine(textOf(s, field)));
        }
        end();
    }
    // One value of a list, as keyed() writes one.
    void row(QLatin1StringView key, InitField field, const QString &shown, qsizetype row)
    {
        if (note(field, shown, row))
            return;
        begin();
        add(key);
        add(QLatin1StringView(" "));
        add(oneLine(shown));
        end();
    }
    void command(const QString &kept, qsizetype row)
    {
        if (note(InitField::OtherCommand, kept, row))
            return;
        begin();
        add(oneLine(kept));
        end();
    }
    void reserve(qsizetype lineCount, qsizetype characters)
    {
        // This is only room made ahead: a low estimate costs a reallocation, not text. The 2
        // stands for the CR LF that end() adds.
        if (making == Make::List)
            lines.reserve(lineCount);
        else if (making == Make::Text)
            text.reserve(characters + 2 * lineCount);
        else
            values.reserve(lineCount);
    }

    QStringList lines;
    QString text;
    QList<WrittenValue> values;

private:
    // Gives whether only values are made.
    bool note(InitField field, const QString &value, qsizetype row)
    {
        if (making != Make::Values)
            return false;
        // The value goes in whole, not cut by oneLine(), so that a check can still find a line
        // break in it.
        values.append({field, row, value});
        return true;
    }
    void begin()
    {
        if (making == Make::List)
            line.clear();
    }
    template <typename Text> void add(const Text &part)
    {
        if (making == Make::List)
            line += part;
        else if (making == Make::Text)
            text += part;
    }
    void end()
    {
        if (making == Make::List)
            lines << line;
        else if (making == Make::Text)
            text += QLatin1StringView("\r\n");
    }

    Make making;
    QString line;
};

// Whether the writer writes the setting's line as the table says.
bool writes(const InitSetting &setting, Writes when, const ServerSettings &s)
{
    const bool advanced = s.advanced.includeAdvanced == 1;
    switch (when) {
    // Rows of the map cycle answer false because build() writes that part itself after the table.
    case Writes::Never:
    case Writes::InMapCycle: return false;
    case Writes::Always:
    case Writes::AsListed: return true;
    case Writes::WhenNotEmpty: return !textOf(s, setting.values[0]).isEmpty();
    case Writes::WithAdvanced: return advanced;
    // With one value, an empty text drops the line; with several, the line is written even when
    // the first is empty.
    case Writes::WhenTicked:
        return advanced && stateOf(s, setting.tick) == 1 &&
               (setting.valueCount > 1 || !textOf(s, setting.values[0]).isEmpty());
    }
    // The switch names every Writes value and has no default, so a compiler can warn when one is
    // added; without a case its rows are not written.
    return false;
}

void build(const ServerSettings &s, Writer writer, Lines &out)
{
    using L = QLatin1StringView;
    qsizetype characters = s.serverName.size() + s.maxPlayers.size() + s.motdName.size() + 200;
    // The 16 covers "sv_mapcycle_add" (15 characters) and its blank; other commands have no key
    // and simply get spare room.
    for (const QStringList *list : {&s.rotation, &s.otherCommands})
        for (const QString &each : *list)
            characters += each.size() + 16;
    out.reserve(s.rotation.size() + s.otherCommands.size() + 16, characters);

    for (const InitSetting &setting : initSettings()) {
        const Writes when = writer == Writer::ChosenFolder ? setting.chosenFolder : setting.defaultFolder;
        if (!writes(setting, when, s))
            continue;
        // This is tested before take because it belongs to the writer's column: the same row keeps
        // its text where the other column says otherwise. A text for which readsAsPublic() has no
        // answer gives 0.
        if (when == Writes::AsListed)
            out.made(setting.key, readsAsPublic(textOf(s, setting.values[0])).value_or(false) ? L("1") : L("0"));
        else if (setting.take == Take::State)
            out.made(setting.key, stateOf(s, setting.values[0]) == 1 ? L("1") : L("0"));
        else
            out.keyed(setting, s);
    }

    // The cycle's start has to stay last, after the entries it plays. settingOf() gives nullptr
    // for a field without a row, so the table must keep rows for both fields looked up here.
    out.keyed(*settingOf(InitField::MapcycleTimeout), s);
    const QLatin1StringView add = settingOf(InitField::RotationEntry)->key;
    for (qsizetype row = 0; row < s.rotation.size(); ++row)
        out.row(add, InitField::RotationEntry, s.rotation[row], row);
    for (qsizetype row = 0; row < s.otherCommands.size(); ++row)
        out.command(s.otherCommands[row], row);
    out.literal(kMapcycleBegin);
}

}   // namespace

QStringList initFileLines(const ServerSettings &settings, Writer writer)
{
    Lines out(Lines::Make::List);
    build(settings, writer, out);
    return out.lines;
}

namespace {

// ASCII is the same in every 8-bit code page: a text of ASCII alone needs no table (and a file of
// a megabyte encodes ten times faster).
QByteArray encoded(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return platform::encode8bit(text);
    return text.toLatin1();
}

}   // namespace

QByteArray initFileBytes(const ServerSettings &settings, Writer writer)
{
    // Gives the same bytes as passing initFileLines() to the other overload, since both come from
    // build(), but without a string for each line.
    Lines out(Lines::Make::Text);
    build(settings, writer, out);
    return encoded(out.text);
}

QStringList defaultFolderLines(const ServerSettings &settings)
{
    return initFileLines(settings, Writer::DefaultFolder);
}

QStringList chosenFolderLines(const ServerSettings &settings) { return initFileLines(settings, Writer::ChosenFolder); }

QList<WrittenValue> writtenValues(const ServerSettings &settings, Writer writer)
{
    Lines out(Lines::Make::Values);
    build(settings, writer, out);
    return out.values;
}

QByteArray initFileBytes(const QStringList &lines)
{
    // Lines of 10 and 5 characters reserve 12 + 7 = 19, CR LF included.
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return encoded(text);
}

std::optional<QString> tooLargeToReadBack(qint64 size)
{
    // A file of exactly kInitFileLimit bytes still fits; one byte more gets the message.
    if (size <= kInitFileLimit)
        return std::nullopt;
    return QStringLiteral("The server configuration file would be %1 bytes long, and Tolvane reads back no file "
                          "larger than %2 bytes (%3 KiB). Nothing has been written.\r\n\r\nPlease remove some "
                          "entries of the map rotation or some other commands, and try again.")
        .arg(size)
        .arg(kInitFileLimit)
        .arg(kInitFileLimit / 1024);
}

QString writerFailureMessage(const QString &description, const QString &oldFileNote, bool windows)
{
    QString message = QStringLiteral("An error occured in creating the text file!\r\n\r\nError Message: ") +
                      description + (oldFileNote.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + oldFileNote);
    // Only Windows has "run as administrator" on a program's menu; elsewhere the reason is all.
    if (windows)
        message += QStringLiteral("\r\n\r\nIf you are not an administrator, then try closing the program then "
                                  "right click (whilst holding shift) on the program and click 'run as "
                                  "administrator'.");
    return message;
}

QString savedMessage(const QString &shownPath, const QString &motdName)
{
    QString message = QStringLiteral("Server Setup File Created Successfully!\r\n\r\nFile: ") + shownPath;
    // arg() works on this literal before it is appended, so a "%1" inside shownPath stays as it
    // is.
    if (!motdName.isEmpty())
        message += QStringLiteral("\r\n\r\nMOTD Name (%1) is not written into this file: the message of the day "
                                  "lives in the game folder, and only the init.txt written there names it.")
                       .arg(motdName);
    return message;
}

QString serverProgram(const QString &haloDir)
{
    return platform::joinWindows(haloDir, QStringLiteral("haloceded.exe"));
}

QString startScriptLine(const QString &haloDir)
{
    // For C:\My Game this gives start "" /D "C:\My Game" /MIN and the quoted program path; /MIN
    // opens the window minimised.
    return QStringLiteral("start \"\" /D ") + quoted(haloDir) + QStringLiteral(" /MIN ") +
           quoted(serverProgram(haloDir));
}

}   // namespace core
