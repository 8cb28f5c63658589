// Transfers against a local server: bodies whole and in parts, error statuses, redirects,
// cut-off, silent and endless replies, unreachable servers, addresses that are not fetched.
#include "support_http_server.h"
#include "update/http_fetch.h"

#include <QElapsedTimer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

using namespace update;
using test::Route;

class Http_Fetch_Test : public QObject {
    Q_OBJECT

    struct Outcome {
        platform::Failure failure;
        QByteArray body;
        int parts = 0;
    };
    static Outcome fetch(const QString &address, Fetch_Limits limits = {64 * 1024, 5000},
                         Unreachable unreachable = Unreachable::Failure)
    {
        Http_Fetch fetch;
        Outcome outcome;
        outcome.failure = fetch.run(
            address,
            [&outcome](const char *data, qint64 size) {
                outcome.body.append(data, size);
                ++outcome.parts;
                return platform::Failure{};
            },
            limits, unreachable);
        return outcome;
    }

    static QByteArray sample(int size)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i * 31 + i / 251);
        return bytes;
    }

private slots:
    void bodies_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("size");
        QTest::newRow("whole") << int(Route::Mode::Whole) << 5000;
        QTest::newRow("empty") << int(Route::Mode::Whole) << 0;
        QTest::newRow("pieces") << int(Route::Mode::Pieces) << 200000;
        QTest::newRow("chunked") << int(Route::Mode::Chunked) << 200000;
    }
    void bodies()
    {
        QFETCH(int, mode);
        QFETCH(int, size);
        test::Http_Server server;
        Route route = Route::ok(sample(size), Route::Mode(mode));
        route.pieceDelayMs = 2;
        server.route("/file", route);
        const Outcome outcome = fetch(server.url("/file"), {1 << 20, 5000});
        QCOMPARE(outcome.failure.number, 0);
        QCOMPARE(outcome.body, sample(size));
    }

    void errorStatusIsNeverABody_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reason");
        QTest::addColumn<int>("number");
        QTest::newRow("404") << 404 << QByteArray("Not Found") << 404;
        QTest::newRow("500") << 500 << QByteArray("Internal Server Error") << 500;
        QTest::newRow("403") << 403 << QByteArray("Forbidden") << 403;
        // An odd status of 380 must not pass for the "not connected" number.
        QTest::newRow("380") << 380 << QByteArray("Odd") << int(Fetch_Error::Invalid_Reply);
    }
    void errorStatusIsNeverABody()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reason);
        QFETCH(int, number);
        for (Unreachable unreachable : {Unreachable::Empty_Body, Unreachable::Failure}) {
            test::Http_Server server;
            server.route("/page", Route::error(status, reason, "<html>an error page</html>"));
            const Outcome outcome = fetch(server.url("/page"), {64 * 1024, 5000}, unreachable);
            QCOMPARE(outcome.failure.number, number);
            QVERIFY(outcome.failure.description.contains(QString::number(status)));
            QVERIFY(outcome.failure.description.contains(QString::fromLatin1(reason)));
            QCOMPARE(outcome.parts, 0);
        }
    }

    void followsRedirects()
    {
        test::Http_Server server;
        server.route("/old", Route::redirect(server.url("/new").toLatin1(), 301));
        server.route("/new", Route::ok("moved here"));
        const Outcome outcome = fetch(server.url("/old"));
        QCOMPARE(outcome.failure.number, 0);
        QCOMPARE(outcome.body, QByteArray("moved here"));
        QCOMPARE(server.requested, (QStringList{"/old", "/new"}));
    }

    // A redirect that ends in an error reports that error, never the 3xx status it left behind.
    void redirectThatFailsReportsItsError_data()
    {
        QTest::addColumn<QString>("location");   // {self}: this page; {closed}: a closed port;
                                                 // {plain}: a server that speaks no TLS
        QTest::addColumn<int>("unreachable");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");
        const int empty = int(Unreachable::Empty_Body), failure = int(Unreachable::Failure);
        const QString notFetched = QStringLiteral("redirected to an address that is not fetched");
        QTest::newRow("to file") << "file:///etc/passwd" << failure << int(Fetch_Error::Unsupported_Scheme)
                                 << notFetched + ": file:///etc/passwd";
        QTest::newRow("to ftp") << "ftp://127.0.0.1/Setup.exe" << empty << int(Fetch_Error::Unsupported_Scheme)
                                << notFetched + ": ftp://127.0.0.1/Setup.exe";
        QTest::newRow("loop") << "{self}" << empty << int(Fetch_Error::Invalid_Reply) << "";
        QTest::newRow("closed port") << "{closed}" << failure << int(Fetch_Error::Cannot_Connect) << "";
        // The manifest's fetch sees no connection as an empty body, redirected or not.
        QTest::newRow("closed port, manifest") << "{closed}" << empty << 0 << "";
        QTest::newRow("https without tls") << "{plain}" << failure << int(Fetch_Error::Secure_Channel) << "";
    }
    void redirectThatFailsReportsItsError()
    {
        QFETCH(QString, location);
        QFETCH(int, unreachable);
        QFETCH(int, number);
        QFETCH(QString, description);
        if (location == QLatin1String("{plain}") && !QSslSocket::supportsSsl())
            QSKIP("no TLS back end");
        test::Http_Server server;
        // Answers every connection with plain text, which no TLS handshake accepts.
        QTcpServer plain;
        QVERIFY(plain.listen(QHostAddress::LocalHost));
        connect(&plain, &QTcpServer::newConnection, &plain, [&plain] {
            while (QTcpSocket *socket = plain.nextPendingConnection()) {
                socket->write("HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
            }
        });
        location.replace("{self}", server.url("/old"))
            .replace("{closed}", QStringLiteral("http://127.0.0.1:%1/new").arg(test::closedPort()))
            .replace("{plain}", QStringLiteral("https://127.0.0.1:%1/new").arg(plain.serverPort()));
        server.route("/old", Route::redirect(location.toLatin1()));
        const Outcome outcome = fetch(server.url("/old"), {64 * 1024, 5000}, Unreachable(unreachable));
        QCOMPARE(outcome.failure.number, number);
        QVERIFY2(!outcome.failure.description.contains("302"), qPrintable(outcome.failure.description));
        QVERIFY2(outcome.failure.description.contains(description), qPrintable(outcome.failure.description));
        QVERIFY(number == 0 || !outcome.failure.description.isEmpty());
        QCOMPARE(outcome.parts, 0);
    }

    void onlyWebAddressesAreFetched_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("number");
        QTest::newRow("file") << "file:///etc/passwd" << int(Fetch_Error::Unsupported_Scheme);
        QTest::newRow("ftp") << "ftp://127.0.0.1/Setup.exe" << int(Fetch_Error::Unsupported_Scheme);
        QTest::newRow("drive path") << "C:/Setup.exe" << int(Fetch_Error::Unsupported_Scheme);
        QTest::newRow("empty") << "" << int(Fetch_Error::Invalid_Address);
        QTest::newRow("relative") << "Setup.exe" << int(Fetch_Error::Invalid_Address);
        QTest::newRow("no server") << "http:///Setup.exe" << int(Fetch_Error::Invalid_Address);
    }
    void onlyWebAddressesAreFetched()
    {
        QFETCH(QString, address);
        QFETCH(int, number);
        QCOMPARE(fetch(address).failure.number, number);
    }

    void cutOffReplyFails()
    {
        test::Http_Server server;
        server.route("/file", Route::ok(sample(100000), Route::Mode::Cut_Off));
        const Outcome outcome = fetch(server.url("/file"), {1 << 20, 5000});
        QCOMPARE(outcome.failure.number, int(Fetch_Error::Connection_Lost));
    }

    void silentServerTimesOut()
    {
        test::Http_Server server;
        server.route("/file", Route::silent());
        QElapsedTimer clock;
        clock.start();
        const Outcome outcome = fetch(server.url("/file"), {1 << 20, 300}, Unreachable::Empty_Body);
        QCOMPARE(outcome.failure.number, int(Fetch_Error::Timeout));
        QVERIFY(clock.elapsed() < 4000);
    }

    void slowButSteadyIsNoTimeout()
    {
        // Pieces come more often than the time-out, though the whole takes longer than it.
        test::Http_Server server;
        server.route("/file", Route::pieces(sample(2000), 100, 30));
        const Outcome outcome = fetch(server.url("/file"), {1 << 20, 250});
        QCOMPARE(outcome.failure.number, 0);
        QCOMPARE(outcome.body, sample(2000));
    }

    void endlessReplyStopsAtTheLimit()
    {
        test::Http_Server server;
        Route endless;
        endless.mode = Route::Mode::Endless;
        endless.pieceSize = 64 * 1024;
        server.route("/file", endless);
        const Outcome outcome = fetch(server.url("/file"), {1 << 20, 5000});
        QCOMPARE(outcome.failure.number, int(Fetch_Error::Too_Large));
        QVERIFY(outcome.body.size() <= 1 << 20);
    }

    void announcedLengthOverTheLimitFailsAtOnce()
    {
        test::Http_Server server;
        server.route("/file", Route::ok(sample(200000)));
        const Outcome outcome = fetch(server.url("/file"), {1000, 5000});
        QCOMPARE(outcome.failure.number, int(Fetch_Error::Too_Large));
        QCOMPARE(outcome.parts, 0);
    }

    void unreachableServer()
    {
        const QString address = QStringLiteral("http://127.0.0.1:%1/x").arg(test::closedPort());
        const Outcome empty = fetch(address, {1000, 5000}, Unreachable::Empty_Body);
        QCOMPARE(empty.failure.number, 0);
        QVERIFY(empty.body.isEmpty());
        const Outcome failed = fetch(address, {1000, 5000}, Unreachable::Failure);
        QCOMPARE(failed.failure.number, int(Fetch_Error::Cannot_Connect));
        QVERIFY(!failed.failure.description.isEmpty());
    }

    void sinkFailureStopsTheTransfer()
    {
        test::Http_Server server;
        server.route("/file", Route::ok(sample(300000), Route::Mode::Pieces));
        Http_Fetch fetch;
        int parts = 0;
        const platform::Failure failure = fetch.run(
            server.url("/file"),
            [&parts](const char *, qint64) {
                ++parts;
                return platform::Failure{28, QStringLiteral("No space left on device")};
            },
            {1 << 20, 5000}, Unreachable::Failure);
        QCOMPARE(failure.number, 28);
        QCOMPARE(parts, 1);
    }

    void eventsRunAndAbortEndsTheFetch()
    {
        test::Http_Server server;
        server.route("/file", Route::pieces(sample(100000), 1000, 20));
        Http_Fetch fetch;
        qint64 received = 0;
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] {
            ++ticks;
            if (received > 0 && fetch.running())
                fetch.abort();
        });
        ticker.start(10);
        const platform::Failure failure = fetch.run(
            server.url("/file"),
            [&received](const char *, qint64 size) {
                received += size;
                return platform::Failure{};
            },
            {1 << 20, 5000}, Unreachable::Failure);
        QCOMPARE(failure.number, int(Fetch_Error::Cancelled));
        QVERIFY(ticks > 0);
        QVERIFY(received > 0 && received < 100000);
        QVERIFY(!fetch.running());
    }
};

QTEST_GUILESS_MAIN(Http_Fetch_Test)
#include "test_http_fetch.moc"
