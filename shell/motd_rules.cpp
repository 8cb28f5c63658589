#include "motd_rules.h"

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

} // namespace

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

} // namespace shell
