// The release signing script against the check the program runs: a key made by the script,
// a file signed by it, and the program's verdict on it.
#include "host/minisign.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace lumivo::host;

// One key pair, made once in initTestCase, is shared by every row of signedFileVerifies. The key
// folder and each signed file live in m_dir, which is removed together with the test object.
class TestSignScript : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_script;
    QString m_publicKey; // the setting the script printed
    // Path of the secret key that keygen wrote into keys/ under m_dir. It is filled only after the
    // first keygen has succeeded.
    QString m_secretKeyFile;

    // Runs the script; returns its output, or fails the test with its error output.
    QString run(const QStringList &arguments, bool *ok)
    {
        QProcess process;
        // The script gets relative paths such as "keys", so the working directory is what places
        // its output inside m_dir.
        process.setWorkingDirectory(m_dir.path());
        // The program named by LUMIVO_NODE runs the script, which is passed as its first argument,
        // followed by the caller's arguments.
        process.start(QStringLiteral(LUMIVO_NODE), QStringList{m_script} + arguments);
        *ok = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
              && process.exitCode() == 0;
        // A run that takes more than 60 s, crashes or exits nonzero counts as a failure. Its error
        // output becomes a Qt warning, and the second keygen in initTestCase expects that warning.
        if (!*ok)
            qWarning("%s", process.readAllStandardError().constData());
        // Standard output is returned even when the run failed; callers check ok before they use
        // it.
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        // A missing or unreadable file yields an empty array, so a later comparison fails instead
        // of the test aborting.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString root = qEnvironmentVariable("LUMIVO_TEST_SOURCE_DIR");
        // The script is found only through this variable, so the test is skipped rather than
        // failed when the variable is absent.
        if (root.isEmpty())
            QSKIP("LUMIVO_TEST_SOURCE_DIR is not set (run the test through ctest)");
        m_script = root + QStringLiteral("/tools/update/sign.js");
        QVERIFY(QFile::exists(m_script));
        QVERIFY(m_dir.isValid());

        bool ok = false;
        const QString output = run({QStringLiteral("keygen"), QStringLiteral("keys")}, &ok);
        QVERIFY(ok);
        // The setting is the last line of the output. Trimming first keeps a trailing newline from
        // making that last element empty.
        m_publicKey = output.trimmed().split(u'\n').constLast();
        QCOMPARE(m_publicKey.size(), 152);
        // The printed setting is the public key file.
        QCOMPARE(QByteArray::fromBase64(m_publicKey.toLatin1()),
                 contents(m_dir.filePath(QStringLiteral("keys/update.pub"))));
        // Set only after the public key checks pass; signedFileVerifies uses it for every row.
        m_secretKeyFile = m_dir.filePath(QStringLiteral("keys/update.key"));

        // A second key in the same place would orphan the first one's releases.
        const QByteArray secretKey = contents(m_secretKeyFile);
        // The refused second keygen must print a message matching "exists already", which run
        // turns into a warning.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("exists already")));
        run({QStringLiteral("keygen"), QStringLiteral("keys")}, &ok);
        QVERIFY(!ok);
        // The secret key must be byte for byte what the first keygen wrote, so a refused run may
        // not have rewritten it.
        QCOMPARE(contents(m_secretKeyFile), secretKey);
    }

    void signedFileVerifies_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("algorithm");
        QTest::addColumn<QString>("trustedComment"); // a regular expression

        // The algorithm column is the two-byte minisign id: "ED" for the default prehashed
        // signature, "Ed" for --legacy. The last row's comment contains a non-ASCII letter, to
        // check that it survives the round trip.
        QTest::newRow("prehashed, default comment")
            << QStringList() << QByteArray("ED")
            << QStringLiteral("^timestamp:\\d+\\tfile:setup\\.bin$");
        QTest::newRow("legacy") << QStringList{QStringLiteral("--legacy")} << QByteArray("Ed")
                                << QStringLiteral("^timestamp:\\d+\\tfile:setup\\.bin$");
        QTest::newRow("own comment")
            << QStringList{QStringLiteral("--trusted-comment"), QStringLiteral("release 1.1.0 ü")}
            << QByteArray("ED") << QStringLiteral("^release 1\\.1\\.0 ü$");
    }

    void signedFileVerifies()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, algorithm);
        QFETCH(QString, trustedComment);

        // Larger than the script's read chunk, and not a whole number of chunks.
        QByteArray installer(1024 * 1024 + 4321, Qt::Uninitialized);
        // Each byte depends on its position, so a chunk that is lost, repeated or reordered
        // changes the content. For example, i = 2048 gives 2048 * 31 + 1 = 63489, whose low byte
        // is 1.
        for (qsizetype i = 0; i < installer.size(); ++i)
            installer[i] = char(i * 31 + (i >> 11));
        const QString path = m_dir.filePath(QStringLiteral("setup.bin"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(installer), installer.size());
        file.close();

        bool ok = false;
        // The script writes its signature next to the input, as setup.bin.sig.
        run(QStringList{QStringLiteral("sign"), m_secretKeyFile, path} + options, &ok);
        QVERIFY(ok);
        const QString signature = QString::fromLatin1(contents(path + QStringLiteral(".sig")));
        // The .sig file holds the minisign text in base64. Once decoded, its second line is itself
        // base64, and the first two bytes of that line name the algorithm.
        const QList<QByteArray> lines = QByteArray::fromBase64(signature.toLatin1()).split('\n');
        QVERIFY(lines.size() > 1);
        QCOMPARE(QByteArray::fromBase64(lines.at(1)).left(2), algorithm);

        // The in-memory check and the path-based check must both accept the same signature, and
        // the first must also report the trusted comment the row expects.
        SignatureCheck check = verifySignature(m_publicKey, signature, installer);
        QVERIFY2(check.ok(), qPrintable(check.error));
        QVERIFY2(QRegularExpression(trustedComment).match(check.trustedComment).hasMatch(),
                 qPrintable(check.trustedComment));
        check = verifyFileSignature(m_publicKey, signature, path);
        QVERIFY2(check.ok(), qPrintable(check.error));

        // One bit of the middle byte is flipped, at index (1048576 + 4321) / 2 = 526448. The check
        // must then report FileMismatch specifically, not some other failure.
        installer[installer.size() / 2] = char(installer.at(installer.size() / 2) ^ 0x40);
        QCOMPARE(verifySignature(m_publicKey, signature, installer).outcome,
                 SignatureCheck::FileMismatch);
    }
};

QTEST_GUILESS_MAIN(TestSignScript)
#include "tst_sign_script.moc"
