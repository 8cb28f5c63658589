#pragma once
// The rules of the update check: version comparison, the manifest's items, the size as a number,
// and how a failure is told to the user. QtCore only.
#include "platform/failure.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace update {

// The number of a refused value: an item the manifest does not have, a progress maximum not
// above its minimum. The failure handler tells the user they seem to be offline.
inline constexpr int kInvalidValue = 380;

// Versions are compared as texts, character codes from the left: "12" is newer than "113", a
// text that begins a longer one is the older, equal texts are not newer.
bool isNewer(const QString &latest, const QString &installed);

// The item at a position of the manifest's line list, or the refused-value failure.
std::variant<QString, platform::Failure> manifestItem(const QStringList &lines, int position);

// A text read as a single-precision number: blanks around, an optional sign, digits with at most
// one decimal separator. Anything else is a type mismatch (13); a value beyond the range of a
// single-precision number is an overflow (6).
std::variant<float, platform::Failure> readSingle(const QString &text, QChar decimalPoint);

// The installer's exact size in bytes as the signed update information gives it: decimal digits
// only, nothing around them. Anything else gives no size.
std::optional<qint64> exactByteCount(const QString &text);

// The time a whole fetch may take, besides the limit on a stall: the update information and the
// signatures are small; the installer gets a generous floor and time in proportion to its size.
inline constexpr int kSmallFetchMs = 60 * 1000;
int installerTimeLimitMs(qint64 size);

// Number 0 when available bytes hold needed bytes; otherwise the system's number for a full disk
// and a description naming the folder and both sizes.
platform::Failure freeSpaceFailure(qint64 available, qint64 needed, const QString &folder);

enum class FailureReport { Nothing, NotConnected, UnexpectedError };
// 380 is the not-connected warning, other positive numbers the unexpected-error message, zero
// and below (a cancelled step) nothing at all.
FailureReport reportFor(int number);

QString notConnectedText();
QString unexpectedErrorText(const platform::Failure &failure);
QString noUpdateText();
QString offerText(const QString &latestVersion);
QString stopDownloadQuestion();

}   // namespace update
