#include "shell/ui/main_window.h"
#include "shell/ui/splash_screen.h"
#include "shell/ui/window_look.h"

#include "platform/elevated_file_step.h"
#include "platform/ui/qt_dialogs.h"

#ifdef TOLVANE_TEST_HOOKS
#include "box_log_dialogs.h"
#include "standard_user_runner.h"
#endif

#include <QApplication>
#include <QCoreApplication>
#include <memory>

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
    const auto standardUser = test::StandardUserRunner::installFromEnvironment();
#endif

    std::unique_ptr<shell::MainWindow> mainWindow;
    shell::SplashScreen splash(shell::StartUpChecks::forThisProgram(), [&mainWindow] {
        mainWindow = std::make_unique<shell::MainWindow>();
        if (mainWindow->loadSucceeded())
            mainWindow->show();
    });
    if (!shell::startUp(splash))
        return 1;
    return app.exec();
}
