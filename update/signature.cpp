/*
 * Checks update information held in memory, and an installer read in pieces, against their
 * signature files. Both go the same way: signatureByKey parses key and signature and matches their
 * ids, the data is hashed, and checkSigned verifies first the hash and then the trusted comment.
 * verifyManifest and verifyInstaller go on to compare what that comment says with what was
 * expected, which means something only after checkSigned has passed. Errors travel as a
 * platform::Failure, where number 0 stands for success.
 */
#include "update/signature.h"

#include "build_settings.h"

#include "platform/files/text_file.h"

#include <QFile>
#include <QList>

#include <sodium.h>

namespace update {
namespace {

// The installer is hashed through one buffer of this size, so memory use does not grow with the
// file.
constexpr qint64 kHashPiece = qint64(1024) * 1024;

// Aborting on errors makes a stray character fail the whole text, where the default decoding would
// skip it. White space at the ends is trimmed first, as strict decoding would refuse it too.
std::optional<QByteArray> decodeBase64(const QByteArray &text)
{
    auto decoded = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

// Does not check the length: from must hold at least offset + N bytes. The callers compare the
// decoded size with the exact sum of the fields before they copy.
template <std::size_t N> void copyBytes(std::array<std::uint8_t, N> &to, const QByteArray &from, qsizetype offset)
{
    for (std::size_t i = 0; i < N; ++i)
        to[i] = std::uint8_t(from[offset + qsizetype(i)]);
}

// Accepts both kinds of line end and drops empty lines at the end only, so that a final line break
// does not count as a line: "a\r\nb\n" gives "a" and "b". An empty line in between stays and
// counts.
QList<QByteArray> textLines(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}   // namespace

platform::Failure verificationFailure(Signed subject, int installerNumber, const QString &reason)
{
    // OtherKey, 2004, becomes 2014 here. The two lists of constants in the header must keep this
    // distance, or a failure would carry another one's number.
    if (subject == Signed::Manifest)
        return {installerNumber + 10, QStringLiteral("The update information failed verification: %1").arg(reason)};
    return {installerNumber, QStringLiteral("The downloaded installer failed verification: %1").arg(reason)};
}

std::optional<PublicKey> parsePublicKey(const QByteArray &text)
{
    QByteArray line;
    // The last line that is not a comment wins. A text without such a line leaves it empty, and
    // the size check below refuses that.
    for (const QByteArray &candidate : textLines(text))
        if (!candidate.startsWith("untrusted comment:"))
            line = candidate;
    const auto raw = decodeBase64(line);
    // 42 bytes are 2 for the algorithm, 8 for the key id and 32 for the key, which gives the
    // offsets 2 and 10 below.
    if (!raw || raw->size() != 42 || !raw->startsWith("Ed"))
        return std::nullopt;
    PublicKey key;
    copyBytes(key.keyId, *raw, 2);
    copyBytes(key.key, *raw, 10);
    return key;
}

std::variant<SignatureFile, platform::Failure> parseSignature(const QByteArray &text, Signed subject)
{
    const auto malformed = [subject](const QString &why) {
        return verificationFailure(subject, verifyError::MalformedSignature, why);
    };
    const QList<QByteArray> lines = textLines(text);
    if (lines.size() != 4)
        return malformed(QStringLiteral("the signature file does not have four lines"));
    if (!lines[0].startsWith("untrusted comment: "))
        return malformed(QStringLiteral("the signature file has no untrusted comment"));
    const auto signature = decodeBase64(lines[1]);
    // 74 bytes are 2 for the algorithm, 8 for the key id and 64 for the signature.
    if (!signature || signature->size() != 74)
        return malformed(QStringLiteral("the signature line is not a signature"));
    // The two marks differ only in case: "Ed" signs the data itself, "ED" its BLAKE2b-512 hash.
    // Only the hashed form can be checked here, because checkSigned is given a hash and never the
    // data.
    if (signature->startsWith("Ed"))
        return verificationFailure(subject, verifyError::UnsupportedAlgorithm,
                                   QStringLiteral("signatures of the whole file are not accepted"));
    if (!signature->startsWith("ED"))
        return verificationFailure(subject, verifyError::UnsupportedAlgorithm,
                                   QStringLiteral("the signature's algorithm is unknown"));
    const QByteArray trustedPrefix("trusted comment: ");
    if (!lines[2].startsWith(trustedPrefix))
        return malformed(QStringLiteral("the signature file has no trusted comment"));
    const auto global = decodeBase64(lines[3]);
    if (!global || global->size() != 64)
        return malformed(QStringLiteral("the trusted comment's signature is not a signature"));

    SignatureFile file;
    copyBytes(file.keyId, *signature, 2);
    copyBytes(file.signature, *signature, 10);
    file.trustedComment = lines[2].mid(trustedPrefix.size());
    copyBytes(file.globalSignature, *global, 0);
    return file;
}

std::variant<KeyedSignature, platform::Failure> signatureByKey(Signed subject, const QByteArray &signatureText,
                                                               const QByteArray &publicKeyText)
{
    // sodium_init may be called repeatedly and returns 1 when the library is already set up, so
    // only a negative result is a failure. Calling it here spares the callers a set-up step of
    // their own.
    if (sodium_init() < 0)
        return verificationFailure(subject, verifyError::BadSignature,
                                   QStringLiteral("the cryptography library could not start"));
    const auto key = parsePublicKey(publicKeyText);
    if (!key)
        return verificationFailure(subject, verifyError::BadPublicKey,
                                   QStringLiteral("the updater's public key is not usable"));
    auto parsed = parseSignature(signatureText, subject);
    if (auto *failure = std::get_if<platform::Failure>(&parsed))
        return *failure;
    const SignatureFile &signature = std::get<SignatureFile>(parsed);
    // The id only says which key the signature claims and proves nothing. Comparing it early gives
    // a clearer reason than a signature that does not match, and saves hashing the data.
    if (signature.keyId != key->keyId)
        return verificationFailure(subject, verifyError::OtherKey, QStringLiteral("it was signed with another key"));
    return KeyedSignature{*key, signature};
}

platform::Failure checkSigned(Signed subject, const KeyedSignature &signature, const Hash &hash)
{
    // The signed message is the 64 bytes of the hash, not the data, so the hash must be unkeyed
    // and of full length.
    if (crypto_sign_verify_detached(signature.file.signature.data(), hash.data(), hash.size(),
                                    signature.key.key.data()) != 0)
        return verificationFailure(subject, verifyError::BadSignature,
                                   QStringLiteral("its signature does not match it"));
    // The second signature covers the first signature's bytes followed by the comment. This ties
    // the comment to this one signature: a genuine comment taken from another file signed with the
    // same key fails here.
    QByteArray signedComment(reinterpret_cast<const char *>(signature.file.signature.data()),
                             qsizetype(signature.file.signature.size()));
    signedComment.append(signature.file.trustedComment);
    if (crypto_sign_verify_detached(signature.file.globalSignature.data(),
                                    reinterpret_cast<const unsigned char *>(signedComment.constData()),
                                    std::size_t(signedComment.size()), signature.key.key.data()) != 0)
        return verificationFailure(subject, verifyError::BadTrustedComment,
                                   QStringLiteral("the signature's trusted comment was altered"));
    return {};
}

platform::Failure verifyBytes(Signed subject, const QByteArray &data, const QByteArray &signatureText,
                              const QByteArray &publicKeyText)
{
    auto keyed = signatureByKey(subject, signatureText, publicKeyText);
    if (auto *failure = std::get_if<platform::Failure>(&keyed))
        return *failure;
    Hash hash{};
    // The output length is a parameter of BLAKE2b, so a shorter hash would not be the start of
    // this one and no signature would match it. The null key makes it the plain hash.
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char *>(data.constData()),
                       std::size_t(data.size()), nullptr, 0);
    return checkSigned(subject, std::get<KeyedSignature>(keyed), hash);
}

QByteArray manifestComment(const QByteArray &versionLine, const std::optional<ReleaseVersion> &numbers)
{
    QByteArray comment = "Tolvane manifest " + versionLine;
    if (numbers)
        comment += ' ' + dotted(*numbers).toLatin1();
    return comment;
}

std::variant<std::optional<ReleaseVersion>, platform::Failure> manifestCommentNumbers(const QByteArray &comment,
                                                                                      const QByteArray &versionLine)
{
    const QByteArray bare = manifestComment(versionLine, std::nullopt);
    if (comment == bare)
        return std::optional<ReleaseVersion>();
    // The space after the version line keeps a line "111" from matching a comment made for "1110".
    // For the line "1110", the rest "1.1.10" runs together to it and is accepted, while "1.1.9"
    // gives "119" and ends in the failure.
    if (comment.startsWith(bare + ' ')) {
        const auto numbers = parseDotted(QString::fromLatin1(comment.mid(bare.size() + 1)));
        if (numbers && runTogether(*numbers).toLatin1() == versionLine)
            return numbers;
    }
    // The comment is authentic and tells what was served instead; the first line may be anything
    // (the start of an installer), so only a short, printable part of either is shown.
    const auto shown = [](const QString &whole) {
        QString text = whole.left(60);
        for (QChar &c : text)
            if (!c.isPrint())
                c = u'?';
        return text;
    };
    // Both texts go into a single arg call, so a "%2" inside the comment is shown as it stands and
    // not replaced.
    return platform::Failure{manifestError::NotAManifest,
                             QStringLiteral("The update information failed verification: it is signed as \"%1\", "
                                            "which is not update information of version \"%2\"")
                                 .arg(shown(QString::fromUtf8(comment)), shown(QString::fromLatin1(versionLine)))};
}

std::variant<std::optional<ReleaseVersion>, platform::Failure>
verifyManifest(const QByteArray &data, const QByteArray &signatureText, const QByteArray &publicKeyText)
{
    auto keyed = signatureByKey(Signed::Manifest, signatureText, publicKeyText);
    if (auto *failure = std::get_if<platform::Failure>(&keyed))
        return *failure;
    const KeyedSignature &signature = std::get<KeyedSignature>(keyed);
    Hash hash{};
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char *>(data.constData()),
                       std::size_t(data.size()), nullptr, 0);
    if (auto failure = checkSigned(Signed::Manifest, signature, hash); failure.number != 0)
        return failure;
    // The first line is taken from the same bytes that were just verified. value(0) gives an empty
    // line when there is none, where an index would be out of range.
    return manifestCommentNumbers(signature.file.trustedComment, platform::splitLines(data).value(0));
}

QByteArray releaseComment(const QString &version, qint64 size)
{
    return "Tolvane " + version.toUtf8() + ' ' + QByteArray::number(size);
}

platform::Failure verifyInstaller(const QString &hostPath, const QByteArray &signatureText,
                                  const QByteArray &publicKeyText, const QByteArray &expectedComment,
                                  const std::atomic<bool> *stop)
{
    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        // The signature's own faults come first, as they do for a file that opens.
        auto keyed = signatureByKey(Signed::Installer, signatureText, publicKeyText);
        if (auto *failure = std::get_if<platform::Failure>(&keyed))
            return *failure;
        return verificationFailure(Signed::Installer, verifyError::UnreadableInstaller, file.errorString());
    }
    // The reader borrows the open file, which lives until this call returns, so all pieces come
    // from the one file opened above even if its name comes to mean another.
    return verifyInstaller([&file](char *data, qint64 size) { return file.read(data, size); }, signatureText,
                           publicKeyText, expectedComment, stop);
}

platform::Failure verifyInstaller(const ByteReader &read, const QByteArray &signatureText,
                                  const QByteArray &publicKeyText, const QByteArray &expectedComment,
                                  const std::atomic<bool> *stop)
{
    // Done before the first read, so an unusable key or signature is reported without reading the
    // installer.
    auto keyed = signatureByKey(Signed::Installer, signatureText, publicKeyText);
    if (auto *failure = std::get_if<platform::Failure>(&keyed))
        return *failure;
    const KeyedSignature &signature = std::get<KeyedSignature>(keyed);

    crypto_generichash_state state;
    // The length given here and the one given to crypto_generichash_final must be the same; both
    // are 64.
    crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
    QByteArray piece(kHashPiece, Qt::Uninitialized);
    for (;;) {
        // The flag carries no other data between threads, so relaxed order is enough. It is looked
        // at before each read, so a stop set during a read takes effect after that piece.
        if (stop && stop->load(std::memory_order_relaxed))
            return {-1, QStringLiteral("Cancelled")};
        const qint64 got = read(piece.data(), kHashPiece);
        if (got < 0)
            return verificationFailure(Signed::Installer, verifyError::UnreadableInstaller,
                                       QStringLiteral("it could not be read"));
        // Only 0 ends the loop. A piece shorter than asked for is hashed by its actual count, and
        // the uninitialized rest of the buffer is never used.
        if (got == 0)
            break;
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char *>(piece.constData()), std::size_t(got));
    }
    Hash hash{};
    crypto_generichash_final(&state, hash.data(), hash.size());
    if (auto failure = checkSigned(Signed::Installer, signature, hash); failure.number != 0)
        return failure;
    // The comment is authentic now; it must name the release the signed update information offers,
    // or a genuine older installer could be passed off as the new one.
    if (signature.file.trustedComment != expectedComment)
        return verificationFailure(
            Signed::Installer, verifyError::NotTheOfferedRelease,
            QStringLiteral("it is signed as \"%1\", but the update offers \"%2\"")
                .arg(QString::fromUtf8(signature.file.trustedComment), QString::fromUtf8(expectedComment)));
    return {};
}

QByteArray releasePublicKey() { return QByteArray(buildSettings::updatePublicKey); }

}   // namespace update
