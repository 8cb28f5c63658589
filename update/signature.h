#pragma once
// Verifying the downloaded installer: an Ed25519 signature in minisign's format over the
// BLAKE2b-512 hash of the file, checked against a public key built into the updater.
#include "platform/failure.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <variant>

namespace update {

// Failure numbers of the verification; every description says that the installer failed it.
namespace verifyError {
inline constexpr int NoSignature = 2001;
inline constexpr int MalformedSignature = 2002;
inline constexpr int UnsupportedAlgorithm = 2003;
inline constexpr int OtherKey = 2004;
inline constexpr int BadSignature = 2005;
inline constexpr int BadTrustedComment = 2006;
inline constexpr int UnreadableInstaller = 2007;
inline constexpr int BadPublicKey = 2008;
} // namespace verifyError

// A signature file is a few hundred bytes; anything much longer is not one.
inline constexpr qint64 kMaxSignatureBytes = 16 * 1024;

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

// The key line of a minisign public key ("RW..."), with or without its comment line before it.
std::optional<PublicKey> parsePublicKey(const QByteArray &text);
// A signature file; the failure names what is wrong with it.
std::variant<SignatureFile, platform::Failure> parseSignature(const QByteArray &text);

// Checks the file at hostPath against the signature text and the public key text. The file is
// read in pieces, never whole. Gives number 0 only for a good signature by that key.
platform::Failure verifyFile(const QString &hostPath, const QByteArray &signatureText,
                             const QByteArray &publicKeyText);

// A failure of the verification with its reason.
platform::Failure verificationFailure(int number, const QString &reason);

// The key line built into this updater.
QByteArray releasePublicKey();

} // namespace update
