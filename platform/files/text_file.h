#pragma once
// 8-bit text files: the one line rule of the system, CR LF endings, size limits, whole and atomic
// replacement.
#include "platform/failure.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QStringList>

#include <cerrno>

namespace platform {

// A line ends at a carriage return, a line feed, or the two together (CR LF); the break is not part
// of the line. A last line without a break counts; no bytes, no lines. A UTF-8 byte order mark at
// the start is skipped (the bytes are not decoded: see readLines for the encodings).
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
inline constexpr qint64 kTextFileLimit = qint64(1024) * 1024;

// How the text of a file is read. Windows tools write text in the code page or, with a byte order
// mark at the start, as Unicode (Notepad's "UTF-8" and "Unicode"): a file that starts with a UTF-8,
// UTF-16 LE or UTF-16 BE byte order mark is decoded by it, the mark left out. Any other file is
// code page text, where a NUL byte never stands: such a file (a Unicode file without its mark, or
// no text at all) is refused, and so is a marked file that is not valid in its encoding or holds a
// NUL character. Those refusals have the number kNotTextNumber and a description that names the
// file, so that a caller can show it as it stands. Files are always written in the code page.
inline constexpr int kNotTextNumber = EILSEQ;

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

// Writes each line followed by CR LF, replacing the old file whole: after any failure the old
// file is as it was (Failure::oldFile tells). Normally a new file is written beside the old one and
// renamed over it. Where the folder refuses a new file but the file itself may be written, it is
// written in place: the room the new text needs is taken at the end of the old file first, and the
// old bytes are put back if writing over them fails. The old file's permissions (and owner, where
// the program may set it) are kept. Gives number 0 on success.
//
// Refused before anything is written, so that every file written reads back as written:
// - a line holding a character the code page cannot hold (EILSEQ; encode8bit would write "?"),
//   or a NUL character: callers that can name the value check it first (fitsCodePage);
// - a line holding a carriage return, which would end it there when read back (EILSEQ), or a line
//   feed alone, which readLines ends a line at too (EILSEQ): only a file read back by readFirstLine,
//   whose line ends at a carriage return alone, keeps one as part of its line (LoneLineFeed::PartOfLine);
// - a first line that begins with the bytes of a byte order mark (in Windows-1252 "ï»¿", "ÿþ" or
//   "þÿ"), which would be read back as Unicode (EILSEQ);
// - a file larger than maxBytes, the limit its reader takes (EFBIG).
// How the file's reader takes a line feed alone: as the end of a line (readLines) or as part of it
// (readFirstLine, the message of the day).
enum class LoneLineFeed { EndsLine, PartOfLine };
Failure writeLines(const QString &hostPath, const QStringList &lines, qint64 maxBytes = kTextFileLimit,
                   LoneLineFeed lineFeed = LoneLineFeed::EndsLine);
// Whether a line written first in a file would be read back as a byte order mark.
bool beginsAsByteOrderMark(const QString &line);
// The same for raw bytes, written as they are: no check of their content or size.
Failure writeBytes(const QString &hostPath, const QByteArray &bytes);

// What a failed write left of the old file, as a sentence for the failure box: "The old maplist.txt
// is unchanged." and so on; empty when there was no old file.
QString oldFileNote(const Failure &failure, const QString &fileName);

// Describes a failed file operation (QFile, QSaveFile) with the system's error number and text.
Failure fileFailure(int errnoValue, int qtError, const QString &description);

}   // namespace platform
