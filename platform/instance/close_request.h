#pragma once
// A request from outside to close the program as its user would: the updater asks it before it
// installs a new release. SIGTERM off Windows; on Windows a close message (WM_CLOSE) to one of the
// program's main windows, also while a modal window keeps the user from closing it. The request
// arrives on the GUI thread as the signal closeRequested, in whatever event loop is running.
#include <QObject>
#include <functional>
#include <memory>

namespace platform {

class CloseRequestWatcher : public QObject {
    Q_OBJECT
public:
    // One watcher a process: a second one watches nothing (watching() is false).
    explicit CloseRequestWatcher(QObject *parent = nullptr);
    ~CloseRequestWatcher() override;
    CloseRequestWatcher(const CloseRequestWatcher &) = delete;
    CloseRequestWatcher &operator=(const CloseRequestWatcher &) = delete;

    // Windows: which native windows (WId) a close message counts as the program's close request
    // for; asked at each message, so a window made later is seen. Others close as they always do.
    // Elsewhere the request is a signal and this is not used.
    void setWatchedWindows(std::function<bool(quintptr nativeWindow)> isWatched);
    bool watching() const { return source != nullptr; }

    // What the platform's side of the watcher is (a signal pipe, a native event filter).
    class Source {
    public:
        virtual ~Source() = default;
        virtual void setWatchedWindows(std::function<bool(quintptr)> isWatched) = 0;
    };

signals:
    void closeRequested();

private:
    // Made per platform; nullptr when another watcher already watches.
    static std::unique_ptr<Source> startSource(CloseRequestWatcher *watcher);
    std::unique_ptr<Source> source;
};

}   // namespace platform
