/*
 * Builds the splash and runs the start-up refusals around it. startUp() makes the checks in two
 * halves, one before show() and one after, and a failing check goes through refuse(), which halts
 * the timer, shows a box and ends the program. When nothing refuses, the timer started in the
 * constructor fires after 5000 ms, as soon as the event loop can deliver it, and that tick opens
 * the main window and then closes the splash.
 */
#include "shell/ui/splash_screen.h"

#include "shell/start_up_checks.h"

#include "platform/app_info.h"
#include "platform/dialogs.h"
#include "platform/ui/form_layout.h"
#include "platform/instance/instance_lock.h"
#include "platform/ui/twips.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

namespace shell {

namespace {
// TOLVANE_CONTROL puts the control's name after the parent, so a builder handed to it takes its
// parameters in this order.
QLabel *boldLabel(QWidget *parent, const char *name, const QString &text, QRect where, qreal points)
{
    QLabel *label = platform::label(parent, name, text, where);
    label->setFont(platform::tahoma(points, true));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}
}   // namespace

SplashScreen::SplashScreen(StartUpChecks startUpChecks, std::function<void()> opener, QWidget *parent)
    : QFrame(parent, Qt::SplashScreen | Qt::FramelessWindowHint), checks(std::move(startUpChecks)),
      openMainWindow(std::move(opener))
{
    setObjectName(QStringLiteral("SplashScreen"));
    setWindowTitle(QStringLiteral("Halo CE Tolvane"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    // The Plain box frame is drawn in WindowText, and the labels inherit the palette, so black
    // serves both the border and the text.
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);
    setFixedSize(platform::twipsSize(5460, 2205));

    using platform::twipsRect;
    TOLVANE_CONTROL(titleLabel, boldLabel, this, QStringLiteral("Halo CE Tolvane"), twipsRect(120, 120, 5295, 495), 18);

    // A QFrame draws no frame by default; the line is a widget one pixel high whose background is
    // filled with black.
    TOLVANE_CONTROL(titleLine, platform::named, new QFrame(this));
    titleLine->setGeometry(platform::px(120), platform::px(480), platform::px(5520 - 120), 1);
    QPalette black = titleLine->palette();
    black.setColor(QPalette::Window, Qt::black);
    titleLine->setPalette(black);
    titleLine->setAutoFillBackground(true);

    TOLVANE_CONTROL(makerLabel, boldLabel, this, QStringLiteral("Made By: {Qyt}Orrik"), twipsRect(120, 720, 5295, 255),
                    8.25);
    TOLVANE_CONTROL(websiteLabel, boldLabel, this, QStringLiteral("Website: ") + platform::appInfo::makerWebAddress(),
                    twipsRect(120, 960, 5295, 255), 8.25);
    TOLVANE_CONTROL(versionLabel, boldLabel, this, QStringLiteral("Version: "), twipsRect(120, 1200, 5295, 255), 8.25);
    TOLVANE_CONTROL(feedbackLabel, boldLabel, this,
                    QStringLiteral("Please give me your ideas, surgestions, feedback about this program by "
                                   "contacting me via xfire, located in under the help menu."),
                    twipsRect(120, 1560, 5295, 615), 8.25);
    feedbackLabel->setWordWrap(true);

    TOLVANE_CONTROL(closeTimer, platform::named, new QTimer(this));
    closeTimer->setInterval(5000);
    connect(closeTimer, &QTimer::timeout, this, &SplashScreen::onCloseTimerTick);
    closeTimer->start();
}

bool SplashScreen::refuse(const QString &message, const std::function<void()> &afterBox)
{
    // A box runs its own event loop, in which the tick would still open the main window.
    closeTimer->stop();
    platform::warn(message, this);
    if (afterBox)
        afterBox();
    // In a test this call can come back, so the false below tells the caller to go no further.
    platform::endProgram(1);
    return false;
}

bool SplashScreen::checkBeforeShowing()
{
    // This appends to the "Version: " set in the constructor, so a second call would add the
    // version twice.
    versionLabel->setText(versionLabel->text() + platform::appInfo::displayVersion());
    // An unset check counts as no other instance running.
    if (checks.anotherInstanceRunning && checks.anotherInstanceRunning())
        return refuse(startUpRules::instanceMessage(), checks.showRunningInstance);
    if (!startUpRules::programNameAccepted(checks.programFileName, checks.cutExtension))
        return refuse(startUpRules::fileNameMessage());
    return true;
}

bool SplashScreen::checkAfterShowing()
{
    // With no query set, a default-constructed record is what gets judged.
    const auto record = checks.queryWindowsVersion ? checks.queryWindowsVersion() : platform::OsVersionRecord{};
    const auto verdict = startUpRules::checkWindowsVersion(record);
    if (verdict != startUpRules::WindowsVerdict::Accepted)
        return refuse(startUpRules::verdictMessage(verdict));
    return true;
}

void SplashScreen::onCloseTimerTick()
{
    // A QTimer repeats until it is stopped. Stopping it first keeps a second tick from opening
    // another main window, should openMainWindow run an event loop of its own for longer than the
    // interval.
    closeTimer->stop();
    if (openMainWindow)
        openMainWindow();
    close();
}

bool startUp(SplashScreen &splash)
{
    if (!splash.checkBeforeShowing())
        return false;
    platform::centreOnScreen(&splash);
    splash.show();
    splash.activateWindow();
    return splash.checkAfterShowing();
}

}   // namespace shell
