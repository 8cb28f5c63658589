#include "platform/files/text_file.h"

#include "platform/files/text_file_system.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QSysInfo>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <type_traits>

namespace platform {

qsizetype firstLineBreak(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isLineBreak(text[i]))
            return i;
    return -1;
}

namespace {

// Calls take(begin, length) for each line of units from start on, by the line rule, and gives the
// number of lines. Units are indexed from 0: the bytes of code page text, the UTF-16 units of
// decoded text, or the units of UTF-16 bytes read in their order.
template <typename Units, typename Take>
qsizetype forEachLine(const Units &units, qsizetype size, qsizetype start, Take take)
{
    using Unit = std::remove_cvref_t<decltype(units[0])>;
    qsizetype count = 0;
    for (qsizetype i = start; i < size; ++i) {
        const Unit c = units[i];
        // One comparison passes over everything but the line ends and the controls below them.
        if (c > Unit('\r') || (c != Unit('\r') && c != Unit('\n')))
            continue;
        take(start, i - start);
        ++count;
        if (c == Unit('\r') && i + 1 < size && units[i + 1] == Unit('\n'))
            ++i;
        start = i + 1;
    }
    if (start < size) {
        take(start, size - start);
        ++count;
    }
    return count;
}

template <typename Units> qsizetype countLines(const Units &units, qsizetype size)
{
    return forEachLine(units, size, 0, [](qsizetype, qsizetype) {});
}

// The lines of decoded text by the same rule, each copied out once into a list sized for them.
void appendLines(QStringView text, QStringList &lines)
{
    const char16_t *units = text.utf16();
    lines.reserve(lines.size() + countLines(units, text.size()));
    forEachLine(units, text.size(), 0,
                [&](qsizetype begin, qsizetype length) { lines.append(text.sliced(begin, length).toString()); });
}

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

enum class Encoding { CodePage, Utf8, Utf16LE, Utf16BE };

struct Marked {
    Encoding encoding = Encoding::CodePage;
    int markLength = 0;
};

// The encoding a file's first bytes announce.
Marked byteOrderMark(QByteArrayView start)
{
    if (start.startsWith(QByteArrayView(kUtf8Mark, 3)))
        return {Encoding::Utf8, 3};
    if (start.startsWith("\xFF\xFE"))
        return {Encoding::Utf16LE, 2};
    if (start.startsWith("\xFE\xFF"))
        return {Encoding::Utf16BE, 2};
    return {};
}

QString encodingName(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8: return QStringLiteral("UTF-8");
    case Encoding::Utf16LE: return QStringLiteral("UTF-16 LE");
    case Encoding::Utf16BE: return QStringLiteral("UTF-16 BE");
    case Encoding::CodePage: break;
    }
    return QStringLiteral("code page");
}

QStringConverter::Encoding qtEncoding(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf16LE: return QStringConverter::Utf16LE;
    case Encoding::Utf16BE: return QStringConverter::Utf16BE;
    default: return QStringConverter::Utf8;
    }
}

QString shownName(const QString &hostPath)
{
    const QString name = QFileInfo(hostPath).fileName();
    return name.isEmpty() ? hostPath : name;
}

Failure notText(const QString &hostPath, const QString &why)
{
    Failure failure;
    failure.number = kNotTextNumber;
    failure.description = QStringLiteral("The file %1 cannot be read as text: %2.").arg(shownName(hostPath), why);
    return failure;
}

Failure nulBytes(const QString &hostPath)
{
    return notText(hostPath, QStringLiteral("it holds NUL bytes and starts with no byte order mark (it may be "
                                            "Unicode saved without one, or no text file at all); save it as "
                                            "ANSI, UTF-8 or Unicode text"));
}

Failure badUnicode(const QString &hostPath, Encoding encoding)
{
    return notText(
        hostPath,
        QStringLiteral("it starts with a %1 byte order mark but is not valid %1 text").arg(encodingName(encoding)));
}

Failure nulCharacters(const QString &hostPath) { return notText(hostPath, QStringLiteral("it holds NUL characters")); }

// Decodes the text of a file in a Unicode encoding, or gives the refusal. With partialEnd the bytes
// are only the start of the file, and a character cut at their end is dropped.
std::optional<QString> decodeUnicode(QByteArrayView bytes, Encoding encoding, bool partialEnd, const QString &hostPath,
                                     Failure &failure)
{
    // The mark is not decoded: it was skipped before. Decoded whole, a character cut at the end is
    // an error; decoded as a start, the decoder keeps it back.
    QStringConverter::Flags flags = QStringConverter::Flag::ConvertInitialBom;
    if (!partialEnd)
        flags |= QStringConverter::Flag::Stateless;
    QStringDecoder decoder(qtEncoding(encoding), flags);
    QString text = decoder.decode(bytes);
    // Qt's UTF-16 decoder reports neither a byte left over at the end nor a lone surrogate.
    const bool utf16 = encoding != Encoding::Utf8;
    if (decoder.hasError() || (utf16 && !partialEnd && (bytes.size() % 2 != 0 || !text.isValidUtf16()))) {
        failure = badUnicode(hostPath, encoding);
        return std::nullopt;
    }
    if (text.contains(QChar(u'\0'))) {
        failure = nulCharacters(hostPath);
        return std::nullopt;
    }
    return text;
}

// The UTF-16 of a whole file split into lines straight from its bytes, with no copy of the whole
// text: it is checked first (no byte left over, no lone surrogate, no NUL character; failure tells
// the refusal), then each line is copied out into a list sized for them.
void splitUtf16(QByteArrayView bytes, bool littleEndian, const QString &hostPath, QStringList &lines, Failure &failure)
{
    struct Units {
        const unsigned char *raw;
        bool little;
        char16_t operator[](qsizetype i) const
        {
            return little ? char16_t(raw[2 * i] | raw[2 * i + 1] << 8) : char16_t(raw[2 * i] << 8 | raw[2 * i + 1]);
        }
    };
    const Units units{reinterpret_cast<const unsigned char *>(bytes.data()), littleEndian};
    const qsizetype size = bytes.size() / 2;
    bool valid = bytes.size() % 2 == 0, nul = false;
    for (qsizetype i = 0; valid && i < size; ++i) {
        const char16_t c = units[i];
        if (QChar::isHighSurrogate(c))
            valid = ++i < size && QChar::isLowSurrogate(units[i]);
        else
            valid = !QChar::isLowSurrogate(c);
        nul = nul || c == 0;
    }
    if (!valid) {
        failure = badUnicode(hostPath, littleEndian ? Encoding::Utf16LE : Encoding::Utf16BE);
        return;
    }
    if (nul) {
        failure = nulCharacters(hostPath);
        return;
    }
    const bool asStored = littleEndian == (QSysInfo::ByteOrder == QSysInfo::LittleEndian);
    lines.reserve(lines.size() + countLines(units, size));
    forEachLine(units, size, 0, [&](qsizetype begin, qsizetype length) {
        QString line(length, Qt::Uninitialized);
        if (asStored) {
            std::memcpy(line.data(), bytes.data() + 2 * begin, std::size_t(2 * length));
        } else {
            for (qsizetype i = 0; i < length; ++i)
                line[i] = QChar(units[begin + i]);
        }
        lines.append(line);
    });
}

}   // namespace

QList<QByteArray> splitLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    forEachLine(reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size(),
                bytes.startsWith(kUtf8Mark) ? 3 : 0,
                [&](qsizetype begin, qsizetype length) { lines.append(bytes.mid(begin, length)); });
    return lines;
}

QString decode8bit(const QByteArray &bytes) { return decodeCodePage(bytes); }

QByteArray encode8bit(const QString &text) { return encodeCodePage(text); }

namespace {
// ASCII has the same bytes in every code page Tolvane writes (Windows-1252, and the ANSI code pages
// of Windows, which all extend it): text of ASCII alone needs no round trip to be checked.
bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar unit) { return unit.unicode() < 0x80; });
}
}   // namespace

bool fitsCodePage(const QString &text) { return isAscii(text) || decode8bit(encode8bit(text)) == text; }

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

bool readFailed(QFile &file, LinesRead &result)
{
    if (file.error() == QFileDevice::NoError)
        return false;
    result.failure = fileFailure(errno, file.error(), file.errorString());
    return true;
}

// Reads the mark at the start of an open file and moves past it.
Marked skipMark(QFile &file)
{
    const Marked marked = byteOrderMark(file.peek(3));
    if (marked.markLength > 0)
        file.skip(marked.markLength);
    return marked;
}

}   // namespace

LinesRead readLines(const QString &hostPath, qint64 maxBytes)
{
    QFile file(hostPath);
    LinesRead result;
    if (!openPlainFile(file, hostPath, result))
        return result;
    const qint64 size = file.size();
    if (size > maxBytes) {
        result.failure = tooLarge(maxBytes);
        return result;
    }
    errno = 0;
    // Read in one piece into a buffer of the file's size. A byte more than that shows a file that
    // grew since its size was taken: the rest is read as far as one byte beyond the limit.
    QByteArray bytes(size + 1, Qt::Uninitialized);
    const qint64 got = file.read(bytes.data(), bytes.size());
    if (readFailed(file, result))
        return result;
    bytes.truncate(qMax<qint64>(got, 0));
    if (got > size)
        bytes += file.read(maxBytes + 1 - bytes.size());
    if (readFailed(file, result))
        return result;
    if (bytes.size() > maxBytes) {
        result.failure = tooLarge(maxBytes);
        return result;
    }
    const Marked marked = byteOrderMark(bytes);
    const QByteArrayView body = QByteArrayView(bytes).sliced(marked.markLength);
    if (marked.encoding == Encoding::Utf16LE || marked.encoding == Encoding::Utf16BE) {
        splitUtf16(body, marked.encoding == Encoding::Utf16LE, hostPath, result.lines, result.failure);
        return result;
    }
    if (marked.encoding == Encoding::Utf8) {
        const std::optional<QString> text = decodeUnicode(body, marked.encoding, false, hostPath, result.failure);
        if (text)
            appendLines(*text, result.lines);
        return result;
    }
    if (bytes.contains('\0')) {
        result.failure = nulBytes(hostPath);
        return result;
    }
    if (codePageDecodedWhole()) {
        // A code page that may take two bytes for a character, though never a line end's byte: the
        // text is decoded whole, then split.
        appendLines(decodeCodePage(bytes), result.lines);
        return result;
    }
    // Each line is decoded straight from the bytes, into a list sized for all of them.
    const auto *units = reinterpret_cast<const unsigned char *>(bytes.constData());
    result.lines.reserve(countLines(units, bytes.size()));
    forEachLine(units, bytes.size(), 0, [&](qsizetype begin, qsizetype length) {
        result.lines.append(length == 0 ? QString() : decodeCodePage(QByteArrayView(bytes).sliced(begin, length)));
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
    const Marked marked = skipMark(file);
    const QByteArray bytes = file.read(maxBytes);
    if (readFailed(file, result))
        return result;
    if (marked.encoding != Encoding::CodePage) {
        const std::optional<QString> text =
            decodeUnicode(bytes, marked.encoding, !file.atEnd(), hostPath, result.failure);
        if (text && !text->isEmpty())
            result.lines.append(*text);
        return result;
    }
    if (bytes.contains('\0')) {
        result.failure = nulBytes(hostPath);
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
    const Marked marked = skipMark(file);
    const bool unicode = marked.encoding != Encoding::CodePage;
    // Read in parts up to the first carriage return, or as far as the limit; a Unicode file's parts
    // are decoded as they come, so that its carriage return is found as a character.
    std::optional<QStringDecoder> decoder;
    if (unicode)
        decoder.emplace(qtEncoding(marked.encoding), QStringConverter::Flag::ConvertInitialBom);
    QByteArray raw;
    char buffer[4096];
    while (raw.size() < maxBytes) {
        const qint64 got = file.read(buffer, qMin<qint64>(sizeof buffer, maxBytes - raw.size()));
        if (got <= 0)
            break;
        raw.append(buffer, got);
        if (unicode ? QString(decoder->decode(QByteArrayView(buffer, got))).contains(QLatin1Char('\r'))
                    : std::memchr(buffer, '\r', std::size_t(got)) != nullptr)
            break;
    }
    if (readFailed(file, result))
        return result;
    if (unicode) {
        const std::optional<QString> text =
            decodeUnicode(raw, marked.encoding, !file.atEnd(), hostPath, result.failure);
        // A file of its mark alone holds no line.
        if (text && !raw.isEmpty())
            result.lines.append(
                text->first(text->contains(QLatin1Char('\r')) ? text->indexOf(QLatin1Char('\r')) : text->size()));
        return result;
    }
    const QByteArray line = raw.first(raw.contains('\r') ? raw.indexOf('\r') : raw.size());
    if (line.contains('\0')) {
        result.failure = nulBytes(hostPath);
        return result;
    }
    if (!raw.isEmpty())
        result.lines.append(decode8bit(line));
    return result;
}

namespace {

// Makes what was written so far reach the disk, so that a disk that fills up late (a network
// drive, say) fails here and not after the old text is gone.
bool syncFile(QFile &file) { return file.flush() && syncToDisk(file.handle()); }

// The old bytes written back over a file that an in-place write has begun to change.
Failure::OldFile putBack(QFile &file, const QByteArray &old)
{
    const bool restored = file.seek(0) && file.write(old) == old.size() && file.resize(old.size()) && syncFile(file);
    return restored ? Failure::OldFile::Intact : Failure::OldFile::Damaged;
}

// Writes bytes over the file itself: for a folder that refuses new files but holds a file the
// user may write. The old text stays whole until the new one has room: first the part of the new
// text beyond the old length is written past the old end (the file takes the space it needs
// there, where nothing old lies); only then is the old text overwritten, in place, and the file cut
// to the new length. Whatever fails after the first old byte was overwritten, the old bytes are
// written back.
Failure writeInPlace(const QString &hostPath, const QByteArray &bytes)
{
    QFile file(hostPath);
    errno = 0;
    // Unbuffered: after a write that a full disk cut short, nothing waits in a buffer that resize()
    // would first try (and fail) to flush, so the old length can be put back.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return fileFailure(errno, file.error(), file.errorString());
    const auto failed = [&](Failure::OldFile oldFile) {
        Failure failure = fileFailure(errno, file.error(), file.errorString());
        failure.oldFile = oldFile;
        return failure;
    };
    errno = 0;
    const QByteArray old = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failed(Failure::OldFile::Intact);
    const qsizetype common = qMin(old.size(), bytes.size());

    if (bytes.size() > old.size()) {
        errno = 0;
        const QByteArray tail = bytes.mid(old.size());
        if (!file.seek(old.size()) || file.write(tail) != tail.size() || !syncFile(file)) {
            Failure failure = failed(Failure::OldFile::Intact);
            // The old text was not touched; only what was added after it goes again.
            file.unsetError();
            if (!file.resize(old.size()))
                failure.oldFile = Failure::OldFile::Damaged;
            return failure;
        }
    }
    errno = 0;
    if (!file.seek(0) || file.write(bytes.constData(), common) != common ||
        (bytes.size() < old.size() && !file.resize(bytes.size())) || !syncFile(file)) {
        Failure failure = failed(Failure::OldFile::Intact);
        file.unsetError();
        failure.oldFile = putBack(file, old);
        return failure;
    }
    return {};
}

}   // namespace

Failure writeBytes(const QString &hostPath, const QByteArray &bytes)
{
    const QFileInfo old(hostPath);
    if (old.isDir())
        return fileFailure(EISDIR, 0, QStringLiteral("Is a directory"));
    const bool existed = old.exists();
    const Failure::OldFile untouched = existed ? Failure::OldFile::Intact : Failure::OldFile::None;
    const QFile::Permissions permissions = old.permissions();
    const uint owner = old.ownerId(), group = old.groupId();

    QSaveFile file(hostPath);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        Failure failure = fileFailure(errno, file.error(), file.errorString());
        failure.oldFile = untouched;
        // A folder that refuses new files (common under Program Files) may still hold a file the
        // user may write.
        return existed && mayWriteInPlace(hostPath, old) ? writeInPlace(hostPath, bytes) : failure;
    }
    errno = 0;
    // QSaveFile keeps a small write in its buffer and, when the buffer only fails to reach the disk
    // inside commit(), still renames the short file over the old one; flushing first catches a
    // full disk here.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const int saved = errno;
        Failure failure = fileFailure(saved, file.error(), file.errorString());
        failure.oldFile = untouched;
        file.cancelWriting();
        return failure;
    }
    errno = 0;
    if (!file.commit()) {
        Failure failure = fileFailure(errno, file.error(), file.errorString());
        // The new file replaces the old one by a rename, which happens whole or not at all.
        failure.oldFile = untouched;
        return failure;
    }
    if (existed) {
        // The replacement is a new file: give it the old one's permissions and, where the program
        // may (as an administrator), its owner.
        QFile::setPermissions(hostPath, permissions);
        giveOwner(hostPath, owner, group);
    }
    return {};
}

namespace {

Failure refusedBeforeWriting(const QString &hostPath, int number, const QString &description)
{
    Failure failure;
    failure.number = number;
    failure.description = description;
    failure.oldFile = QFileInfo::exists(hostPath) ? Failure::OldFile::Intact : Failure::OldFile::None;
    return failure;
}

}   // namespace

Failure writeLines(const QString &hostPath, const QStringList &lines, qint64 maxBytes, LoneLineFeed lineFeed)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        if (!fitsCodePage(line) || line.contains(QChar(u'\0')))
            return refusedBeforeWriting(hostPath, EILSEQ,
                                        QStringLiteral("A line holds a character that cannot be written in the file"));
        // A carriage return ends a line where it stands, so one inside a line would read back as
        // two; so would a line feed alone, but for a file whose reader keeps it in its line (the
        // message of the day keeps its lone line feeds so).
        if (line.contains(QChar(u'\r')))
            return refusedBeforeWriting(hostPath, EILSEQ, QStringLiteral("A line holds a carriage return of its own"));
        if (lineFeed == LoneLineFeed::EndsLine && line.contains(QChar(u'\n')))
            return refusedBeforeWriting(hostPath, EILSEQ, QStringLiteral("A line holds a line feed of its own"));
        bytes += encode8bit(line);
        bytes += "\r\n";
        if (bytes.size() > maxBytes)
            return refusedBeforeWriting(hostPath, EFBIG,
                                        QStringLiteral("The file would be larger than %1 KiB, the most that is read "
                                                       "back; nothing was written")
                                            .arg((maxBytes + 1023) / 1024));
    }
    if (byteOrderMark(bytes).markLength > 0)
        return refusedBeforeWriting(hostPath, EILSEQ,
                                    QStringLiteral("The file would begin with the characters %1, which would be read "
                                                   "back as a byte order mark")
                                        .arg(decode8bit(bytes.left(byteOrderMark(bytes).markLength))));
    return writeBytes(hostPath, bytes);
}

bool beginsAsByteOrderMark(const QString &line)
{
    // Every mark starts with a byte above ASCII.
    return !line.isEmpty() && line.front().unicode() >= 0x80 && byteOrderMark(encode8bit(line.left(3))).markLength > 0;
}

QString oldFileNote(const Failure &failure, const QString &fileName)
{
    switch (failure.oldFile) {
    case Failure::OldFile::Intact: return QStringLiteral("The old %1 is unchanged.").arg(fileName);
    case Failure::OldFile::Damaged:
        return QStringLiteral("The old %1 could not be kept whole and may be incomplete: please check it.")
            .arg(fileName);
    case Failure::OldFile::None: break;
    }
    return QString();
}

}   // namespace platform
