// Text files on Unix-like systems, where the code page is Windows-1252 itself.
#include "platform/files/text_file_system.h"

#include <QFile>
#include <array>
#include <cerrno>
#include <unistd.h>

namespace platform {
namespace {

// Windows-1252 characters for the bytes 0x80 to 0x9F; the five bytes that code page leaves
// undefined keep their own value (U+0081 and so on), so that every byte survives a round trip.
constexpr std::array<char16_t, 32> kHigh1252 = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte of a character, or a question mark for one that Windows-1252 lacks.
char encode1252(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < kHigh1252.size(); ++i)
        if (kHigh1252[i] == c)
            return char(0x80 + i);
    return '?';
}

}   // namespace

QString decodeCodePage(QByteArrayView bytes)
{
    static constexpr std::array<char16_t, 256> kUnits = [] {
        std::array<char16_t, 256> units{};
        for (std::size_t b = 0; b < units.size(); ++b)
            units[b] = b >= 0x80 && b < 0xA0 ? kHigh1252[b - 0x80] : char16_t(b);
        return units;
    }();
    QString text(bytes.size(), Qt::Uninitialized);
    auto *out = reinterpret_cast<char16_t *>(text.data());
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = kUnits[in[i]];
    return text;
}

QByteArray encodeCodePage(const QString &text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    const auto *in = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = in[i] < 0x80 ? char(in[i]) : encode1252(in[i]);
    return bytes;
}

bool codePageDecodedWhole() { return false; }

bool syncToDisk(int handle)
{
    return ::fsync(handle) == 0 || errno == EINVAL;   // EINVAL: a file that cannot be synced
}

bool mayWriteInPlace(const QString &hostPath, const QFileInfo &)
{
    return ::access(QFile::encodeName(hostPath).constData(), W_OK) == 0;
}

void giveOwner(const QString &hostPath, uint owner, uint group)
{
    const QFileInfo now(hostPath);
    if (now.ownerId() != owner || now.groupId() != group) {
        [[maybe_unused]] const int ignored = ::chown(QFile::encodeName(hostPath).constData(), owner, group);
    }
}

}   // namespace platform
