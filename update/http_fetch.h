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
inline constexpr int Cancelled = -1;   // ended by the user: nothing is reported
inline constexpr int Timeout = 12002;
inline constexpr int InvalidAddress = 12005;
inline constexpr int UnsupportedScheme = 12006;
inline constexpr int CannotConnect = 12029;
inline constexpr int ConnectionLost = 12030;
inline constexpr int TooLarge = 12150;
inline constexpr int InvalidReply = 12152;
inline constexpr int SecureChannel = 12157;
}   // namespace fetchError

struct FetchLimits {
    FetchLimits(qint64 bytes = qint64(64) * 1024, int stall = 30000, int overall = 60000, QString beyond = {})
        : maxBytes(bytes), stallMs(stall), overallMs(overall), beyondLimit(std::move(beyond))
    {
    }
    qint64 maxBytes;   // a longer body is a failure, stopped at the first byte beyond
    int stallMs;   // this long without any progress is a failure
    int overallMs;   // the whole transfer may take this long, however steady; 0: no limit
    QString beyondLimit;   // what a body beyond maxBytes is told as; empty: a general text
};

// How a connection that cannot be made at all ends: as an empty body, or as a failure.
enum class Unreachable { EmptyBody, Failure };

class HttpFetch : public QObject {
    Q_OBJECT
public:
    // Receives each part of the body; a failure it gives stops the transfer with that failure.
    using Sink = std::function<platform::Failure(const QByteArray &piece)>;

    explicit HttpFetch(QObject *parent = nullptr);
    ~HttpFetch() override;

    // Fetches an http or https address. Redirects are followed to http and https addresses only,
    // never from https down to http; one that fails gives the failure of where it led. Gives
    // number 0 when the whole body reached the sink.
    platform::Failure run(const QString &address, const Sink &sink, const FetchLimits &limits, Unreachable unreachable);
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
    void onOverall();
    void finish(const platform::Failure &failure);
    platform::Failure tooLarge() const;

    QNetworkAccessManager *network;
    QTimer *stallTimer;
    QTimer *overallTimer;
    QNetworkReply *reply = nullptr;
    QEventLoop *waitLoop = nullptr;
    const Sink *currentSink = nullptr;
    FetchLimits currentLimits;
    Unreachable unreachableAs = Unreachable::Failure;
    platform::Failure outcome;
    bool done = false;
    bool requestSent = false;   // the request went out on a connection
    bool headersReceived = false;   // the reply's status and headers are complete
    qint64 receivedBytes = 0;
};

// Gathers a small body whole, up to the limit of the fetch.
HttpFetch::Sink collectInto(QByteArray &body);

}   // namespace update
