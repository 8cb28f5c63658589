// The system's side of an elevated step off Windows: the file operations through folder
// descriptors opened one at a time without following links, and the channel as an abstract Unix
// socket whose peer is checked. There is no consent prompt to ask.
#include "platform/elevation/elevated_file_step_system.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {
namespace {

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : value(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor &&other) noexcept : value(other.value) { other.value = -1; }
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        if (this != &other) {
            reset();
            value = other.value;
            other.value = -1;
        }
        return *this;
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    void reset()
    {
        if (value >= 0)
            ::close(value);
        value = -1;
    }
    int get() const { return value; }
    bool valid() const { return value >= 0; }

private:
    int value;
};

QByteArray linkText(const QByteArray &path)
{
    QByteArray text(4096, '\0');
    const ssize_t length = ::readlink(path.constData(), text.data(), static_cast<size_t>(text.size()));
    if (length <= 0 || length >= text.size())
        return {};
    text.resize(length);
    return text;
}

// Where an open descriptor is now, as the system names it.
QByteArray finalPath(int fd) { return linkText("/proc/self/fd/" + QByteArray::number(fd)); }

// The folders of a target, from the game folder down, held open.
struct HeldFolders {
    std::vector<Descriptor> chain;
    QByteArray expected;   // the last folder's path, the game folder's own final path below
    int last() const { return chain.back().get(); }
    // Whether the last folder still lies where it was opened: a folder moved away meanwhile (with
    // the file's folder open, out of the game folder) is no place to write.
    bool inPlace() const { return finalPath(last()) == expected; }
};

std::optional<HeldFolders> openFolders(const QString &gameFolder, const QStringList &below)
{
    HeldFolders held;
    held.chain.emplace_back(::open(QFile::encodeName(gameFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!held.chain.back().valid())
        return std::nullopt;
    held.expected = finalPath(held.last());
    if (held.expected.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i + 1 < below.size(); ++i) {
        const QByteArray name = QFile::encodeName(below[i]);
        Descriptor next(::openat(held.last(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.valid())
            return std::nullopt;   // missing, not a folder, or a link
        held.chain.push_back(std::move(next));
        held.expected += '/' + name;
    }
    return held;
}

}   // namespace

StepExit writeInGameFolder(const QString &gameFolder, const QStringList &below, const StepReader &bytes)
{
    const auto folders = openFolders(gameFolder, below);
    if (!folders)
        return StepExit::TargetRefused;
    const int folder = folders->last();
    const QByteArray name = QFile::encodeName(below.last());
    struct stat existing {};
    mode_t mode = 0644;
    if (::fstatat(folder, name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(existing.st_mode))
            return StepExit::TargetRefused;
        mode = existing.st_mode & 07777;
    } else if (errno != ENOENT) {
        return StepExit::Failed;
    }

    QByteArray partName;
    Descriptor part;
    for (int tries = 0; tries < 8 && !part.valid(); ++tries) {
        partName = ".Tolvane-step-" + QByteArray::number(QRandomGenerator::system()->generate64(), 36) + ".part";
        part = Descriptor(
            ::openat(folder, partName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!part.valid() && errno != EEXIST)
            break;
    }
    if (!part.valid())
        return StepExit::Failed;
    const auto abandon = [&](StepExit exit) {
        ::unlinkat(folder, partName.constData(), 0);
        return exit;
    };
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 got = bytes(buffer.data(), buffer.size());
        if (got < 0)
            return abandon(StepExit::SourceRefused);
        if (got == 0)
            break;
        for (qint64 done = 0; done < got;) {
            const ssize_t wrote = ::write(part.get(), buffer.constData() + done, static_cast<size_t>(got - done));
            if (wrote < 0 && errno == EINTR)
                continue;
            if (wrote <= 0)
                return abandon(StepExit::Failed);
            done += wrote;
        }
    }
    if (::fchmod(part.get(), mode) != 0 || ::fsync(part.get()) != 0)
        return abandon(StepExit::Failed);
    part.reset();
    if (!folders->inPlace())
        return abandon(StepExit::TargetRefused);
    // Replacing a name never follows it: a link put in the file's place meanwhile is replaced itself.
    if (::renameat(folder, partName.constData(), folder, name.constData()) != 0)
        return abandon(StepExit::Failed);
    return StepExit::Done;
}

StepExit deleteInGameFolder(const QString &gameFolder, const QStringList &below)
{
    const auto folders = openFolders(gameFolder, below);
    if (!folders)
        return StepExit::TargetRefused;
    const QByteArray name = QFile::encodeName(below.last());
    struct stat existing {};
    if (::fstatat(folders->last(), name.constData(), &existing, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(existing.st_mode) || !folders->inPlace())
        return StepExit::TargetRefused;
    // Removes the name only, whatever has taken its place meanwhile; never a folder.
    return ::unlinkat(folders->last(), name.constData(), 0) == 0 ? StepExit::Done : StepExit::Failed;
}

namespace {

sockaddr_un channelAddress(const QString &name, socklen_t &length)
{
    // The abstract namespace: a name only, no file anyone could put a link in place of.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = name.toLatin1();
    std::memcpy(address.sun_path + 1, bytes.constData(), std::min<size_t>(bytes.size(), sizeof address.sun_path - 2));
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + bytes.size());
    return address;
}

bool peer(int fd, ucred &credentials)
{
    socklen_t size = sizeof credentials;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && size == sizeof credentials;
}

class SocketChannel final : public StepChannel {
public:
    SocketChannel(QString channelName, Descriptor listening, Descriptor stopRead, Descriptor stopWrite,
                  StepReader producer)
        : channel(std::move(channelName)), listener(std::move(listening)), stopped(std::move(stopRead)),
          stopper(std::move(stopWrite)), produce(std::move(producer))
    {
        thread = std::thread([this] { serve(); });
    }
    ~SocketChannel() override
    {
        const char stop = 1;
        [[maybe_unused]] const ssize_t wrote = ::write(stopper.get(), &stop, 1);
        thread.join();
    }
    SocketChannel(const SocketChannel &) = delete;
    SocketChannel &operator=(const SocketChannel &) = delete;
    QString name() const override { return channel; }

private:
    // Waits until fd is ready for events; false once the channel is stopped.
    bool waitFor(int fd, short events) const
    {
        pollfd fds[2] = {{fd, events, 0}, {stopped.get(), POLLIN, 0}};
        for (;;) {
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            return (fds[1].revents & POLLIN) == 0;
        }
    }

    void serve()
    {
        Descriptor reader;
        while (!reader.valid()) {
            if (!waitFor(listener.get(), POLLIN))
                return;
            reader = Descriptor(::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
            // As the pipe on Windows admits only its user and the administrators: another user's
            // process is turned away.
            ucred credentials{};
            if (reader.valid() &&
                (!peer(reader.get(), credentials) || (credentials.uid != ::getuid() && credentials.uid != 0)))
                reader.reset();
        }
        listener.reset();   // one reader only
        QByteArray buffer(1 << 16, Qt::Uninitialized);
        for (;;) {
            const qint64 got = produce(buffer.data(), buffer.size());
            if (got <= 0)
                return;   // closing the socket ends the bytes; a short stream is seen by its reader
            for (qint64 done = 0; done < got;) {
                if (!waitFor(reader.get(), POLLOUT))
                    return;
                const ssize_t sent =
                    ::send(reader.get(), buffer.constData() + done, static_cast<size_t>(got - done), MSG_NOSIGNAL);
                if (sent < 0 && (errno == EAGAIN || errno == EINTR))
                    continue;
                if (sent <= 0)
                    return;
                done += sent;
            }
        }
    }

    QString channel;
    Descriptor listener;
    Descriptor stopped;
    Descriptor stopper;
    StepReader produce;
    std::thread thread;
};

}   // namespace

std::unique_ptr<StepChannel> serveStepChannel(const QString &name, const StepReader &produce, Failure &failure)
{
    const auto failed = [&] {
        failure = Failure{errno, QString::fromLocal8Bit(std::strerror(errno))};
        return nullptr;
    };
    Descriptor listening(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    socklen_t length = 0;
    const sockaddr_un address = channelAddress(name, length);
    if (!listening.valid() || ::bind(listening.get(), reinterpret_cast<const sockaddr *>(&address), length) != 0 ||
        ::listen(listening.get(), 4) != 0)
        return failed();
    int stop[2] = {-1, -1};
    if (::pipe2(stop, O_CLOEXEC) != 0)
        return failed();
    return std::make_unique<SocketChannel>(name, std::move(listening), Descriptor(stop[0]), Descriptor(stop[1]),
                                           produce);
}

std::optional<StepReader> connectStepChannel(const QString &name, qint64 asker)
{
    auto connection = std::make_shared<Descriptor>(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    socklen_t length = 0;
    const sockaddr_un address = channelAddress(name, length);
    if (!connection->valid() || ::connect(connection->get(), reinterpret_cast<const sockaddr *>(&address), length) != 0)
        return std::nullopt;
    // Served by the process that asked, and that process this same program.
    ucred credentials{};
    if (!peer(connection->get(), credentials) || credentials.pid != asker)
        return std::nullopt;
    const QByteArray program = linkText("/proc/self/exe");
    if (program.isEmpty() || linkText("/proc/" + QByteArray::number(asker) + "/exe") != program)
        return std::nullopt;
    // A server that stops sending does not hold the step for ever.
    const timeval patience{60, 0};
    ::setsockopt(connection->get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    return StepReader([connection](char *buffer, qint64 size) -> qint64 {
        for (;;) {
            const ssize_t got = ::recv(connection->get(), buffer, static_cast<size_t>(size), 0);
            if (got < 0 && errno == EINTR)
                continue;
            return got;
        }
    });
}

qint64 thisProcess() { return ::getpid(); }

bool runsElevated() { return false; }

bool rightsRefuse(const ElevatedFileStep &) { return false; }

ElevatedRun runElevated(const QStringList &)
{
    ElevatedRun run;
    run.startFailure.number = 1;
    run.startFailure.description = QStringLiteral("This system has no way to run a program with administrator rights");
    return run;
}

std::optional<QStringList> splitAbsolutePath(const QString &path)
{
    const QString &normal = path;
    if (!normal.startsWith(QLatin1Char('/')))
        return std::nullopt;
    QStringList parts = normal.mid(1).split(QLatin1Char('/'));
    parts.prepend(QString());
    return parts;
}

}   // namespace platform
