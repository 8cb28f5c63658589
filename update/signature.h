#pragma once
// Verifying what the updater fetches: Ed25519 signatures in minisign's format over the BLAKE2b-512
// hash of the data, checked against a public key built into the updater. The update information
// (haloupdatev2.txt) and the installer are both signed; the installer's trusted comment names the
// release it belongs to.
#include "update/release_version.h"

#include "platform/failure.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <variant>

namespace update {

// Failure numbers of the installer's verification; every description says that the installer
// failed it.
namespace verifyError {
inline constexpr int NoSignature = 2001;
inline constexpr int MalformedSignature = 2002;
inline constexpr int UnsupportedAlgorithm = 2003;
inline constexpr int OtherKey = 2004;
inline constexpr int BadSignature = 2005;
inline constexpr int BadTrustedComment = 2006;
inline constexpr int UnreadableInstaller = 2007;
inline constexpr int BadPublicKey = 2008;
// Genuinely signed, but another release than the one offered (an older one, say).
inline constexpr int NotTheOfferedRelease = 2009;
// Verified, but no longer the file at its name when it was to be started.
inline constexpr int ReplacedAfterVerification = 2010;
}   // namespace verifyError

// Failure numbers of the update information's verification: the installer's numbers plus ten.
// Every description says that the update information failed it; none of it is shown or offered.
namespace manifestError {
inline constexpr int NoSignature = 2011;
inline constexpr int MalformedSignature = 2012;
inline constexpr int UnsupportedAlgorithm = 2013;
inline constexpr int OtherKey = 2014;
inline constexpr int BadSignature = 2015;
inline constexpr int BadTrustedComment = 2016;
inline constexpr int BadPublicKey = 2018;
// Signed, but its size line is not a whole number of bytes, so no download can be bounded by it.
inline constexpr int SizeNotWhole = 2019;
// Genuinely signed, but not as update information of its own version line: an installer, a note or
// anything else the maker ever signed, served in its place.
inline constexpr int NotAManifest = 2020;
}   // namespace manifestError

// What a signature is checked for: each has its own failure numbers and descriptions.
enum class Signed { Manifest, Installer };

// A signature file is a few hundred bytes; anything much longer is not one.
inline constexpr qint64 kMaxSignatureBytes = qint64(16) * 1024;

struct PublicKey {
    std::array<std::uint8_t, 8> keyId{};
    std::array<std::uint8_t, 32> key{};
};

struct SignatureFile {
    std::array<std::uint8_t, 8> keyId{};
    std::array<std::uint8_t, 64> signature{};
    QByteArray trustedComment;   // the text after "trusted comment: "
    std::array<std::uint8_t, 64> globalSignature{};
};

using Hash = std::array<std::uint8_t, 64>;

// The key line of a minisign public key ("RW..."), with or without its comment line before it.
std::optional<PublicKey> parsePublicKey(const QByteArray &text);
// A signature file; the failure names what is wrong with it, told of subject.
std::variant<SignatureFile, platform::Failure> parseSignature(const QByteArray &text,
                                                              Signed subject = Signed::Installer);

// A failure of the verification of subject, given by the installer's number, with its reason.
platform::Failure verificationFailure(Signed subject, int installerNumber, const QString &reason);

// A signature file that names the trusted key. Whether it signs the data, and its trusted comment,
// is checked with checkSigned.
struct KeyedSignature {
    PublicKey key;
    SignatureFile file;
};
std::variant<KeyedSignature, platform::Failure> signatureByKey(Signed subject, const QByteArray &signatureText,
                                                               const QByteArray &publicKeyText);
// Number 0 when the signature signs the data of that hash and its trusted comment is authentic.
platform::Failure checkSigned(Signed subject, const KeyedSignature &signature, const Hash &hash);

// Checks data held in memory (the update information) against the signature text and the key.
platform::Failure verifyBytes(Signed subject, const QByteArray &data, const QByteArray &signatureText,
                              const QByteArray &publicKeyText);

// The trusted comment that signs update information whose first line is versionLine:
// "Tolvane manifest 1110 1.1.10", or without the numbers "Tolvane manifest 114" as releases before
// them were signed.
QByteArray manifestComment(const QByteArray &versionLine, const std::optional<ReleaseVersion> &numbers);
// The release numbers an authentic trusted comment of update information names: nothing for the
// comment without numbers, the numbers when they run together to the version line; any other
// comment is the NotAManifest failure.
std::variant<std::optional<ReleaseVersion>, platform::Failure> manifestCommentNumbers(const QByteArray &comment,
                                                                                      const QByteArray &versionLine);
// Checks update information held in memory against its signature text and the key, and that the
// signature was made for update information of its own first line. Gives the release numbers the
// signature names, if any.
std::variant<std::optional<ReleaseVersion>, platform::Failure>
verifyManifest(const QByteArray &data, const QByteArray &signatureText, const QByteArray &publicKeyText);

// The trusted comment that signs an installer as the release of the given version text and byte
// size: "Tolvane 114 5242880".
QByteArray releaseComment(const QString &version, qint64 size);

// Gives the next bytes of a file, up to size: the count read, 0 at the end, -1 on failure.
using ByteReader = std::function<qint64(char *data, qint64 size)>;

// Checks the installer's bytes, as read gives them, against the signature text and the key, and
// that the trusted comment is expectedComment. The bytes are read in pieces, never whole; stop is
// looked at between pieces, and a stop gives number -1. Gives number 0 only for the offered release
// signed by that key.
platform::Failure verifyInstaller(const ByteReader &read, const QByteArray &signatureText,
                                  const QByteArray &publicKeyText, const QByteArray &expectedComment,
                                  const std::atomic<bool> *stop = nullptr);
// The same for the file at hostPath.
platform::Failure verifyInstaller(const QString &hostPath, const QByteArray &signatureText,
                                  const QByteArray &publicKeyText, const QByteArray &expectedComment,
                                  const std::atomic<bool> *stop = nullptr);

// The key line built into this updater.
QByteArray releasePublicKey();

}   // namespace update
