#include "minisign.h"

#include <QFile>
#include <QList>

#include <sodium.h>

#include <algorithm>
#include <optional>

namespace lumivo::host {

namespace {

constexpr qsizetype kAlgorithmBytes = 2;
constexpr qsizetype kKeyIdBytes = 8;
constexpr qsizetype kKeyLineBytes = kAlgorithmBytes + kKeyIdBytes + crypto_sign_PUBLICKEYBYTES;
constexpr qsizetype kSignatureLineBytes = kAlgorithmBytes + kKeyIdBytes + crypto_sign_BYTES;
constexpr qsizetype kHashBytes = crypto_generichash_BYTES_MAX; // BLAKE2b-512
constexpr qint64 kChunkBytes = 1024 * 1024;

const QByteArray kUntrustedPrefix = QByteArrayLiteral("untrusted comment:");
const QByteArray kTrustedPrefix = QByteArrayLiteral("trusted comment: ");

struct PublicKey
{
    QByteArray keyId;
    QByteArray key;
};

struct Signature
{
    bool prehashed = true; // "ED"; false for the older "Ed"
    QByteArray keyId;
    QByteArray signature;
    QByteArray trustedComment;
    QByteArray globalSignature;
};

struct Prepared
{
    PublicKey key;
    Signature signature;
};

SignatureCheck refused(SignatureCheck::Outcome outcome, const QString &error)
{
    return {outcome, {}, error};
}

bool cryptoReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Padding may be left out, but a lone character at the end is never base64.
std::optional<QByteArray> strictBase64(const QByteArray &text)
{
    const QByteArray trimmed = text.trimmed();
    qsizetype unpadded = trimmed.size();
    while (unpadded > 0 && trimmed.at(unpadded - 1) == '=')
        --unpadded;
    if (trimmed.isEmpty() || unpadded % 4 == 1)
        return std::nullopt;
    auto decoded = QByteArray::fromBase64Encoding(trimmed, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

// The lines of a key or signature file, without line ends and trailing empty lines.
QList<QByteArray> fileLines(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    while (!lines.isEmpty() && lines.constLast().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

// minisign shows a key id as a little-endian number in hexadecimal.
QString keyIdText(const QByteArray &keyId)
{
    QByteArray reversed = keyId;
    std::reverse(reversed.begin(), reversed.end());
    return QString::fromLatin1(reversed.toHex().toUpper());
}

std::optional<PublicKey> keyFromLine(const QByteArray &line, SignatureCheck *failure)
{
    const auto decoded = strictBase64(line);
    if (!decoded || decoded->size() != kKeyLineBytes) {
        *failure = refused(SignatureCheck::MalformedKey,
                           QStringLiteral("The update public key is malformed: its key line is "
                                          "not base64 of %1 bytes")
                               .arg(kKeyLineBytes));
        return std::nullopt;
    }
    if (!decoded->startsWith("Ed")) {
        *failure = refused(SignatureCheck::MalformedKey,
                           QStringLiteral("The update public key is not an Ed25519 key"));
        return std::nullopt;
    }
    return PublicKey{decoded->mid(kAlgorithmBytes, kKeyIdBytes),
                     decoded->mid(kAlgorithmBytes + kKeyIdBytes)};
}

std::optional<PublicKey> keyFromFileText(const QByteArray &text, SignatureCheck *failure)
{
    const QList<QByteArray> lines = fileLines(text);
    if (lines.size() != 2) {
        *failure = refused(
            SignatureCheck::MalformedKey,
            QStringLiteral("The update public key file has %1 lines, not 2").arg(lines.size()));
        return std::nullopt;
    }
    return keyFromLine(lines.at(1), failure);
}

// The setting's text: the key file in base64, the key file itself, or its key line alone.
std::optional<PublicKey> parsePublicKey(const QString &setting, SignatureCheck *failure)
{
    const QByteArray text = setting.trimmed().toUtf8();
    if (text.startsWith(kUntrustedPrefix))
        return keyFromFileText(text, failure);
    if (const auto decoded = strictBase64(text); decoded && decoded->startsWith(kUntrustedPrefix))
        return keyFromFileText(*decoded, failure);
    return keyFromLine(text, failure);
}

std::optional<Signature> parseSignature(const QString &setting, SignatureCheck *failure)
{
    const auto malformed = [failure](const QString &why) {
        *failure = refused(SignatureCheck::MalformedSignature,
                           QStringLiteral("The update signature is malformed: ") % why);
        return std::nullopt;
    };
    QByteArray text = setting.trimmed().toUtf8();
    if (!text.startsWith(kUntrustedPrefix)) {
        const auto decoded = strictBase64(text);
        if (!decoded)
            return malformed(QStringLiteral("it is not base64"));
        text = *decoded;
    }
    const QList<QByteArray> lines = fileLines(text);
    if (lines.size() != 4)
        return malformed(QStringLiteral("it has %1 lines, not 4").arg(lines.size()));
    if (!lines.at(0).startsWith(kUntrustedPrefix))
        return malformed(QStringLiteral("its first line is not an untrusted comment"));
    if (!lines.at(2).startsWith(kTrustedPrefix))
        return malformed(QStringLiteral("its third line is not a trusted comment"));

    const auto signatureLine = strictBase64(lines.at(1));
    if (!signatureLine || signatureLine->size() != kSignatureLineBytes)
        return malformed(QStringLiteral("its signature line is not base64 of %1 bytes")
                             .arg(kSignatureLineBytes));
    const auto globalSignature = strictBase64(lines.at(3));
    if (!globalSignature || globalSignature->size() != crypto_sign_BYTES)
        return malformed(QStringLiteral("its trusted comment signature is not base64 of %1 bytes")
                             .arg(crypto_sign_BYTES));

    Signature signature;
    const QByteArray algorithm = signatureLine->left(kAlgorithmBytes);
    if (algorithm == "ED") {
        signature.prehashed = true;
    } else if (algorithm == "Ed") {
        signature.prehashed = false;
    } else {
        *failure = refused(SignatureCheck::UnknownAlgorithm,
                           QStringLiteral("The update signature uses an unknown algorithm "
                                          "(0x%1)")
                               .arg(QString::fromLatin1(algorithm.toHex())));
        return std::nullopt;
    }
    signature.keyId = signatureLine->mid(kAlgorithmBytes, kKeyIdBytes);
    signature.signature = signatureLine->mid(kAlgorithmBytes + kKeyIdBytes);
    signature.trustedComment = lines.at(2).mid(kTrustedPrefix.size());
    signature.globalSignature = *globalSignature;
    return signature;
}

// Everything that does not need the file. The outcome is Valid when the check can go on.
SignatureCheck prepare(const QString &publicKey, const QString &signatureText, Prepared *prepared)
{
    if (!cryptoReady())
        return refused(SignatureCheck::CryptoUnavailable,
                       QStringLiteral("The crypto library could not be started"));
    SignatureCheck failure;
    const auto key = parsePublicKey(publicKey, &failure);
    if (!key)
        return failure;
    const auto signature = parseSignature(signatureText, &failure);
    if (!signature)
        return failure;
    if (signature->keyId != key->keyId)
        return refused(SignatureCheck::OtherKey,
                       QStringLiteral("The update was signed with another key (key id %1, "
                                      "expected %2)")
                           .arg(keyIdText(signature->keyId), keyIdText(key->keyId)));
    *prepared = {*key, *signature};
    return {SignatureCheck::Valid, {}, {}};
}

bool ed25519Valid(const QByteArray &signature, const QByteArray &message, const QByteArray &key)
{
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.data()),
                                       reinterpret_cast<const unsigned char *>(message.data()),
                                       static_cast<unsigned long long>(message.size()),
                                       reinterpret_cast<const unsigned char *>(key.data()))
           == 0;
}

// signedBytes is the file for "Ed" and its BLAKE2b-512 hash for "ED".
SignatureCheck finish(const Prepared &prepared, const QByteArray &signedBytes)
{
    const Signature &signature = prepared.signature;
    if (!ed25519Valid(signature.signature, signedBytes, prepared.key.key))
        return refused(SignatureCheck::FileMismatch,
                       QStringLiteral("The update signature does not match the file"));
    if (!ed25519Valid(signature.globalSignature,
                      signature.signature + signature.trustedComment,
                      prepared.key.key))
        return refused(SignatureCheck::TrustedCommentInvalid,
                       QStringLiteral("The update signature's trusted comment is not signed by "
                                      "the key"));
    return {SignatureCheck::Valid, QString::fromUtf8(signature.trustedComment), {}};
}

class Blake2b512
{
public:
    Blake2b512() { crypto_generichash_init(&m_state, nullptr, 0, kHashBytes); }
    void add(const char *data, qint64 size)
    {
        crypto_generichash_update(&m_state,
                                  reinterpret_cast<const unsigned char *>(data),
                                  static_cast<unsigned long long>(size));
    }
    QByteArray result()
    {
        QByteArray hash(kHashBytes, Qt::Uninitialized);
        crypto_generichash_final(
            &m_state, reinterpret_cast<unsigned char *>(hash.data()), kHashBytes);
        return hash;
    }

private:
    crypto_generichash_state m_state;
};

SignatureCheck unreadable(const QFile &file)
{
    return refused(SignatureCheck::FileUnreadable,
                   QStringLiteral("The update file %1 cannot be read: %2")
                       .arg(file.fileName(), file.errorString()));
}

} // namespace

SignatureCheck
verifySignature(const QString &publicKey, const QString &signature, const QByteArray &fileBytes)
{
    Prepared prepared;
    if (SignatureCheck check = prepare(publicKey, signature, &prepared); !check.ok())
        return check;
    if (!prepared.signature.prehashed)
        return finish(prepared, fileBytes);
    Blake2b512 hash;
    hash.add(fileBytes.constData(), fileBytes.size());
    return finish(prepared, hash.result());
}

SignatureCheck
verifyFileSignature(const QString &publicKey, const QString &signature, const QString &filePath)
{
    Prepared prepared;
    if (SignatureCheck check = prepare(publicKey, signature, &prepared); !check.ok())
        return check;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(file);

    if (!prepared.signature.prehashed) {
        if (file.size() > kWholeFileSignatureLimit)
            return refused(SignatureCheck::FileTooLarge,
                           QStringLiteral("The update file %1 is too large for its signature's "
                                          "algorithm (%2 bytes)")
                               .arg(filePath)
                               .arg(file.size()));
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return unreadable(file);
        return finish(prepared, bytes);
    }

    Blake2b512 hash;
    QByteArray chunk(kChunkBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(chunk.data(), chunk.size());
        if (read < 0)
            return unreadable(file);
        if (read == 0)
            break;
        hash.add(chunk.constData(), read);
    }
    return finish(prepared, hash.result());
}

} // namespace lumivo::host
