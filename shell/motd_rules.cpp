#include "shell/motd_rules.h"

#include "platform/files/text_file.h"

#include <QStringList>

namespace shell {
namespace {

// Every line break of pasted text as the box's "\n": CR LF, CR, LF and the rest that Unicode names
// (a pasted line separator is a break, never the box's mark of a file's lone line feed).
QString boxBreaks(const QString &text)
{
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (QChar &c : out)
        if (platform::isLineBreak(c))
            c = QLatin1Char('\n');
    return out;
}

// A line break of a file other than CR and LF (a line or paragraph separator, NEL, VT, FF) is a
// break of the box, written back as CR LF; only a lone line feed is the box's mark.
QChar boxCharacterOfFile(QChar c)
{
    if (c == QLatin1Char('\n'))
        return kLoneLineFeed;
    return platform::isLineBreak(c) ? QLatin1Char('\n') : c;
}

int cost(QChar c) { return c == QLatin1Char('\n') ? 2 : 1; }

}   // namespace

int motdBudgetUsed(const QString &boxText)
{
    int used = 0;
    for (QChar c : boxText)
        used += cost(c);
    return used;
}

QString cutToBudget(const QString &text, int budget)
{
    int used = 0;
    qsizetype keep = 0;
    for (; keep < text.size(); ++keep) {
        const int next = used + cost(text[keep]);
        if (next > budget)
            break;
        used = next;
    }
    if (keep > 0 && keep < text.size() && text[keep - 1].isHighSurrogate())
        --keep;
    return text.left(keep);
}

QString fitInsertion(const QString &rest, const QString &incoming, int budget)
{
    const int room = budget - motdBudgetUsed(rest);
    if (room <= 0)
        return QString();
    return cutToBudget(boxBreaks(incoming), room);
}

QString remainingCaption(const QString &boxText)
{
    const int remaining = kMotdBudget - motdBudgetUsed(boxText);
    return QStringLiteral("Charters Remaining: ") + QString::number(remaining < 0 ? 0 : remaining);
}

QString motdFileLine(const QString &boxText)
{
    QString line = boxText;
    line.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    line.replace(kLoneLineFeed, QLatin1Char('\n'));
    return line;
}

QString motdBoxText(const QString &line)
{
    // A read line holds no carriage return; its line feeds stay the characters they are.
    QString text = line;
    for (QChar &c : text)
        c = boxCharacterOfFile(c);
    return cutToBudget(text);
}

namespace {

// The file's text as the box holds it, whole.
QString boxTextOfFile(const QString &fileText)
{
    // The break that ends the last line is the file's, not the message's: CR LF as Tolvane writes
    // it, a carriage return alone, or a line feed alone as other systems' editors write it.
    QString text = fileText;
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(QLatin1Char('\r')) || text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    QString box;
    box.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r')) {
            box += QLatin1Char('\n');
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            box += boxCharacterOfFile(c);
        }
    }
    return box;
}

}   // namespace

QString motdBoxTextOfFile(const QString &fileText) { return cutToBudget(boxTextOfFile(fileText)); }

QString motdOverflowNotice(const QString &fileText, bool wholeFile)
{
    const QString box = boxTextOfFile(fileText);
    const int used = motdBudgetUsed(box);
    if (used <= kMotdBudget && wholeFile)
        return QString();
    const int lost = used - motdBudgetUsed(cutToBudget(box));
    if (wholeFile)
        return QStringLiteral("motd.txt holds more than this window keeps: its message is %1 characters long (each "
                              "line break counting two), and this window keeps the first %2. Save MOTD would leave "
                              "out the last %3.")
            .arg(used)
            .arg(kMotdBudget)
            .arg(lost);
    return QStringLiteral("motd.txt holds more than this window keeps: its message is more than %1 characters long "
                          "(each line break counting two), and this window keeps the first %2. Save MOTD would leave "
                          "out the rest, more than %3 characters.")
        .arg(used)
        .arg(kMotdBudget)
        .arg(lost);
}

QString motdCodePageWarning(const QString &boxText)
{
    // The file's form: a lone line feed is written as the byte it was read from.
    const QString line = motdFileLine(boxText);
    QStringList unwritable;
    for (qsizetype i = 0; i < line.size();) {
        const bool pair = line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(line[i], line[i + 1]) : line[i].unicode();
        const QString character = line.mid(i, pair ? 2 : 1);
        i += pair ? 2 : 1;
        if (platform::fitsCodePage(character))
            continue;
        const QString named =
            QStringLiteral("%1 (U+%2)").arg(character, QString::number(code, 16).toUpper().rightJustified(4, u'0'));
        if (!unwritable.contains(named))
            unwritable.append(named);
    }
    if (unwritable.isEmpty())
        return QString();
    return QStringLiteral("The message holds characters that cannot be written to motd.txt: ") +
           unwritable.join(QStringLiteral(", ")) + QStringLiteral(". Please change them and try again.");
}

}   // namespace shell
