// SIGTERM as a close request. The handler only writes a byte into a pipe (write is
// async-signal-safe); the GUI thread reads it through a socket notifier and emits the request.
#include "platform/instance/close_request.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

// Read end, write end. Set before the handler is installed, cleared after it is taken away.
int signalPipe[2] = {-1, -1};
std::atomic<bool> taken{false};

extern "C" void onTerminateSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a request: losing this byte loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

class SignalSource final : public CloseRequestWatcher::Source {
public:
    explicit SignalSource(CloseRequestWatcher *watcher)
    {
        notifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, watcher, [watcher] {
            char bytes[64];
            while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
            }
            emit watcher->closeRequested();
        });
        struct sigaction action = {};
        action.sa_handler = &onTerminateSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &action, &previous);
    }
    ~SignalSource() override
    {
        sigaction(SIGTERM, &previous, nullptr);
        notifier.reset();
        ::close(signalPipe[0]);
        ::close(signalPipe[1]);
        signalPipe[0] = signalPipe[1] = -1;
        taken = false;
    }
    void setWatchedWindows(std::function<bool(quintptr)>) override {}

private:
    std::unique_ptr<QSocketNotifier> notifier;
    struct sigaction previous = {};
};

}   // namespace

std::unique_ptr<CloseRequestWatcher::Source> CloseRequestWatcher::startSource(CloseRequestWatcher *watcher)
{
    if (taken.exchange(true))
        return nullptr;
    // Neither end may block: the handler must never wait, and reading stops at an empty pipe.
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        taken = false;
        return nullptr;
    }
    return std::make_unique<SignalSource>(watcher);
}

}   // namespace platform
