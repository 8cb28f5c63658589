#pragma once
// Whole numbers written as bare decimal digits, as the release files give them.
#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace update {

// The number that text writes with 1 to maxDigits decimal digits and nothing else (no sign, no
// blank); nothing for any other text. maxDigits is at most 18, which always fits.
inline std::optional<qint64> decimalNumber(QStringView text, qsizetype maxDigits)
{
    if (text.isEmpty() || text.size() > maxDigits)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

}   // namespace update
