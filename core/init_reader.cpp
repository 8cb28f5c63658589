#include "core/init_reader.h"

#include "platform/files/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringView>
#include <span>
#include <cerrno>
#include <functional>

namespace core {
namespace {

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
    const InitSetting *setting = settingFor(command);
    if (!setting) {
        if (command != kMapcycleBegin)
            take({InitField::OtherCommand, line, Cut::None, &line});
        return true;
    }
    // The value starts after the one blank or tab that ends the key.
    const bool hasValue = end < size;
    const QStringView value = hasValue ? QStringView(line).mid(end + 1) : QStringView();
    const InitField field = setting->values[0].field;
    switch (setting->take) {
    case Take::Position: take(boxed(field, value, line)); break;
    case Take::Value:
        if (!hasValue)
            return false;
        take(boxed(field, value, line));
        break;
    case Take::PublicWord: {
        // The server reads the word, so blanks around it (Notepad leaves them) change nothing;
        // the box shows its own True or False. Any other word would list the server or not as
        // the writer guessed: it stops the load.
        const std::optional<bool> listed = hasValue ? readsAsPublic(value) : std::nullopt;
        if (!listed)
            return false;
        take({field, *listed ? QStringView(u"True") : QStringView(u"False"), Cut::None, &line});
        break;
    }
    case Take::State: {
        const std::optional<int> state = hasValue ? checkBoxState(trimmedBlanks(value)) : std::nullopt;
        if (!state)
            return false;
        take({field, *state == 1 ? kOne : QStringView(u"0"), Cut::None, &line});
        break;
    }
    case Take::FourValues: {
        // The box is ticked, and advanced mode on, before the values: a short line stops the
        // load with both done.
        if (setting->switchesAdvanced)
            take({InitField::AdvancedMode, {}, Cut::None, &line});
        if (setting->tick.tick)
            take({setting->tick.field, kOne, Cut::None, &line});
        if (!hasValue)
            return false;
        const std::span<const SettingField> fields = setting->fields();
        qsizetype start = 0;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const bool last = i + 1 == fields.size();
            qsizetype stop = value.size();
            if (!last) {
                stop = start;
                while (stop < value.size() && !isSeparator(value[stop]))
                    ++stop;
            }
            take(boxed(fields[i].field, value.mid(start, stop - start), line));
            if (!last && stop == value.size())
                return false;
            start = stop + 1;
        }
        return true;
    }
    }
    if (setting->tick.tick)
        take({setting->tick.field, kOne, Cut::None, &line});
    if (setting->switchesAdvanced)
        take({InitField::AdvancedMode, {}, Cut::None, &line});
    return true;
}

}   // namespace

qsizetype boxLength(InitField field) { return fieldOf(field).boxLength; }

QString fieldName(InitField field) { return fieldOf(field).caption; }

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

bool writersOwn(QStringView command) { return settingFor(command) || command == kMapcycleBegin; }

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
    const SettingField &place = fieldOf(field);
    if (place.text)
        settings.*place.text = value;
    else if (place.list)
        (settings.*place.list).append(value);
    else
        assign(settings.advanced, field, value);
}

void assign(AdvancedOptions &options, InitField field, const QString &value)
{
    const SettingField &place = fieldOf(field);
    if (place.advancedText)
        options.*place.advancedText = value;
    else if (place.tick)
        options.*place.tick = value == QLatin1String("1") ? 1 : 0;
}

}   // namespace core
