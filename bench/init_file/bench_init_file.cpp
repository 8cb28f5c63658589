// init.txt loaded and written as the user does it, through the real main window, in a sandbox
// (game folder, App_Dir and settings of its own; boxes answered by script). Prints on standard
// output; run by bench/init_file/run.sh, which sets the figures beside awk on the same files.
//   bench_init_file load FILE        "Load File" of the game folder's init.txt, FILE copied there,
//                                    from the click until the window is idle and painted:
//                                    "seconds rows kept" (the median of five loads)
//   bench_init_file write FILE [COPY] FILE loaded, then "Create Server List" into the game folder,
//                                    from the click until idle: "seconds bytes" (median of five);
//                                    the file written is copied to COPY
//   bench_init_file freeze ROWS [measured]
//                                    the main window with ROWS rotation rows; for each action the
//                                    longest time the window does not handle events, in ms, one
//                                    "action ms" line each. "measured": a plain list in the
//                                    rotation list's place, whose layout measures every row, as
//                                    the rotation list did, given the same rows (for the ratio). A
//                                    rotation too long to be written ends with the refusal.
#include "core/ui/load_config_dialog.h"
#include "core/ui/other_commands_dialog.h"
#include "platform/paths.h"
#include "shell/ui/main_window.h"
#include "test_env.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using platform::Answer;

namespace {

// Until nothing is left to do: posted events (the list's delayed layout among them) and a paint.
void settle(QWidget &window)
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    window.repaint();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Seconds from the action until the window is idle again.
double timed(QWidget &window, const std::function<void()> &action)
{
    settle(window);
    QElapsedTimer clock;
    clock.start();
    action();
    settle(window);
    return clock.nsecsElapsed() / 1e9;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Bench {
    test::TestEnv env;
    std::unique_ptr<shell::MainWindow> window;

    Bench()
    {
        env.installGame();
        QFile maps(env.appDir() + QStringLiteral("/maplist.txt")),
            types(env.appDir() + QStringLiteral("/gametypes.txt"));
        if (maps.open(QIODevice::WriteOnly))
            maps.write("bloodgulch\r\nsidewinder\r\n");
        if (types.open(QIODevice::WriteOnly))
            types.write("ctf\r\nslayer\r\n");
        maps.close();
        types.close();
        window = std::make_unique<shell::MainWindow>();
        window->show();
        settle(*window);
    }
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
        settle(*window);
        env.boxes.queueAnswer(Answer::Yes);
        return timed(*window, [&] { QTest::mouseClick(dialog.loadFileButton, Qt::LeftButton); });
    }
    double write()
    {
        env.boxes.clear();
        env.boxes.queueAnswers({Answer::Yes, Answer::Yes, Answer::No});
        return timed(*window, [&] { QTest::mouseClick(window->createServerListButton, Qt::LeftButton); });
    }
    bool succeeded(const char *start) const
    {
        return !env.boxes.boxes.isEmpty() && env.boxes.unexpected == 0 &&
               std::any_of(env.boxes.boxes.cbegin(), env.boxes.boxes.cend(),
                           [&](const test::BoxRecord &box) { return box.text.startsWith(QLatin1String(start)); });
    }
};

int fail(const char *what)
{
    std::fprintf(stderr, "bench_init_file: %s\n", what);
    return 1;
}

}   // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    Bench bench;

    if (mode == QLatin1String("load") || mode == QLatin1String("write")) {
        bench.copyIn(args.value(2));
        std::vector<double> seconds;
        seconds.reserve(5);
        for (int i = 0; i < 5; ++i) {
            if (mode == QLatin1String("load")) {
                seconds.push_back(bench.load());
                if (!bench.succeeded("Import Has Been Completed Successfully!"))
                    return fail("the load failed");
            } else {
                bench.load();
                seconds.push_back(bench.write());
                if (!bench.succeeded("Server Setup Created Successfully!"))
                    return fail("the write failed");
            }
        }
        if (mode == QLatin1String("load"))
            std::printf("%.6f %d %lld\n", median(seconds), bench.window->rotationCount(),
                        static_cast<long long>(bench.window->otherCommands().size()));
        else
            std::printf("%.6f %lld\n", median(seconds), static_cast<long long>(QFile(bench.gameInit()).size()));
        if (mode == QLatin1String("write") && !args.value(3).isEmpty()) {
            QFile::remove(args.value(3));
            QFile::copy(bench.gameInit(), args.value(3));
        }
        return 0;
    }

    if (mode == QLatin1String("freeze")) {
        const int rows = args.value(2).toInt();
        shell::MainWindow &w = *bench.window;
        w.serverNameEdit->setText(QStringLiteral("Lan"));
        w.maxPlayersEdit->setText(QStringLiteral("8"));
        QStringList entries;
        for (int i = 0; i < rows; ++i)
            entries << QStringLiteral("map%1 \"slayer\"").arg(i);
        const auto report = [&](const char *action, double seconds) {
            std::printf("%s %.1f\n", action, seconds * 1e3);
        };
        const auto longest = [&](const std::function<void()> &action) {
            double worst = 0;
            for (int i = 0; i < 5; ++i)
                worst = std::max(worst, timed(w, action));
            return worst;
        };

        if (args.value(3) == QLatin1String("measured")) {
            // The rotation list as it was: a plain list in its place, whose layout measures every
            // row, given what the main window's actions give it.
            QListWidget old(w.rotationFrame);
            old.setGeometry(w.rotationList->geometry());
            old.setFont(w.rotationList->font());
            w.rotationList->hide();
            old.show();
            report("fill", timed(w, [&] { old.addItems(entries); }));
            report("add-game", longest([&] { old.addItems({QStringLiteral("bloodgulch \"ctf\"")}); }));
            report("del-game", longest([&] { delete old.takeItem(rows / 2); }));
            report("create-server-list", 0);
            report("load", timed(w, [&] {
                       old.clear();
                       old.addItems(entries);
                   }));
            return 0;
        }

        report("fill", timed(w, [&] { w.appendRotationEntries(entries); }));
        w.mapCombo->setCurrentIndex(0);
        w.gameTypeCombo->setCurrentIndex(0);
        report("add-game", longest([&] { QTest::mouseClick(w.addGameButton, Qt::LeftButton); }));
        report("del-game", longest([&] {
                   w.rotationList->setCurrentRow(rows / 2);
                   QTest::mouseClick(w.deleteGameButton, Qt::LeftButton);
               }));
        report("create-server-list", bench.write());
        // A rotation too long for the reader is refused before anything is written.
        if (bench.succeeded("The server configuration file would be "))
            return 0;
        if (!bench.succeeded("Server Setup Created Successfully!"))
            return fail("the write failed");
        report("load", bench.load());
        if (!bench.succeeded("Import Has Been Completed Successfully!") || w.rotationCount() != rows)
            return fail("the load failed");
        return 0;
    }

    std::fprintf(stderr, "usage: bench_init_file load FILE | write FILE | freeze ROWS [measured]\n");
    return 2;
}
