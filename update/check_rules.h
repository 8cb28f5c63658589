#pragma once
// The small rules of the check: the size as a number, the time a transfer may take, the free space
// it needs, and the texts the user is shown. QtCore only.
#include "update/outcome.h"

#include "platform/failure.h"

#include <QChar>
#include <QString>
#include <optional>
#include <variant>

namespace update {

// A text read as a single-precision number: blanks around, an optional sign, digits with at most
// one decimal separator. Anything else is SizeNotANumber; a value beyond the range of a
// single-precision number is SizeBeyondRange.
std::variant<float, What> readSingle(const QString &text, QChar decimalPoint);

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

QString notConnectedText();
QString unexpectedErrorText(const platform::Failure &failure);
QString noUpdateText();
QString offerText(const QString &latestVersion);
QString stopDownloadQuestion();
// The questions and notices of the last steps, which name the main program by its product name.
QString closeMainProgramQuestion();
QString keptForLaterText();
QString stopVerificationQuestion();
QString stopClosingQuestion();

}   // namespace update
