/*
 * Builds the windows to be rendered, each already in the state its picture should show. The table
 * at the end pairs a picture name with a function; the caller runs these in table order, then
 * shows and grabs what each returns. Windows that need content are filled through their own fields
 * and buttons, some after an early show, so the picture has what a user's clicks would bring.
 * Dialogs that need a main window share the Context's, so what one entry sets there is still there
 * for the entries after it.
 */
#include "snapshot.h"

#include "core/ui/advanced_options_dialog.h"
#include "core/ui/load_config_dialog.h"
#include "core/ui/other_commands_dialog.h"
#include "core/ui/save_file_dialog.h"
#include "maps/ui/add_map_dialog.h"
#include "maps/ui/map_management_dialog.h"
#include "maps/ui/map_list_notice_dialog.h"
#include "maps/ui/random_maps_dialog.h"
#include "maps/random_draw.h"
#include "platform/files/paths.h"
#include "shell/ui/main_window.h"
#include "shell/ui/motd_dialog.h"
#include "shell/ui/splash_screen.h"

#include "update/ui/updater_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>

namespace snapshot {
namespace {
std::unique_ptr<QWidget> splash()
{
    shell::StartUpChecks accepting;
    accepting.programFileName = QStringLiteral("Tolvane.exe");
    accepting.cutExtension = true;
    // A fixed answer in place of the machine's own, so that the picture does not depend on where
    // it is made.
    accepting.queryWindowsVersion = [] {
        platform::OsVersionRecord record;
        record.dwPlatformId = 2;
        return record;
    };
    auto window = std::make_unique<shell::SplashScreen>(accepting, nullptr);
    window->checkBeforeShowing();
    // The caller runs the event loop for a while before its grab; a running timer could fire in
    // that time.
    window->closeTimer->stop();
    return window;
}

std::unique_ptr<QWidget> mainWindow(shell::WindowMode mode)
{
    // A window of its own, not the Context's, so that the mode set here does not reach the dialogs
    // that share that one.
    auto window = std::make_unique<shell::MainWindow>();
    window->setMode(mode);
    return window;
}
std::unique_ptr<QWidget> motd(bool wide)
{
    auto window = std::make_unique<shell::MotdDialog>();
    window->show();
    window->messageEdit->setMessage(QStringLiteral("Welcome to the server!\nNo camping, no team killing."));
    if (wide)
        window->saveToButton->click();
    return window;
}

std::unique_ptr<QWidget> randomMaps(Context &context)
{
    auto window = std::make_unique<maps::RandomMapsDialog>(context.mainWindow());
    // A constant seed repeats the same draw on each run; it must be in place before the click that
    // draws.
    window->makeSource = [] { return maps::seededSource(1); };
    window->show();
    window->gameTypeCombo->setCurrentIndex(0);
    window->mapCountCombo->setEditText(QStringLiteral("3"));
    window->randomizeButton->click();
    return window;
}

std::unique_ptr<QWidget> otherCommands(Context &context)
{
    // Set before the dialog is built on this window.
    context.mainWindow().setOtherCommands(
        {QStringLiteral("# Friday night LAN"), QStringLiteral("sv_log_enabled 1"), QStringLiteral("load")});
    return std::make_unique<core::OtherCommandsDialog>(context.mainWindow());
}

std::unique_ptr<QWidget> mapManagement()
{
    // A few maps made to the byte, so that the totals have something to show.
    const QString folder = platform::hostPath(platform::mapsDir());
    // The sizes add up to 27525120 bytes: 20 MiB, 1.25 MiB and 5 MiB make 26.25 MiB.
    const std::pair<const char *, qint64> files[] = {
        {"bloodgulch.map", 20 * 1024 * 1024}, {"MyMap.map", 1310720}, {"ui.map", 5 * 1024 * 1024}};
    for (const auto &[name, size] : files) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        // Sets the length without writing content; a file that cannot be opened is passed over,
        // and the totals are then smaller.
        if (file.open(QIODevice::WriteOnly))
            file.resize(size);
    }
    auto window = std::make_unique<maps::MapManagementDialog>();
    window->show();
    QCoreApplication::processEvents();   // it lists the maps folder once it is shown
    window->getInformationButton->click();
    return window;
}
}   // namespace

// Names must differ, as each becomes a file name and a second one alike would overwrite the first
// picture; the command line picks entries by the exact name, case included.
std::vector<Entry> windows()
{
    return {
        {QStringLiteral("SplashScreen"), [](Context &) { return splash(); }},
        {QStringLiteral("MainWindow-simple"), [](Context &) { return mainWindow(shell::WindowMode::Simple); }},
        {QStringLiteral("MainWindow-advanced"), [](Context &) { return mainWindow(shell::WindowMode::Advanced); }},
        {QStringLiteral("MotdDialog-narrow"), [](Context &) { return motd(false); }},
        {QStringLiteral("MotdDialog-wide"), [](Context &) { return motd(true); }},
        {QStringLiteral("MapListNoticeDialog"),
         [](Context &) { return std::make_unique<maps::MapListNoticeDialog>(); }},
        {QStringLiteral("RandomMapsDialog"), [](Context &c) { return randomMaps(c); }},
        {QStringLiteral("LoadConfigDialog"),
         [](Context &c) { return std::make_unique<core::LoadConfigDialog>(c.mainWindow()); }},
        {QStringLiteral("SaveFileDialog"),
         [](Context &c) { return std::make_unique<core::SaveFileDialog>(c.mainWindow()); }},
        {QStringLiteral("OtherCommandsDialog"), [](Context &c) { return otherCommands(c); }},
        {QStringLiteral("AdvancedOptionsDialog"),
         [](Context &) { return std::make_unique<core::AdvancedOptionsDialog>(); }},
        {QStringLiteral("MapManagementDialog"), [](Context &) { return mapManagement(); }},
        {QStringLiteral("AddMapDialog"), [](Context &) { return std::make_unique<maps::AddMapDialog>(); }},

        {QStringLiteral("UpdaterWindow"), [](Context &) { return std::make_unique<update::UpdaterWindow>(); }},

    };
}

}   // namespace snapshot
