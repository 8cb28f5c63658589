#include "platform/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <cerrno>
#include <cstring>
#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace platform {

qsizetype firstLineBreak(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isLineBreak(text[i]))
            return i;
    return -1;
}
namespace {

// Windows-1252 characters for the bytes 0x80 to 0x9F; the five bytes that code page leaves
// undefined keep their own value (U+0081 and so on), so that every byte survives a round trip.
constexpr std::array<char16_t, 32> kHigh1252 = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Used off Windows, where the code page is Windows-1252 itself.
[[maybe_unused]] char encode1252(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < kHigh1252.size(); ++i)
        if (kHigh1252[i] == c)
            return char(0x80 + i);
    return '?';
}

}   // namespace

namespace {

// Calls take(begin, length) for each line of bytes by the line rule.
template <typename Take> void forEachLine(const QByteArray &bytes, Take take)
{
    const qsizetype size = bytes.size();
    qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    for (qsizetype i = start; i < size; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        take(start, i - start);
        if (c == '\r' && i + 1 < size && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        take(start, size - start);
}

}   // namespace

QList<QByteArray> splitLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    forEachLine(bytes, [&](qsizetype begin, qsizetype length) { lines.append(bytes.mid(begin, length)); });
    return lines;
}

QString decode8bit(const QByteArray &bytes)
{
#ifdef Q_OS_WIN
    return QStringDecoder(QStringDecoder::System).decode(bytes);
#else
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHigh1252[b - 0x80]) : QChar(char16_t(b));
    }
    return text;
#endif
}

QByteArray encode8bit(const QString &text)
{
#ifdef Q_OS_WIN
    return QStringEncoder(QStringEncoder::System).encode(text);
#else
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = encode1252(text[i].unicode());
    return bytes;
#endif
}

bool fitsCodePage(const QString &text) { return decode8bit(encode8bit(text)) == text; }

Failure fileFailure(int errnoValue, int qtError, const QString &description)
{
    Failure failure;
    failure.number = errnoValue != 0 ? errnoValue : (qtError != 0 ? 1000 + qtError : 1000);
    // Where the system gave a number, its own description is the one to show.
    failure.description = errnoValue != 0 ? QString::fromLocal8Bit(std::strerror(errnoValue)) : description;
    return failure;
}

namespace {

Failure tooLarge(qint64 maxBytes)
{
    Failure failure;
    failure.number = EFBIG;
    failure.description = QStringLiteral("%1 (the largest file read is %2 KiB)")
                              .arg(QString::fromLocal8Bit(std::strerror(EFBIG)))
                              .arg((maxBytes + 1023) / 1024);
    return failure;
}

LinesRead openFailure(const QFile &file, int savedErrno, const QString &path)
{
    LinesRead result;
    if (QFileInfo(path).isDir())
        result.failure = fileFailure(EISDIR, file.error(), QStringLiteral("Is a directory"));
    else
        result.failure = fileFailure(savedErrno, file.error(), file.errorString());
    return result;
}

// Only plain files are text files: opening a pipe would wait for a writer, and a device such as
// /dev/zero never ends. Gives true when the file was opened.
bool openPlainFile(QFile &file, const QString &path, LinesRead &result)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isDir() && !info.isFile()) {
        result.failure = fileFailure(ENODEV, 0, QStringLiteral("Not a plain file"));
        return false;
    }
    errno = 0;
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        result = openFailure(file, errno, path);
        return false;
    }
    return true;
}

}   // namespace

LinesRead readLines(const QString &hostPath, qint64 maxBytes)
{
    QFile file(hostPath);
    LinesRead result;
    if (!openPlainFile(file, hostPath, result))
        return result;
    if (file.size() > maxBytes) {
        result.failure = tooLarge(maxBytes);
        return result;
    }
    errno = 0;
    // One byte more than allowed shows a file that grew since its size was taken.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        result.failure = fileFailure(errno, file.error(), file.errorString());
        return result;
    }
    if (bytes.size() > maxBytes) {
        result.failure = tooLarge(maxBytes);
        return result;
    }
    forEachLine(bytes, [&](qsizetype begin, qsizetype length) {
        result.lines.append(length == 0 ? QString()
                                        : decode8bit(QByteArray::fromRawData(bytes.constData() + begin, length)));
    });
    return result;
}

LinesRead readStart(const QString &hostPath, qint64 maxBytes)
{
    QFile file(hostPath);
    LinesRead result;
    if (!openPlainFile(file, hostPath, result))
        return result;
    errno = 0;
    if (file.peek(3) == "\xEF\xBB\xBF")
        file.skip(3);
    const QByteArray bytes = file.read(maxBytes);
    if (file.error() != QFileDevice::NoError) {
        result.failure = fileFailure(errno, file.error(), file.errorString());
        return result;
    }
    if (!bytes.isEmpty())
        result.lines.append(decode8bit(bytes));
    return result;
}

LinesRead readFirstLine(const QString &hostPath, qint64 maxBytes)
{
    QFile file(hostPath);
    LinesRead result;
    if (!openPlainFile(file, hostPath, result))
        return result;
    errno = 0;
    const QByteArray mark = file.peek(3);
    if (mark == "\xEF\xBB\xBF")
        file.skip(3);
    QByteArray line;
    bool any = false;
    char buffer[4096];
    while (line.size() < maxBytes) {
        const qint64 got = file.read(buffer, qMin<qint64>(sizeof buffer, maxBytes - line.size()));
        if (got <= 0)
            break;
        any = true;
        const char *end = static_cast<const char *>(std::memchr(buffer, '\r', std::size_t(got)));
        line.append(buffer, end ? end - buffer : got);
        if (end)
            break;
    }
    if (file.error() != QFileDevice::NoError) {
        result.failure = fileFailure(errno, file.error(), file.errorString());
        return result;
    }
    if (any)
        result.lines.append(decode8bit(line));
    return result;
}

namespace {

// Writes bytes over the file itself: for a folder that refuses new files but holds a file the
// user may write. The old content is lost if this fails half way, which replacing cannot avoid.
Failure writeInPlace(const QString &hostPath, const QByteArray &bytes)
{
    QFile file(hostPath);
    errno = 0;
    if (!file.open(QIODevice::ReadWrite))
        return fileFailure(errno, file.error(), file.errorString());
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.resize(bytes.size()))
        return fileFailure(errno, file.error(), file.errorString());
    return {};
}

}   // namespace

Failure writeBytes(const QString &hostPath, const QByteArray &bytes)
{
    const QFileInfo old(hostPath);
    if (old.isDir())
        return fileFailure(EISDIR, 0, QStringLiteral("Is a directory"));
    const bool existed = old.exists();
    const QFile::Permissions permissions = old.permissions();
    const uint owner = old.ownerId(), group = old.groupId();

    QSaveFile file(hostPath);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const Failure failure = fileFailure(errno, file.error(), file.errorString());
        // A folder that refuses new files (common under Program Files) may still hold a file the
        // user may write.
#ifndef Q_OS_WIN
        const bool writable = existed && ::access(QFile::encodeName(hostPath).constData(), W_OK) == 0;
#else
        const bool writable = existed && old.isWritable();
#endif
        return writable ? writeInPlace(hostPath, bytes) : failure;
    }
    errno = 0;
    // QSaveFile keeps a small write in its buffer and, when the buffer only fails to reach the disk
    // inside commit(), still renames the short file over the old one; flushing first catches a
    // full disk here.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const int saved = errno;
        Failure failure = fileFailure(saved, file.error(), file.errorString());
        file.cancelWriting();
        return failure;
    }
    errno = 0;
    if (!file.commit())
        return fileFailure(errno, file.error(), file.errorString());
    if (existed) {
        // The replacement is a new file: give it the old one's permissions and, where the program
        // may (as an administrator), its owner.
        QFile::setPermissions(hostPath, permissions);
#ifndef Q_OS_WIN
        const QFileInfo now(hostPath);
        if (now.ownerId() != owner || now.groupId() != group) {
            [[maybe_unused]] const int ignored = ::chown(QFile::encodeName(hostPath).constData(), owner, group);
        }
#else
        Q_UNUSED(owner);
        Q_UNUSED(group);
#endif
    }
    return {};
}

Failure writeLines(const QString &hostPath, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        if (!fitsCodePage(line)) {
            Failure failure;
            failure.number = EILSEQ;
            failure.description = QStringLiteral("A line holds a character that cannot be written in the file");
            return failure;
        }
        bytes += encode8bit(line);
        bytes += "\r\n";
    }
    return writeBytes(hostPath, bytes);
}

}   // namespace platform
