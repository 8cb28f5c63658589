#pragma once
// One HTTP GET whose body is handed over in parts as it arrives. The caller waits in a nested
// event loop, so the window keeps handling its events (timers, "Cancel") during the transfer.
#include "platform/failure.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

class QEventLoop;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace update {

// Failure numbers of transfers, in the range of the system's own internet errors; an error
// status of the server is reported with the status as its number instead.
namespace fetchError {
inline constexpr int Cancelled = -1;          // ended by the user: nothing is reported
inline constexpr int Timeout = 12002;
inline constexpr int InvalidAddress = 12005;
inline constexpr int UnsupportedScheme = 12006;
inline constexpr int CannotConnect = 12029;
inline constexpr int ConnectionLost = 12030;
inline constexpr int TooLarge = 12150;
inline constexpr int InvalidReply = 12152;
inline constexpr int SecureChannel = 12157;
} // namespace fetchError

struct FetchLimits {
    qint64 maxBytes = 64 * 1024;   // a longer body is a failure
    int stallMs = 30000;           // this long without any progress is a failure
};

// How a connection that cannot be made at all ends: as an empty body, or as a failure.
enum class Unreachable { EmptyBody, Failure };

class HttpFetch : public QObject {
    Q_OBJECT
public:
    // Receives each part of the body; a failure it gives stops the transfer with that failure.
    using Sink = std::function<platform::Failure(const char *data, qint64 size)>;

    explicit HttpFetch(QObject *parent = nullptr);
    ~HttpFetch() override;

    // Fetches an http or https address. Redirects are followed to http and https addresses only,
    // never from https down to http; one that fails gives the failure of where it led. Gives
    // number 0 when the whole body reached the sink.
    platform::Failure run(const QString &address, const Sink &sink, const FetchLimits &limits,
                          Unreachable unreachable);
    // Ends a running fetch at once with the Cancelled failure.
    void abort();
    bool running() const { return reply != nullptr; }

    // Checks an address before any request is made.
    static platform::Failure checkAddress(const QString &address);

private:
    void onMetaData();
    void onReadyRead();
    void onFinished();
    void onStall();
    void finish(const platform::Failure &failure);

    QNetworkAccessManager *network;
    QTimer *stallTimer;
    QNetworkReply *reply = nullptr;
    QEventLoop *waitLoop = nullptr;
    const Sink *currentSink = nullptr;
    FetchLimits currentLimits;
    Unreachable unreachableAs = Unreachable::Failure;
    platform::Failure outcome;
    bool done = false;
    qint64 receivedBytes = 0;
    QByteArray pieceBuffer;
};

// Gathers a small body whole, up to the limit of the fetch.
HttpFetch::Sink collectInto(QByteArray &body);

// Fetches an address into the file at path (a host path), replacing what it held, part by part
// as the body arrives; an address that cannot be reached is a failure. What arrived before a
// failure stays in the file.
platform::Failure fetchIntoFile(HttpFetch &fetch, const QString &address, const QString &path,
                                const FetchLimits &limits);

} // namespace update
