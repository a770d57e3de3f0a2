#pragma once

// Checks a detached signature in the minisign format against a file, with the release public
// key the program carries.
//
// The public key is the base64 text of its two-line key file ("untrusted comment: ..." and
// the key line); the key line alone or the file's text itself are taken too. The key line is
// base64 of "Ed", an 8-byte key id and the 32-byte Ed25519 public key.
//
// The signature is the base64 text of the four-line signature file (the file's text itself is
// taken too): "untrusted comment: ...", base64 of the algorithm, the key id and the 64-byte
// signature, "trusted comment: <text>", and base64 of the 64-byte signature over the first
// signature followed by the trusted comment's text. The algorithm "ED" signs the BLAKE2b-512
// hash of the file, the older "Ed" the file itself.

#include <QByteArray>
#include <QString>

namespace lumivo::host {

struct SignatureCheck
{
    enum Outcome {
        Valid,
        MalformedKey,
        MalformedSignature,
        UnknownAlgorithm,
        OtherKey,              // the key ids differ
        FileMismatch,          // the signature is not over this file with this key
        TrustedCommentInvalid, // the trusted comment was changed or its signature is broken
        FileUnreadable,
        FileTooLarge,     // for the "Ed" algorithm, which needs the whole file in memory
        CryptoUnavailable // the crypto library could not start
    };
    Outcome outcome = MalformedSignature;
    QString trustedComment; // when Valid
    QString error;          // one line, when not Valid

    bool ok() const { return outcome == Valid; }
};

// The largest file the "Ed" algorithm is checked on from a path.
inline constexpr qint64 kWholeFileSignatureLimit = qint64(512) * 1024 * 1024;

SignatureCheck
verifySignature(const QString &publicKey, const QString &signature, const QByteArray &fileBytes);

// The same for a file on disk. "ED" signatures are checked in chunks, so a large installer is
// never held in memory whole.
SignatureCheck
verifyFileSignature(const QString &publicKey, const QString &signature, const QString &filePath);

} // namespace lumivo::host
