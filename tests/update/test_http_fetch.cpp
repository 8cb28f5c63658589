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

// Runs HttpFetch against a server on the same machine and checks what comes back: the failure
// number and description, the bytes handed to the sink, and how often the sink was called. Most
// tests set up a route first, then call the static fetch helper, which blocks until the transfer
// ends and returns an Outcome. Client and server share one thread, so the replies depend on events
// being handled while run waits. Tests with a _data partner are repeated for each row it adds. A
// failure number of 0 means success throughout.
class HttpFetchTest : public QObject {
    Q_OBJECT

    struct Outcome {
        platform::Failure failure;
        QByteArray body;
        // Counts sink calls apart from bytes, so a test can tell that nothing at all was
        // delivered, even an empty piece.
        int parts = 0;
    };
    // The defaults suit tests that are not about limits: 64 KiB for the body and 5000 ms without
    // progress. The optional third and fourth limits, used further down, are the milliseconds for
    // the whole transfer and the description reported for a body that is too large.
    static Outcome fetch(const QString &address, const FetchLimits &limits = {qint64(64) * 1024, 5000},
                         Unreachable unreachable = Unreachable::Failure)
    {
        HttpFetch fetch;
        Outcome outcome;
        // The sink fills body and parts while run is still working; the failure is stored only
        // when run returns. Bytes that arrived before a failure therefore stay in the outcome, and
        // tests can check how far a failed transfer got.
        outcome.failure = fetch.run(
            address,
            [&outcome](const QByteArray &piece) {
                outcome.body.append(piece);
                ++outcome.parts;
                // A default Failure has the number 0 and tells run to go on.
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
    // Qt Test calls this first and then bodies once for each row. Column names and types must
    // match the QFETCH lines there. Enums travel as int and are cast back.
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
        test::HttpServer server;
        Route route = Route::ok(sample(size), Route::Mode(mode));
        route.pieceDelayMs = 2;
        server.route("/file", route);
        // The limit of 1048576 bytes lies well above the largest row of 200000, so size plays no
        // part in these results.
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
        QTest::newRow("380") << 380 << QByteArray("Odd") << int(fetchError::InvalidReply);
    }
    void errorStatusIsNeverABody()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reason);
        QFETCH(int, number);
        // An error status is still a reply from a server that was reached. Even EmptyBody, which
        // excuses a missing connection, must not turn it into a success.
        for (Unreachable unreachable : {Unreachable::EmptyBody, Unreachable::Failure}) {
            test::HttpServer server;
            server.route("/page", Route::error(status, reason, "<html>an error page</html>"));
            const Outcome outcome = fetch(server.url("/page"), {qint64(64) * 1024, 5000}, unreachable);
            QCOMPARE(outcome.failure.number, number);
            QVERIFY(outcome.failure.description.contains(QString::number(status)));
            QVERIFY(outcome.failure.description.contains(QString::fromLatin1(reason)));
            // The text of the error page must not reach the sink, where it would be taken for the
            // file.
            QCOMPARE(outcome.parts, 0);
        }
    }

    void followsRedirects()
    {
        test::HttpServer server;
        server.route("/old", Route::redirect(server.url("/new").toLatin1(), 301));
        server.route("/new", Route::ok("moved here"));
        const Outcome outcome = fetch(server.url("/old"));
        QCOMPARE(outcome.failure.number, 0);
        QCOMPARE(outcome.body, QByteArray("moved here"));
        // The list shows both the order and the count: each address was asked for exactly once.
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
        const int empty = int(Unreachable::EmptyBody), failure = int(Unreachable::Failure);
        const QString notFetched = QStringLiteral("redirected to an address that is not fetched");
        QTest::newRow("to file") << "file:///etc/passwd" << failure << int(fetchError::UnsupportedScheme)
                                 << notFetched + ": file:///etc/passwd";
        QTest::newRow("to ftp") << "ftp://127.0.0.1/Setup.exe" << empty << int(fetchError::UnsupportedScheme)
                                << notFetched + ": ftp://127.0.0.1/Setup.exe";
        QTest::newRow("loop") << "{self}" << empty << int(fetchError::InvalidReply) << "";
        QTest::newRow("closed port") << "{closed}" << failure << int(fetchError::CannotConnect) << "";
        // The manifest's fetch sees no connection as an empty body, redirected or not.
        QTest::newRow("closed port, manifest") << "{closed}" << empty << 0 << "";
        QTest::newRow("https without tls") << "{plain}" << failure << int(fetchError::SecureChannel) << "";
    }
    void redirectThatFailsReportsItsError()
    {
        QFETCH(QString, location);
        QFETCH(int, unreachable);
        QFETCH(int, number);
        QFETCH(QString, description);
        // Only this row needs TLS. Without it the fetch would fail for another reason than the
        // handshake under test.
        if (location == QLatin1String("{plain}") && !QSslSocket::supportsSsl())
            QSKIP("no TLS back end");
        test::HttpServer server;
        // Answers every connection with plain text, which no TLS handshake accepts.
        QTcpServer plain;
        // No port is given, so the system picks a free one; serverPort below is valid only after
        // this call.
        QVERIFY(plain.listen(QHostAddress::LocalHost));
        connect(&plain, &QTcpServer::newConnection, &plain, [&plain] {
            // One signal may stand for several waiting connections, so the loop takes them until
            // none is left.
            while (QTcpSocket *socket = plain.nextPendingConnection()) {
                socket->write("HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n");
                // Closes only after the bytes written above have gone out.
                socket->disconnectFromHost();
            }
        });
        // Puts in the addresses known only at run time. With {self} the page at /old redirects to
        // itself, which makes the loop.
        location.replace("{self}", server.url("/old"))
            .replace("{closed}", QStringLiteral("http://127.0.0.1:%1/new").arg(test::closedPort()))
            .replace("{plain}", QStringLiteral("https://127.0.0.1:%1/new").arg(plain.serverPort()));
        server.route("/old", Route::redirect(location.toLatin1()));
        const Outcome outcome = fetch(server.url("/old"), {qint64(64) * 1024, 5000}, Unreachable(unreachable));
        QCOMPARE(outcome.failure.number, number);
        QVERIFY2(!outcome.failure.description.contains("302"), qPrintable(outcome.failure.description));
        QVERIFY2(outcome.failure.description.contains(description), qPrintable(outcome.failure.description));
        // Each failing row must explain itself; the row that ends in 0 has nothing to explain.
        QVERIFY(number == 0 || !outcome.failure.description.isEmpty());
        QCOMPARE(outcome.parts, 0);
    }

    void onlyWebAddressesAreFetched_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("number");
        QTest::newRow("file") << "file:///etc/passwd" << int(fetchError::UnsupportedScheme);
        QTest::newRow("ftp") << "ftp://127.0.0.1/Setup.exe" << int(fetchError::UnsupportedScheme);
        // The drive letter parses as a scheme named c, so this is an unsupported scheme and not a
        // malformed address.
        QTest::newRow("drive path") << "C:/Setup.exe" << int(fetchError::UnsupportedScheme);
        QTest::newRow("empty") << "" << int(fetchError::InvalidAddress);
        // No scheme at all, whereas the next row has a scheme but no host. Both count as invalid
        // addresses.
        QTest::newRow("relative") << "Setup.exe" << int(fetchError::InvalidAddress);
        QTest::newRow("no server") << "http:///Setup.exe" << int(fetchError::InvalidAddress);
    }
    void onlyWebAddressesAreFetched()
    {
        QFETCH(QString, address);
        QFETCH(int, number);
        QCOMPARE(fetch(address).failure.number, number);
    }

    void cutOffReplyFails()
    {
        test::HttpServer server;
        server.route("/file", Route::ok(sample(100000), Route::Mode::CutOff));
        // The limit is about ten times the body, so only the broken connection can end this
        // transfer.
        const Outcome outcome = fetch(server.url("/file"), {1 << 20, 5000});
        QCOMPARE(outcome.failure.number, int(fetchError::ConnectionLost));
    }

    void silentServerTimesOut()
    {
        test::HttpServer server;
        server.route("/file", Route::silent());
        QElapsedTimer clock;
        clock.start();
        // EmptyBody covers a server that cannot be connected to. This one accepts the connection
        // and then says nothing, which must stay a time-out.
        const Outcome outcome = fetch(server.url("/file"), {1 << 20, 300}, Unreachable::EmptyBody);
        QCOMPARE(outcome.failure.number, int(fetchError::Timeout));
        QCOMPARE(outcome.failure.description,
                 QStringLiteral("The server 127.0.0.1 did not complete the headers of its reply within 0.3 seconds"));
        // A generous bound for slow machines, yet below the 5000 ms used elsewhere, so it shows
        // that the 300 ms were applied.
        QVERIFY(clock.elapsed() < 4000);
    }

    void endlessHeadersAreNotSilence()
    {
        test::HttpServer server;
        Route headers;
        headers.mode = Route::Mode::EndlessHeaders;
        headers.pieceSize = 100;
        headers.pieceDelayMs = 5;
        server.route("/file", headers);
        QElapsedTimer clock;
        clock.start();
        // Header bytes come every 5 ms, so a limit on silence alone would never strike at 600 ms.
        // The overall limit of 60000 ms is far off, so the end must come from the time allowed for
        // complete headers.
        const Outcome outcome = fetch(server.url("/file"), {1 << 20, 600, 60000}, Unreachable::EmptyBody);
        QCOMPARE(outcome.failure.number, int(fetchError::Timeout));
        QVERIFY2(outcome.failure.description.contains("did not complete the headers of its reply within 0.6 seconds"),
                 qPrintable(outcome.failure.description));
        // Shows that the server really was sending, which sets this case apart from the silent
        // one.
        QVERIFY(server.headerBytesSent > 0);
        QVERIFY(clock.elapsed() < 4000);
        QCOMPARE(outcome.parts, 0);
    }

    void silenceAfterTheHeaders()
    {
        // The headers came, then nothing: this server did fall silent.
        test::HttpServer server;
        // The pause of 5000 ms between pieces is far longer than the 400 ms allowed, so the fetch
        // ends before the first piece of the body.
        server.route("/file", Route::pieces(sample(1000), 500, 5000));
        const Outcome outcome = fetch(server.url("/file"), {1 << 20, 400, 60000});
        QCOMPARE(outcome.failure.number, int(fetchError::Timeout));
        QCOMPARE(outcome.failure.description, QStringLiteral("The server sent nothing for 0.4 seconds"));
        QCOMPARE(outcome.parts, 0);
    }

    void trickleEndsAtTheOverallLimit()
    {
        // A byte now and then keeps clear of the stall limit, but not of the limit on the whole.
        test::HttpServer server;
        // One byte every 50 ms would need about 50 seconds for 1000 bytes. Each gap stays below
        // the stall limit of 300 ms, so the 700 ms for the whole end it after a dozen bytes or so.
        server.route("/file", Route::pieces(sample(1000), 1, 50));
        QElapsedTimer clock;
        clock.start();
        const Outcome outcome = fetch(server.url("/file"), {1 << 20, 300, 700, {}});
        QCOMPARE(outcome.failure.number, int(fetchError::Timeout));
        QVERIFY2(outcome.failure.description.startsWith("The transfer did not finish within 0.7 seconds ("),
                 qPrintable(outcome.failure.description));
        QVERIFY(outcome.body.size() > 0 && outcome.body.size() < 1000);
        QVERIFY(clock.elapsed() < 3000);
    }

    void limitIsExact_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("number");
        const int limit = 100000;
        QTest::newRow("exactly the limit") << int(Route::Mode::Chunked) << limit << 0;
        const int tooLarge = int(fetchError::TooLarge);
        // A chunked reply announces no length, so the excess shows only as the bytes arrive. In
        // the next row the length is known from the headers.
        QTest::newRow("one byte beyond, chunked") << int(Route::Mode::Chunked) << limit + 1 << tooLarge;
        QTest::newRow("one byte beyond, announced") << int(Route::Mode::Whole) << limit + 1 << tooLarge;
        QTest::newRow("endless") << int(Route::Mode::Endless) << 0 << int(fetchError::TooLarge);
    }
    void limitIsExact()
    {
        QFETCH(int, mode);
        QFETCH(int, size);
        QFETCH(int, number);
        test::HttpServer server;
        Route route = Route::ok(sample(size), Route::Mode(mode));
        // 14 parts make 98000 bytes, so the limit falls inside the 15th. A check made only after
        // handing over a full part would let too much through.
        route.pieceSize = 7000;   // parts that do not divide the limit
        server.route("/file", route);
        const Outcome outcome = fetch(server.url("/file"), {100000, 5000, 60000, QStringLiteral("Too much")});
        QCOMPARE(outcome.failure.number, number);
        // Nothing beyond the limit ever reaches the sink.
        QVERIFY(outcome.body.size() <= 100000);
        if (number == 0)
            QCOMPARE(outcome.body, sample(size));
        else
            QCOMPARE(outcome.failure.description, QStringLiteral("Too much"));
    }

    void compressedRepliesAreTakenAsSent()
    {
        // No decompression is asked for or done: a body sent compressed anyway is kept as its bytes,
        // and a broken one is no failure to connect.
        test::HttpServer server;
        Route gzip = Route::ok("\x1f\x8b not really compressed");
        // The body is not valid gzip, so any attempt to unpack it because of this header would
        // fail the fetch.
        gzip.headers.append({QByteArray("Content-Encoding"), QByteArray("gzip")});
        server.route("/file", gzip);
        const Outcome outcome = fetch(server.url("/file"));
        QCOMPARE(outcome.failure.number, 0);
        QCOMPARE(outcome.body, QByteArray("\x1f\x8b not really compressed"));
    }

    void slowButSteadyIsNoTimeout()
    {
        // Pieces come more often than the time-out, though the whole takes longer than it.
        test::HttpServer server;
        // 20 pieces at 30 ms apart take about 600 ms, more than twice the 250 ms allowed between
        // them.
        server.route("/file", Route::pieces(sample(2000), 100, 30));
        const Outcome outcome = fetch(server.url("/file"), {1 << 20, 250});
        QCOMPARE(outcome.failure.number, 0);
        QCOMPARE(outcome.body, sample(2000));
    }

    void endlessReplyStopsAtTheLimit()
    {
        test::HttpServer server;
        Route endless;
        endless.mode = Route::Mode::Endless;
        // Here the parts divide the limit evenly: 16 of them make exactly 1048576 bytes, and the
        // next one goes beyond.
        endless.pieceSize = qint64(64) * 1024;
        server.route("/file", endless);
        const Outcome outcome = fetch(server.url("/file"), {1 << 20, 5000});
        QCOMPARE(outcome.failure.number, int(fetchError::TooLarge));
        QVERIFY(outcome.body.size() <= 1 << 20);
    }

    void announcedLengthOverTheLimitFailsAtOnce()
    {
        test::HttpServer server;
        server.route("/file", Route::ok(sample(200000)));
        const Outcome outcome = fetch(server.url("/file"), {1000, 5000});
        QCOMPARE(outcome.failure.number, int(fetchError::TooLarge));
        // The announced 200000 bytes exceed the 1000 allowed, so the fetch fails on the headers
        // before the sink is called.
        QCOMPARE(outcome.parts, 0);
    }

    void unreachableServer()
    {
        const QString address = QStringLiteral("http://127.0.0.1:%1/x").arg(test::closedPort());
        const Outcome empty = fetch(address, {1000, 5000}, Unreachable::EmptyBody);
        // Success with no bytes: by this result alone the caller cannot tell an unreachable server
        // from an empty file.
        QCOMPARE(empty.failure.number, 0);
        QVERIFY(empty.body.isEmpty());
        const Outcome failed = fetch(address, {1000, 5000}, Unreachable::Failure);
        QCOMPARE(failed.failure.number, int(fetchError::CannotConnect));
        QVERIFY(!failed.failure.description.isEmpty());
    }

    void sinkFailureStopsTheTransfer()
    {
        test::HttpServer server;
        server.route("/file", Route::ok(sample(300000), Route::Mode::Pieces));
        // This local hides the static helper of the same name; run is called directly because the
        // test needs a sink of its own.
        HttpFetch fetch;
        int parts = 0;
        const platform::Failure failure = fetch.run(
            server.url("/file"),
            [&parts](const QByteArray &) {
                ++parts;
                return platform::Failure{28, QStringLiteral("No space left on device")};
            },
            {1 << 20, 5000}, Unreachable::Failure);
        // The sink's own failure comes back from run unchanged, and the sink is not called again
        // after it.
        QCOMPARE(failure.number, 28);
        QCOMPARE(parts, 1);
    }

    void eventsRunAndAbortEndsTheFetch()
    {
        test::HttpServer server;
        // 100 pieces at 20 ms apart take about 2 seconds, which leaves the 10 ms ticker ample time
        // to step in midway.
        server.route("/file", Route::pieces(sample(100000), 1000, 20));
        HttpFetch fetch;
        qint64 received = 0;
        int ticks = 0;
        // Declared after everything its handler refers to, so it is destroyed first and cannot
        // fire into dead locals.
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] {
            ++ticks;
            // Waits for the first bytes, so that the abort hits a transfer under way and not one
            // still connecting.
            if (received > 0 && fetch.running())
                fetch.abort();
        });
        ticker.start(10);
        const platform::Failure failure = fetch.run(
            server.url("/file"),
            [&received](const QByteArray &piece) {
                received += piece.size();
                return platform::Failure{};
            },
            {1 << 20, 5000}, Unreachable::Failure);
        QCOMPARE(failure.number, int(fetchError::Cancelled));
        // The ticker can only fire if run handles events in this thread while it waits.
        QVERIFY(ticks > 0);
        QVERIFY(received > 0 && received < 100000);
        QVERIFY(!fetch.running());
    }
};

// Sets up an application object without a GUI, which the sockets and timers need for their events.
// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(HttpFetchTest)
#include "test_http_fetch.moc"
