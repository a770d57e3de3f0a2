// The client against the real local service (server/), started by this test on a free port
// with a fresh data folder and access tokens that expire after four seconds.
#include "test_support.h"

#include "support/local_service.h"

#include "net/api_client.h"
#include "run/rules/run_record.h"
#include "state/clock.h"
#include "state/store.h"
#include "state/views.h"

#include <QTest>
#include <QUuid>

using namespace lumivo;
using namespace lumivo::net;

class TestApiService : public QObject
{
    Q_OBJECT

private:
    LocalService m_service;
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
        // A short-lived access token: the test sees it expire. Four seconds leave the renewed
        // token enough life for the retried request on a busy machine.
        if (const QString why
            = m_service.start({{QStringLiteral("LUMIVO_ACCESS_TOKEN_TTL"), QStringLiteral("4")}});
            !why.isEmpty())
            QSKIP(qPrintable(why));
        m_base = m_service.baseUrl();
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

        // The access token lives four seconds; the service counts whole seconds.
        QTest::qWait(5100);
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

        // A practice log with the renewed token goes through at once, with everything a level
        // run sends (its counts, point, format and level).
        const state::FixedClock clock(QDateTime(QDate(2026, 3, 9), QTime(12, 0)));
        const run::rules::RunOutcome outcome{
            run::rules::Score{10, 12, 40, 10}, 10, run::rules::LevelType::Student, 2};
        const std::optional<run::rules::RunRecord> practice
            = run::rules::runRecord("student", id, "randomNumbers", 60000, 30000, outcome, clock);
        QVERIFY(practice);
        const ApiResult log
            = runAndWait(client, Operation::SoftwareLog, practice->softwareLogVariables);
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
