// The client against the real local service (server/), started by this test on a free port
// with a fresh data folder and access tokens that expire after one second.
#include "test_support.h"

#include "net/api_client.h"
#include "state/store.h"
#include "state/views.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QProcess>

#include <csignal>
#include <sys/prctl.h>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace lumivo;
using namespace lumivo::net;

class TestApiService : public QObject
{
    Q_OBJECT

private:
    QProcess m_service;
    QTemporaryDir m_data;
    QString m_base;

    ApiResult runAndWait(ApiClient &client, Operation operation, const QJsonObject &variables)
    {
        std::optional<ApiResult> result;
        client.run(operation, variables, nullptr, [&](const ApiResult &r) { result = r; });
        if (!QTest::qWaitFor([&] { return result.has_value(); }, 20000)) {
            ApiResult timedOut;
            timedOut.error
                = ApiError{{}, TransportError{0, 0, QStringLiteral("test timeout")}, false};
            return timedOut;
        }
        return *result;
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString root = qEnvironmentVariable("LUMIVO_TEST_SOURCE_DIR");
        if (root.isEmpty())
            QSKIP("LUMIVO_TEST_SOURCE_DIR is not set (run the test through ctest)");
        const QString server = root + QStringLiteral("/server");
        if (!QFileInfo::exists(server + QStringLiteral("/node_modules")))
            QSKIP("The local service's packages are not installed: run `npm ci` in server/ first");
        const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
        if (node.isEmpty())
            QSKIP("Node.js is not installed");
        QVERIFY(m_data.isValid());

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PORT"), QStringLiteral("0"));
        env.insert(QStringLiteral("LUMIVO_DATA_DIR"), m_data.path());
        env.insert(QStringLiteral("LUMIVO_ACCESS_TOKEN_TTL"), QStringLiteral("1"));
        m_service.setProcessEnvironment(env);
        m_service.setWorkingDirectory(server);
        m_service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The service must not outlive a crashed test: it would hold the test runner's pipe.
        m_service.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_service.start(node, {server + QStringLiteral("/src/main.js")});
        QVERIFY2(m_service.waitForStarted(10000), qPrintable(m_service.errorString()));

        static const QRegularExpression ready(
            QStringLiteral("Lumivo service ready on (http://\\S+)"));
        QByteArray output;
        const bool started = QTest::qWaitFor(
            [&] {
                output += m_service.readAllStandardOutput();
                const QRegularExpressionMatch match = ready.match(QString::fromUtf8(output));
                if (match.hasMatch())
                    m_base = match.captured(1);
                return !m_base.isEmpty() || m_service.state() == QProcess::NotRunning;
            },
            120000);
        QVERIFY2(started && !m_base.isEmpty(), output.constData());
    }

    void cleanupTestCase()
    {
        if (m_service.state() != QProcess::NotRunning) {
            m_service.terminate();
            if (!m_service.waitForFinished(10000))
                m_service.kill();
        }
    }

    void expiredAccessTokenIsRefreshedTransparently()
    {
        state::Store store;
        MemorySecretStore secrets;
        TokenVault vault(secrets);
        vault.load();
        ApiClient::Options options;
        options.settings = settingsFor(m_base);
        ApiClient client(store, vault, options);
        store.dispatch(QStringLiteral("change/mode"), QStringLiteral("student"));
        client.setCurrentPath(QStringLiteral("/students/add"));

        // Add a student as the add-student page does, then pick it.
        const ApiResult login = runAndWait(
            client,
            Operation::SoftwareStudentLogin,
            {{QStringLiteral("input"),
              QJsonObject{{QStringLiteral("studentCode"), QStringLiteral("100001")},
                          {QStringLiteral("softwareCode"), QStringLiteral("LUMIVO_MEMORY")},
                          {QStringLiteral("deviceId"),
                           QUuid::createUuid().toString(QUuid::WithoutBraces)}}}});
        QVERIFY2(login.ok(), login.error ? qPrintable(login.error->firstCode()) : "");
        const QJsonObject answer
            = login.data.value(QStringLiteral("softwareStudentLoginV3")).toObject();
        QCOMPARE(answer.value(QStringLiteral("status")).toString(), QStringLiteral("success"));
        const QJsonObject data = answer.value(QStringLiteral("data")).toObject();
        const QJsonObject student = data.value(QStringLiteral("student")).toObject();
        const QString id = student.value(QStringLiteral("id")).toString();
        const TokenPair first{data.value(QStringLiteral("token")).toString(),
                              data.value(QStringLiteral("refreshToken")).toString()};
        QVERIFY(!id.isEmpty() && !first.accessToken.isEmpty() && !first.refreshToken.isEmpty());
        vault.setStudentTokens(id, first);
        QJsonObject record = student;
        record.insert(QStringLiteral("type"), QStringLiteral("student"));
        store.dispatch(QStringLiteral("add/student"), record);
        store.dispatch(QStringLiteral("change/user"), record);
        QVERIFY(vault.useStudentTokens(id));
        client.setCurrentPath(QStringLiteral("/exercises"));

        // The access token lives one second; the service counts whole seconds.
        QTest::qWait(2100);
        const ApiResult verify = runAndWait(client, Operation::SoftwareUserVerifyAccessToken, {});
        QVERIFY2(verify.ok(), verify.error ? qPrintable(verify.error->firstCode()) : "");
        QCOMPARE(verify.data.value(QStringLiteral("softwareUserVerifyAccessTokenV3")),
                 QJsonValue(true));

        // Both tokens were renewed, for the client and for the student's entry.
        QVERIFY(vault.accessToken() != first.accessToken);
        QVERIFY(vault.refreshToken() != first.refreshToken);
        QCOMPARE(vault.studentTokens(id)->accessToken, vault.accessToken());
        QCOMPARE(vault.studentTokens(id)->refreshToken, vault.refreshToken());
        QCOMPARE(store.state().read(QStringLiteral("user.loggedIn")), QJsonValue(true));
        QCOMPARE(state::studentList(store.state()).size(), 1);
        QCOMPARE(store.value(state::SliceId::Msg).toObject().value(QStringLiteral("open")).toBool(),
                 false);

        // A practice log with the renewed token goes through at once.
        const ApiResult log = runAndWait(
            client,
            Operation::SoftwareLog,
            {{QStringLiteral("input"),
              QJsonObject{{QStringLiteral("exercise"), QStringLiteral("randomNumbers")},
                          {QStringLiteral("spentMinutes"), 1.5},
                          {QStringLiteral("correct"), 10},
                          {QStringLiteral("wrong"), 2}}}});
        QVERIFY(log.ok());
        QCOMPARE(log.data.value(QStringLiteral("softwareLog")), QJsonValue(true));
    }

    void everyOperationTextIsValidOnTheService()
    {
        // Each text is sent as it is, without variables: a text the service's schema refuses
        // fails validation; a valid one gets as far as the missing variables (or an answer).
        QNetworkAccessManager network;
        for (int i = 0; i < kOperationCount; ++i) {
            const OperationInfo &info = operationInfo(Operation(i));
            QList<Endpoint> endpoints;
            if (info.servedBy)
                endpoints = {*info.servedBy};
            else
                endpoints = {Endpoint::School, Endpoint::Account};
            for (Endpoint endpoint : endpoints) {
                QNetworkRequest request(QUrl(m_base + QLatin1Char('/') + endpointName(endpoint)
                                             + QStringLiteral("/api")));
                request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
                QNetworkReply *reply = network.post(request, requestBody(info, {}, true, {}));
                QVERIFY(QTest::qWaitFor([&] { return reply->isFinished(); }, 10000));
                const ParsedAnswer answer = parseAnswer(
                    reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                    reply->error(),
                    reply->errorString(),
                    reply->readAll());
                reply->deleteLater();
                for (const GraphQLError &error : answer.errors) {
                    QVERIFY2(error.code != QLatin1String("GRAPHQL_VALIDATION_FAILED")
                                 && error.code != QLatin1String("GRAPHQL_PARSE_FAILED"),
                             qPrintable(info.name + QStringLiteral(": ") + error.message));
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestApiService)
#include "tst_api_service.moc"
