// Verification of the update information and the installer against signatures made by the
// minisign tool, as a release is signed.
#include "support_minisign.h"
#include "test_env.h"
#include "update/off_thread.h"
#include "update/signature.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <thread>

using namespace update;

// Signs files with a test::MinisignKey and checks that the verification functions accept what that
// key signed and refuse each kind of change with an error number of its own. Qt Test runs
// initTestCase() first; it writes the installer and signs it, and the other slots, the _data
// functions included, read that shared path, key and signature. A Failure with number 0 means
// verified, and -1 means stopped on request. The later tests cover update information held in
// memory, what its trusted comment may name, and verification on a second thread.
class Signature : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Shared by nearly every slot, so a test that needs a changed installer must work on a copy.
    QString installer;
    test::MinisignKey key;
    // The whole text of the signature file, not only the base64 part; refusals_data() takes it
    // apart by lines.
    QByteArray goodSignature;
    // Names the version and the size in bytes, so 300000 has to stay equal to the length
    // initTestCase() writes. releaseComment("114", 300000) must build exactly this text.
    static constexpr const char *kComment = "Tolvane 114 300000";

    // Leaves out the stop flag of verifyInstaller() and expects kComment unless told otherwise, so
    // a test spells out only the argument it is about.
    platform::Failure verify(const QString &path, const QByteArray &signature, const QByteArray &publicKey,
                             const QByteArray &comment = kComment)
    {
        return verifyInstaller(path, signature, publicKey, comment);
    }

    // QVERIFY leaves a function with a bare return, so this helper has to return void, and a
    // failed open ends only the helper, not the test that called it. The file is closed when it
    // goes out of scope, so the bytes are on disk before anything signs or verifies them.
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    // The order matters: the installer must exist before it can be signed, and the signature is
    // also saved to a file because minisignAccepts() takes a path.
    void initTestCase()
    {
        installer = dir.filePath("Setup.exe");
        QByteArray bytes;
        // The cast keeps the low byte, so i = 37 gives 259 and is stored as 3. As 7 is odd, the
        // pattern runs through all 256 byte values before it repeats.
        for (int i = 0; i < 300000; ++i)
            bytes.append(char(i * 7));
        write(installer, bytes);
        goodSignature = key.sign(installer, kComment);
        write(dir.filePath("Setup.exe.minisig"), goodSignature);
    }

    void acceptsTheRightSignature()
    {
        // Asking minisign first shows that the key, the file and the signature fit together, so a
        // failure in the next lines points at our own verification.
        QVERIFY(key.minisignAccepts(installer, dir.filePath("Setup.exe.minisig")));
        QCOMPARE(verify(installer, goodSignature, key.publicKeyLine()).number, 0);
        // The key may also come with its comment line, as the key file has it.
        const QByteArray keyFile = "untrusted comment: minisign public key\n" + key.publicKeyLine() + "\n";
        QCOMPARE(verify(installer, goodSignature, keyFile).number, 0);
        QCOMPARE(releaseComment("114", 300000), QByteArray(kComment));
    }

    // A genuine signature of ours that names another release than the one offered: an older
    // installer passed off under a newer offer, or one of another size.
    void refusesAnotherRelease_data()
    {
        // Only the comment the update offers varies here; file, signature and key stay genuine, so
        // the refusal can come from nothing but the comparison of comments.
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("older version offered") << QByteArray("Tolvane 113 300000");
        QTest::newRow("other size") << QByteArray("Tolvane 114 300001");
        // The comment is compared exactly: a second blank is a difference and is not folded into
        // one.
        QTest::newRow("version with a blank") << QByteArray("Tolvane 114  300000");
        QTest::newRow("other product") << QByteArray("Other 114 300000");
        // "1140" begins with "114", so comparing only the beginning of the version would let this
        // one through.
        QTest::newRow("longer version") << QByteArray("Tolvane 1140 300000");
    }
    void refusesAnotherRelease()
    {
        QFETCH(QByteArray, expected);
        const platform::Failure failure = verify(installer, goodSignature, key.publicKeyLine(), expected);
        QCOMPARE(failure.number, verifyError::NotTheOfferedRelease);
        QCOMPARE(failure.description,
                 QStringLiteral("The downloaded installer failed verification: it is signed as \"Tolvane 114 "
                                "300000\", but the update offers \"%1\"")
                     .arg(QString::fromUtf8(expected)));
    }

    // Each altered row starts from the good signature and changes one thing, so the number
    // returned shows which check refused it. The rows can use goodSignature because Qt Test calls
    // this after initTestCase().
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<int>("number");
        // A minisign signature has four lines: untrusted comment, base64 signature, trusted
        // comment, and a base64 signature covering the first signature and the trusted comment.
        // mid(0, 4) keeps these and drops the empty piece that split() leaves after a final line
        // feed.
        const QList<QByteArray> lines = goodSignature.split('\n');
        const auto joined = [](const QList<QByteArray> &parts) { return parts.join('\n') + '\n'; };

        QTest::newRow("empty") << QByteArray() << verifyError::MalformedSignature;
        QTest::newRow("an error page") << QByteArray("<html>404</html>") << verifyError::MalformedSignature;
        QTest::newRow("three lines") << joined(lines.mid(0, 3)) << verifyError::MalformedSignature;

        QList<QByteArray> badBase64 = lines.mid(0, 4);
        // Replaces four characters by four, so the length stays right and only the '!' characters,
        // which base64 does not have, make the line unreadable.
        badBase64[1] = "RW!!" + badBase64[1].mid(4);
        QTest::newRow("not base64") << joined(badBase64) << verifyError::MalformedSignature;

        // Without the "trusted comment: " prefix the third line is not recognised at all, which is
        // a matter of form and not of a wrong signature.
        QList<QByteArray> noTrusted = lines.mid(0, 4);
        noTrusted[2] = "comment: version 114";
        QTest::newRow("no trusted comment") << joined(noTrusted) << verifyError::MalformedSignature;

        // The prefix is intact, so the text parses, but the fourth line signs the old comment and
        // no longer matches. The installer's own signature on the second line is still good, hence
        // the separate number.
        QList<QByteArray> altered = lines.mid(0, 4);
        altered[2] = "trusted comment: version 999";
        QTest::newRow("trusted comment altered") << joined(altered) << verifyError::BadTrustedComment;

        // Flip one bit of the signature itself (past the algorithm and key id).
        QList<QByteArray> flipped = lines.mid(0, 4);
        QByteArray raw = QByteArray::fromBase64(flipped[1]);
        // The decoded line holds 2 bytes of algorithm, 8 of key id and 64 of signature, so index
        // 20 is byte 10 of the signature. The exclusive or with 1 changes the byte whatever its
        // value was.
        raw[20] = char(raw[20] ^ 1);
        flipped[1] = raw.toBase64();
        QTest::newRow("signature altered") << joined(flipped) << verifyError::BadSignature;

        QList<QByteArray> otherId = lines.mid(0, 4);
        raw = QByteArray::fromBase64(otherId[1]);
        // Index 3 lies within the key id, bytes 2 to 9. The signature bytes are untouched, yet the
        // answer must be that another key signed.
        raw[3] = char(raw[3] ^ 1);
        otherId[1] = raw.toBase64();
        QTest::newRow("other key id") << joined(otherId) << verifyError::OtherKey;

        QList<QByteArray> unknown = lines.mid(0, 4);
        raw = QByteArray::fromBase64(unknown[1]);
        // Index 0 belongs to the algorithm, so no known method is named and the rest cannot be
        // judged.
        raw[0] = 'X';
        unknown[1] = raw.toBase64();
        QTest::newRow("unknown algorithm") << joined(unknown) << verifyError::UnsupportedAlgorithm;
    }
    void refusals()
    {
        QFETCH(QByteArray, signature);
        QFETCH(int, number);
        const platform::Failure failure = verify(installer, signature, key.publicKeyLine());
        QCOMPARE(failure.number, number);
        QVERIFY(failure.description.startsWith(QStringLiteral("The downloaded installer failed verification")));
        // The same signature over the update information: its own numbers, its own words.
        const platform::Failure manifest =
            verifyBytes(Signed::Manifest, test::readFile(installer), signature, key.publicKeyLine());
        // For each of these rows the manifest's number lies ten above the installer's, so
        // renumbering one of the two sets breaks this test.
        QCOMPARE(manifest.number, number + 10);
        QVERIFY(manifest.description.startsWith(QStringLiteral("The update information failed verification: ")));
        // Section 1 is everything after the first ": ", so only the opening words may differ and
        // the reason must be the same for both.
        QCOMPARE(manifest.description.section(": ", 1), failure.description.section(": ", 1));
    }

    void refusesAnAlteredInstaller()
    {
        const QString copy = dir.filePath("Altered.exe");
        // QFile::copy() does not overwrite, so a leftover copy would make the next line fail.
        QFile::remove(copy);
        QVERIFY(QFile::copy(installer, copy));
        QFile file(copy);
        QVERIFY(file.open(QIODevice::Append));
        file.write("!");
        // Closing flushes the added byte; before that, minisign and verify() could still read the
        // unaltered contents.
        file.close();
        QVERIFY(!key.minisignAccepts(copy, dir.filePath("Setup.exe.minisig")));
        QCOMPARE(verify(copy, goodSignature, key.publicKeyLine()).number, verifyError::BadSignature);
    }

    void refusesAnotherKeysSignature()
    {
        test::MinisignKey other;
        // File and comment are the same as in the good signature; only the signing key differs.
        QCOMPARE(verify(installer, other.sign(installer, kComment), key.publicKeyLine()).number, verifyError::OtherKey);
    }

    void refusesWholeFileSignatures()
    {
        // Those cannot be checked without holding the whole installer in memory.
        QCOMPARE(verify(installer, key.sign(installer, kComment, true), key.publicKeyLine()).number,
                 verifyError::UnsupportedAlgorithm);
    }

    void refusesWithoutAUsableKeyOrFile()
    {
        QCOMPARE(verify(installer, goodSignature, "RWnotakey").number, verifyError::BadPublicKey);
        QCOMPARE(verify(dir.filePath("missing.exe"), goodSignature, key.publicKeyLine()).number,
                 verifyError::UnreadableInstaller);
    }

    // verifyBytes() judges the signature alone and takes no expected comment, so a file name
    // passes as the trusted comment here. verifyManifest() is stricter and refuses the same
    // comment in manifestComments().
    void manifestInMemory()
    {
        const QByteArray manifest = "114\r\n2024-03-01\r\n5000\r\nNew maps\r\nhttp://127.0.0.1/Setup.exe\r\n";
        const QString path = dir.filePath("haloupdatev2.txt");
        write(path, manifest);
        const QByteArray signature = key.sign(path, "haloupdatev2.txt");
        QCOMPARE(verifyBytes(Signed::Manifest, manifest, signature, key.publicKeyLine()).number, 0);
        QByteArray altered = manifest;
        altered[2] = '5';   // offering 115
        QCOMPARE(verifyBytes(Signed::Manifest, altered, signature, key.publicKeyLine()).number,
                 manifestError::BadSignature);
        QCOMPARE(verifyBytes(Signed::Manifest, manifest + "x", signature, key.publicKeyLine()).number,
                 manifestError::BadSignature);
        test::MinisignKey other;
        QCOMPARE(verifyBytes(Signed::Manifest, manifest, other.sign(path), key.publicKeyLine()).number,
                 manifestError::OtherKey);
        QCOMPARE(verifyBytes(Signed::Manifest, manifest, "<html>not found</html>", key.publicKeyLine()).number,
                 manifestError::MalformedSignature);
    }

    // The manifest's trusted comment names update information of its own first line, and may add
    // the release's numbers; whatever else the maker signed does not pass as a manifest.
    void manifestComments_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("comment");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("numbers");   // the release named, dotted; empty: none
        // "1110" is ambiguous on purpose: 1.1.10 and 11.1.0 both give it once the dots are left
        // out. The numbers in the comment settle which is meant, and they are accepted only if
        // they give the manifest's first line; 1.1.9 gives "119" and is refused.
        const QByteArray manifest = "1110\r\n2024-03-01\r\n5000\r\nNew maps\r\nhttp://127.0.0.1/Setup.exe\r\n";
        const int refused = manifestError::NotAManifest;
        QTest::newRow("version alone") << manifest << QByteArray("Tolvane manifest 1110") << 0 << "";
        QTest::newRow("with its numbers") << manifest << QByteArray("Tolvane manifest 1110 1.1.10") << 0 << "1.1.10";
        QTest::newRow("other numbers, same text")
            << manifest << QByteArray("Tolvane manifest 1110 11.1.0") << 0 << "11.1.0";
        QTest::newRow("numbers of another version")
            << manifest << QByteArray("Tolvane manifest 1110 1.1.9") << refused << "";
        QTest::newRow("another version") << manifest << QByteArray("Tolvane manifest 119") << refused << "";
        QTest::newRow("numbers not dotted") << manifest << QByteArray("Tolvane manifest 1110 1110") << refused << "";
        QTest::newRow("a blank after") << manifest << QByteArray("Tolvane manifest 1110 ") << refused << "";
        QTest::newRow("letter case") << manifest << QByteArray("tolvane manifest 1110") << refused << "";
        QTest::newRow("a file name") << manifest << QByteArray("haloupdatev2.txt") << refused << "";
        QTest::newRow("an installer's comment") << manifest << QByteArray("Tolvane 1110 5000") << refused << "";
        // Lines of the bytes are split by the text rule, so a bare line feed ends the first line too.
        QByteArray bare = manifest;
        bare.replace("\r\n", "\n");
        QTest::newRow("bare line feeds") << bare << QByteArray("Tolvane manifest 1110") << 0 << "";
    }
    void manifestComments()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, comment);
        QFETCH(int, number);
        QFETCH(QString, numbers);
        const QString path = dir.filePath("haloupdatev2.txt");
        write(path, body);
        // The result holds either a Failure or an optional release, so each branch checks which
        // one it is before std::get, which throws on the wrong one.
        const auto verified = verifyManifest(body, key.sign(path, comment), key.publicKeyLine());
        if (number != 0) {
            QVERIFY(std::holds_alternative<platform::Failure>(verified));
            const platform::Failure &failure = std::get<platform::Failure>(verified);
            QCOMPARE(failure.number, number);
            QCOMPARE(failure.description, QStringLiteral("The update information failed verification: it is "
                                                         "signed as \"%1\", which is not update information of "
                                                         "version \"1110\"")
                                              .arg(QString::fromUtf8(comment)));
            return;
        }
        QVERIFY(std::holds_alternative<std::optional<ReleaseVersion>>(verified));
        const auto named = std::get<std::optional<ReleaseVersion>>(verified);
        // A comment without numbers verifies but names no release. Qt treats the null QString used
        // for it as equal to the empty text in the table.
        QCOMPARE(named ? dotted(*named) : QString(), numbers);
    }

    void signedInstallerServedAsManifest()
    {
        // Genuinely signed by the release key, but an installer: its first "line" is binary.
        QByteArray bytes("MZ\x90\x00\x03\r\n", 7);
        // 7 bytes and 4000 more make the 4007 that the trusted comment names, so this is a
        // consistent installer signature. The three bytes between "MZ" and the line end appear as
        // the three question marks in the message below.
        bytes += QByteArray(4000, '\x01');
        const QString path = dir.filePath("other-setup.exe");
        write(path, bytes);
        const auto verified = verifyManifest(bytes, key.sign(path, "Tolvane 114 4007"), key.publicKeyLine());
        QVERIFY(std::holds_alternative<platform::Failure>(verified));
        const platform::Failure &failure = std::get<platform::Failure>(verified);
        QCOMPARE(failure.number, manifestError::NotAManifest);
        // Control characters of the binary line are not put into the box.
        QCOMPARE(failure.description, QStringLiteral("The update information failed verification: it is signed as "
                                                     "\"Tolvane 114 4007\", which is not update information of "
                                                     "version \"MZ???\""));
        QCOMPARE(manifestComment("114", ReleaseVersion{1, 1, 4}), QByteArray("Tolvane manifest 114 1.1.4"));
        QCOMPARE(manifestComment("114", std::nullopt), QByteArray("Tolvane manifest 114"));
    }

    void stopsHashingWhenAsked()
    {
        // The flag is set before the call, so the outcome does not depend on timing. With the flag
        // cleared, the same arguments verify, which shows that a stop leaves nothing behind.
        std::atomic<bool> stop{true};
        const platform::Failure failure =
            verifyInstaller(installer, goodSignature, key.publicKeyLine(), kComment, &stop);
        QCOMPARE(failure.number, -1);
        stop = false;
        QCOMPARE(verifyInstaller(installer, goodSignature, key.publicKeyLine(), kComment, &stop).number, 0);
    }

    void verificationRunsOffTheCallersThread()
    {
        // The caller's events go on while the work runs; a stop ends the wait and the work alike.
        update::OffThread verification;
        const auto caller = std::this_thread::get_id();
        std::thread::id worker;
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] {
            // Tested for equality, so stop() is called once; the ticker keeps running during the
            // second run() below and must not stop that one too.
            if (++ticks == 5)
                verification.stop();
        });
        ticker.start(10);
        bool sawStop = false;
        const platform::Failure stopped = verification.run([&](const std::atomic<bool> &stop) {
            worker = std::this_thread::get_id();
            // Ends only through the stop, which comes from a timer on the caller's thread. If
            // run() blocked that thread's events, the test would hang here.
            while (!stop)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sawStop = true;
            return platform::Failure{};
        });
        // The work itself returned a default Failure; run() must report the stop instead of that.
        QCOMPARE(stopped.number, -1);
        QVERIFY(sawStop);   // joined before the wait ended
        QVERIFY(worker != caller);
        QVERIFY(ticks >= 5);
        QVERIFY(!verification.running());

        // Run again, to its end: its own outcome.
        const platform::Failure outcome = verification.run([&](const std::atomic<bool> &) {
            return verifyInstaller(installer, goodSignature, key.publicKeyLine(), kComment);
        });
        QCOMPARE(outcome.number, 0);
    }

    // The other tests bring keys of their own, so only this one notices if the built-in key cannot
    // be parsed.
    void builtInKeyIsAKey() { QVERIFY(parsePublicKey(releasePublicKey()).has_value()); }
};

// No window is needed, but the QCoreApplication this creates is, for the timer and the event
// processing in the threading test.
QTEST_GUILESS_MAIN(Signature)
#include "test_signature.moc"
