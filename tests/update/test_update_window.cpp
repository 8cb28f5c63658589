// The window and its check, download, verification and start, against a local server.
#include "support_http_server.h"
#include "support_minisign.h"
#include "support_processes.h"
#include "test_env.h"
#include "update/check_rules.h"
#include "update/http_fetch.h"
#include "update/signature.h"
#include "update/update_window.h"

#include "platform/settings_store.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using platform::BoxRecord;
using platform::Icon;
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

} // namespace

class UpdateWindow : public QObject {
    Q_OBJECT

    test::MinisignKey key;

    update::UpdaterConfig config(const test::HttpServer &server, const QString &mainProgram = {})
    {
        update::UpdaterConfig values;
        values.makerWebAddress = server.url("/site/");
        values.publicKey = key.publicKeyLine();
        values.mainProgramName =
            mainProgram.isEmpty() ? test::NamedProcesses::uniqueName("Tolvane") : mainProgram;
        values.stallMs = 3000;
        return values;
    }
    static QString ini(const test::TestEnv &env) { return env.appDir() + "/update.ini"; }
    static QString setup(const test::TestEnv &env) { return env.appDir() + "/Setup.exe"; }

    // Serves an installer and, unless told otherwise, its good signature.
    void serveInstaller(test::HttpServer &server, const test::TestEnv &env, const QByteArray &bytes,
                        Route route = {}, bool signature = true)
    {
        route.body = bytes;
        server.route("/dl/Setup.exe", route);
        if (signature) {
            const QString signedCopy = env.root() + "/signed.exe";
            test::writeFile(signedCopy, bytes);
            server.route("/dl/Setup.exe.minisig", Route::ok(key.sign(signedCopy)));
        }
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
        const QList<QPair<const char *, QString>> captions{
            {"latestVersionLabel", "Latest Version:"},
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
        QTest::addColumn<int>("icon");        // of the one box shown
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<bool>("iniKept");
        QTest::addColumn<bool>("canCheckAgain");
        const QStringList initial{"Latest Version:", "Date Released:", "Download Size:",
                                  "There is no information available..."};
        const QStringList full{"Latest Version: 114", "Date Released: 2024-03-01",
                               "Download Size: 5000 bytes", "Two new maps"};
        const QByteArray five = manifest("114", "5000", "http://127.0.0.1:1/Setup.exe");
        const QString noUpdate = update::noUpdateText();
        const QString offline = update::notConnectedText();

        QTest::newRow("five lines") << five << full << int(Icon::Information) << noUpdate << false << true;
        QTest::newRow("no break after the fifth") << five.chopped(2) << full << int(Icon::Information)
                                                  << noUpdate << false << true;
        QTest::newRow("sixth line ignored") << five + "999\r\nmore\r\n" << full << int(Icon::Information)
                                            << noUpdate << false << true;
        QByteArray bare = five;
        bare.replace("\r\n", "\n");
        QTest::newRow("bare line feeds are one line")
            << bare << QStringList{"Latest Version: " + QString::fromLatin1(bare), initial[1], initial[2], initial[3]}
            << int(Icon::Exclamation) << offline << false << false;
        QTest::newRow("empty") << QByteArray() << initial << int(Icon::Exclamation) << offline << false << false;
        QTest::newRow("three lines") << QByteArray("114\r\n2024-03-01\r\n5000\r\n")
                                     << QStringList{full[0], full[1], full[2], initial[3]}
                                     << int(Icon::Exclamation) << offline << false << false;
        QTest::newRow("size zero") << manifest("114", "0", "http://x/")
                                   << QStringList{full[0], full[1], "Download Size: 0 bytes", initial[3]}
                                   << int(Icon::Exclamation) << offline << false << false;
        QTest::newRow("size in letters")
            << manifest("114", "lots", "http://x/")
            << QStringList{full[0], full[1], "Download Size: lots bytes", initial[3]} << int(Icon::Critical)
            << update::unexpectedErrorText({13, "Type mismatch"}) << true << false;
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
        server.route("/site/haloupdatev2.txt", Route::ok(body));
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
        server.route("/site/haloupdatev2.txt", Route::ok("114\r\nnow\r\n3000000000\r\n"));
        update::UpdaterWindow form(config(server));
        QTest::mouseClick(form.checkNowButton, Qt::LeftButton);
        QCOMPARE(form.progressBar->maximumValue(), 3e9f);
        QCOMPARE(form.progressBar->currentValue(), 0.0f);
    }

    void offerAndDecline()
    {
        test::TestEnv env;
        test::HttpServer server;
        // Bytes above 0x7F and a lone line feed survive into update.ini unchanged.
        const QByteArray first = manifest("114", "5000", "http://x/Setup.exe", "caf\xe9 \x93maps\x94\nand more");
        server.route("/site/haloupdatev2.txt", Route::ok(first));
        update::UpdaterWindow form(config(server));

        // No version recorded yet: any version is newer.
        QTest::mouseClick(form.checkNowButton, Qt::LeftButton);
        QCOMPARE(env.boxes.texts(), QStringList{update::offerText("114")});
        QCOMPARE(env.boxes.boxes[0].icon, Icon::Information);
        QCOMPARE(env.boxes.boxes[0].buttons, platform::Buttons::YesNo);
        QCOMPARE(test::readFile(ini(env)), first);
        QCOMPARE(form.updateInfoLabel->text(), QString::fromUtf8("café \u201cmaps\u201d\nand more"));
        QVERIFY(form.checkNowButton->isEnabled());
        QVERIFY(!env.boxes.ended);

        // The next check reads the new manifest and replaces update.ini whole, though shorter.
        platform::settingsStore::write("Version", "113");
        const QByteArray second = manifest("12", "10", "http://x/S.exe", "x");
        server.route("/site/haloupdatev2.txt", Route::ok(second));
        env.boxes.clear();
        QTest::mouseClick(form.checkNowButton, Qt::LeftButton);
        QCOMPARE(env.boxes.texts(), QStringList{update::offerText("12")});
        QCOMPARE(test::readFile(ini(env)), second);
        QCOMPARE(form.latestVersionLabel->text(), QStringLiteral("Latest Version: 12"));
        QCOMPARE(form.installedVersion, QStringLiteral("113"));
        QCOMPARE(form.downloadAddress, QStringLiteral("http://x/S.exe"));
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
        QTest::newRow("silent server") << -1 << int(Icon::Critical)
                                       << QString(update::unexpectedErrorText({update::fetchError::Timeout, ""})
                                                      .section("\r\n", 0, 2));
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
            server.route("/site/haloupdatev2.txt",
                         Route::redirect(QStringLiteral("http://127.0.0.1:%1/haloupdatev2.txt")
                                             .arg(test::closedPort())
                                             .toLatin1()));
        } else if (status < 0) {
            server.route("/site/haloupdatev2.txt", Route::silent());
        } else {
            server.route("/site/haloupdatev2.txt",
                         Route::error(status, "Error", manifest("999", "5000", "http://x/")));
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
        const qint64 second = processes.start("Old" + mainProgram);
        const qint64 bystander = processes.start(mainProgram + ".bak");

        platform::settingsStore::write("Version", "113");
        test::HttpServer server;
        const QByteArray bytes = installerBytes(300000);
        server.route("/site/haloupdatev2.txt",
                     Route::ok(manifest("114", "300000", server.url("/dl/Setup.exe").toLatin1())));
        serveInstaller(server, env, bytes, Route::pieces({}, 30000, 15));
        bool stoppedBeforeDownload = false;
        server.onRequest = [&](const QString &path) {
            if (path == "/dl/Setup.exe")
                stoppedBeforeDownload = test::NamedProcesses::waitEnded(first, 2000) &&
                                        test::NamedProcesses::waitEnded(second, 2000);
        };
        // An earlier, larger Setup.exe is replaced from the start.
        test::writeFile(setup(env), QByteArray(500000, 'o'));
        int ticksSeen = 0;
        update::UpdaterWindow form(config(server, mainProgram));
        connect(form.progressTimer, &QTimer::timeout, [&ticksSeen] { ++ticksSeen; });
        env.boxes.queueAnswer(platform::Answer::Yes);

        QTest::mouseClick(form.checkNowButton, Qt::LeftButton);

        QCOMPARE(env.boxes.texts(), QStringList{update::offerText("114")});
        QVERIFY(env.boxes.ended);
        QVERIFY(stoppedBeforeDownload);
        QVERIFY(!test::NamedProcesses::ended(bystander));
        QCOMPARE(test::readFile(setup(env)), bytes);
        QVERIFY(!QFile::exists(ini(env)));
        QTRY_COMPARE(wine.started(), QFileInfo(setup(env)).absoluteFilePath());
        QVERIFY(ticksSeen > 0);
        QCOMPARE(server.requested, (QStringList{"/site/haloupdatev2.txt", "/dl/Setup.exe",
                                                "/dl/Setup.exe.minisig"}));
    }

    void installFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("setupSize");   // -1: any size
        QTest::newRow("installer not found") << "404" << 404 << 0;
        QTest::newRow("no signature") << "unsigned" << int(update::verifyError::NoSignature) << 5000;
        QTest::newRow("signature of another file") << "forged" << int(update::verifyError::BadSignature) << 5000;
        QTest::newRow("signed by another key") << "other key" << int(update::verifyError::OtherKey) << 5000;
        QTest::newRow("not a web address") << "ftp" << int(update::fetchError::UnsupportedScheme) << 0;
        QTest::newRow("cut off") << "cut" << int(update::fetchError::ConnectionLost) << -1;
        QTest::newRow("server falls silent") << "silent" << int(update::fetchError::Timeout) << 0;
        QTest::newRow("no server") << "closed" << int(update::fetchError::CannotConnect) << 0;
    }
    void installFailures()
    {
        QFETCH(QString, kind);
        QFETCH(int, number);
        QFETCH(int, setupSize);
        test::TestEnv env;
        test::FakeWine wine;
        platform::settingsStore::write("Version", "113");
        test::HttpServer server;
        QByteArray address = server.url("/dl/Setup.exe").toLatin1();
        const QByteArray bytes = installerBytes(5000);
        if (kind == "404") {
            server.route("/dl/Setup.exe", Route::error(404, "Not Found", "<html>gone</html>"));
        } else if (kind == "unsigned") {
            serveInstaller(server, env, bytes, {}, false);
        } else if (kind == "forged") {
            serveInstaller(server, env, installerBytes(4999));
            server.route("/dl/Setup.exe", Route::ok(bytes));
        } else if (kind == "other key") {
            test::MinisignKey other;
            test::writeFile(env.root() + "/s.exe", bytes);
            server.route("/dl/Setup.exe", Route::ok(bytes));
            server.route("/dl/Setup.exe.minisig", Route::ok(other.sign(env.root() + "/s.exe")));
        } else if (kind == "ftp") {
            address = "ftp://127.0.0.1/Setup.exe";
        } else if (kind == "cut") {
            serveInstaller(server, env, bytes, Route::ok({}, Route::Mode::CutOff));
        } else if (kind == "silent") {
            server.route("/dl/Setup.exe", Route::silent());
        } else if (kind == "closed") {
            address = QStringLiteral("http://127.0.0.1:%1/Setup.exe").arg(test::closedPort()).toLatin1();
        }
        server.route("/site/haloupdatev2.txt", Route::ok(manifest("114", "5000", address)));
        update::UpdaterConfig values = config(server);
        values.stallMs = 300;
        update::UpdaterWindow form(values);
        env.boxes.queueAnswer(platform::Answer::Yes);

        QTest::mouseClick(form.checkNowButton, Qt::LeftButton);

        QCOMPARE(env.boxes.boxes.size(), 2);
        const BoxRecord error = env.boxes.boxes[1];
        QCOMPARE(error.icon, Icon::Critical);
        QVERIFY2(error.text.contains(QStringLiteral("Error Number: %1\r\n").arg(number)), qPrintable(error.text));
        if (number > 2000 && number < 2100)
            QVERIFY(error.text.contains("The downloaded installer failed verification"));
        QVERIFY(!env.boxes.ended);
        QVERIFY(!form.checkNowButton->isEnabled());
        QVERIFY(QFile::exists(setup(env)));   // what arrived stays
        if (setupSize >= 0)
            QCOMPARE(QFileInfo(setup(env)).size(), qint64(setupSize));
        QTest::qWait(100);
        QVERIFY(wine.started().isEmpty());
    }

    void endlessInstallerStops()
    {
        test::TestEnv env;
        test::FakeWine wine;
        test::HttpServer server;
        Route endless;
        endless.mode = Route::Mode::Endless;
        endless.pieceSize = 256 * 1024;
        server.route("/dl/Setup.exe", endless);
        server.route("/site/haloupdatev2.txt",
                     Route::ok(manifest("114", "1000", server.url("/dl/Setup.exe").toLatin1())));
        update::UpdaterWindow form(config(server));
        env.boxes.queueAnswer(platform::Answer::Yes);
        QTest::mouseClick(form.checkNowButton, Qt::LeftButton);
        QCOMPARE(env.boxes.boxes.size(), 2);
        QVERIFY(env.boxes.boxes[1].text.contains(
            QStringLiteral("Error Number: %1\r\n").arg(update::fetchError::TooLarge)));
        QVERIFY(QFileInfo(setup(env)).size() <= update::installerByteLimit(1000.0f));
        QVERIFY(wine.started().isEmpty());
    }

    void cancelDuringTheDownload()
    {
        test::TestEnv env;
        test::FakeWine wine;
        test::HttpServer server;
        const QByteArray bytes = installerBytes(400000);
        serveInstaller(server, env, bytes, Route::pieces({}, 2000, 10));
        server.route("/site/haloupdatev2.txt",
                     Route::ok(manifest("114", "400000", server.url("/dl/Setup.exe").toLatin1())));
        update::UpdaterWindow form(config(server));
        env.boxes.queueAnswers({platform::Answer::Yes, platform::Answer::No, platform::Answer::Yes});

        float atNo = 0, atYes = 0;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            if (form.progressBar->currentValue() <= 0)
                return;
            if (atNo == 0) {
                atNo = form.progressBar->currentValue();
                QTest::mouseClick(form.cancelButton, Qt::LeftButton);   // answered No: it goes on
            } else if (form.progressBar->currentValue() > atNo && atYes == 0) {
                atYes = form.progressBar->currentValue();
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
        const qint64 kept = QFileInfo(setup(env)).size();
        QVERIFY(kept >= qint64(atYes) && kept < bytes.size());
        QVERIFY(!form.progressTimer->isActive());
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
            QFile file(setup(env));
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
