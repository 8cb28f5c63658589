#pragma once
// The rules of the update check: version comparison, the manifest's items, the size as a number,
// and how a failure is told to the user. QtCore only.
#include "platform/failure.h"

#include <QChar>
#include <QString>
#include <QStringList>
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

// The most of the installer's reply that is taken in: it may be larger than the manifest said,
// but a reply that never ends stops here, well above the announced size and never above 16 GiB.
qint64 installerByteLimit(float downloadSize);

enum class FailureReport { Nothing, NotConnected, UnexpectedError };
// 380 is the not-connected warning, other positive numbers the unexpected-error message, zero
// and below (a cancelled step) nothing at all.
FailureReport reportFor(int number);

QString notConnectedText();
QString unexpectedErrorText(const platform::Failure &failure);
QString noUpdateText();
QString offerText(const QString &latestVersion);
QString stopDownloadQuestion();

} // namespace update
