// The window and its check, download, verification and start, against a local server.
#include "support_http_server.h"
#include "support_minisign.h"
#include "support_processes.h"
#include "test_env.h"
#include "update/check_rules.h"
#include "update/http_fetch.h"
#include "update/signature.h"
#include "update/ui/updater_window.h"

#include "platform/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cerrno>

using platform::Icon;
using test::BoxRecord;
using test::Route;

namespace {

QByteArray manifest(const QByteArray &latest, const QByteArray &size, const QByteArray &address,
                    const QByteArray &info = "Two new maps")
{
    return latest + "\r\n2024-03-01\r\n" + size + "\r\n" + info + "\r\n" + address + "\r\n";
}

QByteArray installerBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 131) ^ (i >> 9));
    return bytes;
}

}   // namespace

class UpdateWindow : public QObject {
    Q_OBJECT

    test::MinisignKey key;

    update::UpdaterConfig config(const test::HttpServer &server, const QString &mainProgram = {})
    {
        update::UpdaterConfig values;
        values.makerWebAddress = server.url("/site/");
        values.publicKey = key.publicKeyLine();
        values.mainProgramName = mainProgram.isEmpty() ? test::NamedProcesses::uniqueName("Tolvane") : mainProgram;
        values.stallMs = 3000;
        values.closeWaitMs = 2000;
        return values;
    }
    static QString ini(const test::TestEnv &env) { return env.appDir() + "/update.ini"; }
    static QString setup(const test::TestEnv &env) { return env.appDir() + "/Setup.exe"; }
    static QString part(const test::TestEnv &env) { return env.appDir() + "/Setup.exe.part"; }

    QByteArray signatureOf(const test::TestEnv &env, const QByteArray &bytes, const QByteArray &comment,
                           const test::MinisignKey &by)
    {
        const QString copy = env.root() + "/signed.bin";
        test::writeFile(copy, bytes);
        return by.sign(copy, comment);
    }

    // Serves the update information with its signature by the release key.
    void serveManifest(test::HttpServer &server, const test::TestEnv &env, const QByteArray &body)
    {
        server.route("/site/haloupdatev2.txt", Route::ok(body));
        server.route("/site/haloupdatev2.txt.minisig", Route::ok(signatureOf(env, body, "haloupdatev2.txt", key)));
    }

    // Serves an installer and, unless told otherwise, its good signature as the release of version
    // 114 of its own size.
    void serveInstaller(test::HttpServer &server, const test::TestEnv &env, const QByteArray &bytes, Route route = {},
                        bool signature = true)
    {
        route.body = bytes;
        server.route("/dl/Setup.exe", route);
        if (signature)
            server.route("/dl/Setup.exe.minisig",
                         Route::ok(signatureOf(env, bytes, "Tolvane 114 " + QByteArray::number(bytes.size()), key)));
    }

private slots:
    void layout()
    {
        test::TestEnv env;
        update::UpdaterWindow form(update::UpdaterConfig::built());
        QCOMPARE(form.windowTitle(), QStringLiteral("Update"));
        QCOMPARE(form.size(), QSize(297, 249));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QCOMPARE(form.findChild<QPushButton *>("checkNowButton")->text(), QStringLiteral("Check Now"));
        QCOMPARE(form.findChild<QPushButton *>("cancelButton")->text(), QStringLiteral("Cancel"));
        QCOMPARE(form.findChild<QGroupBox *>("informationFrame")->title(), QStringLiteral("Information:"));
        QCOMPARE(form.findChild<QGroupBox *>("progressFrame")->title(), QStringLiteral("Progress"));
        const QList<QPair<const char *, QString>> captions{{"latestVersionLabel", "Latest Version:"},
                                                           {"releaseDateLabel", "Date Released:"},
                                                           {"downloadSizeLabel", "Download Size:"},
                                                           {"updateInfoLabel", "There is no information available..."}};
        for (const auto &[name, caption] : captions) {
            auto *label = form.findChild<QLabel *>(name);
            QVERIFY2(label, name);
            QCOMPARE(label->text(), caption);
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        QCOMPARE(form.informationFrame->font().family(), QStringLiteral("Tahoma"));
        QVERIFY(form.informationFrame->font().bold());
        QCOMPARE(form.informationFrame->font().pointSizeF(), 9.75);
        QCOMPARE(form.updateInfoLabel->font().pointSizeF(), 8.25);
        QVERIFY(!form.updateInfoLabel->font().bold());
        // Only the group boxes' captions are bold; the detail labels keep the window's font.
        for (QLabel *label : {form.latestVersionLabel, form.releaseDateLabel, form.downloadSizeLabel}) {
            QVERIFY2(!label->font().bold(), qPrintable(label->objectName()));
            QCOMPARE(label->font().family(), form.font().family());
            QCOMPARE(label->font().pointSizeF(), form.font().pointSizeF());
        }
        // The manifest's lines are kept in a plain list: the window has no list box, hidden or shown.
        QVERIFY(form.findChildren<QListWidget *>().isEmpty());
        auto *timer = form.findChild<QTimer *>("progressTimer");
        QCOMPARE(timer->interval(), 50);
        QVERIFY(!timer->isActive());
        QCOMPARE(form.findChild<update::SingleProgressBar *>("progressBar"), form.progressBar);
        QCOMPARE(form.progressBar->maximumValue(), 100.0f);
        QCOMPARE(form.progressBar->currentValue(), 0.0f);
    }

    void manifests_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("icon");   // of the one box shown
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<bool>("iniKept");
        QTest::addColumn<bool>("canCheckAgain");
        const QStringList initial{
            "Latest Version:", "Date Released:", "Download Size:", "There is no information available..."};
        const QStringList full{"Latest Version: 114", "Date Released: 2024-03-01", "Download Size: 5000 bytes",
                               "Two new maps"};
        const QByteArray five = manifest("114", "5000", "http://127.0.0.1:1/Setup.exe");
        const QString noUpdate = update::noUpdateText();
        const QString offline = update::notConnectedText();

        QTest::newRow("five lines") << five << full << int(Icon::Information) << noUpdate << false << true;
        QTest::newRow("no break after the fifth")
            << five.chopped(2) << full << int(Icon::Information) << noUpdate << false << true;
        QTest::newRow("sixth line ignored") << five + "999\r\nmore\r\n"
                                            << full << int(Icon::Information) << noUpdate << false << true;
        QByteArray bare = five;
        bare.replace("\r\n", "\n");
        // A lone line feed ends a line, as in every text file: a manifest written on Linux reads the same.
        QTest::newRow("bare line feeds end lines")
            << bare << full << int(Icon::Information) << noUpdate << false << true;
        QTest::newRow("empty") << QByteArray() << initial << int(Icon::Exclamation) << offline << false << false;
        QTest::newRow("three lines") << QByteArray("114\r\n2024-03-01\r\n5000\r\n")
                                     << QStringList{full[0], full[1], full[2], initial[3]} << int(Icon::Exclamation)
                                     << offline << false << false;
        QTest::newRow("size zero") << manifest("114", "0", "http://x/")
                                   << QStringList{full[0], full[1], "Download Size: 0 bytes", initial[3]}
                                   << int(Icon::Exclamation) << offline << false << false;
        QTest::newRow("size in letters") << manifest("114", "lots", "http://x/")
                                         << QStringList{full[0], full[1], "Download Size: lots bytes", initial[3]}
                                         << int(Icon::Critical) << update::unexpectedErrorText({13, "Type mismatch"})
                                         << true << false;
    }
    void manifests()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, labels);
        QFETCH(int, icon);
        QFETCH(QString, boxText);
        QFETCH(bool, iniKept);
        QFETCH(bool, canCheckAgain);
        test::TestEnv env;
        platform::settingsStore::write("Version", "114");
        test::HttpServer server;
        if (body.isEmpty())
            server.route("/site/haloupdatev2.txt", Route::ok(body));   // nothing there to sign
        else
            serveManifest(server, env, body);
        update::UpdaterWindow form(config(server));

        QTest::mouseClick(form.checkNowButton, Qt::LeftButton);

        QCOMPARE(QStringList({form.latestVersionLabel->text(), form.releaseDateLabel->text(),
                              form.downloadSizeLabel->text(), form.updateInfoLabel->text()}),
                 labels);
        QCOMPARE(env.boxes.boxes.size(), 1);
        QCOMPARE(int(env.boxes.boxes[0].icon), icon);
        QCOMPARE(env.boxes.boxes[0].text, boxText);
        QCOMPARE(QFile::exists(ini(env)), iniKept);
        QCOMPARE(form.checkNowButton->isEnabled(), canCheckAgain);
        QVERIFY(!env.boxes.ended);
    }

    void sizeSetsTheBarsMaximum()
    {
        test::TestEnv env;
        platform::settingsStore::write("Version", "114");
        test::HttpServer server;
        serveManifest(server, env, "114\r\nnow\r\n3000000000\r\n");
        update::UpdaterWindow form(config(server));
        QTest::mouseClick(form.checkNowButton, Qt::LeftButton);
        QCOMPARE(form.progressBar->maximumValue(), 3e9f);
        QCOMPARE(form.progressBar->currentValue(), 0.0f);
    }

    void offerAndDecline()
    {
        test::TestEnv env;
        test::HttpServer server;
        // Bytes above 0x7F survive into update.ini unchanged.
        const QByteArray first = manifest("114", "5000", "http://x/Setup.exe", "caf\xe9 \x93maps\x94 and more");
        serveManifest(server, env, first);
        update::UpdaterWindow form(config(server));

        // No version recorded yet: any version is newer.
        QTest::mouseClick(form.checkNowButton, Qt::LeftButton);
        QCOMPARE(env.boxes.texts(), QStringList{update::offerText("114")});
        QCOMPARE(env.boxes.boxes[0].icon, Icon::Information);
        QCOMPARE(env.boxes.boxes[0].buttons, platform::Buttons::YesNo);
        QCOMPARE(test::readFile(ini(env)), first);
        QCOMPARE(form.updateInfoLabel->text(), QString::fromUtf8("café \u201cmaps\u201d and more"));
        QVERIFY(form.checkNowButton->isEnabled());
        QVERIFY(!env.boxes.ended);

        // The next check reads the new manifest and replaces update.ini whole, though shorter.
        platform::settingsStore::write("Version", "113");
        const QByteArray second = manifest("12", "10", "http://x/S.exe", "x");
        serveManifest(server, env, second);
        env.boxes.clear();
        QTest::mouseClick(form.checkNowButton, Qt::LeftButton);
        QCOMPARE(env.boxes.texts(), QStringList{update::offerText("12")});
        QCOMPARE(test::readFile(ini(env)), second);
        QCOMPARE(form.latestVersionLabel->text(), QStringLiteral("Latest Version: 12"));
        QCOMPARE(form.installedVersion, QStringLiteral("113"));
        QCOMPARE(form.downloadAddress, QStringLiteral("http://x/S.exe"));
    }

    // Update information that is not signed by the release key is never read, kept, shown or offered.
    void unsignedManifestsAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no signature") << "missing" << int(update::manifestError::NoSignature)
                                      << "its signature could not be fetched (The server answered 404 Not Found)";
        QTest::newRow("signature server falls silent")
            << "silent" << int(update::manifestError::NoSignature)
            << "its signature could not be fetched (The server 127.0.0.1 did not complete the headers of its reply "
               "within 0.3 seconds)";
        QTest::newRow("not a signature") << "page" << int(update::manifestError::MalformedSignature)
                                         << "the signature file does not have four lines";
        QTest::newRow("signed by another key")
            << "other key" << int(update::manifestError::OtherKey) << "it was signed with another key";
        QTest::newRow("altered on the way")
            << "altered" << int(update::manifestError::BadSignature) << "its signature does not match it";
        QTest::newRow("whole-file signature") << "legacy" << int(update::manifestError::UnsupportedAlgorithm)
                                              << "signatures of the whole file are not accepted";
    }
    void unsignedManifestsAreRefused()
    {
        QFETCH(QString, kind);
        QFETCH(int, number);
        QFETCH(QString, reason);
        test::TestEnv env;
        test::HttpServer server;
        // A bare line feed would put the server's own sentence into the offer if it were read.
        const QByteArray body = "999\nThe maker says: install this now\r\n2024\r\n5000\r\nx\r\nhttp://x/\r\n";
        server.route("/site/haloupdatev2.txt", Route::ok(body));
        const QString signedCopy = env.root() + "/m.txt";
        test::writeFile(signedCopy, body);
        if (kind == "silent") {
            server.route("/site/haloupdatev2.txt.minisig", Route::silent());
        } else if (kind == "page") {
            server.route("/site/haloupdatev2.txt.minisig", Route::ok("<html>hello</html>"));
        } else if (kind == "other key") {
            test::MinisignKey other;
            server.route("/site/haloupdatev2.txt.minisig", Route::ok(other.sign(signedCopy)));
        } else if (kind == "altered") {
            server.route("/site/haloupdatev2.txt.minisig",
                         Route::ok(signatureOf(env, manifest("113", "5000", "http://x/"), "m", key)));
        } else if (kind == "legacy") {
            server.route("/site/haloupdatev2.txt.minisig", Route::ok(key.sign(signedCopy, "m", true)));
        }
        update::UpdaterConfig values = config(server);
        values.stallMs = 300;
        update::UpdaterWindow form(values);
        QTest::mouseClick(form.checkNowButton, Qt::LeftButton);

        QCOMPARE(env.boxes.boxes.size(), 1);
        QCOMPARE(env.boxes.boxes[0].icon, Icon::Critical);
        QCOMPARE(env.boxes.boxes[0].text,
                 update::unexpectedErrorText({number, "The update information failed verification: " + reason}));
        QCOMPARE(form.latestVersionLabel->text(), QStringLiteral("Latest Version:"));
        QCOMPARE(form.updateInfoLabel->text(), QStringLiteral("There is no information available..."));
        QVERIFY(!QFile::exists(ini(env)));
        QVERIFY(!form.checkNowButton->isEnabled());
        QCOMPARE(server.requested.first(), QStringLiteral("/site/haloupdatev2.txt"));
        QCOMPARE(server.requested.last(), QStringLiteral("/site/haloupdatev2.txt.minisig"));
    }

    void manifestTransferFailures_data()
    {
        QTest::addColumn<int>("status");   // 0: no server at all; -1: a silent one; -2: redirected to none
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("boxStart");
        QTest::newRow("not found") << 404 << int(Icon::Critical)
                                   << QString(update::unexpectedErrorText({404, ""}).section("\r\n", 0, 2));
        QTest::newRow("server error") << 503 << int(Icon::Critical)
                                      << QString(update::unexpectedErrorText({503, ""}).section("\r\n", 0, 2));
        QTest::newRow("no connection") << 0 << int(Icon::Exclamation) << update::notConnectedText();
        QTest::newRow("redirected to no connection") << -2 << int(Icon::Exclamation) << update::notConnectedText();
        QTest::newRow("silent server")
            << -1 << int(Icon::Critical)
            << QString(update::unexpectedErrorText({update::fetchError::Timeout, ""}).section("\r\n", 0, 2));
    }
    void manifestTransferFailures()
    {
        QFETCH(int, status);
        QFETCH(int, icon);
        QFETCH(QString, boxStart);
        test::TestEnv env;
        test::HttpServer server;
        update::UpdaterConfig values = config(server);
        values.stallMs = 300;
        if (status == 0) {
            values.makerWebAddress = QStringLiteral("http://127.0.0.1:%1/").arg(test::closedPort());
        } else if (status == -2) {
            server.route(
                "/site/haloupdatev2.txt",
                Route::redirect(
                    QStringLiteral("http://127.0.0.1:%1/haloupdatev2.txt").arg(test::closedPort()).toLatin1()));
        } else if (status < 0) {
            server.route("/site/haloupdatev2.txt", Route::silent());
        } else {
            server.route("/site/haloupdatev2.txt", Route::error(status, "Error", manifest("999", "5000", "http://x/")));
        }
        update::UpdaterWindow form(values);
        QTest::mouseClick(form.checkNowButton, Qt::LeftButton);
        QCOMPARE(env.boxes.boxes.size(), 1);
        QCOMPARE(int(env.boxes.boxes[0].icon), icon);
        QVERIFY2(env.boxes.boxes[0].text.startsWith(boxStart), qPrintable(env.boxes.boxes[0].text));
        // An error page is never taken for the manifest.
        QVERIFY(!QFile::exists(ini(env)));
        QCOMPARE(form.latestVersionLabel->text(), QStringLiteral("Latest Version:"));
        QVERIFY(!form.checkNowButton->isEnabled());
    }

    void cancelBeforeAndDuringTheCheck()
    {
        test::TestEnv env;
        test::HttpServer server;
        server.route("/site/haloupdatev2.txt", Route::silent());
        {
            update::UpdaterWindow form(config(server));
            QTest::mouseClick(form.cancelButton, Qt::LeftButton);
            QVERIFY(env.boxes.ended);
            QCOMPARE(env.boxes.boxes.size(), 1);
        }
        env.boxes.clear();
        update::UpdaterConfig values = config(server);
        values.stallMs = 20000;
        update::UpdaterWindow form(values);
        QTimer::singleShot(100, &form, [&form] { QTest::mouseClick(form.cancelButton, Qt::LeftButton); });
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(form.checkNowButton, Qt::LeftButton);
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY(env.boxes.ended);
        QCOMPARE(env.boxes.boxes.size(), 1);   // the end alone: no question, no error
        QCOMPARE(env.boxes.boxes[0].kind, BoxRecord::Kind::End);
        QVERIFY(!form.transferRunning());
    }

    void installs()
    {
        test::TestEnv env;
        test::FakeWine wine;
        test::NamedProcesses processes;
        const QString mainProgram = test::NamedProcesses::uniqueName("Tolvane");
        const qint64 first = processes.start(mainProgram);
        const qint64 second = processes.start(mainProgram);
        const QList<qint64> bystanders{processes.start("Old" + mainProgram), processes.start("My " + mainProgram),
                                       processes.start(mainProgram + ".bak")};

        platform::settingsStore::write("Version", "113");
        test::HttpServer server;
        const QByteArray bytes = installerBytes(300000);
        serveManifest(server, env, manifest("114", "300000", server.url("/dl/Setup.exe").toLatin1()));
        serveInstaller(server, env, bytes, Route::pieces({}, 30000, 15));
        // The user's work is kept while anything can still fail: the main program runs on until
        // the installer has been verified.
        bool runningDuringTransfers = true;
        server.onRequest = [&](const QString &path) {
            if (path.startsWith("/dl/"))
                runningDuringTransfers = runningDuringTransfers && !test::NamedProcesses::ended(first) &&
                                         !test::NamedProcesses::ended(second);
        };
        // An earlier, larger Setup.exe is replaced, once the new one is verified.
        test::writeFile(setup(env), QByteArray(500000, 'o'));
        bool olderKeptDuringDownload = true;
        int ticksSeen = 0;
        update::UpdaterWindow form(config(server, mainProgram));
        connect(form.progressTimer, &QTimer::timeout, [&] {
            ++ticksSeen;
            if (form.transferRunning() || form.verificationRunning())
                olderKeptDuringDownload = olderKeptDuringDownload && QFileInfo(setup(env)).size() == 500000;
        });
        env.boxes.queueAnswer(platform::Answer::Yes);

        QTest::mouseClick(form.checkNowButton, Qt::LeftButton);

        QCOMPARE(env.boxes.texts(), QStringList{update::offerText("114")});
        QVERIFY(env.boxes.ended);
        QVERIFY(runningDuringTransfers);
        QVERIFY(test::NamedProcesses::waitEnded(first));
        QVERIFY(test::NamedProcesses::waitEnded(second));
        for (qint64 bystander : bystanders)
            QVERIFY(!test::NamedProcesses::ended(bystander));
        QCOMPARE(test::readFile(setup(env)), bytes);
        QVERIFY(!QFile::exists(part(env)));
        QVERIFY(!QFile::exists(ini(env)));
        QTRY_COMPARE(wine.started(), QFileInfo(setup(env)).absoluteFilePath());
        QVERIFY(ticksSeen > 0);
        QVERIFY(olderKeptDuringDownload);
        QCOMPARE(form.progressBar->currentValue(), 300000.0f);
        QCOMPARE(server.requested, (QStringList{"/site/haloupdatev2.txt", "/site/haloupdatev2.txt.minisig",
                                                "/dl/Setup.exe", "/dl/Setup.exe.minisig"}));
    }

    void installFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");   // empty: any
        const QString failed = QStringLiteral("The downloaded installer failed verification: ");
        QTest::newRow("installer not found") << "404" << 404 << "The server answered 404 Not Found";
        QTest::newRow("no signature") << "unsigned" << int(update::verifyError::NoSignature)
                                      << failed + "its signature could not be fetched (The server answered 404 "
                                                  "Not Found)";
        QTest::newRow("signature of another file")
            << "forged" << int(update::verifyError::BadSignature) << failed + "its signature does not match it";
        QTest::newRow("signed by another key")
            << "other key" << int(update::verifyError::OtherKey) << failed + "it was signed with another key";
        QTest::newRow("genuine older release") << "older" << int(update::verifyError::NotTheOfferedRelease)
                                               << failed + "it is signed as \"Tolvane 113 5000\", but the update "
                                                           "offers \"Tolvane 114 5000\"";
        QTest::newRow("larger than offered") << "larger" << int(update::fetchError::TooLarge)
                                             << "The installer is larger than the 5000 bytes the update offers";
        QTest::newRow("smaller than offered") << "smaller" << int(update::fetchError::ConnectionLost)
                                              << "The installer ended after 4999 of the 5000 bytes the update offers";
        QTest::newRow("not a web address") << "ftp" << int(update::fetchError::UnsupportedScheme) << "";
        QTest::newRow("cut off") << "cut" << int(update::fetchError::ConnectionLost) << "";
        QTest::newRow("server falls silent") << "silent" << int(update::fetchError::Timeout) << "";
        QTest::newRow("no server") << "closed" << int(update::fetchError::CannotConnect) << "";
        QTest::newRow("size not whole") << "size" << int(update::manifestError::SizeNotWhole)
                                        << "The update information gives no whole number of bytes as the "
                                           "installer's size: 5000.0";
    }
    void installFailures()
    {
        QFETCH(QString, kind);
        QFETCH(int, number);
        QFETCH(QString, description);
        test::TestEnv env;
        test::FakeWine wine;
        test::NamedProcesses processes;
        const QString mainProgram = test::NamedProcesses::uniqueName("Tolvane");
        const qint64 running = processes.start(mainProgram);
        platform::settingsStore::write("Version", "113");
        test::HttpServer server;
        QByteArray address = server.url("/dl/Setup.exe").toLatin1();
        QByteArray size = "5000";
        const QByteArray bytes = installerBytes(5000);
        if (kind == "404") {
            server.route("/dl/Setup.exe", Route::error(404, "Not Found", "<html>gone</html>"));
        } else if (kind == "unsigned") {
            serveInstaller(server, env, bytes, {}, false);
        } else if (kind == "forged") {
            serveInstaller(server, env, bytes);
            server.route("/dl/Setup.exe.minisig",
                         Route::ok(signatureOf(env, installerBytes(4999), "Tolvane 114 5000", key)));
        } else if (kind == "other key") {
            test::MinisignKey other;
            serveInstaller(server, env, bytes, {}, false);
            server.route("/dl/Setup.exe.minisig", Route::ok(signatureOf(env, bytes, "Tolvane 114 5000", other)));
        } else if (kind == "older") {
            serveInstaller(server, env, bytes, {}, false);
            server.route("/dl/Setup.exe.minisig", Route::ok(signatureOf(env, bytes, "Tolvane 113 5000", key)));
        } else if (kind == "larger") {
            serveInstaller(server, env, installerBytes(5001), Route::ok({}, Route::Mode::Chunked));
        } else if (kind == "smaller") {
            serveInstaller(server, env, installerBytes(4999), Route::ok({}, Route::Mode::Chunked));
        } else if (kind == "ftp") {
            address = "ftp://127.0.0.1/Setup.exe";
        } else if (kind == "cut") {
            serveInstaller(server, env, bytes, Route::ok({}, Route::Mode::CutOff));
        } else if (kind == "silent") {
            server.route("/dl/Setup.exe", Route::silent());
        } else if (kind == "closed") {
            address = QStringLiteral("http://127.0.0.1:%1/Setup.exe").arg(test::closedPort()).toLatin1();
        } else if (kind == "size") {
            serveInstaller(server, env, bytes);
            size = "5000.0";
        }
        serveManifest(server, env, manifest("114", size, address));
        // A Setup.exe of an earlier run stays as it was until a verified one replaces it.
        test::writeFile(setup(env), "MZ older");
        update::UpdaterConfig values = config(server, mainProgram);
        values.stallMs = 300;
        update::UpdaterWindow form(values);
        env.boxes.queueAnswer(platform::Answer::Yes);

        QTest::mouseClick(form.checkNowButton, Qt::LeftButton);

        QCOMPARE(env.boxes.boxes.size(), 2);
        const BoxRecord error = env.boxes.boxes[1];
        QCOMPARE(error.icon, Icon::Critical);
        QVERIFY2(error.text.contains(QStringLiteral("Error Number: %1\r\n").arg(number)), qPrintable(error.text));
        if (!description.isEmpty())
            QCOMPARE(error.text, update::unexpectedErrorText({number, description}));
        QVERIFY(!env.boxes.ended);
        QVERIFY(!form.checkNowButton->isEnabled());
        QCOMPARE(test::readFile(setup(env)), QByteArray("MZ older"));
        QVERIFY(!QFile::exists(part(env)));
        QVERIFY(!test::NamedProcesses::ended(running));
        QTest::qWait(100);
        QVERIFY(wine.started().isEmpty());
    }

    void endlessInstallerStopsAtTheSignedSize()
    {
        test::TestEnv env;
        test::FakeWine wine;
        test::HttpServer server;
        Route endless;
        endless.mode = Route::Mode::Endless;
        endless.pieceSize = 256 * 1024;
        server.route("/dl/Setup.exe", endless);
        serveManifest(server, env, manifest("114", "1000", server.url("/dl/Setup.exe").toLatin1()));
        update::UpdaterWindow form(config(server));
        qint64 largest = 0;
        connect(form.progressTimer, &QTimer::timeout,
                [&] { largest = std::max(largest, QFileInfo(part(env)).size()); });
        env.boxes.queueAnswer(platform::Answer::Yes);
        QTest::mouseClick(form.checkNowButton, Qt::LeftButton);
        QCOMPARE(env.boxes.boxes.size(), 2);
        QCOMPARE(env.boxes.boxes[1].text,
                 update::unexpectedErrorText(
                     {update::fetchError::TooLarge, "The installer is larger than the 1000 bytes the update offers"}));
        QVERIFY(largest <= 1000);
        QVERIFY(!QFile::exists(part(env)));
        QVERIFY(!QFile::exists(setup(env)));
        QVERIFY(wine.started().isEmpty());
    }

    void notEnoughFreeSpace()
    {
        test::TestEnv env;
        test::HttpServer server;
        // A petabyte: more than any disk here holds, so nothing is fetched at all.
        serveManifest(server, env, manifest("114", "1000000000000000", server.url("/dl/Setup.exe").toLatin1()));
        update::UpdaterWindow form(config(server));
        env.boxes.queueAnswer(platform::Answer::Yes);
        QTest::mouseClick(form.checkNowButton, Qt::LeftButton);
        QCOMPARE(env.boxes.boxes.size(), 2);
        const QString text = env.boxes.boxes[1].text;
        QVERIFY2(text.contains(QStringLiteral("Error Number: %1\r\nError Description: There is not enough free space "
                                              "for the installer in %2: it needs 1000000000000000 bytes and ")
                                   .arg(ENOSPC)
                                   .arg(QDir::toNativeSeparators(env.appDir()))),
                 qPrintable(text));
        QVERIFY(!server.requested.contains("/dl/Setup.exe"));
        QVERIFY(!QFile::exists(part(env)));
    }

    void cancelDuringTheDownload()
    {
        test::TestEnv env;
        test::FakeWine wine;
        test::HttpServer server;
        const QByteArray bytes = installerBytes(400000);
        serveInstaller(server, env, bytes, Route::pieces({}, 2000, 10));
        serveManifest(server, env, manifest("114", "400000", server.url("/dl/Setup.exe").toLatin1()));
        update::UpdaterWindow form(config(server));
        env.boxes.queueAnswers({platform::Answer::Yes, platform::Answer::No, platform::Answer::Yes});

        float atNo = 0, atYes = 0;
        qint64 partAtYes = 0;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            if (form.progressBar->currentValue() <= 0)
                return;
            if (atNo == 0) {
                atNo = form.progressBar->currentValue();
                QTest::mouseClick(form.cancelButton, Qt::LeftButton);   // answered No: it goes on
            } else if (form.progressBar->currentValue() > atNo && atYes == 0) {
                atYes = form.progressBar->currentValue();
                partAtYes = QFileInfo(part(env)).size();
                form.close();   // closing the window during the transfer is "Cancel"
            }
        });
        poll.start(20);
        QTest::mouseClick(form.checkNowButton, Qt::LeftButton);

        QCOMPARE(env.boxes.texts(), (QStringList{update::offerText("114"), update::stopDownloadQuestion(),
                                                 update::stopDownloadQuestion()}));
        QCOMPARE(env.boxes.boxes[1].icon, Icon::Question);
        QVERIFY(env.boxes.ended);
        QVERIFY(atYes > atNo);
        QVERIFY(partAtYes >= qint64(atYes) && partAtYes < bytes.size());
        // The part received is not kept: nothing unverified stays, under any name.
        QVERIFY(!QFile::exists(part(env)));
        QVERIFY(!QFile::exists(setup(env)));
        QVERIFY(!form.progressTimer->isActive());
        QTest::qWait(100);
        QVERIFY(wine.started().isEmpty());
    }

    void windowLivesWhileTheInstallerIsHashed()
    {
        test::TestEnv env;
        test::FakeWine wine;
        test::HttpServer server;
        // Large enough that hashing it takes a while.
        const QByteArray bytes = installerBytes(160 * 1024 * 1024);
        serveInstaller(server, env, bytes, Route::ok({}, Route::Mode::Whole));
        serveManifest(server, env,
                      manifest("114", QByteArray::number(bytes.size()), server.url("/dl/Setup.exe").toLatin1()));
        update::UpdaterWindow form(config(server));
        form.show();
        env.boxes.queueAnswers({platform::Answer::Yes, platform::Answer::Yes});

        int paintsWhileHashing = 0, ticksWhileHashing = 0;
        bool cancelled = false;
        struct PaintCounter : QObject {
            std::function<void()> onPaint;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Paint)
                    onPaint();
                return false;
            }
        } counter;
        counter.onPaint = [&] { paintsWhileHashing += form.verificationRunning() ? 1 : 0; };
        form.progressBar->installEventFilter(&counter);
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            if (!form.verificationRunning() || cancelled)
                return;
            ++ticksWhileHashing;
            if (paintsWhileHashing == 0) {
                form.progressBar->update();
                return;
            }
            cancelled = true;
            QTest::mouseClick(form.cancelButton, Qt::LeftButton);
        });
        poll.start(1);
        QTest::mouseClick(form.checkNowButton, Qt::LeftButton);

        QVERIFY(paintsWhileHashing > 0);
        QVERIFY(ticksWhileHashing > 0);
        QVERIFY(cancelled);
        QCOMPARE(env.boxes.texts(), (QStringList{update::offerText("114"), update::stopDownloadQuestion()}));
        QVERIFY(env.boxes.ended);
        QVERIFY(!form.verificationRunning());
        QVERIFY(!QFile::exists(part(env)));
        QVERIFY(!QFile::exists(setup(env)));
        QTest::qWait(100);
        QVERIFY(wine.started().isEmpty());
    }

    void ticks_data()
    {
        QTest::addColumn<float>("maximum");
        QTest::addColumn<float>("before");
        QTest::addColumn<qint64>("fileSize");   // -1: no file
        QTest::addColumn<float>("after");
        QTest::addColumn<bool>("ticking");
        QTest::newRow("filled") << 1000.0f << 0.0f << qint64(1000) << 1000.0f << false;
        QTest::newRow("on its way") << 1000.0f << 0.0f << qint64(400) << 400.0f << true;
        QTest::newRow("larger than announced") << 1000.0f << 600.0f << qint64(1500) << 600.0f << true;
        QTest::newRow("no file yet") << 1000.0f << 0.0f << qint64(-1) << 0.0f << true;
        QTest::newRow("beyond 2 GiB") << 6e9f << 0.0f << qint64(3000000000) << 3e9f << true;
    }
    void ticks()
    {
        QFETCH(float, maximum);
        QFETCH(float, before);
        QFETCH(qint64, fileSize);
        QFETCH(float, after);
        QFETCH(bool, ticking);
        test::TestEnv env;
        update::UpdaterWindow form(update::UpdaterConfig::built());
        QCOMPARE(form.progressBar->setMaximumValue(maximum).number, 0);
        QCOMPARE(form.progressBar->setCurrentValue(before).number, 0);
        if (fileSize >= 0) {
            QFile file(part(env));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(fileSize));   // sparse: no real data needed
        }
        // One tick of the window's own timer.
        QSignalSpy ticked(form.progressTimer, &QTimer::timeout);
        form.progressTimer->start();
        QVERIFY(ticked.wait(5000));
        QCOMPARE(form.progressBar->currentValue(), after);
        QCOMPARE(form.progressTimer->isActive(), ticking);
        QCOMPARE(form.progressBar->value(), int(std::lround(double(after) / maximum * 10000)));
    }
};

QTEST_MAIN(UpdateWindow)
#include "test_update_window.moc"
