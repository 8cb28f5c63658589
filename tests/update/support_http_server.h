#pragma once
// A small HTTP server on 127.0.0.1 for the updater's tests, run on the test's own thread: each
// path answers with a chosen status and body, whole or in timed pieces, chunked, cut off,
// silent, endless (in its body or its headers), or as a redirect.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <functional>

namespace test {

struct Route {
    enum class Mode {
        Whole,   // headers and body at once, with Content-Length
        Pieces,   // Content-Length, then the body in pieces, pieceDelayMs apart
        Chunked,   // chunked transfer coding, one chunk per piece
        CutOff,   // announces the whole body, sends half of it and closes
        Silent,   // accepts and never answers
        Endless,   // 200 without a length, then data until the client leaves
        EndlessHeaders,   // a status line, then header lines, one each piece, that never end
    };
    int status = 200;
    QByteArray reason = "OK";
    QByteArray body;
    Mode mode = Mode::Whole;
    qint64 pieceSize = qint64(16) * 1024;
    int pieceDelayMs = 0;
    QList<QPair<QByteArray, QByteArray>> headers;

    static Route ok(const QByteArray &body, Mode mode = Mode::Whole);
    static Route error(int status, const QByteArray &reason, const QByteArray &page);
    static Route redirect(const QByteArray &location, int status = 302);
    static Route pieces(const QByteArray &body, qint64 pieceSize, int pieceDelayMs);
    static Route silent();
};

class HttpServer : public QObject {
    Q_OBJECT
public:
    HttpServer();
    quint16 port() const { return listener.serverPort(); }
    QString url(const QString &path) const;   // path begins with "/"
    void route(const QString &path, const Route &answer) { routes[path] = answer; }

    QStringList requested;   // the paths asked for, in order
    std::function<void(const QString &path)> onRequest;   // runs before each answer
    qint64 bytesSent = 0;   // body bytes written so far, over all replies
    qint64 headerBytesSent = 0;   // header lines written by endless headers

private:
    void onConnection();
    void answer(class QTcpSocket *socket, const QString &path);
    QTcpServer listener;
    QHash<QString, Route> routes;
};

// A port on 127.0.0.1 where nothing listens.
quint16 closedPort();

}   // namespace test
