#include "update/off_thread.h"

#include <QEventLoop>
#include <QMetaObject>

namespace update {

OffThread::OffThread(QObject *parent) : QObject(parent) {}

OffThread::~OffThread()
{
    stopFlag = true;
    join();
}

void OffThread::join()
{
    if (worker.joinable())
        worker.join();
}

platform::Failure OffThread::run(Work work)
{
    if (waitLoop)
        return {-1, QStringLiteral("A verification is already running")};
    join();
    stopFlag = false;
    stopped = false;
    outcome = {};
    QEventLoop loop;
    waitLoop = &loop;
    worker = std::thread([this, work = std::move(work)] {
        platform::Failure result = work(stopFlag);
        // Handed over on the waiting thread, which alone touches the outcome and the loop.
        QMetaObject::invokeMethod(
            this,
            [this, result] {
                if (!waitLoop || stopped)
                    return;
                outcome = result;
                waitLoop->quit();
            },
            Qt::QueuedConnection);
    });
    loop.exec();
    waitLoop = nullptr;
    join();
    if (stopped)
        return {-1, QStringLiteral("Cancelled")};
    return outcome;
}

void OffThread::stop()
{
    if (!waitLoop)
        return;
    stopped = true;
    stopFlag = true;
    // Joined here, so that what the work had open is closed when this returns. The work looks at
    // the flag between small steps, so this takes a moment only.
    join();
    waitLoop->quit();
}

}   // namespace update
