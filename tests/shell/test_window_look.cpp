// What the program sets up before its first window: the boxes' title without touching captions,
// and the fonts the windows are laid out in.
#include "shell/ui/window_look.h"

#include "platform/ui/app_fonts.h"
#include "platform/dialogs.h"
#include "platform/ui/form_layout.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTest>

class WindowLookTest : public QObject {
    Q_OBJECT
private slots:
    // Runs first, while no Tahoma is loaded: without the font files a narrow face stands in.
    void missingFontFilesLeaveANarrowSubstitute()
    {
        if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
            QSKIP("this system has a Tahoma of its own");
        platform::loadWindowFonts({QStringLiteral("/nonexistent/tahoma.ttf")});
        QVERIFY(!QFontDatabase::hasFamily(QStringLiteral("Tahoma")));
        const QStringList substitutes = QFont::substitutes(QStringLiteral("Tahoma"));
        QVERIFY2(substitutes.contains(QStringLiteral("DejaVu Sans Condensed"), Qt::CaseInsensitive),
                 qPrintable(substitutes.join(u',')));
        if (!QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans Condensed")))
            QSKIP("DejaVu Sans Condensed is not installed");
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Tahoma"))).family(), QStringLiteral("DejaVu Sans Condensed"));
    }

    void prepareSetsTheBoxTitleAndNotTheDisplayName()
    {
        shell::prepareApplication();
        QCOMPARE(platform::applicationTitle(), QStringLiteral("Tolvane"));
        // Unset, it reads as the executable's name; set, the window system would append it to captions.
        QCOMPARE(QApplication::applicationDisplayName(), QCoreApplication::applicationName());
        QVERIFY(!QApplication::windowIcon().isNull());
    }

    void tahomaResolvesToTheRealFace()
    {
        const QStringList files = platform::wineTahomaFiles();
        if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma")) &&
            !std::all_of(files.begin(), files.end(), [](const QString &f) { return QFile::exists(f); }))
            QSKIP("no Tahoma on this system and no Wine fonts");
        shell::prepareApplication();   // again: a second call changes nothing
        for (bool bold : {false, true}) {
            const QFontInfo info(platform::tahoma(8.25, bold));
            QCOMPARE(info.family(), QStringLiteral("Tahoma"));
            QCOMPARE(info.bold(), bold);
        }
        // Bold must be drawn bold, not only reported so: it puts clearly more ink on the page.
        const int regular = ink(platform::tahoma(18, false));
        const int heavy = ink(platform::tahoma(18, true));
        QVERIFY2(heavy > regular * 6 / 5, qPrintable(QStringLiteral("%1 vs %2").arg(heavy).arg(regular)));
    }

private:
    static int ink(const QFont &font)
    {
        QImage image(400, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Halo CE Tolvane"));
        painter.end();
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += 255 - qGray(image.pixel(x, y));
        return dark;
    }
};

QTEST_MAIN(WindowLookTest)
#include "test_window_look.moc"
