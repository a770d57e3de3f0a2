#pragma once

// Starts the real local back-end service for an integration test: on a free port, with a
// fresh data folder, and stops it when the fixture goes. Use from initTestCase():
//
//     LocalService service;
//     if (const QString why = service.start({{"LUMIVO_ACCESS_TOKEN_TTL", "1"}}); !why.isEmpty())
//         QSKIP(qPrintable(why));   // packages missing: a clear skip, not a failure
//     ... service.baseUrl() == "http://127.0.0.1:PORT"
//
// The e-mails the service sent are in outbox() (activation and recovery codes).

#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/prctl.h>

class LocalService
{
public:
    ~LocalService() { stop(); }

    // Returns why the service could not be started (empty on success).
    QString start(const QHash<QString, QString> &settings = {}, int timeoutMs = 120000)
    {
        const QString root = qEnvironmentVariable("LUMIVO_TEST_SOURCE_DIR");
        if (root.isEmpty())
            return QStringLiteral("LUMIVO_TEST_SOURCE_DIR is not set (run the test through ctest)");
        const QString server = root + QStringLiteral("/server");
        if (!QFileInfo::exists(server + QStringLiteral("/node_modules")))
            return QStringLiteral("The local service's packages are not installed: run `npm ci` in server/");
        const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
        if (node.isEmpty())
            return QStringLiteral("Node.js is not installed");
        if (!m_data.isValid())
            return QStringLiteral("No temporary folder for the service's data");

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PORT"), QStringLiteral("0"));
        env.insert(QStringLiteral("LUMIVO_DATA_DIR"), m_data.path());
        env.insert(QStringLiteral("LUMIVO_QUIET"), QStringLiteral("1"));
        env.insert(QStringLiteral("LUMIVO_OUTBOX"), QStringLiteral("1"));
        env.insert(QStringLiteral("LUMIVO_LOGIN_FAILURE_LIMIT"), QStringLiteral("0"));
        // Pictures are drawn when asked: a test does not wait for the whole store to be drawn.
        env.insert(QStringLiteral("LUMIVO_PREWARM_IMAGES"), QStringLiteral("0"));
        for (auto it = settings.begin(); it != settings.end(); ++it)
            env.insert(it.key(), it.value());
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(server);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The service must not outlive a crashed test: it would hold the test runner's pipe.
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_process.start(node, {server + QStringLiteral("/src/main.js")});
        if (!m_process.waitForStarted(10000))
            return m_process.errorString();

        static const QRegularExpression ready(QStringLiteral("Lumivo service ready on (http://\\S+)"));
        m_output.clear();
        // Success shows in m_base; the wait's own result adds nothing.
        (void)QTest::qWaitFor(
            [&] {
                m_output += m_process.readAllStandardOutput();
                const QRegularExpressionMatch match = ready.match(QString::fromUtf8(m_output));
                if (match.hasMatch())
                    m_base = match.captured(1);
                return !m_base.isEmpty() || m_process.state() == QProcess::NotRunning;
            },
            timeoutMs);
        if (m_base.isEmpty())
            return QStringLiteral("The service did not start: ") + QString::fromUtf8(m_output);
        return {};
    }

    // Waits until the service has printed `text` (also after its ready line).
    bool waitForOutput(const QString &text, int timeoutMs)
    {
        const auto printed = [&] { return QString::fromUtf8(m_output).contains(text); };
        (void)QTest::qWaitFor(
            [&] {
                m_output += m_process.readAllStandardOutput();
                return printed() || m_process.state() == QProcess::NotRunning;
            },
            timeoutMs);
        return printed();
    }

    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(10000))
                m_process.kill();
        }
    }

    QString baseUrl() const { return m_base; }

    // The e-mails sent so far, newest last (from the service's /outbox.json).
    QJsonArray outbox()
    {
        QNetworkAccessManager network;
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(m_base + QStringLiteral("/outbox.json"))));
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000))
            reply->abort(); // an unanswered outbox reads as empty
        const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
        reply->deleteLater();
        return doc.isArray() ? doc.array() : doc.object().value(QStringLiteral("messages")).toArray();
    }

private:
    QProcess m_process;
    QTemporaryDir m_data;
    QString m_base;
    QByteArray m_output;
};
