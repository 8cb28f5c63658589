/*
 * Turns setting text into a number or a yes/no answer, and gives nothing rather than a guess when
 * the text does not fit. Both functions trim spaces and tabs at the ends and then have to match
 * all that remains, so a stray character inside refuses the whole text.
 */
#include "core/server_settings.h"

#include <QLocale>

namespace core {

std::optional<double> readsAsNumber(const QString &text, QStringView decimalPoint)
{
    qsizetype begin = 0, end = text.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    if (begin == end)
        return std::nullopt;

    QString canonical;   // the same number with '.' as its separator, for the conversion
    qsizetype i = begin;
    if (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))
        canonical += text[i++];
    int digits = 0;
    bool seenDecimal = false;
    while (i < end) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            canonical += c;
            ++digits;
            ++i;
        } else if (!seenDecimal && !decimalPoint.isEmpty() && QStringView(text).mid(i).startsWith(decimalPoint)) {
            // With "," as the separator, "1,5" becomes "1.5"; in "1,5,2" the second "," finds this
            // flag set and the text is refused.
            seenDecimal = true;
            canonical += QLatin1Char('.');
            // A separator may be longer than one QChar, so its whole length is stepped over.
            i += decimalPoint.size();
        } else {
            return std::nullopt;
        }
    }
    // A lone sign or separator gets this far without a digit to convert.
    if (digits == 0)
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(canonical, &ok);
    // The form can be right and the number still too large for a double; that counts as unreadable
    // too.
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<bool> readsAsPublic(QStringView text)
{
    // Only blanks and tabs: the server splits its words at them.
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (!text.isEmpty() && blank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && blank(text.back()))
        text.chop(1);
    // Letter case of ASCII alone: Unicode's folding would take "falſe" for "false".
    QString word;
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return std::nullopt;
        word += c.toLower();
    }
    if (word == u"1" || word == u"true")
        return true;
    if (word == u"0" || word == u"false")
        return false;
    return std::nullopt;
}

}   // namespace core
