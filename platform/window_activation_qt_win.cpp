// Bringing the running instance to the front on Windows, over the Win32 layer: the later start acts
// by itself, so the running instance listens for nothing.
#include "platform/window_activation.h"
#include "platform/instance_lock.h"
#include "platform/window_activation_win.h"

#include <QCoreApplication>
#include <QLockFile>

namespace platform {

struct ActivationListener::State {};

QString activationSocketPath() { return QString(); }

ActivationListener::ActivationListener(const QString &, const std::function<void()> &) {}

ActivationListener::~ActivationListener() = default;

bool ActivationListener::listening() const { return false; }

bool askListenerToFront(const QString &) { return false; }

bool bringRunningInstanceToFront()
{
    // The lock file holds the running instance's process id; reading it takes no lock.
    QLockFile lock(instanceLockPath());
    qint64 processId = 0;
    QString host, application;
    if (!lock.getLockInfo(&processId, &host, &application) || processId <= 0 ||
        processId == QCoreApplication::applicationPid())
        return false;
    return win::bringToFront(static_cast<std::uint32_t>(processId), L"Tolvane.exe");
}

}   // namespace platform
