#pragma once
// Which release is newer. A release is known by its version text, the numbers run together ("114",
// "1110"), which Tolvane records and the update information's first line carries; that text alone
// cannot tell 1.1.10 from 11.1.0, so the numbers are taken from where they are known and compared
// as numbers. QtCore only.
#include <QString>
#include <QStringView>
#include <compare>
#include <optional>

namespace update {

struct ReleaseVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
    auto operator<=>(const ReleaseVersion &) const = default;
};

// "1.1.10": three decimal numbers with a point between them, each without a leading zero (but "0"
// itself) and of at most six digits. Anything else gives nothing.
std::optional<ReleaseVersion> parseDotted(QStringView text);
QString dotted(const ReleaseVersion &version);   // "1.1.10"
QString runTogether(const ReleaseVersion &version);   // "1110", the version text
// A version text of exactly three digits, as every release before the numbers grew a second digit
// wrote them, read as one digit each: "114" is 1.1.4. Anything else gives nothing.
std::optional<ReleaseVersion> fromThreeDigits(QStringView text);

// A release as one side of the comparison knows it: its text, and its numbers where known.
struct Release {
    QString text;
    std::optional<ReleaseVersion> numbers;
};

// The installed release: the version text Tolvane recorded, with the numbers of the release this
// updater came with when the text is theirs, or the digits of a three-digit text.
Release installedRelease(const QString &recordedText, const ReleaseVersion &shippedWith);
// The offered release: the first line of the update information, with the numbers its signature
// names (see signature.h), or the digits of a three-digit text.
Release offeredRelease(const QString &versionLine, const std::optional<ReleaseVersion> &signedNumbers);

// Whether offered is newer than installed. With the numbers of both known they decide; otherwise
// the texts are compared as texts, character codes from the left ("12" is newer than "113", equal
// texts are not newer, every text is newer than none).
bool isNewer(const Release &offered, const Release &installed);

}   // namespace update
