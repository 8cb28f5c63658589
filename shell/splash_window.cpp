/*
 * Shows the splash and lets the program go on only when the start-up checks pass. startUp runs
 * Form_Load, which checks for another instance and for the file name, before anything is visible,
 * and Form_Activate, which checks the Windows version, once the splash is up. A failed check goes
 * through refuse and comes back as false. Otherwise the timer started in the constructor opens the
 * main window through the callback and closes the splash, which needs a running event loop.
 */
#include "splash_window.h"

#include "start_up_checks.h"

#include "platform/app_info.h"
#include "platform/dialogs.h"
#include "platform/form_layout.h"
#include "platform/instance_lock.h"
#include "platform/twips.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

namespace shell {

StartUpChecks StartUpChecks::forThisProgram()
{
    StartUpChecks checks;
    checks.anotherInstanceRunning = &platform::anotherInstanceRunning;
    checks.programFileName = QCoreApplication::applicationFilePath();
#ifdef Q_OS_WIN
    checks.cutExtension = true;
#endif
    checks.queryWindowsVersion = &platform::queryWindowsVersion;
    return checks;
}

namespace {
QLabel *boldLabel(QWidget *parent, const char *name, const QString &text, QRect where, qreal points)
{
    QLabel *label = platform::label(parent, name, text, where);
    label->setFont(platform::tahoma(points, true));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}
} // namespace

SplashScreen::SplashScreen(StartUpChecks checks_, std::function<void()> openMainWindow_, QWidget *parent)
    : QFrame(parent, Qt::SplashScreen | Qt::FramelessWindowHint), checks(std::move(checks_)),
      openMainWindow(std::move(openMainWindow_))
{
    setObjectName(QStringLiteral("SplashScreen"));
    setWindowTitle(QStringLiteral("Halo CE Tolvane"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);
    setFixedSize(platform::twipsSize(5460, 2205));

    using platform::twipsRect;
    Label1 = boldLabel(this, "Label1", QStringLiteral("Halo CE Tolvane"), twipsRect(120, 120, 5295, 495), 18);

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    // A frame one pixel high, filled with black, serves as the line. It runs from 120 to 5520
    // twips, past the 5460 of the window, so the right edge cuts it off.
    Line1->setGeometry(platform::px(120), platform::px(480), platform::px(5520 - 120), 1);
    QPalette black = Line1->palette();
    black.setColor(QPalette::Window, Qt::black);
    Line1->setPalette(black);
    Line1->setAutoFillBackground(true);

    Label2 = boldLabel(this, "Label2", QStringLiteral("Made By: {Qyt}Orrik"), twipsRect(120, 720, 5295, 255),
                       8.25);
    Label5 = boldLabel(this, "Label5", QStringLiteral("Website: ") + platform::appInfo::makerWebAddress(),
                       twipsRect(120, 960, 5295, 255), 8.25);
    // Left open at the end: Form_Load appends the version, and so must run only once for each
    // splash.
    Label4 = boldLabel(this, "Label4", QStringLiteral("Version: "), twipsRect(120, 1200, 5295, 255), 8.25);
    Label3 = boldLabel(this, "Label3",
                       QStringLiteral("Please give me your ideas, surgestions, feedback about this program by "
                                      "contacting me via xfire, located in under the help menu."),
                       twipsRect(120, 1560, 5295, 615), 8.25);
    Label3->setWordWrap(true);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &SplashScreen::Timer1_Timer);
    Timer1->start();
}

// Blocks until the message is dismissed. It returns false so that a check can refuse and return in
// one statement.
bool SplashScreen::refuse(const QString &message)
{
    // A box runs its own event loop, in which the tick would still open the main window.
    Timer1->stop();
    platform::warn(message, this);
    platform::endProgram(1);
    return false;
}

bool SplashScreen::Form_Load()
{
    Label4->setText(Label4->text() + platform::appInfo::displayVersion());
    // An empty function means that there is nothing to ask, and the check is skipped.
    if (checks.anotherInstanceRunning && checks.anotherInstanceRunning())
        return refuse(startUpRules::instanceMessage());
    if (!startUpRules::programNameAccepted(checks.programFileName, checks.cutExtension))
        return refuse(startUpRules::fileNameMessage());
    return true;
}

bool SplashScreen::Form_Activate()
{
    // Without a query a default record goes through the same rule; the check itself is not
    // skipped.
    const auto record = checks.queryWindowsVersion ? checks.queryWindowsVersion() : platform::OS_Version_Record{};
    const auto verdict = startUpRules::checkWindowsVersion(record);
    if (verdict != startUpRules::WindowsVerdict::Accepted)
        return refuse(startUpRules::verdictMessage(verdict));
    return true;
}

void SplashScreen::Timer1_Timer()
{
    // The timer repeats. Stopped first, it cannot tick again and open a second main window while
    // the callback runs an event loop of its own.
    Timer1->stop();
    if (openMainWindow)
        openMainWindow();
    // Closed only after the main window has opened: with no window left in between, Qt would by
    // default end the application.
    close();
}

bool startUp(SplashScreen &splash)
{
    // A start refused here never shows the splash. On false the caller must not enter the event
    // loop.
    if (!splash.Form_Load())
        return false;
    platform::centreOnScreen(&splash);
    splash.show();
    splash.activateWindow();
    return splash.Form_Activate();
}

} // namespace shell
