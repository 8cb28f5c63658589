// A close message to one of the program's main windows as its close request, over the Win32 layer.
// Qt lets no close through to a window that a modal window blocks; the native event filter sees the
// message first, whatever blocks the window.
#include "platform/instance/close_request.h"
#include "platform/instance/close_request_win.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QTimer>

#include <atomic>

namespace platform {
namespace {

std::atomic<bool> taken{false};

class MessageSource final : public CloseRequestWatcher::Source, public QAbstractNativeEventFilter {
public:
    explicit MessageSource(CloseRequestWatcher *requestWatcher) : watcher(requestWatcher)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~MessageSource() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
        taken = false;
    }
    void setWatchedWindows(std::function<bool(quintptr)> watched) override { isWatched = std::move(watched); }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override
    {
        // The window procedure's messages; the dispatcher's copy of a posted one would count twice.
        if (eventType != "windows_generic_MSG" || !isWatched)
            return false;
        const std::uintptr_t target = win::closeMessageTarget(message);
        if (target == 0 || !isWatched(static_cast<quintptr>(target)))
            return false;
        if (result)
            *result = 0;
        // Answered outside the window procedure, from the event loop that runs.
        QTimer::singleShot(0, watcher, [requested = watcher] { emit requested->closeRequested(); });
        return true;
    }

private:
    CloseRequestWatcher *watcher;
    std::function<bool(quintptr)> isWatched;
};

}   // namespace

std::unique_ptr<CloseRequestWatcher::Source> CloseRequestWatcher::startSource(CloseRequestWatcher *watcher)
{
    if (!QCoreApplication::instance() || taken.exchange(true))
        return nullptr;
    return std::make_unique<MessageSource>(watcher);
}

}   // namespace platform
