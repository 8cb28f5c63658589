#include "shell/ui/main_window.h"
#include "shell/ui/splash_screen.h"
#include "shell/ui/window_look.h"

#include "platform/instance/close_request.h"
#include "platform/ui/program_activation.h"
#include "platform/ui/program_close_request.h"
#include "platform/elevation/elevated_file_step.h"
#include "platform/ui/qt_dialogs.h"
#include "platform/instance/window_activation.h"

#ifdef TOLVANE_TEST_HOOKS
#include "box_log_dialogs.h"

#include <QFile>
#include <QPushButton>
#include <QTimer>
#include "standard_user_runner.h"
#endif

#include <QApplication>
#include <QCoreApplication>
#include <memory>

#ifdef TOLVANE_TEST_HOOKS
namespace {
// What the whole-program tests cannot see from outside, in the test build only. TOLVANE_WINDOW_LOG
// names a file to which every window shown or hidden, and every request to come to the front, is
// appended as "shown", "hidden" or "front", a tab and the window's name. TOLVANE_PRESS names a
// button of the main window that is pressed once the window is first shown.
class WindowLog : public QObject {
public:
    WindowLog() : path(qEnvironmentVariable("TOLVANE_WINDOW_LOG")) { qApp->installEventFilter(this); }

    void append(const char *what, const QWidget *window) const
    {
        QFile file(path);
        if (!path.isEmpty() && file.open(QIODevice::Append))
            file.write(QByteArray(what) + '\t' + window->objectName().toUtf8() + '\n');
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool shown = event->type() == QEvent::Show;
        if ((shown || event->type() == QEvent::Hide) && watched->isWidgetType()) {
            auto *window = static_cast<QWidget *>(watched);
            const Qt::WindowType type = window->windowType();
            if (window->isWindow() && type != Qt::Popup && type != Qt::ToolTip && !window->objectName().isEmpty())
                append(shown ? "shown" : "hidden", window);
        }
        return false;
    }

private:
    QString path;
};

void pressOnFirstShow(shell::MainWindow *window)
{
    const QString name = qEnvironmentVariable("TOLVANE_PRESS");
    if (auto *button = window->findChild<QPushButton *>(name); button && !name.isEmpty())
        QTimer::singleShot(0, button, &QPushButton::click);
}
}   // namespace
#endif

int main(int argc, char **argv)
{
    // Started with administrator rights for one file operation in the game folder: that operation,
    // no window, no other check (the Tolvane that asked for it runs on), and an exit code.
    if (argc >= 2 && qstrcmp(argv[1], platform::kElevatedFileStepArgument) == 0) {
        QCoreApplication step(argc, argv);
        return platform::runStepCommandLine(QCoreApplication::arguments());
    }
    QApplication app(argc, argv);
    shell::prepareApplication();
    platform::installQtDialogs();
#ifdef TOLVANE_TEST_HOOKS
    // Only the test build answers its boxes from a script (see tests/support/box_log_dialogs.h); the
    // shipped program shows every box to its user.
    const auto boxScript = test::BoxLogDialogs::installFromEnvironment();
    const WindowLog windowLog;
    const auto standardUser = test::StandardUserRunner::installFromEnvironment();
#endif
    // From here on a close request (the updater's, before it installs) closes the windows in order.
    platform::CloseRequestWatcher closeRequests;

    std::unique_ptr<shell::MainWindow> mainWindow;
    shell::SplashScreen splash(shell::StartUpChecks::forThisProgram(), [&mainWindow] {
        mainWindow = std::make_unique<shell::MainWindow>();
        if (!mainWindow->loadSucceeded())
            return;
        mainWindow->show();
#ifdef TOLVANE_TEST_HOOKS
        pressOnFirstShow(mainWindow.get());
#endif
    });
    // The window the program is on: the splash until the main window has opened.
    auto programWindow = [&]() -> QWidget * {
        if (mainWindow && mainWindow->loadSucceeded())
            return mainWindow.get();
        return &splash;
    };
    closeRequests.setWatchedWindows([&](quintptr window) {
        return window != 0 &&
               (window == splash.internalWinId() || (mainWindow && window == mainWindow->internalWinId()));
    });
    QObject::connect(&closeRequests, &platform::CloseRequestWatcher::closeRequested, [&] {
        platform::closeProgramOnRequest(mainWindow && mainWindow->loadSucceeded() ? mainWindow.get() : nullptr);
    });

    if (!shell::startUp(splash))
        return 1;
    // The instance lock is this program's now: a later start of the user's asks here for the front.
    const platform::ActivationListener activation(platform::activationSocketPath(), [&] {
        QWidget *front = platform::bringProgramToFront(programWindow());
#ifdef TOLVANE_TEST_HOOKS
        if (front)
            windowLog.append("front", front);
#else
        Q_UNUSED(front);
#endif
    });
    const int exitCode = app.exec();
    // The windows go before the watcher: it no longer asks after them.
    closeRequests.setWatchedWindows({});
    return exitCode;
}
