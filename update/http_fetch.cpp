#include "update/http_fetch.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace update {
namespace {

// A reply whose body is not the length it announced, e.g. one that ended before it: Qt may report
// such a reply as finished when a request it sent again on a reused connection was cut off too. A
// compressed reply's length is that of the compressed bytes, so only an uncompressed one is measured.
bool notItsAnnouncedLength(const QNetworkReply &reply, qint64 received)
{
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    if (!length.isValid() || !(encoding.isEmpty() || encoding == "identity"))
        return false;
    return received != length.toLongLong();
}

// Parts are read in pieces of at most this size, and the network layer holds at most this much
// ahead of us, so memory stays flat whatever the size of the body. Large pieces and room ahead
// keep the hand-over between the network thread and ours rare.
constexpr qint64 kPiece = qint64(1024) * 1024;
constexpr qint64 kReadAhead = qint64(16) * 1024 * 1024;

bool isConnectionError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError: return true;
    default: return false;
    }
}

int numberFor(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError: return fetchError::Timeout;
    case QNetworkReply::RemoteHostClosedError: return fetchError::ConnectionLost;
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::InsecureRedirectError: return fetchError::SecureChannel;
    case QNetworkReply::ProtocolUnknownError: return fetchError::UnsupportedScheme;
    default: break;
    }
    // Only a failure to reach the server is "cannot connect"; a reply that came but could not be
    // used (bad framing, bad content, too many redirects) is an invalid reply, with Qt's own text.
    return isConnectionError(error) ? fetchError::CannotConnect : fetchError::InvalidReply;
}

// The reply's HTTP status, or 0 before any status has arrived.
int statusOf(const QNetworkReply &reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() ? status.toInt() : 0;
}

bool isSuccess(int status) { return status >= 200 && status < 300; }
bool isRedirect(int status) { return status >= 300 && status < 400; }

platform::Failure statusFailure(const QNetworkReply &reply)
{
    const int status = statusOf(reply);
    const QString reason = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    const QString description = QStringLiteral("The server answered %1 %2").arg(status).arg(reason).trimmed();
    // 380 is reserved for refused values; a server's odd status must not read as "offline".
    if (status == 380 || status <= 0)
        return {fetchError::InvalidReply, description};
    return {status, description};
}

// A transfer that ended in an error of the network layer. A redirect that went wrong leaves its
// 3xx status on the reply, so the status says nothing here: the error is what happened.
platform::Failure errorFailure(const QNetworkReply &reply)
{
    const QNetworkReply::NetworkError error = reply.error();
    if (error == QNetworkReply::ProtocolUnknownError && isRedirect(statusOf(reply))) {
        return {fetchError::UnsupportedScheme,
                QStringLiteral("The server redirected to an address that is not fetched: %1")
                    .arg(QString::fromLatin1(reply.rawHeader("Location")))};
    }
    return {numberFor(error), reply.errorString()};
}

bool fetchableScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

}   // namespace

HttpFetch::HttpFetch(QObject *parent)
    : QObject(parent), network(new QNetworkAccessManager(this)), stallTimer(new QTimer(this)),
      overallTimer(new QTimer(this))
{
    stallTimer->setSingleShot(true);
    connect(stallTimer, &QTimer::timeout, this, &HttpFetch::onStall);
    overallTimer->setSingleShot(true);
    connect(overallTimer, &QTimer::timeout, this, &HttpFetch::onOverall);
}

HttpFetch::~HttpFetch() { abort(); }

platform::Failure HttpFetch::checkAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return {fetchError::InvalidAddress, QStringLiteral("The address is not a valid web address: %1").arg(address)};
    if (!fetchableScheme(url))
        return {fetchError::UnsupportedScheme,
                QStringLiteral("Only http and https addresses are fetched: %1").arg(address)};
    if (url.host().isEmpty())
        return {fetchError::InvalidAddress, QStringLiteral("The address names no server: %1").arg(address)};
    return {};
}

platform::Failure HttpFetch::run(const QString &address, const Sink &sink, const FetchLimits &limits,
                                 Unreachable unreachable)
{
    if (reply)
        return {fetchError::InvalidReply, QStringLiteral("A transfer is already running")};
    if (auto bad = checkAddress(address); bad.number != 0)
        return bad;

    QNetworkRequest request(QUrl(address, QUrl::StrictMode));
    // Our own no-progress timer covers the whole transfer; Qt's is left off.
    request.setTransferTimeout(0);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // The bytes are taken as they come: no decompression, so the limits count what is stored and
    // signed, and a compressed reply can neither blow up in size nor fail for its coding.
    request.setRawHeader("Accept-Encoding", "identity");

    currentSink = &sink;
    currentLimits = limits;
    unreachableAs = unreachable;
    outcome = {};
    done = false;
    requestSent = false;
    headersReceived = false;
    receivedBytes = 0;

    QEventLoop loop;
    waitLoop = &loop;
    reply = network->get(request);
    reply->setReadBufferSize(kReadAhead);
    connect(reply, &QNetworkReply::metaDataChanged, this, &HttpFetch::onMetaData);
    connect(reply, &QNetworkReply::readyRead, this, &HttpFetch::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &HttpFetch::onFinished);
    connect(reply, &QNetworkReply::requestSent, this, [this] { requestSent = true; });
    stallTimer->start(currentLimits.stallMs);
    if (currentLimits.overallMs > 0)
        overallTimer->start(currentLimits.overallMs);
    if (!done)
        loop.exec();

    stallTimer->stop();
    overallTimer->stop();
    waitLoop = nullptr;
    currentSink = nullptr;
    if (reply) {
        reply->disconnect(this);
        if (reply->isRunning())
            reply->abort();
        // Deleted now, not later, so that no event still queued for it arrives afterwards.
        delete reply;
        reply = nullptr;
    }
    return outcome;
}

void HttpFetch::abort()
{
    if (reply && !done)
        finish({fetchError::Cancelled, QStringLiteral("Cancelled")});
}

void HttpFetch::finish(const platform::Failure &failure)
{
    if (done)
        return;
    done = true;
    outcome = failure;
    stallTimer->stop();
    overallTimer->stop();
    // The reply is aborted once the loop has returned, never inside one of its own signals.
    if (reply)
        reply->disconnect(this);
    if (waitLoop)
        waitLoop->quit();
}

void HttpFetch::onMetaData()
{
    if (done)
        return;
    stallTimer->start(currentLimits.stallMs);
    const int status = statusOf(*reply);
    if (status == 0 || isRedirect(status))
        return;   // nothing yet, or a redirect being followed or judged when the reply ends
    headersReceived = true;
    if (!isSuccess(status)) {
        finish(statusFailure(*reply));
        return;
    }
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > currentLimits.maxBytes)
        finish(tooLarge());
}

platform::Failure HttpFetch::tooLarge() const
{
    if (!currentLimits.beyondLimit.isEmpty())
        return {fetchError::TooLarge, currentLimits.beyondLimit};
    return {fetchError::TooLarge, QStringLiteral("The reply is larger than %1 bytes").arg(currentLimits.maxBytes)};
}

void HttpFetch::onReadyRead()
{
    if (done)
        return;
    if (const int status = statusOf(*reply); status != 0 && !isSuccess(status)) {
        // Never let an error page through as a body.
        finish(statusFailure(*reply));
        return;
    }
    headersReceived = true;
    stallTimer->start(currentLimits.stallMs);
    while (!done && reply->bytesAvailable() > 0) {
        // At most one byte beyond the limit is read, to see that there is one; it never reaches
        // the sink. Only what is there is read, so that no piece is allocated larger than its bytes.
        const qint64 room = currentLimits.maxBytes - receivedBytes;
        const QByteArray piece = reply->read(std::min({kPiece, room + 1, reply->bytesAvailable()}));
        const qint64 got = piece.size();
        if (got <= 0)
            break;
        if (got > room) {
            finish(tooLarge());
            return;
        }
        receivedBytes += got;
        if (auto failure = (*currentSink)(piece); failure.number != 0) {
            finish(failure);
            return;
        }
    }
}

void HttpFetch::onFinished()
{
    if (done)
        return;
    const QNetworkReply::NetworkError error = reply->error();
    const int status = statusOf(*reply);
    const bool failedRedirect = error != QNetworkReply::NoError && isRedirect(status);
    if (!failedRedirect) {
        onReadyRead();
        if (done)
            return;
    }
    // A connection that cannot be made, at the address asked for or at the one it was
    // redirected to, may count as an empty body.
    const bool unreachable = isConnectionError(error) && receivedBytes == 0 && (status == 0 || failedRedirect);
    if (!failedRedirect && status != 0 && !isSuccess(status))
        finish(statusFailure(*reply));
    else if (error == QNetworkReply::NoError && notItsAnnouncedLength(*reply, receivedBytes))
        finish({fetchError::ConnectionLost,
                QStringLiteral("The connection was closed before the whole reply had arrived")});
    else if (error == QNetworkReply::NoError || (unreachable && unreachableAs == Unreachable::EmptyBody))
        finish({});
    else
        finish(errorFailure(*reply));
}

void HttpFetch::onStall()
{
    const double seconds = currentLimits.stallMs / 1000.0;
    const QString host = reply ? reply->url().host() : QString();
    // Where the transfer stood says what went wrong: a server that streams headers without end has
    // not "sent nothing".
    if (!requestSent)
        finish({fetchError::Timeout,
                QStringLiteral("No connection to %1 could be made within %2 seconds").arg(host).arg(seconds)});
    else if (!headersReceived)
        finish({fetchError::Timeout,
                QStringLiteral("The server %1 did not complete the headers of its reply within %2 seconds")
                    .arg(host)
                    .arg(seconds)});
    else
        finish({fetchError::Timeout, QStringLiteral("The server sent nothing for %1 seconds").arg(seconds)});
}

void HttpFetch::onOverall()
{
    finish({fetchError::Timeout, QStringLiteral("The transfer did not finish within %1 seconds (%2 bytes had arrived)")
                                     .arg(currentLimits.overallMs / 1000.0)
                                     .arg(receivedBytes)});
}

HttpFetch::Sink collectInto(QByteArray &body)
{
    return [&body](const QByteArray &piece) {
        body.append(piece);
        return platform::Failure{};
    };
}

}   // namespace update
