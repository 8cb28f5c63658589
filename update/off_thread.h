#pragma once
// Long work (hashing a large installer) on a thread of its own, while the caller's thread waits in
// a nested event loop and so keeps repainting its window and handling "Cancel". QtCore only.
#include "platform/failure.h"

#include <QObject>
#include <atomic>
#include <functional>
#include <thread>

class QEventLoop;

namespace update {

class OffThread : public QObject {
    Q_OBJECT
public:
    // The work looks at stop between its steps and gives up when it is set.
    using Work = std::function<platform::Failure(const std::atomic<bool> &stop)>;

    explicit OffThread(QObject *parent = nullptr);
    ~OffThread() override;   // stops and joins a running work

    // Runs work on its own thread and waits for it; gives what it gave, or number -1 when stopped.
    platform::Failure run(Work work);
    // Ends a running wait with number -1: the work is told to stop and is joined before this returns.
    void stop();
    bool running() const { return waitLoop != nullptr; }

private:
    void join();

    std::thread worker;
    std::atomic<bool> stopFlag{false};
    QEventLoop *waitLoop = nullptr;
    platform::Failure outcome;
    bool stopped = false;
};

}   // namespace update
