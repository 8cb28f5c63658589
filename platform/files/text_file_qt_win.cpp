// Text files on Windows, in the system's ANSI code page.
#include "platform/files/text_file_system.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <io.h>

namespace platform {

QString decodeCodePage(QByteArrayView bytes) { return QStringDecoder(QStringDecoder::System).decode(bytes); }

QByteArray encodeCodePage(const QString &text) { return QStringEncoder(QStringEncoder::System).encode(text); }

bool codePageDecodedWhole() { return true; }

bool syncToDisk(int handle) { return ::_commit(handle) == 0; }

bool mayWriteInPlace(const QString &, const QFileInfo &old) { return old.isWritable(); }

// Windows gives a file replaced this way the folder's rights; the owner stays the writer's.
void giveOwner(const QString &, uint, uint) {}

}   // namespace platform
