/*
 * Pairs names with functions that each build one window of the program and hand it over. windows()
 * returns the table, and the helpers before it serve the windows that need a prepared state first:
 * set text, a pressed button or files on disk. The caller owns each window through its unique_ptr
 * and passes in a Context, whose controls() some of the windows are built on. No window is built
 * until the function of its entry is called.
 */
#include "snapshot.h"

#include "core/advanced_options_window.h"
#include "core/load_config_window.h"
#include "core/save_file_window.h"
#include "maps/add_map_window.h"
#include "maps/map_management_window.h"
#include "maps/notice_window.h"
#include "maps/random_maps_window.h"
#include "maps/random_draw.h"
#include "platform/paths.h"
#include "shell/main_window.h"
#include "shell/motd_window.h"
#include "shell/splash_window.h"
#ifdef TOLVANE_SNAPSHOT_UPDATE
#include "update/update_window.h"
#endif

#include <QComboBox>
#include <QFile>
#include <QTimer>

namespace snapshot {
namespace {
std::unique_ptr<QWidget> splash()
{
    // Constant answers keep the outcome apart from the machine and from the name of the running
    // program: "Tolvane.exe" is cut to "Tolvane", and platform 2 is the NT family.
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
    // Left running, the timer would tick in a later event loop and close the splash.
    window->Timer1->stop();
    return window;
}

std::unique_ptr<QWidget> mainWindow(shell::Window_Mode mode)
{
    auto window = std::make_unique<shell::Form1>();
    window->setMode(mode);
    return window;
}
std::unique_ptr<QWidget> motd(bool wide)
{
    auto window = std::make_unique<shell::Form2>();
    window->show();
    window->Text1->setMessage(QStringLiteral("Welcome to the server!\nNo camping, no team killing."));
    if (wide)
        window->Command2_Click();
    return window;
}

std::unique_ptr<QWidget> randomMaps(Context &context)
{
    auto window = std::make_unique<maps::Form4>(context.controls());
    // The constant seed makes the draw repeat, so that the same choices give the same maps on each
    // run.
    window->makeSource = [] { return maps::Seeded_Source(1); };
    window->show();
    window->Combo1->setCurrentIndex(0);
    window->Combo2->setEditText(QStringLiteral("3"));
    window->Command1_Click();
    return window;
}

std::unique_ptr<QWidget> mapManagement()
{
    // A few maps made to the byte, so that the totals have something to show.
    const QString folder = platform::hostPath(platform::mapsDir());
    // Together 27525120 bytes: 20971520 + 1310720 + 5242880, which is 26.25 times 1048576. The
    // middle file, 1.25 times that unit, gives the total its fraction.
    const std::pair<const char *, qint64> files[] = {{"bloodgulch.map", 20 * 1024 * 1024},
                                                      {"MyMap.map", 1310720},
                                                      {"ui.map", 5 * 1024 * 1024}};
    // resize() gives a file its length without any content being written. Each QFile closes at the
    // end of its turn, before the window is built; a file that cannot be opened is left out.
    for (const auto &[name, size] : files) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        if (file.open(QIODevice::WriteOnly))
            file.resize(size);
    }
    auto window = std::make_unique<maps::Form8>();
    window->Form_Activate();
    window->Command3_Click();
    return window;
}
} // namespace

std::vector<Entry> windows()
{
    return {
        {QStringLiteral("frmSplash"), [](Context &) { return splash(); }},
        {QStringLiteral("Form1-simple"), [](Context &) { return mainWindow(shell::Window_Mode::Simple); }},
        {QStringLiteral("Form1-advanced"), [](Context &) { return mainWindow(shell::Window_Mode::Advanced); }},
        {QStringLiteral("Form2-narrow"), [](Context &) { return motd(false); }},
        {QStringLiteral("Form2-wide"), [](Context &) { return motd(true); }},
        {QStringLiteral("Form3"), [](Context &) { return std::make_unique<maps::Form3>(); }},
        {QStringLiteral("Form4"), [](Context &c) { return randomMaps(c); }},
        {QStringLiteral("Form5"), [](Context &c) { return std::make_unique<core::Form5>(c.controls()); }},
        {QStringLiteral("Form6"), [](Context &c) { return std::make_unique<core::Form6>(c.controls()); }},
        {QStringLiteral("Form7"), [](Context &) { return std::make_unique<core::Form7>(); }},
        {QStringLiteral("Form8"), [](Context &) { return mapManagement(); }},
        {QStringLiteral("Form9"), [](Context &) { return std::make_unique<maps::Form9>(); }},
#ifdef TOLVANE_SNAPSHOT_UPDATE
        {QStringLiteral("update-Form1"), [](Context &) { return std::make_unique<update::Form1>(); }},
#endif
    };
}

} // namespace snapshot
