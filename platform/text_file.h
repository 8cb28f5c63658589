#pragma once
// 8-bit text files: the one line rule of the system, CR LF endings, whole and atomic replacement.
#include "failure.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// A line ends at a carriage return; a line feed right after it belongs to the same break. A lone
// line feed is an ordinary character. A last line without a break counts; no bytes, no lines.
QList<QByteArray> splitLines(const QByteArray &bytes);

// The 8-bit code page of text files: Windows-1252 off Windows (every byte maps to one character
// and back), the ANSI code page on Windows.
QString decode8bit(const QByteArray &bytes);
QByteArray encode8bit(const QString &text);

struct LinesRead {
    QStringList lines;
    Failure failure;     // number 0 when the read succeeded
    bool ok() const { return failure.number == 0; }
};

// Reads a whole file and splits it into lines by the rule above.
LinesRead readLines(const QString &hostPath);
// Reads only the first line (an empty list when the file holds no line), without loading more of
// a long file than that line needs.
LinesRead readFirstLine(const QString &hostPath);

// Writes each line followed by CR LF, replacing the old file whole and atomically: after any
// failure the old file is as it was. Gives number 0 on success.
Failure writeLines(const QString &hostPath, const QStringList &lines);
// The same for raw bytes.
Failure writeBytes(const QString &hostPath, const QByteArray &bytes);

// Describes a failed file operation (QFile, QSaveFile) with the system's error number and text.
Failure fileFailure(int errnoValue, int qtError, const QString &description);

} // namespace platform
