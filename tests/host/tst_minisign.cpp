// The check of a downloaded installer's detached signature: accepted forms of the key and the
// signature, and every way a signature is refused, over bytes in memory and over a file.
#include "host/minisign.h"
#include "minisign_fixture.h"

#include <QTemporaryDir>
#include <QTest>

using namespace lumivo::host;

namespace {

const QByteArray kInstaller("installer bytes\n\0with a zero", 28);

const TestKey &releaseKey()
{
    static const TestKey key = TestKey::make(QByteArray::fromHex("0123456789abcdef"));
    return key;
}

// A mix-up the key id alone does not reveal.
const TestKey &keyWithSameId()
{
    static const TestKey key = TestKey::make(releaseKey().keyId);
    return key;
}

const TestKey &otherKey()
{
    static const TestKey key = TestKey::make(QByteArray::fromHex("fedcba9876543210"));
    return key;
}

QString base64Of(const QByteArray &text)
{
    return QString::fromLatin1(text.toBase64());
}

// The signature file of `installer` with one of its lines replaced.
QString withLine(int index, const QByteArray &line)
{
    QList<QByteArray> lines = signFile(releaseKey(), kInstaller).text().split('\n');
    lines[index] = line;
    return base64Of(lines.join('\n'));
}

} // namespace

class TestMinisign : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void verify_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("signature");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("trustedComment"); // when valid

        const TestKey &key = releaseKey();
        const SignatureFile prehashed = signFile(key, kInstaller, "timestamp:1\tfile:a.exe");
        const SignatureFile legacy = signFile(key, kInstaller, "legacy", false);
        const auto row = [&](const char *name,
                             const QString &keySetting,
                             const QString &signature,
                             SignatureCheck::Outcome outcome,
                             const QByteArray &file = kInstaller) {
            QTest::newRow(name) << keySetting << signature << file << int(outcome)
                                << QStringLiteral("timestamp:1\tfile:a.exe");
        };

        row("prehashed", key.setting(), prehashed.setting(), SignatureCheck::Valid);
        QTest::newRow("legacy") << key.setting() << legacy.setting() << kInstaller
                                << int(SignatureCheck::Valid) << QStringLiteral("legacy");
        row("empty file",
            key.setting(),
            signFile(key, {}, "timestamp:1\tfile:a.exe").setting(),
            SignatureCheck::Valid,
            QByteArray());
        row("key file text, not base64",
            QString::fromLatin1(key.keyFileText()),
            prehashed.setting(),
            SignatureCheck::Valid);
        row("bare key line",
            QString::fromLatin1(key.keyLine()),
            prehashed.setting(),
            SignatureCheck::Valid);
        row("signature file text, CRLF line ends",
            key.setting(),
            QString::fromLatin1(prehashed.text().replace("\n", "\r\n")),
            SignatureCheck::Valid);

        row("another key id", otherKey().setting(), prehashed.setting(), SignatureCheck::OtherKey);
        row("same key id, another key",
            keyWithSameId().setting(),
            prehashed.setting(),
            SignatureCheck::FileMismatch);
        row("tampered file",
            key.setting(),
            prehashed.setting(),
            SignatureCheck::FileMismatch,
            kInstaller + ' ');
        row("tampered file, legacy",
            key.setting(),
            legacy.setting(),
            SignatureCheck::FileMismatch,
            QByteArray(kInstaller).replace('i', 'I'));
        SignatureFile relabelled = legacy;
        relabelled.algorithm = "ED";
        row("legacy signature labelled prehashed",
            key.setting(),
            relabelled.setting(),
            SignatureCheck::FileMismatch);
        SignatureFile tamperedComment = prehashed;
        tamperedComment.trustedComment = "timestamp:2\tfile:a.exe";
        row("tampered trusted comment",
            key.setting(),
            tamperedComment.setting(),
            SignatureCheck::TrustedCommentInvalid);
        SignatureFile swappedGlobal = prehashed;
        swappedGlobal.globalSignature = legacy.globalSignature;
        row("global signature of another signature",
            key.setting(),
            swappedGlobal.setting(),
            SignatureCheck::TrustedCommentInvalid);

        SignatureFile unknown = prehashed;
        unknown.algorithm = "Eb";
        row("unknown algorithm",
            key.setting(),
            unknown.setting(),
            SignatureCheck::UnknownAlgorithm);

        const QString good = prehashed.setting();
        row("empty signature", key.setting(), QString(), SignatureCheck::MalformedSignature);
        row("cut short",
            key.setting(),
            good.left(good.size() - 10),
            SignatureCheck::MalformedSignature);
        row("cut at a whole quantum",
            key.setting(),
            good.left(good.size() / 8 * 4),
            SignatureCheck::MalformedSignature);
        row("garbage",
            key.setting(),
            QStringLiteral("not*base64!"),
            SignatureCheck::MalformedSignature);
        row("three lines", key.setting(), withLine(3, {}), SignatureCheck::MalformedSignature);
        row("short signature line",
            key.setting(),
            withLine(1, QByteArray("ED" + key.keyId + QByteArray(63, 'x')).toBase64()),
            SignatureCheck::MalformedSignature);
        row("short global signature",
            key.setting(),
            withLine(3, QByteArray(63, 'x').toBase64()),
            SignatureCheck::MalformedSignature);
        row("no trusted comment line",
            key.setting(),
            withLine(2, "timestamp:1\tfile:a.exe"),
            SignatureCheck::MalformedSignature);
        row("no untrusted comment line",
            key.setting(),
            withLine(0, "comment"),
            SignatureCheck::MalformedSignature);

        row("empty key", QString(), good, SignatureCheck::MalformedKey);
        row("garbage key", QStringLiteral("RWQ*"), good, SignatureCheck::MalformedKey);
        row("key line too short",
            base64Of(QByteArray("Ed") + key.keyId + key.publicKey.left(31)),
            good,
            SignatureCheck::MalformedKey);
        row("key line with a stray character", // 56 characters are 42 bytes, 57 are nothing
            QString::fromLatin1(key.keyLine() + 'A'),
            good,
            SignatureCheck::MalformedKey);
        row("key of another algorithm",
            base64Of(QByteArray("ED") + key.keyId + key.publicKey),
            good,
            SignatureCheck::MalformedKey);
        row("key file with a third line",
            base64Of(key.keyFileText() + "more\n"),
            good,
            SignatureCheck::MalformedKey);
    }

    void verify()
    {
        QFETCH(QString, key);
        QFETCH(QString, signature);
        QFETCH(QByteArray, file);
        QFETCH(int, outcome);
        QFETCH(QString, trustedComment);

        const SignatureCheck check = verifySignature(key, signature, file);
        QCOMPARE(int(check.outcome), outcome);
        if (check.ok()) {
            QCOMPARE(check.trustedComment, trustedComment);
        } else {
            QVERIFY(!check.error.isEmpty());
            QVERIFY2(!check.error.contains(u'\n'), qPrintable(check.error));
        }
    }

    void otherKeyNamesBothKeyIds()
    {
        const SignatureCheck check = verifySignature(
            otherKey().setting(), signFile(releaseKey(), kInstaller).setting(), kInstaller);
        // Shown as minisign shows key ids: a little-endian number.
        QVERIFY2(check.error.contains(u"EFCDAB8967452301")
                     && check.error.contains(u"1032547698BADCFE"),
                 qPrintable(check.error));
    }

    // Several chunks and a partial one: every byte is hashed, the last ones too.
    void fileOnDisk_data()
    {
        QTest::addColumn<bool>("prehashed");
        QTest::newRow("prehashed") << true;
        QTest::newRow("legacy") << false;
    }

    void fileOnDisk()
    {
        QFETCH(bool, prehashed);
        QByteArray installer(3 * 1024 * 1024 + 12345, Qt::Uninitialized);
        for (qsizetype i = 0; i < installer.size(); ++i)
            installer[i] = char((i * 7919) >> 3);
        const QString signature = signFile(releaseKey(), installer, "big", prehashed).setting();

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("installer.bin"));
        const auto write = [&path](const QByteArray &bytes) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };

        QVERIFY(write(installer));
        SignatureCheck check = verifyFileSignature(releaseKey().setting(), signature, path);
        QVERIFY2(check.ok(), qPrintable(check.error));
        QCOMPARE(check.trustedComment, QStringLiteral("big"));

        installer[installer.size() - 1] = char(installer.back() ^ 1);
        QVERIFY(write(installer));
        check = verifyFileSignature(releaseKey().setting(), signature, path);
        QCOMPARE(check.outcome, SignatureCheck::FileMismatch);

        check = verifyFileSignature(releaseKey().setting(), signature, dir.filePath("missing"));
        QCOMPARE(check.outcome, SignatureCheck::FileUnreadable);
        QVERIFY(check.error.contains(u"missing"));
    }

    // The older algorithm needs the whole file in memory: a huge one is refused unread.
    void legacyFileTooLarge()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("huge.bin")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(kWholeFileSignatureLimit + 1)); // sparse: takes no room
        file.close();

        const QString signature = signFile(releaseKey(), {}, "x", false).setting();
        const SignatureCheck check
            = verifyFileSignature(releaseKey().setting(), signature, file.fileName());
        QCOMPARE(check.outcome, SignatureCheck::FileTooLarge);
    }
};

QTEST_GUILESS_MAIN(TestMinisign)
#include "tst_minisign.moc"
