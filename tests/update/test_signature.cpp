// The installer's verification against signatures made by the minisign tool.
#include "support_minisign.h"
#include "update/signature.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace update;

class Signature : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString installer;
    test::MinisignKey key;
    QByteArray goodSignature;

    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    void initTestCase()
    {
        installer = dir.filePath("Setup.exe");
        QByteArray bytes;
        for (int i = 0; i < 300000; ++i)
            bytes.append(char(i * 7));
        write(installer, bytes);
        goodSignature = key.sign(installer, "version 114");
        write(dir.filePath("Setup.exe.minisig"), goodSignature);
    }

    void acceptsTheRightSignature()
    {
        QVERIFY(key.minisignAccepts(installer, dir.filePath("Setup.exe.minisig")));
        QCOMPARE(verifyFile(installer, goodSignature, key.publicKeyLine()).number, 0);
        // The key may also come with its comment line, as the key file has it.
        const QByteArray keyFile = "untrusted comment: minisign public key\n" + key.publicKeyLine() + "\n";
        QCOMPARE(verifyFile(installer, goodSignature, keyFile).number, 0);
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<int>("number");
        const QList<QByteArray> lines = goodSignature.split('\n');
        const auto joined = [](QList<QByteArray> parts) { return parts.join('\n') + '\n'; };

        QTest::newRow("empty") << QByteArray() << verifyError::MalformedSignature;
        QTest::newRow("an error page") << QByteArray("<html>404</html>") << verifyError::MalformedSignature;
        QTest::newRow("three lines") << joined(lines.mid(0, 3)) << verifyError::MalformedSignature;

        QList<QByteArray> badBase64 = lines.mid(0, 4);
        badBase64[1] = "RW!!" + badBase64[1].mid(4);
        QTest::newRow("not base64") << joined(badBase64) << verifyError::MalformedSignature;

        QList<QByteArray> noTrusted = lines.mid(0, 4);
        noTrusted[2] = "comment: version 114";
        QTest::newRow("no trusted comment") << joined(noTrusted) << verifyError::MalformedSignature;

        QList<QByteArray> altered = lines.mid(0, 4);
        altered[2] = "trusted comment: version 999";
        QTest::newRow("trusted comment altered") << joined(altered) << verifyError::BadTrustedComment;

        // Flip one bit of the signature itself (past the algorithm and key id).
        QList<QByteArray> flipped = lines.mid(0, 4);
        QByteArray raw = QByteArray::fromBase64(flipped[1]);
        raw[20] = char(raw[20] ^ 1);
        flipped[1] = raw.toBase64();
        QTest::newRow("signature altered") << joined(flipped) << verifyError::BadSignature;

        QList<QByteArray> otherId = lines.mid(0, 4);
        raw = QByteArray::fromBase64(otherId[1]);
        raw[3] = char(raw[3] ^ 1);
        otherId[1] = raw.toBase64();
        QTest::newRow("other key id") << joined(otherId) << verifyError::OtherKey;

        QList<QByteArray> unknown = lines.mid(0, 4);
        raw = QByteArray::fromBase64(unknown[1]);
        raw[0] = 'X';
        unknown[1] = raw.toBase64();
        QTest::newRow("unknown algorithm") << joined(unknown) << verifyError::UnsupportedAlgorithm;
    }
    void refusals()
    {
        QFETCH(QByteArray, signature);
        QFETCH(int, number);
        const platform::Failure failure = verifyFile(installer, signature, key.publicKeyLine());
        QCOMPARE(failure.number, number);
        QVERIFY(failure.description.startsWith(
            QStringLiteral("The downloaded installer failed verification")));
    }

    void refusesAnAlteredInstaller()
    {
        const QString copy = dir.filePath("Altered.exe");
        QFile::remove(copy);
        QVERIFY(QFile::copy(installer, copy));
        QFile file(copy);
        QVERIFY(file.open(QIODevice::Append));
        file.write("!");
        file.close();
        QVERIFY(!key.minisignAccepts(copy, dir.filePath("Setup.exe.minisig")));
        QCOMPARE(verifyFile(copy, goodSignature, key.publicKeyLine()).number, verifyError::BadSignature);
    }

    void refusesAnotherKeysSignature()
    {
        test::MinisignKey other;
        QCOMPARE(verifyFile(installer, other.sign(installer), key.publicKeyLine()).number,
                 verifyError::OtherKey);
    }

    void refusesWholeFileSignatures()
    {
        // Those cannot be checked without holding the whole installer in memory.
        QCOMPARE(verifyFile(installer, key.sign(installer, "old", true), key.publicKeyLine()).number,
                 verifyError::UnsupportedAlgorithm);
    }

    void refusesWithoutAUsableKeyOrFile()
    {
        QCOMPARE(verifyFile(installer, goodSignature, "RWnotakey").number, verifyError::BadPublicKey);
        QCOMPARE(verifyFile(dir.filePath("missing.exe"), goodSignature, key.publicKeyLine()).number,
                 verifyError::UnreadableInstaller);
    }

    void builtInKeyIsAKey() { QVERIFY(parsePublicKey(releasePublicKey()).has_value()); }
};

QTEST_GUILESS_MAIN(Signature)
#include "test_signature.moc"
