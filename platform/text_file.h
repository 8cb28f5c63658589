#pragma once
// 8-bit text files: the one line rule of the system, CR LF endings, size limits, whole and atomic
// replacement.
#include "platform/failure.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QStringList>

namespace platform {

// A line ends at a carriage return, a line feed, or the two together (CR LF); the break is not part
// of the line. A last line without a break counts; no bytes, no lines. A UTF-8 byte order mark at
// the start is skipped.
QList<QByteArray> splitLines(const QByteArray &bytes);

// Whether c ends a line of text anywhere Unicode says so: CR, LF, VT, FF, NEL (U+0085) and the
// line and paragraph separators (U+2028, U+2029). A single-line value holds none of them.
constexpr bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\r' || u == u'\n' || u == u'\v' || u == u'\f' || u == 0x0085 || u == 0x2028 || u == 0x2029;
}
// The index of the first line break of text by isLineBreak, or -1.
qsizetype firstLineBreak(QStringView text);

// The 8-bit code page of text files: Windows-1252 off Windows (every byte maps to one character
// and back), the ANSI code page on Windows.
QString decode8bit(const QByteArray &bytes);
QByteArray encode8bit(const QString &text);
// Whether every character of text has a byte in that code page (encode8bit writes "?" for the rest).
bool fitsCodePage(const QString &text);

struct LinesRead {
    QStringList lines;
    Failure failure;   // number 0 when the read succeeded
    bool ok() const { return failure.number == 0; }
};

// The largest text file read unless a caller gives its own limit: the files a user edits (init.txt,
// the map and game type lists) are kilobytes.
inline constexpr qint64 kTextFileLimit = 1024 * 1024;

// Reads a whole file of at most maxBytes and splits it into lines by the rule above. A larger file
// is refused (EFBIG) without being read.
LinesRead readLines(const QString &hostPath, qint64 maxBytes = kTextFileLimit);
// Reads the start of a file, at most maxBytes, as text with no line splitting (a byte order mark
// skipped): for a file whose breaks mean more than ends of lines. Gives one entry, or none for an
// empty file.
LinesRead readStart(const QString &hostPath, qint64 maxBytes);
// Reads only the first line, ended by a carriage return alone (a line feed is part of it), and at
// most maxBytes of it (an empty list when the file holds no line), never more of a long file.
LinesRead readFirstLine(const QString &hostPath, qint64 maxBytes = kTextFileLimit);

// Writes each line followed by CR LF, replacing the old file whole and atomically: after any
// failure the old file is as it was. Where the folder refuses a new file but the file itself may be
// written, it is written in place. The old file's permissions (and owner, where the program may
// set it) are kept. A line holding a character the code page cannot hold is refused (EILSEQ) and
// nothing is written: callers that can name the value check it first (fitsCodePage). Gives number
// 0 on success.
Failure writeLines(const QString &hostPath, const QStringList &lines);
// The same for raw bytes.
Failure writeBytes(const QString &hostPath, const QByteArray &bytes);

// Describes a failed file operation (QFile, QSaveFile) with the system's error number and text.
Failure fileFailure(int errnoValue, int qtError, const QString &description);

}   // namespace platform
