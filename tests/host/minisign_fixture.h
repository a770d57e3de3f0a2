#pragma once

// Release keys and signature files made in the test, laid out as the program reads them. A
// SignatureFile is built field by field, so a test can change any one of them.

#include <QByteArray>
#include <QString>

#include <sodium.h>

struct TestKey
{
    QByteArray keyId;     // 8 bytes
    QByteArray publicKey; // 32 bytes
    QByteArray secretKey; // 64 bytes

    static TestKey make(const QByteArray &keyId)
    {
        if (sodium_init() < 0)
            qFatal("libsodium did not start");
        TestKey key{keyId,
                    QByteArray(crypto_sign_PUBLICKEYBYTES, Qt::Uninitialized),
                    QByteArray(crypto_sign_SECRETKEYBYTES, Qt::Uninitialized)};
        crypto_sign_keypair(reinterpret_cast<unsigned char *>(key.publicKey.data()),
                            reinterpret_cast<unsigned char *>(key.secretKey.data()));
        return key;
    }

    QByteArray keyLine() const
    {
        return QByteArray(QByteArray("Ed") + keyId + publicKey).toBase64();
    }
    QByteArray keyFileText() const
    {
        return "untrusted comment: test public key\n" + keyLine() + '\n';
    }
    // What the program's settings carry: the key file in base64.
    QString setting() const { return QString::fromLatin1(keyFileText().toBase64()); }

    QByteArray sign(const QByteArray &message) const
    {
        QByteArray signature(crypto_sign_BYTES, Qt::Uninitialized);
        crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()),
                             nullptr,
                             reinterpret_cast<const unsigned char *>(message.constData()),
                             static_cast<unsigned long long>(message.size()),
                             reinterpret_cast<const unsigned char *>(secretKey.constData()));
        return signature;
    }
};

inline QByteArray blake2b512(const QByteArray &bytes)
{
    QByteArray hash(crypto_generichash_BYTES_MAX, Qt::Uninitialized);
    crypto_generichash(reinterpret_cast<unsigned char *>(hash.data()),
                       static_cast<size_t>(hash.size()),
                       reinterpret_cast<const unsigned char *>(bytes.constData()),
                       static_cast<unsigned long long>(bytes.size()),
                       nullptr,
                       0);
    return hash;
}

struct SignatureFile
{
    QByteArray algorithm; // "ED" (over the BLAKE2b-512 hash) or "Ed" (over the file)
    QByteArray keyId;
    QByteArray signature;
    QByteArray trustedComment;
    QByteArray globalSignature;

    QByteArray text() const
    {
        return "untrusted comment: test signature\n"
               + QByteArray(algorithm + keyId + signature).toBase64()
               + "\ntrusted comment: " + trustedComment + '\n' + globalSignature.toBase64() + '\n';
    }
    // What the manifest carries: the signature file in base64.
    QString setting() const { return QString::fromLatin1(text().toBase64()); }
};

inline SignatureFile signFile(const TestKey &key,
                              const QByteArray &file,
                              const QByteArray &trustedComment = "timestamp:1700000000\tfile:x",
                              bool prehashed = true)
{
    SignatureFile result;
    result.algorithm = prehashed ? "ED" : "Ed";
    result.keyId = key.keyId;
    result.signature = key.sign(prehashed ? blake2b512(file) : file);
    result.trustedComment = trustedComment;
    result.globalSignature = key.sign(result.signature + trustedComment);
    return result;
}
