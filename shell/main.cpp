/*
 * Sets up the application and its dialogs, then runs the start-up; when that fails, main returns 1
 * without entering the event loop.
 */
#include "main_window.h"
#include "splash_window.h"
#include "window_look.h"

#include "platform/box_log_dialogs.h"
#include "platform/qt_dialogs.h"

#include <QApplication>
#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    shell::prepareApplication();
    platform::installQtDialogs();
    const auto boxScript = platform::BoxLogDialogs::installFromEnvironment();

    // Declared before splash, whose callback fills it by reference, so it outlives the splash.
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
