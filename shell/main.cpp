#include "main_window.h"
#include "splash_window.h"
#include "window_look.h"

#include "platform/box_log_dialogs.h"

#include <QApplication>
#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    shell::prepareApplication();
    const auto boxScript = platform::Box_Log_Dialogs::installFromEnvironment();

    std::unique_ptr<shell::Form1> mainWindow;
    shell::frmSplash splash(shell::Start_Up_Checks::forThisProgram(), [&mainWindow] {
        mainWindow = std::make_unique<shell::Form1>();
        if (mainWindow->loadSucceeded())
            mainWindow->show();
    });
    if (!shell::startUp(splash))
        return 1;
    return app.exec();
}
