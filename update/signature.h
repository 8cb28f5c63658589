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
namespace Verify_Error {
inline constexpr int No_Signature = 2001;
inline constexpr int Malformed_Signature = 2002;
inline constexpr int Unsupported_Algorithm = 2003;
inline constexpr int Other_Key = 2004;
inline constexpr int Bad_Signature = 2005;
inline constexpr int Bad_Trusted_Comment = 2006;
inline constexpr int Unreadable_Installer = 2007;
inline constexpr int Bad_Public_Key = 2008;
} // namespace Verify_Error

// A signature file is a few hundred bytes; anything much longer is not one.
inline constexpr qint64 kMaxSignatureBytes = 16 * 1024;

struct Public_Key {
    std::array<std::uint8_t, 8> keyId{};
    std::array<std::uint8_t, 32> key{};
};

struct Signature_File {
    std::array<std::uint8_t, 8> keyId{};
    std::array<std::uint8_t, 64> signature{};
    QByteArray trustedComment;   // the text after "trusted comment: "
    std::array<std::uint8_t, 64> globalSignature{};
};

// The key line of a minisign public key ("RW..."), with or without its comment line before it.
std::optional<Public_Key> parsePublicKey(const QByteArray &text);
// A signature file; the failure names what is wrong with it.
std::variant<Signature_File, platform::Failure> parseSignature(const QByteArray &text);

// Checks the file at hostPath against the signature text and the public key text. The file is
// read in pieces, never whole. Gives number 0 only for a good signature by that key.
platform::Failure verifyFile(const QString &hostPath, const QByteArray &signatureText,
                             const QByteArray &publicKeyText);

// A failure of the verification with its reason.
platform::Failure verificationFailure(int number, const QString &reason);

// The key line built into this updater.
QByteArray releasePublicKey();

} // namespace update
