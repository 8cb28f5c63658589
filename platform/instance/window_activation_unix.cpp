// The running instance's socket, a plain local socket with a notifier on the GUI thread. Nothing is
// read from a connection: being able to connect at all is the request, and only the user can.
#include "platform/instance/window_activation.h"

#include "platform/dialogs.h"

#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {
namespace {

bool addressOf(const QString &path, sockaddr_un &address)
{
    const QByteArray native = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (native.isEmpty() || static_cast<std::size_t>(native.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    return true;
}

// Whether the peer of a connection runs as this process's user.
bool peerIsThisUser(int connection)
{
#ifdef SO_PEERCRED
    ucred peer = {};
    socklen_t size = sizeof peer;
    return getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
#else
    (void)connection;
    return true;   // the runtime folder alone keeps other users out
#endif
}

struct SocketFile {
    QByteArray path;
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const SocketFile &) const = default;
};

// Removes the socket file if it is still the one made here: a later instance may have put its own
// at the path since.
void removeSocketFile(const SocketFile &file)
{
    struct stat found = {};
    if (!file.path.isEmpty() && lstat(file.path.constData(), &found) == 0 && S_ISSOCK(found.st_mode) &&
        found.st_dev == file.device && found.st_ino == file.inode)
        ::unlink(file.path.constData());
}

// The listener's file, removed also when the program ends at once (platform::endProgram).
SocketFile listenedFile;
void removeListenedFile() { removeSocketFile(listenedFile); }

}   // namespace

struct ActivationListener::State {
    int socket = -1;
    SocketFile file;
    std::unique_ptr<QSocketNotifier> notifier;
};

QString activationSocketPath(OneAtATime program)
{
    // Qt gives the runtime folder only when the user owns it and keeps others out of it.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return QString();
    return folder + (program == OneAtATime::Updater ? QStringLiteral("/Tolvane-update.activation")
                                                    : QStringLiteral("/Tolvane.activation"));
}

ActivationListener::ActivationListener(const QString &socketPath, const std::function<void()> &bringToFront)
{
    sockaddr_un address;
    if (!addressOf(socketPath, address))
        return;
    // The instance lock is held, so a socket at the path is one a killed instance left behind.
    struct stat found = {};
    if (lstat(address.sun_path, &found) == 0) {
        if (!S_ISSOCK(found.st_mode))
            return;
        ::unlink(address.sun_path);
    }
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0)
        return;
    if (::bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
        ::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(listener, 8) != 0 ||
        lstat(address.sun_path, &found) != 0) {
        ::close(listener);
        return;
    }
    state = std::make_unique<State>();
    state->socket = listener;
    state->file = {address.sun_path, found.st_dev, found.st_ino};
    listenedFile = state->file;
    static bool cleanupAdded = false;
    if (!cleanupAdded) {
        addEndOfProgramCleanup(&removeListenedFile);
        cleanupAdded = true;
    }
    state->notifier = std::make_unique<QSocketNotifier>(listener, QSocketNotifier::Read);
    QObject::connect(state->notifier.get(), &QSocketNotifier::activated, [listener, bringToFront] {
        bool asked = false;
        for (int connection; (connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
            asked = asked || peerIsThisUser(connection);
            ::close(connection);
        }
        if (asked && bringToFront)
            bringToFront();
    });
}

ActivationListener::~ActivationListener()
{
    if (!state)
        return;
    state->notifier.reset();
    ::close(state->socket);
    removeSocketFile(state->file);
    if (listenedFile == state->file)
        listenedFile = {};
}

bool ActivationListener::listening() const { return state != nullptr; }

bool askListenerToFront(const QString &socketPath)
{
    sockaddr_un address;
    if (!addressOf(socketPath, address))
        return false;
    const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0)
        return false;
    const bool asked = ::connect(connection, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(connection);
    return asked;
}

bool bringRunningInstanceToFront(OneAtATime program) { return askListenerToFront(activationSocketPath(program)); }

}   // namespace platform
