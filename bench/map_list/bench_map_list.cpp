// The maps folder as the user meets it, through the real main window in a sandbox (boxes answered
// by script); FOLDER is a folder of map files, made by bench/map_list/run.sh. Prints on standard
// output "first warm first_stall_ms maps": seconds from the click until the window is idle and
// painted, first the first time in this process, then the median of four more, and the longest
// time the window handled no events the first time.
//   bench_map_list update FOLDER    "Update Map List" with FOLDER typed into the path box: the
//                                   folder listed, maplist.txt rewritten and read back, the map
//                                   box filled
//   bench_map_list open FOLDER      Tools, "Map Management" with FOLDER as the game's maps folder,
//                                   until the window lists every map (then it is closed)
#include "window_bench.h"

#include "maps/ui/map_management_dialog.h"
#include "platform/ui/file_list.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <cstdio>

using platform::Answer;

namespace {

int fail(const char *what) { return bench::fail("bench_map_list", what); }

// Gives FOLDER a Windows name in the sandbox's drive C, as a folder the user types.
QString linkedIn(const bench::MainWindowBench &b, const QString &folder)
{
    const QString link = b.env.prefix() + QStringLiteral("/drive_c/bench-maps");
    QFile::link(folder, link);
    return QStringLiteral("C:\\bench-maps");
}

bench::Timing updateMapList(bench::MainWindowBench &b, const QString &typed)
{
    b.env.boxes.clear();
    b.env.boxes.queueInput(typed);
    b.env.boxes.queueAnswer(Answer::No);   // the new path is not kept, so that each time asks alike
    return bench::timed([&] { QTest::mouseClick(b.window->updateMapListButton, Qt::LeftButton); });
}

// From the menu item until the list shows every map (or a box tells why not); the window is then
// closed. listed: the maps it showed.
bench::Timing openMapManagement(bench::MainWindowBench &b, int maps, int &listed)
{
    b.env.boxes.clear();
    listed = -1;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *window = qobject_cast<maps::MapManagementDialog *>(QApplication::activeModalWidget());
        if (window && (window->mapList->count() == maps || !b.env.boxes.boxes.isEmpty())) {
            poll.stop();
            bench::settle();
            listed = window->mapList->count();
            window->close();
        }
    });
    return bench::timed([&] {
        poll.start();
        b.window->mapManagementAction->trigger();
    });
}

}   // namespace

int main(int argc, char **argv)
{
    bench::choosePlatform();
    QApplication app(argc, argv);
    // The icon, title and fonts the program sets up before its first window.
    shell::prepareApplication();
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    const QString folder = QDir(args.value(2)).absolutePath();
    const int maps = int(QDir(folder).entryList({QStringLiteral("*.map")}, QDir::Files).size());
    if ((mode != QLatin1String("update") && mode != QLatin1String("open")) || maps == 0) {
        std::fprintf(stderr, "usage: bench_map_list update FOLDER | open FOLDER (a folder of .map files)\n");
        return 2;
    }
    bench::MainWindowBench b;
    const bool updating = mode == QLatin1String("update");
    QString typed;
    if (updating) {
        typed = linkedIn(b, folder);
    } else {
        QDir(b.env.mapsDir()).removeRecursively();
        QFile::link(folder, b.env.mapsDir());
    }

    bench::Timing first;
    std::vector<double> warm;
    for (int i = 0; i < 5; ++i) {
        int listed = 0;
        const bench::Timing t = updating ? updateMapList(b, typed) : openMapManagement(b, maps, listed);
        if (updating ? !b.succeeded("Your maps have been updated!") || b.window->mapCombo->count() != maps
                     : listed != maps)
            return fail(updating ? "the update failed" : "the window did not list the maps");
        if (i == 0)
            first = t;
        else
            warm.push_back(t.seconds);
    }
    std::printf("%.6f %.6f %.1f %d\n", first.seconds, bench::median(warm), first.stall * 1e3, maps);
    return 0;
}
