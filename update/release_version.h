#pragma once
// Which release is newer. A release is known by its version text, the numbers run together ("114",
// "1110"), which Tolvane records and the update information's first line carries; that text alone
// cannot tell 1.1.10 from 11.1.0, so releases are compared by their numbers only, taken from where
// they are known. QtCore only.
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
// The highest release whose version text is text: "1110" could be 1.1.10, 1.11.0 or 11.1.0 and gives
// 11.1.0. Nothing for a text that is no release's.
std::optional<ReleaseVersion> highestRunTogether(QStringView text);

// The installed release as Tolvane records it: its version text ("Version") and its numbers with
// points ("Release"). Where the two agree they name it. Where they do not (a Tolvane that has not
// run since it was installed, one older than the dotted record, or something else that wrote
// them), the highest release that either could stand for counts, so that no record lets an older
// release in. Nothing when neither names a release (never recorded).
std::optional<ReleaseVersion> recordedRelease(const QString &versionText, const QString &releaseText);

// The offered release: the numbers the update information's signature names (see signature.h),
// when they run together to its first line, or the digits of a three-digit first line. Nothing
// for any other line: such an offer is never newer.
std::optional<ReleaseVersion> offeredRelease(const QString &versionLine,
                                             const std::optional<ReleaseVersion> &signedNumbers);

// The release below which nothing is offered: the one this updater came with, or the recorded one
// where that is higher.
ReleaseVersion installedFloor(const ReleaseVersion &own, const std::optional<ReleaseVersion> &recorded);

// Whether the offered release is newer than the installed one: by the numbers alone, so that
// "newer" is a strict order over releases; an offer whose numbers are unknown is never newer.
bool isNewer(const std::optional<ReleaseVersion> &offered, const ReleaseVersion &installed);

}   // namespace update
