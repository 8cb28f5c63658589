/*
 * Answers HTTP requests on the loopback address from a table of prepared routes, so that a test
 * can stage good, slow, broken and endless downloads. A connection gathers its request in a buffer
 * of its own; once the blank line after the headers has arrived, the path is looked up and the
 * reply is either written at once or fed out by a timer that belongs to the socket. Everything
 * hangs on the event loop of the server's thread, so a test has to keep that loop turning while it
 * waits. The byte counters and the list of requested paths add up over all connections.
 */
#include "support_http_server.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

namespace test {

Route Route::ok(const QByteArray &body, Mode mode)
{
    Route route;
    route.body = body;
    route.mode = mode;
    return route;
}

Route Route::error(int status, const QByteArray &reason, const QByteArray &page)
{
    Route route;
    route.status = status;
    route.reason = reason;
    route.body = page;
    return route;
}

// The reason stays "Found" whatever status is passed. The body is empty, so the reply carries
// "Content-Length: 0" beside the Location header.
Route Route::redirect(const QByteArray &location, int status)
{
    Route route;
    route.status = status;
    route.reason = "Found";
    route.headers.append({"Location", location});
    return route;
}

Route Route::pieces(const QByteArray &body, qint64 pieceSize, int pieceDelayMs)
{
    Route route = ok(body, Mode::Pieces);
    route.pieceSize = pieceSize;
    route.pieceDelayMs = pieceDelayMs;
    return route;
}

Route Route::silent()
{
    Route route;
    route.mode = Mode::Silent;
    return route;
}

HttpServer::HttpServer()
{
    connect(&listener, &QTcpServer::newConnection, this, &HttpServer::onConnection);
    // No port is given, so the system picks a free one; url() and port() read it back from the
    // listener.
    if (!listener.listen(QHostAddress::LocalHost))
        qFatal("the test server cannot listen");
}

QString HttpServer::url(const QString &path) const
{
    // The port goes in first and the path last, so a percent sign in the path is not taken for a
    // place marker.
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void HttpServer::onConnection()
{
    // One signal can stand for several waiting connections, so the loop runs until none is left.
    while (QTcpSocket *socket = listener.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        auto *request = new QByteArray;
        // The buffer has to outlive this call and is shared by the readyRead runs, so it is freed
        // when its socket is destroyed.
        connect(socket, &QObject::destroyed, [request] { delete request; });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
            if (request->contains("\r\n\r\n"))
                return;   // one request a connection
            // A request may come in several parts; they add up here until the blank line is found.
            request->append(socket->readAll());
            if (!request->contains("\r\n\r\n"))
                return;
            // "GET /a HTTP/1.1" splits into three words and the second, "/a", is the path. A line
            // without a blank gives an empty path.
            const QList<QByteArray> words = request->left(request->indexOf("\r\n")).split(' ');
            answer(socket, words.size() > 1 ? QString::fromLatin1(words[1]) : QString());
        });
    }
}

void HttpServer::answer(QTcpSocket *socket, const QString &path)
{
    requested.append(path);
    // The callback runs before the lookup, so it can still change the route that answers this very
    // request.
    if (onRequest)
        onRequest(path);
    const Route route = routes.value(path, Route::error(404, "Not Found", "<html>no such page</html>"));
    if (route.mode == Route::Mode::Silent)
        return;

    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + route.reason + "\r\n";
    if (route.mode == Route::Mode::EndlessHeaders) {
        socket->write(head);
        auto *timer = new QTimer(socket);
        QPointer<QTcpSocket> guard(socket);
        connect(timer, &QTimer::timeout, socket, [this, guard, timer, route] {
            if (!guard || guard->state() != QAbstractSocket::ConnectedState) {
                timer->stop();
                return;
            }
            // With 16384-byte pieces, nothing more is queued while over 65536 bytes wait, so a
            // slow client does not fill the memory.
            if (guard->bytesToWrite() > 4 * route.pieceSize)
                return;
            const QByteArray line = "X-Filler: " + QByteArray(route.pieceSize, 'h') + "\r\n";
            guard->write(line);
            headerBytesSent += line.size();
        });
        timer->start(route.pieceDelayMs);
        return;
    }
    head += "Connection: close\r\nContent-Type: application/octet-stream\r\n";
    for (const auto &[name, value] : route.headers)
        head += name + ": " + value + "\r\n";
    if (route.mode == Route::Mode::Chunked)
        head += "Transfer-Encoding: chunked\r\n";
    else if (route.mode != Route::Mode::Endless)
        head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
    head += "\r\n";
    socket->write(head);

    if (route.mode == Route::Mode::Whole) {
        socket->write(route.body);
        bytesSent += route.body.size();
        // The socket closes only after the bytes still queued have been written.
        socket->disconnectFromHost();
        return;
    }
    if (route.mode == Route::Mode::CutOff) {
        const QByteArray half = route.body.left(route.body.size() / 2);
        socket->write(half);
        bytesSent += half.size();
        socket->disconnectFromHost();
        return;
    }

    // Pieces, chunks or endless data, one piece each time the timer fires.
    auto *timer = new QTimer(socket);
    // The position is shared by the timer's runs, since the lambda cannot change what it captured
    // by value.
    auto offset = std::make_shared<qint64>(0);
    QPointer<QTcpSocket> guard(socket);
    connect(timer, &QTimer::timeout, socket, [this, guard, timer, route, offset] {
        if (!guard || guard->state() != QAbstractSocket::ConnectedState) {
            timer->stop();
            return;
        }
        if (guard->bytesToWrite() > 4 * route.pieceSize)
            return;   // let the client catch up
        QByteArray piece;
        if (route.mode == Route::Mode::Endless)
            piece = QByteArray(route.pieceSize, 'x');
        else
            piece = route.body.mid(*offset, route.pieceSize);
        *offset += piece.size();
        bytesSent += piece.size();
        if (route.mode == Route::Mode::Chunked) {
            // In chunked coding an empty chunk ends the body, so only the closing "0" line below
            // may write one. Sizes are hexadecimal: 16384 bytes are announced as "4000".
            if (!piece.isEmpty())
                guard->write(QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n");
        } else {
            guard->write(piece);
        }
        if (route.mode != Route::Mode::Endless && *offset >= route.body.size()) {
            if (route.mode == Route::Mode::Chunked)
                guard->write("0\r\n\r\n");
            timer->stop();
            guard->disconnectFromHost();
        }
    });
    timer->start(route.pieceDelayMs);
}

quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    // The number has to be read before close(), after which the server reports port 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

}   // namespace test
