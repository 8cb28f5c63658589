/*
 * Reads sizes from text, works out how long an installer may take to arrive and whether it fits
 * the disk, and words the messages of the update steps. Nothing here keeps state or touches files
 * or the network: a result depends on the arguments alone, so calls may come in any order.
 * Refusals come back as values, and the caller has to look at them.
 */
#include "update/check_rules.h"

#include "update/decimal_number.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <cfloat>
#include <cmath>

namespace update {

std::variant<float, What> readSingle(const QString &text, QChar decimalPoint)
{
    const QString body = text.trimmed();
    qsizetype i = 0;
    QByteArray plain;
    if (i < body.size() && (body[i] == u'+' || body[i] == u'-'))
        plain.append(char(body[i++].unicode()));
    bool digits = false, point = false;
    for (; i < body.size(); ++i) {
        const QChar c = body[i];
        // Only ASCII digits pass: QChar::isDigit would also take digits of other scripts, which
        // the cast to char would garble.
        if (c >= u'0' && c <= u'9') {
            plain.append(char(c.unicode()));
            digits = true;
        } else if (c == decimalPoint && !point) {
            plain.append('.');
            point = true;
        } else {
            return What::SizeNotANumber;
        }
    }
    // Catches empty text, a lone sign and a lone separator; "5." and ".5" pass, as one digit on
    // either side is enough.
    if (!digits)
        return What::SizeNotANumber;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    // Tested before narrowing, since converting a double beyond float's range is undefined. A 1
    // with 39 zeros is a finite double but above FLT_MAX, about 3.4e38.
    if (!ok || !std::isfinite(value) || std::fabs(value) > double(FLT_MAX))
        return What::SizeBeyondRange;
    return float(value);
}

// Nothing is trimmed here, unlike in readSingle, so " 12" gives no size; "0" does give one.
std::optional<qint64> exactByteCount(const QString &text)
{
    // Eighteen digits always fit a 64-bit count, and no installer comes near that.
    return decimalNumber(text, 18);
}

int installerTimeLimitMs(qint64 size)
{
    // Ten minutes at least, and enough for the whole at 32 KiB a second: a trickle that keeps
    // clear of the stall limit still ends.
    constexpr qint64 kFloorMs = qint64(10) * 60 * 1000;
    constexpr qint64 kSlowestBytesPerSecond = qint64(32) * 1024;
    // Dividing first keeps the product from overflowing and counts whole seconds: 104857600 bytes
    // give 3200 seconds, so 3200000 ms. A size of 0 or less falls back to the floor.
    const qint64 proportional = size > 0 ? size / kSlowestBytesPerSecond * 1000 : 0;
    // Capped before the cast, because a huge size would not fit the int.
    return int(std::min<qint64>(std::numeric_limits<int>::max(), std::max(kFloorMs, proportional)));
}

platform::Failure freeSpaceFailure(qint64 available, qint64 needed, const QString &folder)
{
    // Exactly enough passes. A negative available is shown as 0 in the message below.
    if (available >= needed)
        return {};
    return {ENOSPC, QStringLiteral("There is not enough free space for the installer in %1: it needs %2 bytes "
                                   "and %3 bytes are free")
                        .arg(folder)
                        .arg(needed)
                        .arg(std::max<qint64>(available, 0))};
}

QString notConnectedText()
{
    return QStringLiteral("It appears that you are not connected to the internet, or a firewall is "
                          "blocking access to the update feature!");
}

QString unexpectedErrorText(const platform::Failure &failure)
{
    // The description goes in last, so a "%1" within it is left as it is.
    return QStringLiteral("An unexpected error has occured. Please note down the error code and "
                          "contact me via my website chat, or via xfire stating the error code "
                          "number, thank you.\r\n\r\nError Number: %1\r\nError Description: %2")
        .arg(failure.number)
        .arg(failure.description);
}

QString noUpdateText() { return QStringLiteral("No update is available at the moment, please try again soon!"); }

QString offerText(const QString &latestVersion)
{
    return QStringLiteral("An new update is available!\r\nVersion: ") + latestVersion +
           QStringLiteral("\r\n\r\nDo you want to download the latest version now?");
}

QString stopDownloadQuestion() { return QStringLiteral("Are you sure you want to stop the download?"); }

QString closeMainProgramQuestion()
{
    return QStringLiteral("The update has been downloaded and verified. Tolvane is running and must be closed before "
                          "the update is installed.\r\n\r\nSettings not yet written with \"Create Server List\" "
                          "and a message of the day not yet saved will be lost.\r\n\r\nClose Tolvane and install "
                          "the update now?");
}

QString keptForLaterText()
{
    return QStringLiteral("Tolvane was left running, so the update has not been installed. The verified installer is "
                          "kept beside the updater.\r\n\r\nTo install it, close Tolvane, then press \"Check Now\" "
                          "again: the installer is verified once more and started.");
}

QString stopVerificationQuestion()
{
    return QStringLiteral("Are you sure you want to stop the update? The installer has been downloaded and is being "
                          "verified; it will be removed and not started.");
}

QString stopClosingQuestion()
{
    // Promises that the installer stays, where stopVerificationQuestion promises its removal; the
    // caller must act accordingly.
    return QStringLiteral("Are you sure you want to stop the update? Tolvane has been asked to close; the verified "
                          "installer is kept, but it will not be started.");
}

}   // namespace update
