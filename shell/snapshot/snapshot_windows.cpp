#include "snapshot.h"

#include "shell/main_window.h"
#include "shell/splash_window.h"

#include <QTimer>

namespace snapshot {
namespace {
std::unique_ptr<QWidget> splash()
{
    shell::Start_Up_Checks accepting;
    accepting.programFileName = QStringLiteral("Tolvane.exe");
    accepting.cutExtension = true;
    accepting.queryWindowsVersion = [] {
        platform::OS_Version_Record record;
        record.dwPlatformId = 2;
        return record;
    };
    auto window = std::make_unique<shell::frmSplash>(accepting, nullptr);
    window->Form_Load();
    window->Timer1->stop();
    return window;
}

std::unique_ptr<QWidget> mainWindow(shell::Window_Mode mode)
{
    auto window = std::make_unique<shell::Form1>();
    window->setMode(mode);
    return window;
}
} // namespace

std::vector<Entry> windows()
{
    return {
        {QStringLiteral("frmSplash"), [](Context &) { return splash(); }},
        {QStringLiteral("Form1-simple"), [](Context &) { return mainWindow(shell::Window_Mode::Simple); }},
        {QStringLiteral("Form1-advanced"), [](Context &) { return mainWindow(shell::Window_Mode::Advanced); }},
    };
}

} // namespace snapshot
