// init.txt loaded and written as the user does it, through the real main window, in a sandbox
// (game folder, App_Dir and settings of its own; boxes answered by script). Prints on standard
// output; run by bench/init_file/run.sh, which sets the figures beside awk on the same files.
//   bench_init_file load FILE        "Load File" of the game folder's init.txt, FILE copied there,
//                                    from the click until the window is idle and painted:
//                                    "first warm rows kept", first the first load of this process
//                                    (what a user waits for after starting the program), then the
//                                    median of four more
//   bench_init_file write FILE [COPY] FILE loaded, then "Create Server List" into the game folder,
//                                    from the click until idle: "first warm bytes" as for load; the
//                                    file written is copied to COPY
//   bench_init_file freeze ROWS [measured]
//                                    the main window with ROWS rotation rows; for each action the
//                                    longest time the window does not handle events, in ms, one
//                                    "action ms" line each. "measured": a plain list in the
//                                    rotation list's place, whose layout measures every row, as
//                                    the rotation list once did, given the same rows (for the
//                                    ratio). A rotation too long to be written ends with the
//                                    refusal.
#include "window_bench.h"

#include "core/ui/load_config_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cstdio>

using platform::Answer;

namespace {

struct Bench : bench::MainWindowBench {
    QString gameInit() const { return env.haloDir() + QStringLiteral("/init.txt"); }

    void copyIn(const QString &file)
    {
        QFile::remove(gameInit());
        QFile::copy(file, gameInit());
    }
    double load()
    {
        env.boxes.clear();
        core::LoadConfigDialog dialog(*window, window.get());
        dialog.show();
        bench::settle();
        env.boxes.queueAnswer(Answer::Yes);
        return bench::timed([&] { QTest::mouseClick(dialog.loadFileButton, Qt::LeftButton); }).seconds;
    }
    double write()
    {
        env.boxes.clear();
        // Overwrite: Yes; the default folder: Yes; start the server: No. The rotation's maps are
        // not in the sandbox's Maps folder, and the question about them is answered Yes as it comes.
        env.boxes.queueAnswers({Answer::Yes, Answer::Yes, Answer::No});
        env.boxes.onBox = [this](const test::BoxRecord &box) {
            if (box.text.startsWith(QLatin1String("These rows of the map rotation name maps")))
                env.boxes.answers.push_front(Answer::Yes);
        };
        return bench::timed([&] { QTest::mouseClick(window->createServerListButton, Qt::LeftButton); }).seconds;
    }
};

int fail(const char *what) { return bench::fail("bench_init_file", what); }

// The first of five loads (or writes) and the median of the four after it.
int firstAndWarm(Bench &b, bool writing, const QString &copy)
{
    std::vector<double> warm;
    double first = 0;
    const int times = qEnvironmentVariableIntValue("BENCH_TIMES") ? qEnvironmentVariableIntValue("BENCH_TIMES") : 5;
    for (int i = 0; i < times; ++i) {
        double seconds = 0;
        if (!writing) {
            seconds = b.load();
            if (!b.succeeded("Import Has Been Completed Successfully!"))
                return fail("the load failed");
        } else {
            b.load();
            seconds = b.write();
            if (!b.succeeded("Server Setup Created Successfully!"))
                return fail("the write failed");
        }
        if (i == 0)
            first = seconds;
        else
            warm.push_back(seconds);
    }
    if (!writing) {
        std::printf("%.6f %.6f %d %lld\n", first, bench::median(warm), b.window->rotationCount(),
                    static_cast<long long>(b.window->otherCommands().size()));
        return 0;
    }
    std::printf("%.6f %.6f %lld\n", first, bench::median(warm), static_cast<long long>(QFile(b.gameInit()).size()));
    if (!copy.isEmpty()) {
        QFile::remove(copy);
        QFile::copy(b.gameInit(), copy);
    }
    return 0;
}

int freeze(Bench &b, int rows, bool measured)
{
    shell::MainWindow &w = *b.window;
    w.serverNameEdit->setText(QStringLiteral("Lan"));
    w.maxPlayersEdit->setText(QStringLiteral("8"));
    QStringList entries;
    for (int i = 0; i < rows; ++i)
        entries << QStringLiteral("map%1 \"slayer\"").arg(i);
    const auto report = [&](const char *action, double seconds) { std::printf("%s %.1f\n", action, seconds * 1e3); };
    const auto stall = [&](const std::function<void()> &action) { return bench::timed(action).stall; };
    const auto longest = [&](const std::function<void()> &action) {
        double worst = 0;
        for (int i = 0; i < 5; ++i)
            worst = std::max(worst, stall(action));
        return worst;
    };

    if (measured) {
        // A plain list in the rotation list's place, whose layout measures every row, given what
        // the main window's actions give it.
        QListWidget old(w.rotationFrame);
        old.setGeometry(w.rotationList->geometry());
        old.setFont(w.rotationList->font());
        w.rotationList->hide();
        old.show();
        report("fill", stall([&] { old.addItems(entries); }));
        report("add-game", longest([&] { old.addItems({QStringLiteral("bloodgulch \"ctf\"")}); }));
        report("del-game", longest([&] { delete old.takeItem(rows / 2); }));
        report("create-server-list", 0);
        report("load", stall([&] {
                   old.clear();
                   old.addItems(entries);
               }));
        return 0;
    }

    report("fill", stall([&] { w.appendRotationEntries(entries); }));
    w.mapCombo->setCurrentIndex(0);
    w.gameTypeCombo->setCurrentIndex(0);
    report("add-game", longest([&] { QTest::mouseClick(w.addGameButton, Qt::LeftButton); }));
    report("del-game", longest([&] {
               w.rotationList->setCurrentIndex(w.rotationList->model()->index(rows / 2, 0));
               QTest::mouseClick(w.deleteGameButton, Qt::LeftButton);
           }));
    report("create-server-list", b.write());
    // A rotation too long for the reader is refused before anything is written.
    if (b.succeeded("The server configuration file would be "))
        return 0;
    if (!b.succeeded("Server Setup Created Successfully!"))
        return fail("the write failed");
    report("load", b.load());
    if (!b.succeeded("Import Has Been Completed Successfully!") || w.rotationCount() != rows)
        return fail("the load failed");
    return 0;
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
    Bench b;

    if (mode == QLatin1String("load") || mode == QLatin1String("write")) {
        b.copyIn(args.value(2));
        return firstAndWarm(b, mode == QLatin1String("write"), args.value(3));
    }
    if (mode == QLatin1String("freeze"))
        return freeze(b, args.value(2).toInt(), args.value(3) == QLatin1String("measured"));
    std::fprintf(stderr, "usage: bench_init_file load FILE | write FILE [COPY] | freeze ROWS [measured]\n");
    return 2;
}
