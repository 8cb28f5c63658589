#pragma once
// A later start of Tolvane or of the updater, refused because an instance of the same user already
// runs (platform/instance/instance_lock.h), brings that instance's window to the front. On Windows the later start does
// it itself: it is the program the user has just used, so Windows lets it hand the foreground on, and the instance lock
// names the running instance's process. Elsewhere the running instance listens on a socket in the user's own runtime
// folder, which no other user can reach, and a connection there is the request.
#include "platform/instance/instance_lock.h"

#include <QString>
#include <functional>
#include <memory>

namespace platform {

// Where the running instance listens off Windows: a socket in the user's runtime folder.
QString activationSocketPath(OneAtATime program = OneAtATime::Tolvane);

// In the running instance, once it holds the instance lock: calls bringToFront on the GUI thread
// for every request of this user. Only a socket is ever replaced at that path, never another file.
// On Windows it has nothing to do and does not listen.
class ActivationListener {
public:
    ActivationListener(const QString &socketPath, const std::function<void()> &bringToFront);
    ~ActivationListener();
    ActivationListener(const ActivationListener &) = delete;
    ActivationListener &operator=(const ActivationListener &) = delete;

    bool listening() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

// In a start refused as a second instance: asks the listener at socketPath (off Windows). False when
// none answered.
bool askListenerToFront(const QString &socketPath);

// In a start refused as a second instance: brings the running instance to the front as the platform
// does it (above). False when nothing could be asked or brought forward.
bool bringRunningInstanceToFront(OneAtATime program = OneAtATime::Tolvane);

}   // namespace platform
