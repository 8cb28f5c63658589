/*
 * Turns the texts a release is known by into three numbers and compares releases by those. A text
 * that names no release gives an empty result, which passes through recordedRelease and
 * offeredRelease until installedFloor falls back on the updater's own release and isNewer answers
 * no. No function keeps state, so they can be called in any order.
 */
#include "update/release_version.h"

#include "update/decimal_number.h"

#include <QStringList>

#include <algorithm>

namespace update {
namespace {

constexpr int kMaxDigits = 6;

std::optional<int> number(QStringView text)
{
    // Refusing a leading zero leaves each number a single spelling, which also limits the cuts
    // highestRunTogether accepts.
    if (text.size() > 1 && text.front() == u'0')
        return std::nullopt;
    // Six digits reach 999999 at most, so the narrowing to int below loses nothing.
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

std::optional<ReleaseVersion> highestRunTogether(QStringView text)
{
    // Every way of cutting the text into three numbers; the first number longest gives the highest,
    // then the second.
    std::optional<ReleaseVersion> highest;
    // Both bounds leave at least one digit for each number still to come. "1101" is cut as 1|1|01,
    // refused for its leading zero, then 1|10|1 and 11|0|1, and gives 11.0.1.
    for (qsizetype first = 1; first <= kMaxDigits && first + 2 <= text.size(); ++first)
        for (qsizetype second = 1; second <= kMaxDigits && first + second + 1 <= text.size(); ++second) {
            const auto major = number(text.first(first)), minor = number(text.sliced(first, second)),
                       revision = number(text.sliced(first + second));
            if (major && minor && revision) {
                const ReleaseVersion reading{*major, *minor, *revision};
                if (!highest || reading > *highest)
                    highest = reading;
            }
        }
    return highest;
}

std::optional<ReleaseVersion> recordedRelease(const QString &versionText, const QString &releaseText)
{
    const std::optional<ReleaseVersion> release = parseDotted(releaseText);
    // "1110" with "1.1.10" agrees and gives 1.1.10. "1110" with "1.1.9" does not, so the higher of
    // 11.1.0 and 1.1.9 counts.
    if (release && runTogether(*release) == versionText)
        return release;
    const std::optional<ReleaseVersion> version = highestRunTogether(versionText);
    if (release && version)
        return std::max(*release, *version);
    return release ? release : version;
}

std::optional<ReleaseVersion> offeredRelease(const QString &versionLine,
                                             const std::optional<ReleaseVersion> &signedNumbers)
{
    // Signed numbers that do not run together to the line are passed over, and the line must then
    // stand by its own three digits.
    if (signedNumbers && runTogether(*signedNumbers) == versionLine)
        return signedNumbers;
    return fromThreeDigits(versionLine);
}

ReleaseVersion installedFloor(const ReleaseVersion &own, const std::optional<ReleaseVersion> &recorded)
{
    return recorded ? std::max(own, *recorded) : own;
}

bool isNewer(const std::optional<ReleaseVersion> &offered, const ReleaseVersion &installed)
{
    return offered && *offered > installed;
}

}   // namespace update
