#pragma once
// What the window benchmarks share: the main window in a sandbox of its own (game folder, App_Dir
// and settings; boxes answered by script), waiting until it is idle and painted, and the longest
// time it does not handle events during an action.
#include "platform/files/paths.h"
#include "shell/ui/main_window.h"
#include "shell/ui/window_look.h"
#include "test_env.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace bench {

// Before the application is made: off screen unless a platform is named. QT_QPA_PLATFORM=xcb under
// a display measures through the X11 platform, the display server's share of each paint included.
inline void choosePlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Until nothing is left to do: posted events, the timers that are due (a list's delayed layout
// among them) and the paints they call for. A widget's update is a posted event, so that the
// window has painted all that changed, at its new size too, when these turns are over (the X11
// platform alike). No paint is forced: the whole window painted once more after it had painted
// itself is 0.7 ms that no user waits for, and it was counted in every figure.
inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The longest gap between two turns of whichever event loop runs (a modal window's own included)
// while it is alive: a timer of no interval fires on every turn. An action that never returns to
// a loop is one gap, as long as the action.
class StallMeter {
public:
    StallMeter()
    {
        clock.start();
        ticker.setInterval(0);
        QObject::connect(&ticker, &QTimer::timeout, [this] { tick(); });
        ticker.start();
    }
    // Seconds, counting the time since the last turn.
    double longest()
    {
        tick();
        return worst / 1e9;
    }

private:
    void tick()
    {
        const qint64 t = clock.nsecsElapsed();
        worst = std::max(worst, t - last);
        last = t;
    }
    QElapsedTimer clock;
    QTimer ticker;
    qint64 last = 0, worst = 0;
};

struct Timing {
    double seconds = 0;   // from the action until the window is idle and painted again
    double stall = 0;   // the longest the window handled no events meanwhile
};

// Times an action from its start until the program is idle and its windows painted.
inline Timing timed(const std::function<void()> &action)
{
    settle();
    QElapsedTimer clock;
    clock.start();
    StallMeter stalls;
    action();
    settle();
    return {clock.nsecsElapsed() / 1e9, stalls.longest()};
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// A main window as the program opens it: the game installed, two maps and two game types in the
// lists beside the program.
struct MainWindowBench {
    test::TestEnv env;
    std::unique_ptr<shell::MainWindow> window;

    MainWindowBench()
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
        settle();
    }
    // Whether the last action showed a box starting with start, and no box went unanswered.
    bool succeeded(const char *start) const
    {
        return !env.boxes.boxes.isEmpty() && env.boxes.unexpected == 0 &&
               std::any_of(env.boxes.boxes.cbegin(), env.boxes.boxes.cend(),
                           [&](const test::BoxRecord &box) { return box.text.startsWith(QLatin1String(start)); });
    }
};

inline int fail(const char *program, const char *what)
{
    std::fprintf(stderr, "%s: %s\n", program, what);
    return 1;
}

}   // namespace bench
