#include "platform/ui/app_fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>

namespace platform {

QStringList wineTahomaFiles()
{
    // The regular face only: with Wine's bold file added as well, Qt draws bold text in the regular
    // face's strokes; from the regular face alone it draws a true (synthesised) bold.
    return {QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")};
}

void loadWindowFonts(const QStringList &fontFiles)
{
#ifdef Q_OS_WIN
    Q_UNUSED(fontFiles);
#else
    const QString tahoma = QStringLiteral("Tahoma");
    if (QFontDatabase::hasFamily(tahoma))
        return;
    for (const QString &file : fontFiles)
        if (QFile::exists(file))
            QFontDatabase::addApplicationFont(file);
    if (QFontDatabase::hasFamily(tahoma))
        return;
    // Narrow sans faces, widest-spread first; Qt takes the first one installed.
    QFont::insertSubstitutions(tahoma, {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans"),
                                        QStringLiteral("Nimbus Sans")});
#endif
}

}   // namespace platform
