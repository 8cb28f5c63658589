#include "shell/motd_rules.h"

#include "platform/text_file.h"

#include <QStringList>

namespace shell {
namespace {

// Every break form of pasted text as the box's "\n".
QString boxBreaks(const QString &text)
{
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    out.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return out;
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
    text.replace(QLatin1Char('\n'), kLoneLineFeed);
    return cutToBudget(text);
}

QString motdBoxTextOfFile(const QString &fileText)
{
    QString text = fileText;
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    QString box;
    box.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r')) {
            box += QLatin1Char('\n');
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            box += kLoneLineFeed;
        } else {
            box += c;
        }
    }
    return cutToBudget(box);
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
