#pragma once
// What text files need of the system: the 8-bit code page, making a write reach the disk, and the
// rights of a file replaced by a new one. One twin a system (text_file_unix.cpp, text_file_qt_win.cpp).
#include <QByteArray>
#include <QByteArrayView>
#include <QFileInfo>
#include <QString>

namespace platform {

// The code page's text of bytes, and its bytes of text (a character it lacks becomes '?').
QString decodeCodePage(QByteArrayView bytes);
QByteArray encodeCodePage(const QString &text);
// Whether the code page may take two bytes for a character, so that text is decoded whole and not
// line by line (a line end's byte is never part of such a character).
bool codePageDecodedWhole();

// Makes what was written through the open file handle reach the disk.
bool syncToDisk(int handle);
// Whether the user may write the existing file old at hostPath in place, where its folder refuses
// new files.
bool mayWriteInPlace(const QString &hostPath, const QFileInfo &old);
// Gives the file at hostPath the owner and group of the file it replaced, where the program may.
void giveOwner(const QString &hostPath, uint owner, uint group);

}   // namespace platform
