// Bringing the running instance to the front on Windows, over the Win32 layer: the later start acts
// by itself, so the running instance listens for nothing.
#include "platform/instance/window_activation.h"
#include "platform/instance/instance_lock.h"
#include "platform/instance/window_activation_win.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLockFile>

namespace platform {

struct ActivationListener::State {};

QString activationSocketPath(OneAtATime) { return QString(); }

ActivationListener::ActivationListener(const QString &, const std::function<void()> &) {}

ActivationListener::~ActivationListener() = default;

bool ActivationListener::listening() const { return false; }

bool askListenerToFront(const QString &) { return false; }

bool bringRunningInstanceToFront(OneAtATime program)
{
    // The lock file holds the running instance's process id; reading it takes no lock.
    QLockFile lock(instanceLockPath(program));
    qint64 processId = 0;
    QString host, application;
    if (!lock.getLockInfo(&processId, &host, &application) || processId <= 0 ||
        processId == QCoreApplication::applicationPid())
        return false;
    // Tolvane runs only as Tolvane.exe; the updater is the program of this very file.
    const std::wstring image = program == OneAtATime::Updater
                                   ? QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdWString()
                                   : std::wstring(L"Tolvane.exe");
    return win::bringToFront(static_cast<std::uint32_t>(processId), image);
}

}   // namespace platform
