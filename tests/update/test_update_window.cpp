// The window and its check, download, verification and start, against a local server.
#include "support_http_server.h"
#include "support_minisign.h"
#include "support_processes.h"
#include "support_release.h"
#include "test_env.h"
#include "update/check_rules.h"
#include "update/http_fetch.h"
#include "update/signature.h"
#include "update/ui/updater_window.h"

#include "platform/files/paths.h"
#include "platform/settings/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cerrno>

using platform::Icon;
using test::BoxRecord;
using test::installerBytes;
using test::manifest;
using test::Route;

// Clicks through the updater window against a local HTTP server and compares the message boxes,
// labels, files and started programs with what is expected. A click on "Check Now" returns only
// when the whole run is over, so whatever has to happen during a check, a transfer or the hashing
// is set up beforehand as a timer, an event filter or a queued answer. Answers are queued in the
// order in which the boxes appear. Each test makes its TestEnv before the window, so the
// environment outlives it.
class UpdateWindow : public QObject, private test::ReleaseFixture {
    Q_OBJECT

private slots:
    void layout()
    {
        test::TestEnv env;
        update::UpdaterWindow form(update::UpdaterConfig::built());
        QCOMPARE(form.windowTitle(), QStringLiteral("Update"));
        QCOMPARE(form.size(), QSize(297, 249));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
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
            // Looked up by object name, so a renamed label gives a null pointer; this stops the
            // test with the name before the pointer is used.
            QVERIFY2(label, name);
            QCOMPARE(label->text(), caption);
            // These labels later show text from the manifest. Qt's default format guesses, and
            // could render such text as markup.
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
        // The window finds the timer by name as its child while the updater hands out the same
        // object; there must not be two.
        QCOMPARE(timer, form.updater->progressTimer());
        QVERIFY(!timer->isActive());
        QCOMPARE(form.findChild<update::SingleProgressBar *>("progressBar"), form.progressBar);
        QCOMPARE(form.progressBar->maximumValue(), 100.0f);
        QCOMPARE(form.progressBar->currentValue(), 0.0f);
    }

    // While it checks, the window says so and shows a busy bar; after a failure "Check Now" stays off.
    void showsTheCheck()
    {
        test::TestEnv env;
        test::HttpServer server;
        // This route gives no answer, so the check can end only through the stall limit of 600 ms
        // set below, and the error is a timeout.
        server.route("/site/haloupdatev2.txt", Route::silent());
        update::UpdaterConfig values = config(server);
        values.stallMs = 600;
        update::UpdaterWindow form(values);
        // Recorded in the lambda and checked after the click, because a failing QVERIFY inside a
        // lambda would leave only the lambda.
        bool busyWhileChecking = false;
        QString captionWhileChecking;
        bool checkNowOffWhileChecking = false;
        // 200 ms falls well before the stall limit of 600 ms, so the window is seen in the middle
        // of its check. The timer must be set before the click, which does not return until the
        // check has failed.
        QTimer::singleShot(200, &form, [&] {
            // A maximum of 0 along with a minimum of 0 is how a Qt progress bar is told to show a
            // busy indicator.
            busyWhileChecking = form.progressBar->isBusy() && form.progressBar->maximum() == 0;
            captionWhileChecking = form.progressFrame->title();
            checkNowOffWhileChecking = !form.checkNowButton->isEnabled();
        });
        QTest::mouseClick(form.checkNowButton, Qt::LeftButton);

        QVERIFY(busyWhileChecking);
        QCOMPARE(captionWhileChecking, QStringLiteral("Checking for updates..."));
        // The caption fits its frame, the longest one of the other waits as well.
        for (const QString &caption : {captionWhileChecking, QStringLiteral("Waiting for Tolvane to close...")})
            QVERIFY(QFontMetrics(form.progressFrame->font()).horizontalAdvance(caption) <
                    form.progressFrame->width() - 16);
        QVERIFY(checkNowOffWhileChecking);
        QCOMPARE(form.progressFrame->title(), QStringLiteral("Progress"));
        QVERIFY(!form.progressBar->isBusy());
        QCOMPARE(env.boxes.boxes.size(), 1);
        QCOMPARE(env.boxes.boxes[0].icon, Icon::Critical);
        QVERIFY(
            env.boxes.boxes[0].text.contains(QStringLiteral("Error Number: %1\r\n").arg(update::fetchError::Timeout)));
        QVERIFY(!form.checkNowButton->isEnabled());
        // The button is disabled, so this click must start nothing, and the number of boxes stays
        // at one.
        QTest::mouseClick(form.checkNowButton, Qt::LeftButton);
        QCOMPARE(env.boxes.boxes.size(), 1);
        QVERIFY(!env.boxes.ended);
    }

    void showsTheOffer()
    {
        test::TestEnv env;
        test::HttpServer server;
        // 3000000000 is above 2147483647, the limit of a signed 32-bit number, so a size kept in
        // an int anywhere on the way to the label or the bar would show up here.
        serveManifest(server, env, manifest("114", "3000000000", "http://x/Setup.exe"));
        update::UpdaterWindow form(config(server));
        // The window must be shown, since a button in a hidden window cannot have the focus that
        // is checked below.
        form.show();
        QTest::mouseClick(form.checkNowButton, Qt::LeftButton);

        QCOMPARE(QStringList({form.latestVersionLabel->text(), form.releaseDateLabel->text(),
                              form.downloadSizeLabel->text(), form.updateInfoLabel->text()}),
                 QStringList({"Latest Version: 114", "Date Released: 2024-03-01", "Download Size: 3000000000 bytes",
                              "Two new maps"}));
        QCOMPARE(env.boxes.texts(), QStringList{update::offerText("114")});
        QCOMPARE(env.boxes.boxes[0].icon, Icon::Information);
        QCOMPARE(env.boxes.boxes[0].buttons, platform::Buttons::YesNo);
        // 3000000000 is 5859375 times 512, which a float holds exactly, so nothing is lost to
        // rounding.
        QCOMPARE(form.progressBar->maximumValue(), 3e9f);
        QCOMPARE(form.progressBar->value(), 0);
        QVERIFY(form.checkNowButton->isEnabled());
        QVERIFY(form.checkNowButton->hasFocus());
        QVERIFY(!env.boxes.ended);
    }

    void installsAndEnds()
    {
        test::TestEnv env;
        test::FakeWine wine;
        test::NamedProcesses processes;
        // The program is found and stopped by its name, so a unique one keeps the test away from
        // other programs on the machine.
        const QString mainProgram = test::NamedProcesses::uniqueName("Tolvane");
        const qint64 running = processes.start(mainProgram);
        // The stored version 113 is lower than the 114 on offer.
        platform::settingsStore::write("Version", "113");
        test::HttpServer server;
        const QByteArray bytes = installerBytes(300000);
        serveManifest(server, env, manifest("114", "300000", server.url("/dl/Setup.exe").toLatin1()));
        serveInstaller(server, env, bytes, Route::pieces({}, 30000, 15));
        update::UpdaterWindow form(config(server, mainProgram));
        QStringList captions;
        env.boxes.onBox = [&](const BoxRecord &) { captions.append(form.progressFrame->title()); };
        // The first Yes takes the offer, the second agrees to closing the main program.
        env.boxes.queueAnswers({platform::Answer::Yes, platform::Answer::Yes});

        QTest::mouseClick(form.checkNowButton, Qt::LeftButton);

        QCOMPARE(env.boxes.texts(), (QStringList{update::offerText("114"), update::closeMainProgramQuestion()}));
        QCOMPARE(env.boxes.boxes[1].icon, Icon::Question);
        QCOMPARE(env.boxes.boxes[1].buttons, platform::Buttons::YesNo);
        // The offer may be taken with Enter; closing the main program, which loses its unsaved
        // work, may not.
        QCOMPARE(env.boxes.boxes[0].defaultAnswer, platform::Answer::Yes);
        QCOMPARE(env.boxes.boxes[1].defaultAnswer, platform::Answer::No);
        QVERIFY(env.boxes.ended);
        QCOMPARE(env.boxes.boxes.last().exitCode, 0);
        QCOMPARE(form.progressBar->value(), update::SingleProgressBar::kSteps);
        QVERIFY(test::NamedProcesses::waitEnded(running));
        // The installer is started as a separate process and records its command line in its own
        // time, so the comparison is repeated until it holds or times out.
        QTRY_COMPARE(wine.commandLine(), (QStringList{QFileInfo(setup(env)).absoluteFilePath(), "/UPDATE"}));
        QVERIFY(!form.checkNowButton->isEnabled());
    }

    void cancelBeforeAndDuringTheDownload()
    {
        test::TestEnv env;
        test::FakeWine wine;
        test::HttpServer server;
        {
            // Before any check: the updater ends at once, unasked.
            update::UpdaterWindow form(config(server));
            QTest::mouseClick(form.cancelButton, Qt::LeftButton);
            QVERIFY(env.boxes.ended);
            // The end of the updater is itself recorded in this list, so a count of one means that
            // no question came before it. texts() leaves that record out.
            QCOMPARE(env.boxes.boxes.size(), 1);
        }
        // Without this, the end recorded by the first window would satisfy the check for an end
        // further down.
        env.boxes.clear();
        const QByteArray bytes = installerBytes(400000);
        // Sent in pieces so that the transfer lasts long enough for the poll to step in twice.
        serveInstaller(server, env, bytes, Route::pieces({}, 2000, 10));
        serveManifest(server, env, manifest("114", "400000", server.url("/dl/Setup.exe").toLatin1()));
        update::UpdaterWindow form(config(server));
        // Yes to the offer, No to the first question about stopping, Yes to the second.
        env.boxes.queueAnswers({platform::Answer::Yes, platform::Answer::No, platform::Answer::Yes});
        int step = 0;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            // A value above 0 shows that data has arrived, so the click falls within the transfer
            // and not within the check before it. After two steps the poll does nothing more.
            if (form.progressBar->currentValue() <= 0 || step >= 2)
                return;
            // The step is raised before the click, so a tick that arrives while the question is
            // open does not take this branch again.
            if (step++ == 0)
                QTest::mouseClick(form.cancelButton, Qt::LeftButton);   // answered No: it goes on
            else
                form.close();   // closing the window during the transfer is "Cancel"
        });
        poll.start(20);
        QTest::mouseClick(form.checkNowButton, Qt::LeftButton);

        QCOMPARE(env.boxes.texts(), (QStringList{update::offerText("114"), update::stopDownloadQuestion(),
                                                 update::stopDownloadQuestion()}));
        QCOMPARE(env.boxes.boxes[1].icon, Icon::Question);
        QVERIFY(env.boxes.ended);
        QVERIFY(!QFile::exists(part(env)));
        QVERIFY(!QFile::exists(setup(env)));
        QVERIFY(!form.updater->transferRunning());
        // Gives an installer started by mistake the time to show itself; checked at once, the list
        // could be empty merely because it was early.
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
        // A hidden window gets no paint events, and the test counts them.
        form.show();
        // Yes to the offer, then Yes to stopping the verification.
        env.boxes.queueAnswers({platform::Answer::Yes, platform::Answer::Yes});

        int paintsWhileHashing = 0, ticksWhileHashing = 0;
        bool cancelled = false;
        // A local class cannot use the variables of the function around it, so the counting is
        // handed in as a function object.
        struct PaintCounter : QObject {
            std::function<void()> onPaint;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Paint)
                    onPaint();
                // Returning false passes the event on, so the bar still paints itself.
                return false;
            }
        } counter;
        // Paints during the check and the download do not count; only those that arrive while the
        // hash is being computed do.
        counter.onPaint = [&] { paintsWhileHashing += form.updater->verificationRunning() ? 1 : 0; };
        form.progressBar->installEventFilter(&counter);
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            if (!form.updater->verificationRunning() || cancelled)
                return;
            ++ticksWhileHashing;
            // update() only schedules a paint, which comes once events are processed. The poll
            // asks for one at each tick until it has been seen, and only then cancels, so both
            // counters are above 0 before the run ends.
            if (paintsWhileHashing == 0) {
                form.progressBar->update();
                return;
            }
            // Set before the click, which opens a question; a tick during that question would
            // otherwise click again.
            cancelled = true;
            QTest::mouseClick(form.cancelButton, Qt::LeftButton);
        });
        poll.start(1);
        QTest::mouseClick(form.checkNowButton, Qt::LeftButton);

        // If hashing held up the window's thread, neither paints nor ticks would get through and
        // both counts would stay at 0.
        QVERIFY(paintsWhileHashing > 0);
        QVERIFY(ticksWhileHashing > 0);
        QVERIFY(cancelled);
        QCOMPARE(env.boxes.texts(), (QStringList{update::offerText("114"), update::stopVerificationQuestion()}));
        QVERIFY(env.boxes.ended);
        QVERIFY(!form.updater->verificationRunning());
        QVERIFY(!QFile::exists(part(env)));
        QVERIFY(!QFile::exists(setup(env)));
        QTest::qWait(100);
        QVERIFY(wine.started().isEmpty());
    }

    void barShowsTheProgress()
    {
        test::TestEnv env;
        update::SingleProgressBar bar;
        update::ProgressModel progress;
        // 6e9 is too large for the int range of a Qt progress bar, so the bar shows a share of
        // fixed steps: 3e9 of 6e9 is one half, shown as 5000. currentValue() still returns the
        // amount itself.
        QVERIFY(progress.setMaximum(6e9f));
        QVERIFY(progress.setValue(3e9f));
        bar.showProgress(progress);
        QCOMPARE(bar.value(), 5000);
        QCOMPARE(bar.currentValue(), 3e9f);
        bar.setBusy(true);
        QCOMPARE(bar.maximum(), 0);
        // Being busy replaces the bar's range, so leaving that state has to bring back both the
        // range and the position.
        bar.setBusy(false);
        QCOMPARE(bar.value(), 5000);
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(UpdateWindow)
#include "test_update_window.moc"
