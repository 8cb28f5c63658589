// The updater's whole sequence without a window, against a local server: check, offer, download,
// verification, the question before the main program closes, the installer's start; its failures,
// a hostile server and a program folder that others can write, and "Cancel" at every step.
#include "support_http_server.h"
#include "support_minisign.h"
#include "support_processes.h"
#include "support_release.h"
#include "test_env.h"
#include "update/check_rules.h"
#include "update/http_fetch.h"
#include "update/signature.h"
#include "update/updater.h"

#include "platform/processes/process_list.h"
#include "platform/settings/settings_store.h"
#include "platform/files/text_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <deque>
#include <utility>
#include <unistd.h>

using test::installerBytes;
using test::manifest;
using test::Route;
using update::Item;
using update::Phase;
using update::Topic;
using update::What;

// What and Topic travel through the test tables as columns, so addColumn and QFETCH store them in
// a QVariant, which needs both types known to Qt's meta-type system. The macro specialises a Qt
// template, so it has to stand outside the namespaces and before the first use.
Q_DECLARE_METATYPE(update::What)
Q_DECLARE_METATYPE(update::Topic)

namespace {

// Shows nothing: records what the updater reports and answers its questions from a queue. A
// question with no answer left gets No.
class RecordingHost : public update::UpdaterHost {
public:
    // Holds the phases in the order shown, repeats included. installsAfterAskingToClose compares
    // the complete list, in which Asking and Verifying each have their place, so a phase added to
    // the sequence shows up there.
    QList<Phase> phases;
    // Holds the last caption shown for an item. A missing key means that the updater has not shown
    // that item at all, and the refusal tests rely on this when they expect the map to be empty.
    QMap<Item, QString> items;
    QList<update::Prompt> prompts;   // questions and notices, in order
    // Used up from the front, one answer for a call of ask(); tell() takes none. With {true,
    // false} the offer is accepted, the next question is declined, and a third would get the
    // default No.
    std::deque<bool> answers;
    update::ProgressModel progress;
    // The three hooks run inside the updater's own call to its host, while check() is still under
    // way. That lets a test look at the files or change them at an exact point of the sequence. An
    // unset hook is skipped.
    std::function<void(Phase)> onPhase;
    std::function<void()> onProgress;
    std::function<void(const update::Prompt &)> onAsk;

    // The phase goes into the list before the hook runs, so a hook that reads phases finds the
    // current one at the end.
    void showPhase(Phase phase) override
    {
        phases.append(phase);
        if (onPhase)
            onPhase(phase);
    }
    void showItem(Item item, const QString &caption) override { items[item] = caption; }
    void showProgress(const update::ProgressModel &shown) override
    {
        progress = shown;
        if (onProgress)
            onProgress();
    }
    // Records the question first, then runs the hook, and takes the answer last. A hook therefore
    // acts while the question is still open, and it could even add the answer to the queue. Tests
    // that want an offer declined just leave the queue empty.
    bool ask(const update::Prompt &question) override
    {
        prompts.append(question);
        if (onAsk)
            onAsk(question);
        if (answers.empty())
            return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    void tell(const update::Prompt &notice) override { prompts.append(notice); }

    QList<Topic> topics() const
    {
        QList<Topic> list;
        for (const auto &prompt : prompts)
            list.append(prompt.topic);
        return list;
    }
    // Gives the four captions in the order of the expected labels in manifests_data. An item that
    // was not shown is replaced by its initial label, so a row can state how far the updater got
    // before it stopped.
    QStringList captions() const
    {
        return {items.value(Item::LatestVersion, "Latest Version:"), items.value(Item::ReleaseDate, "Date Released:"),
                items.value(Item::DownloadSize, "Download Size:"),
                items.value(Item::UpdateInfo, "There is no information available...")};
    }
    // Empties the phases and prompts between two checks of one updater. Captions, progress, unused
    // answers and hooks stay, so a caption found after clear() may still come from the earlier
    // check.
    void clear()
    {
        phases.clear();
        prompts.clear();
    }
};

}   // namespace

// QtTest runs the private slots as tests and pairs a slot with the _data slot of the same name;
// offerRelease stands outside them and so is a plain helper. A test sets up its environment,
// server and host, calls check(), and compares the returned outcome with what the host, the server
// and the program folder show. check() returns when its sequence is over, and the hooks and timers
// fire within it.
class UpdaterSequence : public QObject, private test::ReleaseFixture {
    Q_OBJECT

    // A release of version 114 on offer to an installed 113.
    void offerRelease(test::HttpServer &server, const test::TestEnv &env, const QByteArray &bytes, Route route = {})
    {
        // Must be in the store before the check, since the offer depends on 114 being newer than
        // the recorded version. The size in the manifest is taken from the bytes themselves, so
        // download and offer agree unless a test replaces a route afterwards.
        platform::settingsStore::write("Version", "113");
        serveInstaller(server, env, bytes, std::move(route));
        serveManifest(server, env,
                      manifest("114", QByteArray::number(bytes.size()), server.url("/dl/Setup.exe").toLatin1()));
    }

private slots:
    // Manifests of every shape through the whole check: the labels, the one box, update.ini.
    void manifests_data()
    {
        // A row gives the manifest's bytes and what they must lead to. The installed version is
        // 114 in the test, so a well-formed manifest of 114 ends in "no update", while a malformed
        // one ends in a failure that also bars further checks.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<Topic>("box");
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<bool>("iniKept");
        QTest::addColumn<bool>("canCheckAgain");
        const QStringList initial{
            "Latest Version:", "Date Released:", "Download Size:", "There is no information available..."};
        const QStringList full{"Latest Version: 114", "Date Released: 2024-03-01", "Download Size: 5000 bytes",
                               "Two new maps"};
        const QByteArray five = manifest("114", "5000", "http://127.0.0.1:1/Setup.exe");
        // The expected texts come from the updater's own text functions, so a change of wording
        // does not break these rows; what they check is which text was chosen.
        const QString noUpdate = update::noUpdateText();
        const QString offline = update::notConnectedText();

        QTest::newRow("five lines") << five << full << Topic::NoUpdate << noUpdate << false << true;
        // Dropping the last two bytes takes off the final CR LF, so the fifth line ends with the
        // data instead of a line break. It must still count as a line.
        QTest::newRow("no break after the fifth")
            << five.chopped(2) << full << Topic::NoUpdate << noUpdate << false << true;
        QTest::newRow("sixth line ignored") << five + "999\r\nmore\r\n"
                                            << full << Topic::NoUpdate << noUpdate << false << true;
        QByteArray bare = five;
        bare.replace("\r\n", "\n");
        // A lone line feed ends a line, as in every text file: a manifest written on Linux reads the same.
        QTest::newRow("bare line feeds end lines") << bare << full << Topic::NoUpdate << noUpdate << false << true;
        QTest::newRow("empty") << QByteArray() << initial << Topic::NotConnected << offline << false << false;
        // The labels are filled as far as the lines reach: version, date and size are shown, while
        // the fourth keeps its initial text. Fewer than five lines get the same box as an empty
        // reply.
        QTest::newRow("three lines") << QByteArray("114\r\n2024-03-01\r\n5000\r\n")
                                     << QStringList{full[0], full[1], full[2], initial[3]} << Topic::NotConnected
                                     << offline << false << false;
        // All five lines are there, yet the information label keeps its initial text: a size of 0
        // stops the check after the size label and before the information is shown.
        QTest::newRow("size zero") << manifest("114", "0", "http://x/")
                                   << QStringList{full[0], full[1], "Download Size: 0 bytes", initial[3]}
                                   << Topic::NotConnected << offline << false << false;
        // This failing row keeps update.ini, unlike the empty, short and zero-size ones. The size
        // label shows the text as it came, "lots bytes", and the conversion to a number fails
        // after that with error 13.
        QTest::newRow("size in letters") << manifest("114", "lots", "http://x/")
                                         << QStringList{full[0], full[1], "Download Size: lots bytes", initial[3]}
                                         << Topic::UnexpectedError << update::unexpectedErrorText({13, "Type mismatch"})
                                         << true << false;
    }
    // Runs one manifest through a complete check. The outcome's checkAgain() and the updater's
    // phase must agree: Idle if another check is allowed, Failed if not.
    void manifests()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, labels);
        QFETCH(Topic, box);
        QFETCH(QString, boxText);
        QFETCH(bool, iniKept);
        QFETCH(bool, canCheckAgain);
        test::TestEnv env;
        // Equal to the version in most rows' manifests, so no offer comes up and the single box is
        // either "no update" or an error.
        platform::settingsStore::write("Version", "114");
        test::HttpServer server;
        if (body.isEmpty())
            server.route("/site/haloupdatev2.txt", Route::ok(body));   // nothing there to sign
        else
            serveManifest(server, env, body);
        RecordingHost host;
        update::Updater updater(config(server), host);

        const update::Outcome outcome = updater.check();

        QCOMPARE(host.captions(), labels);
        QCOMPARE(host.topics(), QList<Topic>{box});
        QCOMPARE(host.prompts[0].text, boxText);
        QCOMPARE(QFile::exists(ini(env)), iniKept);
        QCOMPARE(outcome.checkAgain(), canCheckAgain);
        QCOMPARE(updater.phase(), canCheckAgain ? Phase::Idle : Phase::Failed);
        QCOMPARE(host.phases.first(), Phase::Checking);
        // After a failure nothing more is checked in this run.
        if (!canCheckAgain) {
            host.clear();
            // The server would still give the same reply, so a check that really ran would bring
            // up a box again. The empty prompt list shows that a failed updater returns before it
            // gets that far.
            updater.check();
            QVERIFY(host.prompts.isEmpty());
        }
    }

    void sizeSetsTheBarsMaximum()
    {
        test::TestEnv env;
        platform::settingsStore::write("Version", "114");
        test::HttpServer server;
        // 3000000000 is above 2147483647, the largest signed 32-bit number, so a size kept in an
        // int would not survive. A float holds it exactly: it is 5859375 times 512, and 5859375
        // fits into the 24 bits of a float's significand.
        serveManifest(server, env, manifest("114", "3000000000", "http://x/Setup.exe"));
        RecordingHost host;
        update::Updater updater(config(server), host);
        QCOMPARE(updater.check().what(), What::NoUpdate);
        QCOMPARE(updater.progress().maximum(), 3e9f);
        QCOMPARE(host.progress.maximum(), 3e9f);
        QCOMPARE(host.progress.value(), 0.0f);
    }

    // Two checks by one updater. No answers are queued, so the host declines both offers, and a
    // declined offer must leave the updater Idle and able to check again.
    void offerAndDecline()
    {
        test::TestEnv env;
        test::HttpServer server;
        // Bytes above 0x7F survive into update.ini unchanged.
        const QByteArray first = manifest("114", "5000", "http://x/Setup.exe", "caf\xe9 \x93maps\x94 and more");
        serveManifest(server, env, first);
        RecordingHost host;
        update::Updater updater(config(server), host);

        // No version recorded yet: newer than the release the updater came with.
        QCOMPARE(updater.check().what(), What::Declined);
        QCOMPARE(host.topics(), QList<Topic>{Topic::Offer});
        QCOMPARE(host.prompts[0].text, update::offerText("114"));
        QCOMPARE(host.prompts[0].icon, platform::Icon::Information);
        QCOMPARE(test::readFile(ini(env)), first);
        // The label shows the bytes read as Windows-1252: 0xE9 becomes é, 0x93 and 0x94 become the
        // curly quotes. The file keeps the raw bytes, so decoding must happen for display and not
        // before the bytes are written.
        QCOMPARE(host.items[Item::UpdateInfo], QString::fromUtf8("café \u201cmaps\u201d and more"));
        QCOMPARE(updater.phase(), Phase::Idle);

        // The next check reads the new manifest and replaces update.ini whole, though shorter.
        platform::settingsStore::recordRelease("114", "1.1.4");
        const QByteArray second = manifest("115", "10", "http://x/S.exe", "x");
        serveManifest(server, env, second);
        // The captions survive this call, so the comparison with "Latest Version: 115" below
        // passes only if the second check has shown the item anew.
        host.clear();
        QCOMPARE(updater.check().what(), What::Declined);
        QCOMPARE(host.prompts[0].text, update::offerText("115"));
        QCOMPARE(test::readFile(ini(env)), second);
        QCOMPARE(host.items[Item::LatestVersion], QStringLiteral("Latest Version: 115"));
        // The installed release is read back as three numbers from the dotted form just recorded,
        // "1.1.4", while the manifest's version line carries the digits run together, as in "115".
        QCOMPARE(updater.installed(), (update::ReleaseVersion{1, 1, 4}));
        QCOMPARE(updater.manifest()->address, QStringLiteral("http://x/S.exe"));
        QCOMPARE(updater.manifest()->size, qint64(10));
        QVERIFY(env.boxes.boxes.isEmpty());
    }

    // Update information that is not the release key's signed update information of its own version
    // is never read, kept, shown or offered.
    void unsignedManifestsAreRefused_data()
    {
        // The kind picks the branch that prepares the signature, the number is the expected error,
        // and the reason is the end of the message after the common "The update information failed
        // verification: ".
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no signature") << "missing" << int(update::manifestError::NoSignature)
                                      << "its signature could not be fetched (The server answered 404 Not Found)";
        // The 0.3 seconds in the expected message are the stallMs of 300 that the test sets. If
        // one is changed, the other has to follow.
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
        QTest::newRow("signed with another comment")
            << "comment" << int(update::manifestError::NotAManifest)
            << "it is signed as \"haloupdatev2.txt\", which is not update information of version \"999\"";
        // Here the key is right and the signature matches the bytes. Only the signed comment,
        // which names release 113, disagrees with the 999 on the manifest's first line, so the
        // check must compare the two.
        QTest::newRow("signed as another version")
            << "version" << int(update::manifestError::NotAManifest)
            << "it is signed as \"Tolvane manifest 113 1.1.3\", which is not update information of version \"999\"";
        // The served file begins with the line "MZ", and that first line is read as the version;
        // hence the odd version "MZ" in the expected text.
        QTest::newRow("a signed installer served as the manifest")
            << "installer" << int(update::manifestError::NotAManifest)
            << "it is signed as \"Tolvane 113 4000\", which is not update information of version \"MZ\"";
    }
    // Serves a manifest whose signature is wrong in one way at a time. The refusal must come
    // before any use of the content: no caption, no update.ini, no offer, and no request after the
    // one for the signature.
    void unsignedManifestsAreRefused()
    {
        QFETCH(QString, kind);
        QFETCH(int, number);
        QFETCH(QString, reason);
        test::TestEnv env;
        test::HttpServer server;
        QByteArray body = "999\r\n2024\r\n5000\r\nThe maker says: install this now\r\nhttp://x/\r\n";
        // Signing works on a file, so the body is written out first. The copy lies outside the
        // program folder, where it cannot be mistaken for something the updater left.
        const QString signedCopy = env.root() + "/m.txt";
        test::writeFile(signedCopy, body);
        QByteArray signature;
        if (kind == "silent") {
            server.route("/site/haloupdatev2.txt.minisig", Route::silent());
        } else if (kind == "page") {
            signature = "<html>hello</html>";
        } else if (kind == "other key") {
            test::MinisignKey other;
            signature = other.sign(signedCopy, "Tolvane manifest 999");
        } else if (kind == "altered") {
            // A real signature by the release key, but over the bytes of another manifest. The
            // server goes on to send the body of version 999, so key and form are right and only
            // the match with the content fails.
            signature = signatureOf(env, manifest("113", "5000", "http://x/"), "Tolvane manifest 113", key);
        } else if (kind == "legacy") {
            signature = key.sign(signedCopy, "Tolvane manifest 999", true);
        } else if (kind == "comment") {
            signature = key.sign(signedCopy, "haloupdatev2.txt");
        } else if (kind == "version") {
            signature = key.sign(signedCopy, "Tolvane manifest 113 1.1.3");
        } else if (kind == "installer") {
            // An older installer the maker really signed, with its own signature.
            body = "MZ\r\n" + installerBytes(3996);
            // "MZ" and CR LF are 4 bytes, and with the 3996 that follow the file has 4000, the
            // size the signed comment names. As an installer the signature would be consistent, so
            // what must refuse it is the comment's form.
            signature = signatureOf(env, body, "Tolvane 113 4000", key);
        }
        server.route("/site/haloupdatev2.txt", Route::ok(body));
        // The signature stays empty for "missing" and "silent". The first then has no route and
        // gets the 404 the row expects; the second keeps the silent route set above, which an
        // unconditional call here would replace.
        if (!signature.isEmpty())
            server.route("/site/haloupdatev2.txt.minisig", Route::ok(signature));
        update::UpdaterConfig values = config(server);
        values.stallMs = 300;
        RecordingHost host;
        update::Updater updater(values, host);
        const update::Outcome outcome = updater.check();

        QCOMPARE(outcome.what(), What::ManifestUnverified);
        QCOMPARE(host.topics(), QList<Topic>{Topic::UnexpectedError});
        QCOMPARE(host.prompts[0].icon, platform::Icon::Critical);
        QCOMPARE(host.prompts[0].text,
                 update::unexpectedErrorText({number, "The update information failed verification: " + reason}));
        // The body has arrived by this time, since the signature is requested after it. An empty
        // map shows that the labels wait for the verification.
        QVERIFY(host.items.isEmpty());
        QVERIFY(!QFile::exists(ini(env)));
        QCOMPARE(updater.phase(), Phase::Failed);
        QCOMPARE(server.requested.last(), QStringLiteral("/site/haloupdatev2.txt.minisig"));
    }

    void manifestTransferFailures_data()
    {
        QTest::addColumn<int>("status");   // 0: no server at all; -1: a silent one; -2: redirected to none
        QTest::addColumn<Topic>("box");
        QTest::addColumn<int>("number");
        QTest::newRow("not found") << 404 << Topic::UnexpectedError << 404;
        QTest::newRow("server error") << 503 << Topic::UnexpectedError << 503;
        QTest::newRow("no connection") << 0 << Topic::NotConnected << 380;
        QTest::newRow("redirected to no connection") << -2 << Topic::NotConnected << 380;
        QTest::newRow("silent server") << -1 << Topic::UnexpectedError << int(update::fetchError::Timeout);
    }
    // Breaks the fetch of the manifest itself. Whatever the cause, the updater ends up Failed
    // without update.ini or captions; the box and the number tell the causes apart.
    void manifestTransferFailures()
    {
        QFETCH(int, status);
        QFETCH(Topic, box);
        QFETCH(int, number);
        test::TestEnv env;
        test::HttpServer server;
        update::UpdaterConfig values = config(server);
        // Cuts the wait for a silent server to 0.3 seconds, so the timeout row ends soon.
        values.stallMs = 300;
        if (status == 0) {
            values.makerWebAddress = QStringLiteral("http://127.0.0.1:%1/").arg(test::closedPort());
        } else if (status == -2) {
            // This branch has to come before the one for negative statuses, which would otherwise
            // take -2 as well and serve silence in place of the redirect.
            server.route(
                "/site/haloupdatev2.txt",
                Route::redirect(
                    QStringLiteral("http://127.0.0.1:%1/haloupdatev2.txt").arg(test::closedPort()).toLatin1()));
        } else if (status < 0) {
            server.route("/site/haloupdatev2.txt", Route::silent());
        } else {
            // The error reply carries a well-formed manifest of version 999. If the body were read
            // in spite of the status, the failure would no longer carry the 404 or 503 that the
            // row expects.
            server.route("/site/haloupdatev2.txt", Route::error(status, "Error", manifest("999", "5000", "http://x/")));
        }
        RecordingHost host;
        update::Updater updater(values, host);
        const update::Outcome outcome = updater.check();
        QCOMPARE(host.topics(), QList<Topic>{box});
        QCOMPARE(outcome.failure().number, number);
        // An error page is never taken for the manifest.
        QVERIFY(!QFile::exists(ini(env)));
        QVERIFY(host.items.isEmpty());
        QCOMPARE(updater.phase(), Phase::Failed);
    }

    // An older release is never offered and a newer one always is, as the numbers outgrow a digit:
    // the installed release as Tolvane records it (with the updater it came with), the offered one
    // as tools/release signs it.
    void versionsAcrossDigits_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<bool>("offeredToUser");
        // Run together, these versions do not sort properly. As text "1110" (1.1.10) comes before
        // "119" (1.1.9), and as a number 200 (2.0.0) is below 1100 (1.10.0). Comparing the three
        // parts as numbers gets all the pairs right.
        const QList<QPair<QString, QString>> pairs{{"1.1.9", "1.1.10"}, {"1.9.9", "1.10.0"}, {"1.10.0", "2.0.0"}};
        for (const auto &[older, newer] : pairs) {
            // A pair makes two rows: the newer release offered to the older one, which must lead
            // to an offer, and the reverse, which must not.
            QTest::addRow("%s to %s", qPrintable(older), qPrintable(newer)) << older << newer << true;
            QTest::addRow("%s to %s", qPrintable(newer), qPrintable(older)) << newer << older << false;
        }
    }
    void versionsAcrossDigits()
    {
        QFETCH(QString, installed);
        QFETCH(QString, offered);
        QFETCH(bool, offeredToUser);
        test::TestEnv env;
        test::HttpServer server;
        const auto installedNumbers = *update::parseDotted(installed);
        const auto offeredNumbers = *update::parseDotted(offered);
        // Records both forms, because the digits alone are ambiguous: "1110" can be 1.1.10, 1.11.0
        // or 11.1.0. The dotted form settles which release is installed.
        platform::settingsStore::recordRelease(update::runTogether(installedNumbers), update::dotted(installedNumbers));
        const QByteArray line = update::runTogether(offeredNumbers).toLatin1();
        // The manifest's first line has just the run-together digits, so the dotted version
        // travels in the signed comment, where it cannot be altered without breaking the
        // signature.
        serveManifest(server, env, manifest(line, "5000", "http://x/Setup.exe"),
                      update::manifestComment(line, offeredNumbers));
        update::UpdaterConfig values = config(server);
        values.shippedWith = installedNumbers;
        RecordingHost host;
        update::Updater updater(values, host);
        const update::Outcome outcome = updater.check();
        // With an empty answer queue an offer ends as Declined, so this outcome stands for "the
        // user was asked".
        QCOMPARE(outcome.what(), offeredToUser ? What::Declined : What::NoUpdate);
        QCOMPARE(host.topics(), QList<Topic>{offeredToUser ? Topic::Offer : Topic::NoUpdate});
    }

    // Follows a successful update from the check to the installer's start, with two instances of
    // the main program running and an older Setup.exe in place. The flags below are set from hooks
    // during check() and compared after it.
    void installsAfterAskingToClose()
    {
        test::TestEnv env;
        test::FakeWine wine;
        test::NamedProcesses processes;
        // A name of its own keeps the test from closing a program that happens to run on the same
        // machine, or one that another test has started.
        const QString mainProgram = test::NamedProcesses::uniqueName("Tolvane");
        const qint64 first = processes.start(mainProgram);
        const qint64 second = processes.start(mainProgram);
        // Processes with names close to the main program's: something before it, or something
        // after it. Matching by substring or by ending would close them too, and they must all
        // still run at the end.
        const QList<qint64> bystanders{processes.start("Old" + mainProgram), processes.start("My " + mainProgram),
                                       processes.start(mainProgram + ".bak"), processes.startAs(mainProgram)};

        test::HttpServer server;
        const QByteArray bytes = installerBytes(300000);
        // 300000 bytes in pieces of 30000 make ten pieces. Spreading them out gives the progress
        // timer, which has an interval of 50 ms, the chance to tick during the download.
        offerRelease(server, env, bytes, Route::pieces({}, 30000, 15));
        // The user's work is kept while anything can still fail: the main program runs on until
        // the installer has been verified and the user has agreed.
        bool runningBeforeTheQuestion = true;
        // Looks at both processes at each request the server receives. The flag is combined with
        // its old value, so once a process was found ended, a later request cannot set it back to
        // true.
        server.onRequest = [&](const QString &) {
            runningBeforeTheQuestion =
                runningBeforeTheQuestion && !test::NamedProcesses::ended(first) && !test::NamedProcesses::ended(second);
        };
        // An earlier, larger Setup.exe is replaced, once the new one is verified.
        test::writeFile(setup(env), QByteArray(500000, 'o'));
        bool olderKeptDuringDownload = true;
        // Guards the flag above, which starts as true and would stay so if the timer did not tick
        // at all. The test requires at least one tick.
        int ticksSeen = 0;
        RecordingHost host;
        update::Updater updater(config(server, mainProgram), host);
        connect(updater.progressTimer(), &QTimer::timeout, [&] {
            ++ticksSeen;
            if (updater.transferRunning() || updater.verificationRunning())
                olderKeptDuringDownload = olderKeptDuringDownload && QFileInfo(setup(env)).size() == 500000;
        });
        // Starts as false, so the test also fails if the hook below does not reach the moment it
        // waits for.
        bool verifiedWhenAsked = false;
        // Asking is shown twice, before the offer and before the question about the main program.
        // One recorded prompt, the offer, marks the second time: the installer must then be
        // complete under its final name while the main program still runs.
        host.onPhase = [&](Phase phase) {
            if (phase == Phase::Asking && host.prompts.size() == 1)
                verifiedWhenAsked = test::readFile(setup(env)) == bytes && !test::NamedProcesses::ended(first);
        };
        host.answers = {true, true};

        const update::Outcome outcome = updater.check();

        QCOMPARE(outcome.what(), What::InstallerStarted);
        QCOMPARE(host.topics(), (QList<Topic>{Topic::Offer, Topic::CloseMainProgram}));
        QCOMPARE(host.prompts[1].icon, platform::Icon::Question);
        QVERIFY(verifiedWhenAsked);
        QVERIFY(runningBeforeTheQuestion);
        QVERIFY(test::NamedProcesses::waitEnded(first));
        QVERIFY(test::NamedProcesses::waitEnded(second));
        // That a process was left alone can only be seen after some time, so a close request sent
        // by mistake gets 100 ms to take effect before the bystanders are checked.
        QTest::qWait(100);
        for (qint64 bystander : bystanders)
            QVERIFY(!test::NamedProcesses::ended(bystander));
        QCOMPARE(test::readFile(setup(env)), bytes);
        QVERIFY(!QFile::exists(part(env)));
        QVERIFY(!QFile::exists(ini(env)));
        // Started to install into its own folder without asking, and to start Tolvane again.
        QTRY_COMPARE(wine.commandLine(), (QStringList{QFileInfo(setup(env)).absoluteFilePath(), "/UPDATE"}));
        QVERIFY(ticksSeen > 0);
        QVERIFY(olderKeptDuringDownload);
        QCOMPARE(updater.progress().value(), 300000.0f);
        QCOMPARE(updater.phase(), Phase::Ended);
        QCOMPARE(host.phases, (QList<Phase>{Phase::Checking, Phase::Asking, Phase::Downloading, Phase::Verifying,
                                            Phase::Asking, Phase::Closing, Phase::Starting, Phase::Ended}));
        // The complete list in order: both signatures are fetched after the file they belong to,
        // and nothing is fetched twice.
        QCOMPARE(server.requested, (QStringList{"/site/haloupdatev2.txt", "/site/haloupdatev2.txt.minisig",
                                                "/dl/Setup.exe", "/dl/Setup.exe.minisig"}));
    }

    void noMainProgramNoQuestion()
    {
        test::TestEnv env;
        test::FakeWine wine;
        test::HttpServer server;
        offerRelease(server, env, installerBytes(5000));
        RecordingHost host;
        update::Updater updater(config(server), host);
        // One Yes is enough for the offer. If a question about closing came up as well, it would
        // get No and the installer would not start.
        host.answers = {true};
        QCOMPARE(updater.check().what(), What::InstallerStarted);
        QCOMPARE(host.topics(), QList<Topic>{Topic::Offer});
        QTRY_COMPARE(wine.started(), QFileInfo(setup(env)).absoluteFilePath());
    }

    // No to the question keeps the main program and the verified installer; the next check
    // verifies that installer again and starts it without a second download.
    void keptForLaterThenInstalled()
    {
        test::TestEnv env;
        test::FakeWine wine;
        test::NamedProcesses processes;
        const QString mainProgram = test::NamedProcesses::uniqueName("Tolvane");
        const qint64 running = processes.start(mainProgram);
        test::HttpServer server;
        const QByteArray bytes = installerBytes(40000);
        offerRelease(server, env, bytes);
        RecordingHost host;
        update::Updater updater(config(server, mainProgram), host);
        // Yes to the offer, No to closing the main program. The notice that follows needs no
        // answer.
        host.answers = {true, false};

        const update::Outcome kept = updater.check();
        QCOMPARE(kept.what(), What::KeptForLater);
        QCOMPARE(host.topics(), (QList<Topic>{Topic::Offer, Topic::CloseMainProgram, Topic::KeptForLater}));
        QCOMPARE(host.prompts[2].text, update::keptForLaterText());
        QCOMPARE(updater.phase(), Phase::Idle);
        QTest::qWait(200);
        QVERIFY(!test::NamedProcesses::ended(running));
        QCOMPARE(test::readFile(setup(env)), bytes);
        QVERIFY(wine.started().isEmpty());

        // The user closes the main program and checks again.
        QVERIFY(platform::terminateProcess(quint32(running)));
        QVERIFY(test::NamedProcesses::waitEnded(running));
        // The list compared below then covers the second check alone. Its signature request
        // remains because the kept installer is verified afresh, while "/dl/Setup.exe" must be
        // absent.
        server.requested.clear();
        host.clear();
        host.answers = {true};
        QCOMPARE(updater.check().what(), What::InstallerStarted);
        QCOMPARE(host.topics(), QList<Topic>{Topic::Offer});
        QCOMPARE(server.requested,
                 (QStringList{"/site/haloupdatev2.txt", "/site/haloupdatev2.txt.minisig", "/dl/Setup.exe.minisig"}));
        // The bar stands at the installer's full size although this check downloaded nothing.
        QCOMPARE(updater.progress().value(), 40000.0f);
        QTRY_COMPARE(wine.started(), QFileInfo(setup(env)).absoluteFilePath());
    }

    // An installer left in the program folder (the one that has installed, the remains of a
    // download) goes once a check finds nothing newer; while the release it holds is on offer it stays.
    void leftInstallerGoesOnceNothingIsNewer()
    {
        test::TestEnv env;
        test::HttpServer server;
        const QByteArray bytes = installerBytes(40000);
        offerRelease(server, env, bytes);
        test::writeFile(setup(env), bytes);
        const QString userFile = env.root() + "/letter.txt";
        test::writeFile(userFile, "mine");
        // The remains of a download are played by a symbolic link to a file of the user's. The
        // clean-up must remove the link itself and leave its target alone, which the comparison
        // with "mine" confirms.
        QVERIFY(QFile::link(userFile, part(env)));
        const QString notes = env.appDir() + "/notes.txt";
        test::writeFile(notes, "the user's");
        RecordingHost host;
        update::Updater updater(config(server), host);

        host.answers = {false};
        QCOMPARE(updater.check().what(), What::Declined);
        QCOMPARE(test::readFile(setup(env)), bytes);

        // The release has been installed, and Tolvane has recorded it.
        platform::settingsStore::recordRelease("114", "1.1.4");
        host.clear();
        QCOMPARE(updater.check().what(), What::NoUpdate);
        QCOMPARE(host.topics(), QList<Topic>{Topic::NoUpdate});
        QVERIFY(!QFileInfo::exists(setup(env)));
        // Both calls are needed: exists() follows a link and is false for a dangling one, which
        // isSymLink() still finds. Together they show that nothing at all is left at the name. The
        // same pair is used in the tests below.
        QVERIFY(!QFileInfo(part(env)).isSymLink() && !QFileInfo::exists(part(env)));
        QCOMPARE(test::readFile(userFile), QByteArray("mine"));
        QCOMPARE(test::readFile(notes), QByteArray("the user's"));
        QCOMPARE(updater.phase(), Phase::Idle);
    }

    // The installer that starts is the one that was verified: one changed or replaced while the
    // user is asked to close the main program is never started, and nothing unverified is left.
    void installerChangedBeforeItStarts_data()
    {
        QTest::addColumn<bool>("keptBefore");
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<int>("number");
        // The two ways of changing the file give different errors. Writing over it keeps the same
        // file, so the signature has to reveal the change; renaming puts another file at the name,
        // which is reported as a replacement.
        QTest::newRow("downloaded, written over") << false << true << int(update::verifyError::BadSignature);
        QTest::newRow("downloaded, another renamed over it")
            << false << false << int(update::verifyError::ReplacedAfterVerification);
        QTest::newRow("kept, written over") << true << true << int(update::verifyError::BadSignature);
        QTest::newRow("kept, another renamed over it")
            << true << false << int(update::verifyError::ReplacedAfterVerification);
    }
    void installerChangedBeforeItStarts()
    {
        QFETCH(bool, keptBefore);
        QFETCH(bool, inPlace);
        QFETCH(int, number);
        test::TestEnv env;
        test::FakeWine wine;
        test::NamedProcesses processes;
        const QString mainProgram = test::NamedProcesses::uniqueName("Tolvane");
        // Without a running main program the question would not be asked, and the hook that
        // changes the installer would have nothing to act on.
        processes.start(mainProgram);
        test::HttpServer server;
        const QByteArray bytes = installerBytes(40000);
        offerRelease(server, env, bytes);
        if (keptBefore)
            test::writeFile(setup(env), bytes);
        // The same 40000 bytes in length but with other content, so a comparison of sizes cannot
        // reveal the change.
        const QByteArray tampered = installerBytes(40000, 9);
        RecordingHost host;
        // ask() runs this before it returns the answer, which puts the change between the
        // verification and the start of the installer.
        host.onAsk = [&](const update::Prompt &question) {
            if (question.topic != Topic::CloseMainProgram)
                return;
            if (inPlace) {
                QFile file(setup(env));
                // ReadWrite opens the file without emptying it, so the bytes are replaced in place
                // and the file stays the same one. A failing QVERIFY in here leaves only the
                // lambda; the test is marked as failed but check() goes on.
                QVERIFY(file.open(QIODevice::ReadWrite));
                QCOMPARE(file.write(tampered), tampered.size());
            } else {
                // Written in the same folder because rename() works within one file system. It
                // swaps the name over in one step, so Setup.exe is at no moment missing.
                const QString other = env.appDir() + "/other.exe";
                test::writeFile(other, tampered);
                QVERIFY(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(setup(env)).constData()) ==
                        0);
            }
        };
        host.answers = {true, true};
        update::Updater updater(config(server, mainProgram), host);
        const update::Outcome outcome = updater.check();
        QCOMPARE(host.topics(), (QList<Topic>{Topic::Offer, Topic::CloseMainProgram, Topic::UnexpectedError}));
        QCOMPARE(outcome.what(), What::InstallerUnverified);
        QCOMPARE(outcome.failure().number, number);
        QTest::qWait(200);
        QVERIFY(wine.started().isEmpty());
        // The altered file is removed as well, so a later run finds no unverified Setup.exe.
        QVERIFY(!QFileInfo::exists(setup(env)));
        QCOMPARE(updater.phase(), Phase::Failed);
    }

    void installFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<What>("what");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");   // empty: any
        QTest::addColumn<bool>("offered");
        const QString failed = QStringLiteral("The downloaded installer failed verification: ");
        QTest::newRow("installer not found")
            << "404" << What::TransferFailed << 404 << "The server answered 404 Not Found" << true;
        QTest::newRow("no signature") << "unsigned" << What::InstallerUnverified
                                      << int(update::verifyError::NoSignature)
                                      << failed + "its signature could not be fetched (The server answered 404 "
                                                  "Not Found)"
                                      << true;
        QTest::newRow("signature of another file")
            << "forged" << What::InstallerUnverified << int(update::verifyError::BadSignature)
            << failed + "its signature does not match it" << true;
        QTest::newRow("signed by another key")
            << "other key" << What::InstallerUnverified << int(update::verifyError::OtherKey)
            << failed + "it was signed with another key" << true;
        // The key, the signature and the size are right; the version in the signed comment is not.
        // Without that comparison a server could pass off an old release as the new one.
        QTest::newRow("genuine older release")
            << "older" << What::InstallerUnverified << int(update::verifyError::NotTheOfferedRelease)
            << failed + "it is signed as \"Tolvane 113 5000\", but the update offers \"Tolvane 114 5000\"" << true;
        // The server sends 5001 bytes in chunks, hence without a length in advance, so the excess
        // shows only as the bytes are counted.
        QTest::newRow("larger than offered") << "larger" << What::TransferFailed << int(update::fetchError::TooLarge)
                                             << "The installer is larger than the 5000 bytes the update offers" << true;
        // The chunked reply ends properly after 4999 bytes, so to HTTP the transfer is complete.
        // Only the comparison with the manifest's 5000 reveals the missing byte.
        QTest::newRow("smaller than offered")
            << "smaller" << What::TransferFailed << int(update::fetchError::ConnectionLost)
            << "The installer ended after 4999 of the 5000 bytes the update offers" << true;
        QTest::newRow("cut off") << "cut" << What::TransferFailed << int(update::fetchError::ConnectionLost) << ""
                                 << true;
        QTest::newRow("server falls silent")
            << "silent" << What::TransferFailed << int(update::fetchError::Timeout) << "" << true;
        QTest::newRow("no server") << "closed" << What::TransferFailed << int(update::fetchError::CannotConnect) << ""
                                   << true;
        // Items that could never be fetched are refused before the offer.
        QTest::newRow("not a web address")
            << "ftp" << What::AddressUnusable << int(update::fetchError::UnsupportedScheme) << "" << false;
        QTest::newRow("size not whole") << "size" << What::SizeNotWhole << int(update::manifestError::SizeNotWhole)
                                        << "The update information gives no whole number of bytes as the "
                                           "installer's size: 5000.0"
                                        << false;
    }
    // Each kind spoils one step of an otherwise valid update. Afterwards the older Setup.exe must
    // be untouched, the partial file gone, the main program still running and no installer
    // started.
    void installFailures()
    {
        QFETCH(QString, kind);
        QFETCH(What, what);
        QFETCH(int, number);
        QFETCH(QString, description);
        QFETCH(bool, offered);
        test::TestEnv env;
        test::FakeWine wine;
        test::NamedProcesses processes;
        const QString mainProgram = test::NamedProcesses::uniqueName("Tolvane");
        const qint64 running = processes.start(mainProgram);
        // offerRelease is not used here because the rows need to vary the address and the size in
        // the manifest, which it derives from the installer itself.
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
            // Replaces the good signature set by the line above. The comment still names 5000
            // bytes, so it fits the offer; just the signed content, one byte shorter, differs.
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
            // The body is left empty in the route because serveInstaller fills in the bytes it is
            // given; the route contributes the way of sending.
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
            // The installer and its signature are in order, so the refusal comes from the text
            // "5000.0" alone.
            size = "5000.0";
        }
        serveManifest(server, env, manifest("114", size, address));
        // A Setup.exe of an earlier run stays as it was until a verified one replaces it.
        test::writeFile(setup(env), "MZ older");
        update::UpdaterConfig values = config(server, mainProgram);
        values.stallMs = 300;
        RecordingHost host;
        update::Updater updater(values, host);
        // One Yes, for the offer. The two rows that are refused before the offer leave it unused.
        host.answers = {true};

        const update::Outcome outcome = updater.check();

        QCOMPARE(outcome.what(), what);
        QCOMPARE(outcome.failure().number, number);
        if (!description.isEmpty())
            QCOMPARE(outcome.failure().description, description);
        QCOMPARE(host.topics(),
                 offered ? (QList<Topic>{Topic::Offer, Topic::UnexpectedError}) : QList<Topic>{Topic::UnexpectedError});
        QCOMPARE(host.prompts.last().text, update::unexpectedErrorText(outcome.failure()));
        QCOMPARE(updater.phase(), Phase::Failed);
        QCOMPARE(test::readFile(setup(env)), QByteArray("MZ older"));
        QVERIFY(!QFile::exists(part(env)));
        // The question about closing comes after the verification, so no failure up to that point
        // may cost the user the running program.
        QVERIFY(!test::NamedProcesses::ended(running));
        QTest::qWait(100);
        QVERIFY(wine.started().isEmpty());
    }

    // A program folder that others can write: names left as links to other files are replaced or
    // removed, never written through, and nothing unverified ends up as Setup.exe.
    void hostileFolder_data()
    {
        QTest::addColumn<QString>("name");   // of the link in the program folder
        QTest::addColumn<QString>("link");   // symbolic, hard
        QTest::addColumn<QString>("target");   // user: a file of the user's; setup: Setup.exe
        QTest::addColumn<bool>("genuine");   // the installer served verifies
        QTest::newRow("part links to a file of the user's") << "Setup.exe.part"
                                                            << "symbolic"
                                                            << "user" << true;
        QTest::newRow("part links to a file of the user's, forged") << "Setup.exe.part"
                                                                    << "symbolic"
                                                                    << "user" << false;
        QTest::newRow("part links to Setup.exe, forged") << "Setup.exe.part"
                                                         << "symbolic"
                                                         << "setup" << false;
        QTest::newRow("part links to Setup.exe") << "Setup.exe.part"
                                                 << "symbolic"
                                                 << "setup" << true;
        QTest::newRow("part is a hard link") << "Setup.exe.part"
                                             << "hard"
                                             << "user" << true;
        QTest::newRow("part is a hard link, forged") << "Setup.exe.part"
                                                     << "hard"
                                                     << "user" << false;
        QTest::newRow("Setup.exe links to a file of the user's") << "Setup.exe"
                                                                 << "symbolic"
                                                                 << "user" << true;
        QTest::newRow("Setup.exe is a hard link") << "Setup.exe"
                                                  << "hard"
                                                  << "user" << true;
        QTest::newRow("update.ini links to a file of the user's") << "update.ini"
                                                                  << "symbolic"
                                                                  << "user" << true;
        QTest::newRow("update.ini is a hard link") << "update.ini"
                                                   << "hard"
                                                   << "user" << true;
    }
    // Plants a link at a name the updater writes to, then runs the update. For a symbolic link the
    // danger is writing to its target; a hard link shares the file itself, so even emptying it in
    // place would destroy the user's letter.
    void hostileFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, link);
        QFETCH(QString, target);
        QFETCH(bool, genuine);
        test::TestEnv env;
        test::FakeWine wine;
        test::HttpServer server;
        const QByteArray bytes = installerBytes(20000);
        offerRelease(server, env, bytes);
        // Other bytes of the same length, while the signature set by offerRelease stays. The
        // download therefore completes at the offered size and fails at the signature.
        if (!genuine)
            server.route("/dl/Setup.exe", Route::ok(installerBytes(20000, 7)));
        const QString userFile = env.root() + "/letter.txt";
        const QByteArray userBytes = "Dear Tolvane user, this is your own file.";
        test::writeFile(userFile, userBytes);
        const QByteArray olderSetup = "MZ older installer";
        if (target == "setup")
            test::writeFile(setup(env), olderSetup);
        const QString linked = target == "user" ? userFile : setup(env);
        const QString at = env.appDir() + "/" + name;
        // QFile::link creates a symbolic link on Unix, so the hard link needs the POSIX call. The
        // leading :: is necessary as well, since the local variable link hides the function's
        // name.
        if (link == "symbolic")
            QVERIFY(QFile::link(linked, at));
        else
            QCOMPARE(::link(QFile::encodeName(linked).constData(), QFile::encodeName(at).constData()), 0);

        RecordingHost host;
        update::Updater updater(config(server), host);
        host.answers = {true};
        const update::Outcome outcome = updater.check();

        // Holds for genuine and forged installers alike: the user's file has its old bytes and is
        // still a regular file, neither replaced nor turned into a link.
        QCOMPARE(test::readFile(userFile), userBytes);
        QVERIFY(QFileInfo(userFile).isFile() && !QFileInfo(userFile).isSymLink());
        QVERIFY(!QFileInfo::exists(part(env)) && !QFileInfo(part(env)).isSymLink());
        if (genuine) {
            QCOMPARE(outcome.what(), What::InstallerStarted);
            QVERIFY(!QFileInfo(setup(env)).isSymLink());
            QCOMPARE(test::readFile(setup(env)), bytes);
            QTRY_COMPARE(wine.started(), QFileInfo(setup(env)).absoluteFilePath());
        } else {
            QCOMPARE(outcome.what(), What::InstallerUnverified);
            QCOMPARE(outcome.failure().number, update::verifyError::BadSignature);
            // In the forged rows where the partial file's name points to Setup.exe, a write
            // through the link would have damaged the older installer. In the others there was no
            // Setup.exe before, and none may have appeared.
            if (target == "setup")
                QCOMPARE(test::readFile(setup(env)), olderSetup);
            else
                QVERIFY(!QFileInfo::exists(setup(env)));
            QTest::qWait(100);
            QVERIFY(wine.started().isEmpty());
        }
    }

    void updateIniIsWrittenAnew()
    {
        // update.ini holds the verified bytes in a file of its own, whatever was at its name; the
        // items shown are those bytes, not what the file holds afterwards.
        test::TestEnv env;
        test::HttpServer server;
        platform::settingsStore::write("Version", "113");
        const QByteArray body = manifest("114", "5000", "http://x/Setup.exe");
        serveManifest(server, env, body);
        const QString userFile = env.root() + "/letter.txt";
        test::writeFile(userFile, "mine");
        // update.ini starts out as a link to the user's file, so opening that name for writing
        // would overwrite "mine".
        QVERIFY(QFile::link(userFile, ini(env)));
        RecordingHost host;
        update::Updater updater(config(server), host);
        QCOMPARE(updater.check().what(), What::Declined);
        QCOMPARE(test::readFile(userFile), QByteArray("mine"));
        QVERIFY(!QFileInfo(ini(env)).isSymLink());
        QCOMPARE(test::readFile(ini(env)), body);
        // The new file has to be readable by other users too. A file created for its owner alone
        // and then renamed into place, as temporary files usually are, would fail here.
        QCOMPARE(QFileInfo(ini(env)).permissions() & QFile::ReadOther, QFile::ReadOther);

        // A dangling link at the name is removed with the update information after "no update".
        platform::settingsStore::write("Version", "114");
        // The regular update.ini of the first check has to go first, because QFile::link does not
        // overwrite an existing name.
        QVERIFY(QFile::remove(ini(env)));
        QVERIFY(QFile::link(env.root() + "/gone", ini(env)));
        host.clear();
        QCOMPARE(updater.check().what(), What::NoUpdate);
        QVERIFY(!QFileInfo(ini(env)).isSymLink() && !QFileInfo::exists(ini(env)));
    }

    void alteredKeptInstallerIsDownloadedAgain()
    {
        // A Setup.exe of the offered size that does not verify (someone changed it) is never started.
        test::TestEnv env;
        test::FakeWine wine;
        test::HttpServer server;
        const QByteArray bytes = installerBytes(20000);
        offerRelease(server, env, bytes);
        // Has the offered size of 20000 bytes but other content, so the updater cannot rule it out
        // by size and must look at the signature.
        test::writeFile(setup(env), installerBytes(20000, 3));
        RecordingHost host;
        update::Updater updater(config(server), host);
        host.answers = {true};
        QCOMPARE(updater.check().what(), What::InstallerStarted);
        QVERIFY(server.requested.contains("/dl/Setup.exe"));
        QCOMPARE(test::readFile(setup(env)), bytes);
        // The signature fetched for the kept one serves the download too.
        QCOMPARE(server.requested.count("/dl/Setup.exe.minisig"), 1);
        QTRY_COMPARE(wine.started(), QFileInfo(setup(env)).absoluteFilePath());
    }

    void endlessInstallerStopsAtTheSignedSize()
    {
        test::TestEnv env;
        test::FakeWine wine;
        test::HttpServer server;
        Route endless;
        endless.mode = Route::Mode::Endless;
        // One piece is 262144 bytes, far above the signed 1000, so the limit is passed within the
        // first piece. The surplus must be held back before it is written, not noticed afterwards.
        endless.pieceSize = 256 * test::kKiB;
        server.route("/dl/Setup.exe", endless);
        serveManifest(server, env, manifest("114", "1000", server.url("/dl/Setup.exe").toLatin1()));
        RecordingHost host;
        update::Updater updater(config(server), host);
        // The largest size of the partial file seen at the timer's ticks. QFileInfo gives 0 for a
        // file that does not exist, so ticks before the download or after the removal do no harm.
        qint64 largest = 0;
        connect(updater.progressTimer(), &QTimer::timeout,
                [&] { largest = std::max(largest, QFileInfo(part(env)).size()); });
        host.answers = {true};
        const update::Outcome outcome = updater.check();
        QCOMPARE(outcome.failure().number, int(update::fetchError::TooLarge));
        QCOMPARE(outcome.failure().description, QStringLiteral("The installer is larger than the 1000 bytes the "
                                                               "update offers"));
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
        RecordingHost host;
        update::Updater updater(config(server), host);
        host.answers = {true};
        const update::Outcome outcome = updater.check();
        QCOMPARE(outcome.what(), What::NoFreeSpace);
        // The failure carries the system's own error number for a full disk, although no write was
        // attempted.
        QCOMPARE(outcome.failure().number, ENOSPC);
        // Compares just the beginning, since the rest of the message depends on the disk the test
        // runs on.
        QVERIFY2(outcome.failure().description.startsWith(
                     QStringLiteral("There is not enough free space for the installer in %1: it needs "
                                    "1000000000000000 bytes and ")
                         .arg(QDir::toNativeSeparators(env.appDir()))),
                 qPrintable(outcome.failure().description));
        QVERIFY(!server.requested.contains("/dl/Setup.exe"));
        QVERIFY(!QFile::exists(part(env)));
    }

    // "Cancel" (or the window closed) at each step: what it asks, and what it leaves.
    void cancel_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<QList<bool>>("answers");   // in the order asked, the offer's first
        QTest::addColumn<QList<Topic>>("questions");   // after the offer and the close question
        QTest::addColumn<What>("what");
        QTest::addColumn<bool>("setupKept");
        // The manifest has not arrived, so there is nothing to lose: no offer has been made and
        // cancelling asks no question.
        QTest::newRow("during the check") << "checking" << QList<bool>{} << QList<Topic>{} << What::Cancelled << false;
        // The first Yes accepts the offer; then No lets the download go on and Yes stops it. That
        // is why StopDownload is expected twice.
        QTest::newRow("during the download, No then Yes")
            << "downloading" << QList<bool>{true, false, true} << QList<Topic>{Topic::StopDownload, Topic::StopDownload}
            << What::Cancelled << false;
        QTest::newRow("window closed during the download")
            << "closed" << QList<bool>{true, true} << QList<Topic>{Topic::StopDownload} << What::WindowClosed << false;
        QTest::newRow("during the verification") << "verifying" << QList<bool>{true, true}
                                                 << QList<Topic>{Topic::StopVerification} << What::Cancelled << false;
        // Three times Yes: the offer, closing the main program, and stopping the wait for it.
        // Setup.exe is kept here because it was verified before that wait began.
        QTest::newRow("while the main program closes") << "closing" << QList<bool>{true, true, true}
                                                       << QList<Topic>{Topic::StopClosing} << What::Cancelled << true;
    }
    // Sends an end request at one chosen step and checks the answers of requestEnd, the questions
    // asked, the outcome and what is left on disk. check() must return by itself once the request
    // has been accepted.
    void cancel()
    {
        QFETCH(QString, when);
        QFETCH(QList<bool>, answers);
        QFETCH(QList<Topic>, questions);
        QFETCH(What, what);
        QFETCH(bool, setupKept);
        test::TestEnv env;
        test::FakeWine wine;
        test::NamedProcesses processes;
        const QString mainProgram = test::NamedProcesses::uniqueName("Tolvane");
        // Deaf to the close request, so that the wait for it lasts.
        const qint64 running = processes.startIgnoringCloseRequests(mainProgram);
        test::HttpServer server;
        // 160 MiB take long enough to verify for the request to arrive in the middle, and that
        // file is sent without delays. The other rows need a slow transfer instead: 400000 bytes
        // in pieces of 2000 make 200 pieces.
        const int size = when == "verifying" ? 160 * 1024 * 1024 : 400000;
        if (when == "checking")
            server.route("/site/haloupdatev2.txt", Route::silent());
        else
            offerRelease(server, env, installerBytes(size),
                         when == "verifying" ? Route::ok({}) : Route::pieces({}, 2000, 10));
        update::UpdaterConfig values = config(server, mainProgram);
        // Both waits are longer than the 15 seconds the test allows for the complete check. A
        // cancel without effect, where the check ends by a timeout, therefore cannot pass.
        values.stallMs = 20000;
        values.closeWaitMs = 20000;
        RecordingHost host;
        update::Updater updater(values, host);
        host.answers.assign(answers.begin(), answers.end());

        QList<update::Updater::EndAnswer> ended;
        int scheduled = 0;
        // The request goes through a timer, so it reaches the updater from the event loop, as a
        // click would, and not from inside the updater's own call to the host. With the updater as
        // context object, the timer's call is dropped if the updater is gone.
        const auto cancelSoon = [&](int delayMs) {
            // Counted when the request is planned, not when it is delivered, so further progress
            // reports in between do not plan the same request again.
            ++scheduled;
            QTimer::singleShot(delayMs, &updater, [&] {
                ended.append(updater.requestEnd(when == "closed" ? update::Updater::EndRequest::WindowClosed
                                                                 : update::Updater::EndRequest::Cancel));
            });
        };
        // The bar's value at the first request. The second is planned only once the bar has moved
        // beyond it, which proves that the download went on after the No.
        float atNo = 0;
        host.onProgress = [&] {
            const float value = updater.progress().value();
            // Waits for the first bytes, so that the request arrives during a running transfer and
            // not at its start.
            if (updater.phase() != Phase::Downloading || value <= 0)
                return;
            if (when == "downloading" && scheduled == 0) {
                atNo = value;
                cancelSoon(0);   // answered No: it goes on
            } else if ((when == "closed" && scheduled == 0) ||
                       (when == "downloading" && scheduled == 1 && value > atNo)) {
                cancelSoon(0);
            }
        };
        host.onPhase = [&](Phase phase) {
            // The test of scheduled limits this hook to a single request. During the check it
            // comes after 100 ms, time for the request to reach the silent server; in the other
            // phases it follows as soon as the event loop runs.
            if (scheduled == 0 &&
                ((when == "checking" && phase == Phase::Checking) ||
                 (when == "verifying" && phase == Phase::Verifying) || (when == "closing" && phase == Phase::Closing)))
                cancelSoon(when == "checking" ? 100 : 0);
        };
        // Before any check nothing runs: the updater may end at once, unasked.
        QCOMPARE(updater.requestEnd(update::Updater::EndRequest::Cancel), update::Updater::EndAnswer::EndNow);

        QElapsedTimer clock;
        clock.start();
        const update::Outcome outcome = updater.check();

        QCOMPARE(outcome.what(), what);
        QVERIFY(outcome.endsUpdater());
        // The user ended the updater on purpose, so the outcome brings no further message.
        QVERIFY(!outcome.notice());
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
        QList<Topic> expected;
        if (when != "checking")
            expected.append(Topic::Offer);
        if (when == "closing")
            expected.append(Topic::CloseMainProgram);
        QCOMPARE(host.topics(), expected + questions);
        // KeepRunning belongs to the question answered with No, Ending to the one answered with
        // Yes. In the other rows a single request ends the updater.
        if (when == "downloading")
            QCOMPARE(ended, (QList<update::Updater::EndAnswer>{update::Updater::EndAnswer::KeepRunning,
                                                               update::Updater::EndAnswer::Ending}));
        else
            QCOMPARE(ended, QList<update::Updater::EndAnswer>{update::Updater::EndAnswer::Ending});
        QCOMPARE(updater.phase(), Phase::Ended);
        QVERIFY(!updater.transferRunning());
        QVERIFY(!updater.verificationRunning());
        QVERIFY(!updater.progressTimer()->isActive());
        // Nothing unverified stays, under any name; a verified installer stays for the next check.
        QVERIFY(!QFile::exists(part(env)));
        // Of all the rows only "closing" keeps Setup.exe, because only there was the verification
        // finished.
        QCOMPARE(QFile::exists(setup(env)), setupKept);
        // A main program that was asked to close is not ended once the user has cancelled.
        QTest::qWait(200);
        QVERIFY(!test::NamedProcesses::ended(running));
        QVERIFY(wine.started().isEmpty());
    }

    void ticks_data()
    {
        QTest::addColumn<qint64>("maximum");
        QTest::addColumn<QList<qint64>>("fileSizes");   // one tick each; -1: no file
        QTest::addColumn<float>("after");
        QTest::addColumn<bool>("ticking");
        // Reaching the maximum stops the timer; in all the other rows the bar has not reached it
        // and the timer goes on.
        QTest::newRow("filled") << qint64(1000) << QList<qint64>{1000} << 1000.0f << false;
        QTest::newRow("on its way") << qint64(1000) << QList<qint64>{400} << 400.0f << true;
        // The first tick sets the bar to 600. The second finds 1500, more than the maximum of
        // 1000, and leaves the bar at 600 without stopping the timer.
        QTest::newRow("larger than announced") << qint64(1000) << QList<qint64>{600, 1500} << 600.0f << true;
        QTest::newRow("no file yet") << qint64(1000) << QList<qint64>{-1} << 0.0f << true;
        QTest::newRow("beyond 2 GiB") << qint64(6000000000) << QList<qint64>{3000000000} << 3e9f << true;
    }
    // Drives the progress timer by hand, with no transfer running: the partial file is given a
    // size, one tick passes, and the bar shows what the updater made of it.
    void ticks()
    {
        QFETCH(qint64, maximum);
        QFETCH(QList<qint64>, fileSizes);
        QFETCH(float, after);
        QFETCH(bool, ticking);
        test::TestEnv env;
        test::HttpServer server;
        // A declined offer leaves the bar at 0 with the size as its maximum.
        serveManifest(server, env, manifest("114", QByteArray::number(maximum), "http://x/Setup.exe"));
        RecordingHost host;
        update::Updater updater(config(server), host);
        QCOMPARE(updater.check().what(), What::Declined);
        QTimer *timer = updater.progressTimer();
        QCOMPARE(timer->interval(), 50);
        QVERIFY(!timer->isActive());
        for (qint64 size : fileSizes) {
            if (size >= 0) {
                QFile file(part(env));
                QVERIFY(file.open(QIODevice::WriteOnly));
                QVERIFY(file.resize(size));   // sparse: no real data needed
            }
            // One tick of the updater's own timer.
            QSignalSpy ticked(timer, &QTimer::timeout);
            // Starts the timer anew for one interval of 50 ms. wait() returns once the timeout was
            // signalled, and the updater's own handler has run by then, so the bar can be read
            // after it. The 5 seconds are just an upper limit for a slow machine.
            timer->start();
            QVERIFY(ticked.wait(5000));
        }
        QCOMPARE(updater.progress().value(), after);
        QCOMPARE(host.progress.value(), after);
        QCOMPARE(timer->isActive(), ticking);
    }
};

// Creates a QCoreApplication and no window system, which is enough for the timers, the sockets and
// the event loop used here. The moc output is included below because the Q_OBJECT class is
// declared in this source file and not in a header.
QTEST_GUILESS_MAIN(UpdaterSequence)
#include "test_updater.moc"
