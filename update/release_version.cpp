#include "update/release_version.h"

#include "update/decimal_number.h"

#include <QStringList>

namespace update {
namespace {

constexpr int kMaxDigits = 6;

std::optional<int> number(QStringView text)
{
    if (text.size() > 1 && text.front() == u'0')
        return std::nullopt;
    const std::optional<qint64> value = decimalNumber(text, kMaxDigits);
    return value ? std::optional<int>(int(*value)) : std::nullopt;
}

}   // namespace

std::optional<ReleaseVersion> parseDotted(QStringView text)
{
    const QList<QStringView> parts = text.split(u'.');
    if (parts.size() != 3)
        return std::nullopt;
    const auto major = number(parts[0]), minor = number(parts[1]), revision = number(parts[2]);
    if (!major || !minor || !revision)
        return std::nullopt;
    return ReleaseVersion{*major, *minor, *revision};
}

QString dotted(const ReleaseVersion &version)
{
    return QStringLiteral("%1.%2.%3").arg(version.major).arg(version.minor).arg(version.revision);
}

QString runTogether(const ReleaseVersion &version)
{
    return QStringLiteral("%1%2%3").arg(version.major).arg(version.minor).arg(version.revision);
}

std::optional<ReleaseVersion> fromThreeDigits(QStringView text)
{
    if (text.size() != 3 || !decimalNumber(text, 3))
        return std::nullopt;
    return ReleaseVersion{text[0].unicode() - u'0', text[1].unicode() - u'0', text[2].unicode() - u'0'};
}

Release installedRelease(const QString &recordedText, const ReleaseVersion &shippedWith)
{
    if (recordedText == runTogether(shippedWith))
        return {recordedText, shippedWith};
    return {recordedText, fromThreeDigits(recordedText)};
}

Release offeredRelease(const QString &versionLine, const std::optional<ReleaseVersion> &signedNumbers)
{
    if (signedNumbers && runTogether(*signedNumbers) == versionLine)
        return {versionLine, signedNumbers};
    return {versionLine, fromThreeDigits(versionLine)};
}

bool isNewer(const Release &offered, const Release &installed)
{
    if (offered.numbers && installed.numbers)
        return *offered.numbers > *installed.numbers;
    return QString::compare(offered.text, installed.text, Qt::CaseSensitive) > 0;
}

}   // namespace update
