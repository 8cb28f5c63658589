#include "text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// Windows-1252 characters for the bytes 0x80 to 0x9F; the five bytes that code page leaves
// undefined keep their own value (U+0081 and so on), so that every byte survives a round trip.
constexpr std::array<char16_t, 32> kHigh1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char encode1252(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < kHigh1252.size(); ++i)
        if (kHigh1252[i] == c)
            return char(0x80 + i);
    return '?';
}

} // namespace

QList<QByteArray> splitLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (bytes[i] != '\r')
            continue;
        lines.append(bytes.mid(start, i - start));
        if (i + 1 < size && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(bytes.mid(start));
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
        out[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHigh1252[b - 0x80]) : QChar(b);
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

Failure fileFailure(int errnoValue, int qtError, const QString &description)
{
    Failure failure;
    failure.number = errnoValue != 0 ? errnoValue : (qtError != 0 ? 1000 + qtError : 1000);
    // Where the system gave a number, its own description is the one to show.
    failure.description = errnoValue != 0 ? QString::fromLocal8Bit(std::strerror(errnoValue)) : description;
    return failure;
}

namespace {

// A text file is read whole, so a larger one is refused rather than let fill the memory.
constexpr qint64 kLargestTextFile = 256LL * 1024 * 1024;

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

} // namespace

LinesRead readLines(const QString &hostPath)
{
    QFile file(hostPath);
    LinesRead result;
    if (!openPlainFile(file, hostPath, result))
        return result;
    if (file.size() > kLargestTextFile) {
        result.failure = fileFailure(EFBIG, 0, QString::fromLocal8Bit(std::strerror(EFBIG)));
        return result;
    }
    errno = 0;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.failure = fileFailure(errno, file.error(), file.errorString());
        return result;
    }
    for (const QByteArray &line : splitLines(bytes))
        result.lines.append(decode8bit(line));
    return result;
}

LinesRead readFirstLine(const QString &hostPath)
{
    QFile file(hostPath);
    LinesRead result;
    if (!openPlainFile(file, hostPath, result))
        return result;
    QByteArray line;
    char c = 0;
    bool any = false;
    while (file.getChar(&c)) {
        any = true;
        if (c == '\r')
            break;
        line.append(c);
    }
    if (file.error() != QFileDevice::NoError) {
        result.failure = fileFailure(errno, file.error(), file.errorString());
        return result;
    }
    if (any)
        result.lines.append(decode8bit(line));
    return result;
}

Failure writeBytes(const QString &hostPath, const QByteArray &bytes)
{
    QSaveFile file(hostPath);
    errno = 0;
    if (QFileInfo(hostPath).isDir())
        return fileFailure(EISDIR, 0, QStringLiteral("Is a directory"));
    if (!file.open(QIODevice::WriteOnly))
        return fileFailure(errno, file.error(), file.errorString());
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
    return {};
}

Failure writeLines(const QString &hostPath, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += encode8bit(line);
        bytes += "\r\n";
    }
    return writeBytes(hostPath, bytes);
}

} // namespace platform
