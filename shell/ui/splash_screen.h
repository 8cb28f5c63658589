#pragma once
// The splash window: shown while the start-up refusals run, it opens the main window after
// 5000 ms. Each refusal stops closeTimer before its box, so no main window opens behind a refusal.
#include "shell/start_up_checks.h"

#include <QFrame>
#include <QString>
#include <functional>

class QLabel;
class QTimer;

namespace shell {

class SplashScreen : public QFrame {
    Q_OBJECT
public:
    // Starts closeTimer at once. openMainWindow runs at the tick, before the splash closes.
    SplashScreen(StartUpChecks checks, std::function<void()> openMainWindow, QWidget *parent = nullptr);

    // Before the splash is shown: completes the version label, then refuses a second instance (and
    // brings the running one to the front once its box is closed) and a wrongly named program
    // file. False after a refusal: the program is ending.
    bool checkBeforeShowing();
    // Once the splash is shown: runs the Windows version check. False after a refusal.
    bool checkAfterShowing();

    QLabel *titleLabel;
    QFrame *titleLine;
    QLabel *makerLabel;
    QLabel *websiteLabel;
    QLabel *versionLabel;
    QLabel *feedbackLabel;
    QTimer *closeTimer;

private slots:
    // Opens the main window and closes the splash.
    void onCloseTimerTick();

private:
    // Shows the refusal, runs afterBox once it is closed, and ends the program.
    bool refuse(const QString &message, const std::function<void()> &afterBox = {});

    StartUpChecks checks;
    std::function<void()> openMainWindow;
};

// The start-up sequence on a constructed splash: the first checks, shown centred, the Windows
// check. False when a refusal ended the program (the real program never comes back from one).
bool startUp(SplashScreen &splash);

}   // namespace shell
