// The signature check against the minisign tool itself: keys and signatures the tool makes
// pass the program's check, and the tool accepts what the release signing script makes.
#include "host/minisign.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace lumivo::host;

namespace {

bool runTool(const QStringList &arguments, QString *output = nullptr)
{
    QProcess tool;
    tool.start(QStringLiteral(LUMIVO_MINISIGN), arguments);
    tool.closeWriteChannel();
    const bool ok = tool.waitForFinished(30000) && tool.exitStatus() == QProcess::NormalExit
                    && tool.exitCode() == 0;
    if (output)
        *output = QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
    return ok;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(bytes) == bytes.size();
}

QString base64Of(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

} // namespace

class TestMinisignTool : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_installer;

    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(runTool({"-G", "-W", "-p", path("tool.pub"), "-s", path("tool.key")}));
        // More than one hashing chunk, and not a whole number of them.
        QByteArray installer(2 * 1024 * 1024 + 777, Qt::Uninitialized);
        for (qsizetype i = 0; i < installer.size(); ++i)
            installer[i] = char(i * 131 + (i >> 9));
        m_installer = path("setup.bin");
        QVERIFY(write(m_installer, installer));
        installer[installer.size() / 3] = char(installer[installer.size() / 3] ^ 0x01);
        QVERIFY(write(path("changed.bin"), installer));
    }

    void toolSignaturesPassTheCheck_data()
    {
        QTest::addColumn<bool>("legacy");
        QTest::newRow("prehashed") << false;
        QTest::newRow("legacy") << true;
    }

    void toolSignaturesPassTheCheck()
    {
        QFETCH(bool, legacy);
        const QString signatureFile = path(legacy ? "legacy.minisig" : "prehashed.minisig");
        QStringList arguments{"-S",
                              "-s",
                              path("tool.key"),
                              "-m",
                              m_installer,
                              "-x",
                              signatureFile,
                              "-t",
                              "release 2.0.0"};
        if (legacy)
            arguments << "-l";
        QVERIFY(runTool(arguments));
        const QByteArray publicKeyFile = contents(path("tool.pub"));
        const QString key = base64Of(publicKeyFile);
        const QString signature = base64Of(contents(signatureFile));
        // The key line itself has a fixed size; the comment above it names the key id in hex
        // without leading zeros, so the whole file's length varies from key to key.
        QCOMPARE(publicKeyFile.split('\n').value(1).trimmed().size(), 56);

        SignatureCheck check = verifyFileSignature(key, signature, m_installer);
        QVERIFY2(check.ok(), qPrintable(check.error));
        QCOMPARE(check.trustedComment, QStringLiteral("release 2.0.0"));

        // The same signature over a changed copy, and with its trusted comment changed.
        check = verifyFileSignature(key, signature, path("changed.bin"));
        QCOMPARE(check.outcome, SignatureCheck::FileMismatch);

        QByteArray text = contents(signatureFile);
        text.replace("release 2.0.0", "release 9.9.9");
        check = verifyFileSignature(key, base64Of(text), m_installer);
        QCOMPARE(check.outcome, SignatureCheck::TrustedCommentInvalid);
    }

    // The tool checks what the program's own signing script writes.
    void toolAcceptsTheScriptsSignatures()
    {
        const QString root = qEnvironmentVariable("LUMIVO_TEST_SOURCE_DIR");
        if (root.isEmpty())
            QSKIP("LUMIVO_TEST_SOURCE_DIR is not set (run the test through ctest)");
#ifndef LUMIVO_NODE
        QSKIP("no node on this machine");
#else
        const QString script = root + QStringLiteral("/tools/update/sign.js");
        QProcess node;
        node.start(QStringLiteral(LUMIVO_NODE), {script, "keygen", path("script-keys")});
        QVERIFY(node.waitForFinished(60000) && node.exitCode() == 0);
        node.start(QStringLiteral(LUMIVO_NODE),
                   {script, "sign", path("script-keys/update.key"), m_installer});
        QVERIFY(node.waitForFinished(60000) && node.exitCode() == 0);
        QVERIFY(write(path("script.minisig"),
                      QByteArray::fromBase64(contents(m_installer + QStringLiteral(".sig")))));

        QString output;
        QVERIFY2(runTool({"-V",
                          "-p",
                          path("script-keys/update.pub"),
                          "-m",
                          m_installer,
                          "-x",
                          path("script.minisig")},
                         &output),
                 qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("Signature and comment signature verified")),
                 qPrintable(output));
        // And refuses it for another file.
        QVERIFY(!runTool({"-V",
                          "-p",
                          path("script-keys/update.pub"),
                          "-m",
                          path("changed.bin"),
                          "-x",
                          path("script.minisig")}));
#endif
    }
};

QTEST_GUILESS_MAIN(TestMinisignTool)
#include "tst_minisign_tool.moc"
