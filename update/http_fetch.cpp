#include "http_fetch.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace update {
namespace {

// A reply whose body is not the length it announced, e.g. one that ended before it: Qt may report such a reply as finished
// when a request it sent again on a reused connection was cut off too. A compressed reply's length
// is that of the compressed bytes, so only an uncompressed one is measured.
bool notItsAnnouncedLength(const QNetworkReply &reply, qint64 received)
{
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    if (!length.isValid() || !(encoding.isEmpty() || encoding == "identity"))
        return false;
    return received != length.toLongLong();
}

// Parts are read in pieces of this size, and the network layer holds at most a few of them
// ahead of us, so memory stays flat whatever the size of the body.
constexpr qint64 kPiece = 256 * 1024;
constexpr qint64 kReadAhead = 4 * 1024 * 1024;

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
    case QNetworkReply::ProxyTimeoutError:
        return true;
    default:
        return false;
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
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::TooManyRedirectsError: return fetchError::InvalidReply;
    default: return fetchError::CannotConnect;
    }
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
    const QString description =
        QStringLiteral("The server answered %1 %2").arg(status).arg(reason).trimmed();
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

} // namespace

HttpFetch::HttpFetch(QObject *parent)
    : QObject(parent), manager_(new QNetworkAccessManager(this)), stall_(new QTimer(this))
{
    stall_->setSingleShot(true);
    connect(stall_, &QTimer::timeout, this, &HttpFetch::onStall);
    buffer_.resize(kPiece);
}

HttpFetch::~HttpFetch() { abort(); }

platform::Failure HttpFetch::checkAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return {fetchError::InvalidAddress,
                QStringLiteral("The address is not a valid web address: %1").arg(address)};
    if (!fetchableScheme(url))
        return {fetchError::UnsupportedScheme,
                QStringLiteral("Only http and https addresses are fetched: %1").arg(address)};
    if (url.host().isEmpty())
        return {fetchError::InvalidAddress,
                QStringLiteral("The address names no server: %1").arg(address)};
    return {};
}

platform::Failure HttpFetch::run(const QString &address, const Sink &sink,
                                  const FetchLimits &limits, Unreachable unreachable)
{
    if (reply_)
        return {fetchError::InvalidReply, QStringLiteral("A transfer is already running")};
    if (auto bad = checkAddress(address); bad.number != 0)
        return bad;

    QNetworkRequest request(QUrl(address, QUrl::StrictMode));
    // Our own no-progress timer covers the whole transfer; Qt's is left off.
    request.setTransferTimeout(0);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);

    sink_ = &sink;
    limits_ = limits;
    unreachable_ = unreachable;
    result_ = {};
    done_ = false;
    received_ = 0;

    QEventLoop loop;
    loop_ = &loop;
    reply_ = manager_->get(request);
    reply_->setReadBufferSize(kReadAhead);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &HttpFetch::onMetaData);
    connect(reply_, &QNetworkReply::readyRead, this, &HttpFetch::onReadyRead);
    connect(reply_, &QNetworkReply::finished, this, &HttpFetch::onFinished);
    stall_->start(limits_.stallMs);
    if (!done_)
        loop.exec();

    stall_->stop();
    loop_ = nullptr;
    sink_ = nullptr;
    if (reply_) {
        reply_->disconnect(this);
        if (reply_->isRunning())
            reply_->abort();
        // Deleted now, not later, so that no event still queued for it arrives afterwards.
        delete reply_;
        reply_ = nullptr;
    }
    return result_;
}

void HttpFetch::abort()
{
    if (reply_ && !done_)
        finish({fetchError::Cancelled, QStringLiteral("Cancelled")});
}

void HttpFetch::finish(const platform::Failure &failure)
{
    if (done_)
        return;
    done_ = true;
    result_ = failure;
    stall_->stop();
    // The reply is aborted once the loop has returned, never inside one of its own signals.
    if (reply_)
        reply_->disconnect(this);
    if (loop_)
        loop_->quit();
}

void HttpFetch::onMetaData()
{
    if (done_)
        return;
    stall_->start(limits_.stallMs);
    const int status = statusOf(*reply_);
    if (status == 0 || isRedirect(status))
        return;   // nothing yet, or a redirect being followed or judged when the reply ends
    if (!isSuccess(status)) {
        finish(statusFailure(*reply_));
        return;
    }
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > limits_.maxBytes)
        finish({fetchError::TooLarge,
                QStringLiteral("The reply is larger than %1 bytes").arg(limits_.maxBytes)});
}

void HttpFetch::onReadyRead()
{
    if (done_)
        return;
    if (const int status = statusOf(*reply_); status != 0 && !isSuccess(status)) {
        // Never let an error page through as a body.
        finish(statusFailure(*reply_));
        return;
    }
    stall_->start(limits_.stallMs);
    while (!done_ && reply_->bytesAvailable() > 0) {
        const qint64 got = reply_->read(buffer_.data(), kPiece);
        if (got <= 0)
            break;
        if (received_ + got > limits_.maxBytes) {
            finish({fetchError::TooLarge,
                    QStringLiteral("The reply is larger than %1 bytes").arg(limits_.maxBytes)});
            return;
        }
        received_ += got;
        if (auto failure = (*sink_)(buffer_.constData(), got); failure.number != 0) {
            finish(failure);
            return;
        }
    }
}

void HttpFetch::onFinished()
{
    if (done_)
        return;
    const QNetworkReply::NetworkError error = reply_->error();
    const int status = statusOf(*reply_);
    const bool failedRedirect = error != QNetworkReply::NoError && isRedirect(status);
    if (!failedRedirect) {
        onReadyRead();
        if (done_)
            return;
    }
    // A connection that cannot be made, at the address asked for or at the one it was
    // redirected to, may count as an empty body.
    const bool unreachable = isConnectionError(error) && received_ == 0 &&
                             (status == 0 || failedRedirect);
    if (!failedRedirect && status != 0 && !isSuccess(status))
        finish(statusFailure(*reply_));
    else if (error == QNetworkReply::NoError && notItsAnnouncedLength(*reply_, received_))
        finish({fetchError::ConnectionLost,
                QStringLiteral("The connection was closed before the whole reply had arrived")});
    else if (error == QNetworkReply::NoError)
        finish({});
    else if (unreachable && unreachable_ == Unreachable::EmptyBody)
        finish({});
    else
        finish(errorFailure(*reply_));
}

void HttpFetch::onStall()
{
    finish({fetchError::Timeout, QStringLiteral("The server sent nothing for %1 seconds")
                                      .arg(limits_.stallMs / 1000.0)});
}

HttpFetch::Sink collectInto(QByteArray &body)
{
    return [&body](const char *data, qint64 size) {
        body.append(data, size);
        return platform::Failure{};
    };
}

} // namespace update
