// The real message box (platform::QtDialogs) from the call until it has painted, first of the
// process and later ones, with or without the boxes made ready while the window was idle; run by
// bench/first_box/run.sh.
//   bench_first_box [prepared]   "first later turn": seconds of the first box and the median of
//                                five more, each closed as soon as it has painted, and the longest
//                                turn of the event loop that the preparation took (0 without it)
#include "platform/dialogs.h"
#include "platform/ui/qt_dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Notes when a message box first paints and closes it right after.
class FirstPaint : public QObject {
public:
    QElapsedTimer clock;
    double seconds = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && seconds == 0)
            if (auto *box = qobject_cast<QMessageBox *>(watched)) {
                seconds = clock.nsecsElapsed() / 1e9;
                QTimer::singleShot(0, box, [box] { box->done(0); });
            }
        return false;
    }
};

double timedBox(QWidget &parent, FirstPaint &paint)
{
    paint.seconds = 0;
    paint.clock.start();
    platform::inform(QStringLiteral("Import Has Been Completed Successfully!\r\n\r\n55 lines were kept as other "
                                    "commands (Configuration, Other Commands...): they are written back as they "
                                    "stand."),
                     &parent);
    return paint.seconds;
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}   // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    platform::installQtDialogs();
    platform::setApplicationTitle(QStringLiteral("Tolvane"));
    const bool prepared = argc > 1 && std::strcmp(argv[1], "prepared") == 0;

    QWidget parent;
    parent.resize(281, 509);
    parent.show();
    settle();
    // The preparation's longest turn of the event loop: what a click meanwhile would wait for.
    double longestTurn = 0;
    if (prepared) {
        QElapsedTimer turn;
        turn.start();
        platform::prepareBoxes(&parent);
        for (int i = 0; i < 20; ++i) {
            longestTurn = std::max(longestTurn, turn.nsecsElapsed() / 1e9);
            turn.restart();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        longestTurn = std::max(longestTurn, turn.nsecsElapsed() / 1e9);
    }
    settle();

    FirstPaint paint;
    app.installEventFilter(&paint);
    const double first = timedBox(parent, paint);
    std::vector<double> later;
    for (int i = 0; i < 5; ++i) {
        settle();
        later.push_back(timedBox(parent, paint));
    }
    std::sort(later.begin(), later.end());
    std::printf("%.6f %.6f %.6f\n", first, later[later.size() / 2], longestTurn);
    return first > 0 && later.front() > 0 ? 0 : 1;
}
