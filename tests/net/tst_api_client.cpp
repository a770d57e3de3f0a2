// The client against a scripted server: refresh, forced sign-out, persisted queries,
// endpoints and headers, the answer cache and transport failures.
#include "support/scripted_server.h"
#include "test_support.h"

#include "net/api_client.h"
#include "state/store.h"
#include "state/views.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace lumivo;
using namespace lumivo::net;

namespace {

// Every token of these tests starts with this, so the log check can find any of them.
const QString kTokenMark = QStringLiteral("tok-");

struct Outcome
{
    QString tag;
    ApiResult result;
};

struct Fixture
{
    ScriptedServer server;
    state::Store store;
    MemorySecretStore secrets;
    TokenVault vault{secrets};
    QList<SentRequest> sent;
    std::unique_ptr<ApiClient> client;
    QList<Outcome> outcomes;

    explicit Fixture(const QString &path = QStringLiteral("/exercises"), ReplyLimits limits = {})
    {
        if (!server.listen())
            qFatal("the scripted server cannot listen");
        vault.load();
        ApiClient::Options options;
        options.settings = settingsFor(server.base());
        options.limits = limits;
        options.makeNetwork = [this](Endpoint, QObject *parent) {
            return new RecordingNetwork(sent, parent);
        };
        // Texts as keys, with the placeholder a message fills in.
        options.texts = [](const QString &key) {
            return key == QLatin1String("auth.studentSignedOut")
                       ? QStringLiteral("signed out: {{studentFirstName}}")
                       : key;
        };
        client = std::make_unique<ApiClient>(store, vault, options);
        client->setCurrentPath(path);
    }

    void run(Operation operation,
             const QString &tag,
             const QJsonObject &variables = {},
             std::optional<FetchPolicy> policy = std::nullopt)
    {
        client->run(
            operation,
            variables,
            nullptr,
            [this, tag](const ApiResult &result) {
                outcomes.append({tag, result});
            },
            policy);
    }

    // A SOFTWARE_LOG whose variables name it, so that requests can be told apart.
    void log(const QString &tag)
    {
        run(Operation::SoftwareLog,
            tag,
            QJsonObject{{QStringLiteral("input"),
                         QJsonObject{{QStringLiteral("exercise"), tag},
                                     {QStringLiteral("spentMinutes"), 1}}}});
    }

    QList<SentRequest> sentOf(const QString &operationName) const
    {
        QList<SentRequest> found;
        for (const SentRequest &request : sent) {
            if (request.operationName() == operationName)
                found.append(request);
        }
        return found;
    }

    void signInStudent(const QString &id)
    {
        const QJsonObject record{{QStringLiteral("id"), id},
                                 {QStringLiteral("code"), QStringLiteral("100001")},
                                 {QStringLiteral("firstName"), QStringLiteral("Saraa")},
                                 {QStringLiteral("lastName"), QStringLiteral("B")},
                                 {QStringLiteral("fullName"), QStringLiteral("Saraa B")},
                                 {QStringLiteral("type"), QStringLiteral("student")},
                                 {QStringLiteral("isSchool"), false}};
        store.dispatch(QStringLiteral("change/mode"), QStringLiteral("student"));
        store.dispatch(QStringLiteral("add/student"), record);
        store.dispatch(QStringLiteral("change/user"), record);
    }

    QStringList studentIds() const
    {
        QStringList ids;
        for (const QJsonObject &student : state::studentList(store.state()))
            ids.append(student.value(QStringLiteral("id")).toString());
        return ids;
    }

    QJsonObject msg() const { return store.value(state::SliceId::Msg).toObject(); }
};

QString exerciseOf(const SentRequest &request)
{
    return request.variables()
        .value(QStringLiteral("input"))
        .toObject()
        .value(QStringLiteral("exercise"))
        .toString();
}

HttpAnswer tokens(const QString &access, const QString &refresh)
{
    return HttpAnswer::data(
        QJsonObject{{QStringLiteral("refreshAccessTokenV3"),
                     QJsonObject{{QStringLiteral("accessToken"), access},
                                 {QStringLiteral("refreshToken"), refresh},
                                 {QStringLiteral("__typename"), QStringLiteral("TokenPair")}}}});
}

const HttpAnswer kLogged = HttpAnswer::data(QJsonObject{{QStringLiteral("softwareLog"), true}});

} // namespace

class TestApiClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { LogCatcher::install(); }

    void cleanupTestCase()
    {
        // No token of any test was ever written to the log.
        QCOMPARE(LogCatcher::linesContaining({kTokenMark}), QStringList());
    }

    void threeInvalidTokensMakeOneRefreshAndRetriesInOrder()
    {
        Fixture f;
        f.signInStudent(QStringLiteral("7"));
        f.vault.setSession({QStringLiteral("tok-old"), QStringLiteral("tok-refresh-1")});
        f.vault.setStudentTokens(QStringLiteral("7"),
                                 {QStringLiteral("tok-old"), QStringLiteral("tok-refresh-1")});
        // Requests are held; the first answers also set a cookie of the school endpoint.
        f.server.setHandler([](const HttpRequest &) { return std::nullopt; });

        f.log(QStringLiteral("a"));
        f.log(QStringLiteral("b"));
        f.log(QStringLiteral("c"));
        QVERIFY(f.server.waitForRequests(3));
        for (qsizetype i = 0; i < 3; ++i) {
            HttpAnswer invalid = HttpAnswer::error(QStringLiteral("INVALID_TOKEN"));
            invalid.headers.append(
                qMakePair(QByteArray("Set-Cookie"), QByteArray("sid=school-session; Path=/")));
            f.server.answer(i, invalid);
            QTRY_COMPARE(f.client->refreshQueueSize(), i + 1);
        }
        QVERIFY(f.client->refreshInFlight());
        QVERIFY(f.server.waitForRequests(4));
        QCOMPARE(f.sentOf(QStringLiteral("REFRESH_ACCESS_TOKEN_V3")).size(), 1);

        // The refresh goes around the pipeline: its own headers, full text, no cookies.
        const SentRequest refresh = f.sentOf(QStringLiteral("REFRESH_ACCESS_TOKEN_V3")).first();
        QCOMPARE(refresh.url, f.server.base() + QStringLiteral("/school/api"));
        QVERIFY(!refresh.headers.contains("authorization"));
        QVERIFY(!refresh.headers.contains("accept"));
        QCOMPARE(refresh.headers.value("content-type"), QByteArray("application/json"));
        QCOMPARE(refresh.variables().value(QStringLiteral("refreshToken")).toString(),
                 QStringLiteral("tok-refresh-1"));
        QCOMPARE(refresh.body.value(QStringLiteral("query")).toString(),
                 operationInfo(Operation::RefreshAccessTokenV3).text);
        QVERIFY(!refresh.body.contains(QStringLiteral("extensions")));
        QVERIFY(!f.server.requests[3].hasHeader("cookie"));

        f.server.setHandler([](const HttpRequest &) { return kLogged; });
        f.server.answer(3, tokens(QStringLiteral("tok-access-2"), QStringLiteral("tok-refresh-2")));
        QTRY_COMPARE(f.outcomes.size(), 3);

        // Sent again once each, in their order, with the new token and the endpoint's cookie.
        const QList<SentRequest> logs = f.sentOf(QStringLiteral("SOFTWARE_LOG"));
        QCOMPARE(logs.size(), 6);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(exerciseOf(logs[i]), QString(QChar(u'a' + i)));
            QCOMPARE(logs[i].authorization(), QByteArray("Bearer2 tok-old"));
            QCOMPARE(exerciseOf(logs[3 + i]), QString(QChar(u'a' + i)));
            QCOMPARE(logs[3 + i].authorization(), QByteArray("Bearer2 tok-access-2"));
        }
        for (const HttpRequest &request : f.server.requests.mid(4))
            QCOMPARE(request.header("cookie"), QByteArray("sid=school-session"));
        for (const Outcome &outcome : f.outcomes)
            QVERIFY(outcome.result.ok());

        // Both tokens rotated, and the signed-in student's entry with them.
        QCOMPARE(f.vault.accessToken(), QStringLiteral("tok-access-2"));
        QCOMPARE(f.secrets.values.value(TokenVault::kRefreshTokenKey),
                 QStringLiteral("tok-refresh-2"));
        const auto entry = f.vault.studentTokens(QStringLiteral("7"));
        QVERIFY(entry);
        QCOMPARE(entry->accessToken, QStringLiteral("tok-access-2"));
        QCOMPARE(entry->refreshToken, QStringLiteral("tok-refresh-2"));
        QVERIFY(f.secrets.values.value(TokenVault::kStudentTokensKey).contains("tok-refresh-2"));
        QVERIFY(!f.client->refreshInFlight());
        QCOMPARE(f.client->refreshQueueSize(), 0);
    }

    void retryFailingAgainReachesItsCaller()
    {
        Fixture f;
        f.vault.setSession({QStringLiteral("tok-old"), QStringLiteral("tok-refresh-1")});
        f.server.setHandler([](const HttpRequest &request) -> std::optional<HttpAnswer> {
            if (request.operationName() == QLatin1String("REFRESH_ACCESS_TOKEN_V3"))
                return tokens(QStringLiteral("tok-access-2"), QStringLiteral("tok-refresh-2"));
            return HttpAnswer::error(QStringLiteral("INVALID_TOKEN"));
        });
        f.log(QStringLiteral("a"));
        QTRY_COMPARE(f.outcomes.size(), 1);
        QVERIFY(!f.outcomes[0].result.ok());
        QCOMPARE(f.outcomes[0].result.error->firstCode(), QStringLiteral("INVALID_TOKEN"));
        QCOMPARE(f.sentOf(QStringLiteral("REFRESH_ACCESS_TOKEN_V3")).size(), 1);
        QCOMPARE(f.sentOf(QStringLiteral("SOFTWARE_LOG")).size(), 2);
        QTest::qWait(50);
        QCOMPARE(f.server.requests.size(), 3);
        QVERIFY(!f.client->refreshInFlight());
        QCOMPARE(f.client->refreshQueueSize(), 0);
        QCOMPARE(f.store.state().read(QStringLiteral("user.loggedIn")), QJsonValue(false));
    }

    void failedRefreshSignsOut_data()
    {
        QTest::addColumn<bool>("refreshTokenStored");
        QTest::addColumn<QByteArray>("refreshAnswer");
        QTest::addColumn<bool>("studentSignedIn"); // else: the student in removal

        const QByteArray expired = HttpAnswer::error(QStringLiteral("EXPIRED_TOKEN")).body;
        const QByteArray refused = HttpAnswer::error(QStringLiteral("UNAUTHORIZED")).body;
        const QByteArray noObject = QByteArray(R"({"data":{"refreshAccessTokenV3":null}})");
        QTest::newRow("expired") << true << expired << true;
        QTest::newRow("refused") << true << refused << true;
        QTest::newRow("answer without tokens") << true << noObject << true;
        QTest::newRow("unreadable answer") << true << QByteArray("<html>") << true;
        QTest::newRow("no stored refresh token") << false << QByteArray() << true;
        QTest::newRow("expired, student in removal") << true << expired << false;
    }

    void failedRefreshSignsOut()
    {
        QFETCH(bool, refreshTokenStored);
        QFETCH(QByteArray, refreshAnswer);
        QFETCH(bool, studentSignedIn);

        Fixture f;
        f.signInStudent(QStringLiteral("8"));
        f.signInStudent(QStringLiteral("7"));
        if (!studentSignedIn) {
            f.store.dispatch(QStringLiteral("user/logout"));
            f.client->setStudentInRemoval(QStringLiteral("7"));
        }
        f.vault.setStudentTokens(QStringLiteral("7"),
                                 {QStringLiteral("tok-a7"), QStringLiteral("tok-r7")});
        f.vault.setStudentTokens(QStringLiteral("8"),
                                 {QStringLiteral("tok-a8"), QStringLiteral("tok-r8")});
        if (refreshTokenStored)
            f.vault.setSession({QStringLiteral("tok-a7"), QStringLiteral("tok-r7")});
        else
            f.vault.setAccessToken(QStringLiteral("tok-a7"));

        // Answers are held and given one by one, so both requests wait for the one refresh.
        f.server.setHandler([](const HttpRequest &) { return std::nullopt; });
        QSignalSpy signedOut(f.client.get(), &ApiClient::signedOut);
        const int waiting = refreshTokenStored ? 2 : 1;
        for (int i = 0; i < waiting; ++i)
            f.log(QString::number(i));
        QVERIFY(f.server.waitForRequests(waiting));
        for (int i = 0; i < waiting; ++i) {
            f.server.answer(i, HttpAnswer::error(QStringLiteral("INVALID_TOKEN")));
            if (refreshTokenStored)
                QTRY_COMPARE(f.client->refreshQueueSize(), i + 1);
        }
        if (refreshTokenStored) {
            QVERIFY(f.server.waitForRequests(waiting + 1));
            f.server.answer(waiting, HttpAnswer{200, refreshAnswer, {}});
        }
        QTRY_COMPARE(f.outcomes.size(), waiting);
        QCOMPARE(signedOut.size(), 1);

        // The waiting requests ended at once with a failure of their own.
        for (const Outcome &outcome : f.outcomes) {
            QVERIFY(!outcome.result.ok());
            QVERIFY(outcome.result.error->droppedBySignOut);
        }
        QCOMPARE(f.sentOf(QStringLiteral("REFRESH_ACCESS_TOKEN_V3")).size(),
                 refreshTokenStored ? 1 : 0);
        QCOMPARE(f.sentOf(QStringLiteral("SOFTWARE_LOG")).size(), waiting); // nothing sent again
        QCOMPARE(f.store.state().read(QStringLiteral("user.loggedIn")), QJsonValue(false));
        QCOMPARE(f.studentIds(), QStringList{QStringLiteral("8")});
        QVERIFY(!f.vault.hasStudentTokens(QStringLiteral("7")));
        QVERIFY(f.vault.hasStudentTokens(QStringLiteral("8")));
        QVERIFY(!f.secrets.values.value(TokenVault::kStudentTokensKey).contains("tok-r7"));
        QVERIFY(!f.secrets.values.contains(TokenVault::kRefreshTokenKey));
        QVERIFY(f.vault.accessToken().isEmpty());
        QVERIFY(f.client->studentInRemoval().isNull()
                || f.client->studentInRemoval().isUndefined());
        QVERIFY(!f.client->refreshInFlight());
        QCOMPARE(f.client->refreshQueueSize(), 0);
        QVERIFY(f.client->cache().isEmpty());
        // A signed-in student who leaves the device is named; one in removal was leaving anyway.
        QCOMPARE(f.msg().value(QStringLiteral("open")).toBool(), studentSignedIn);
        if (studentSignedIn)
            QCOMPARE(f.msg().value(QStringLiteral("desc")).toString(), QStringLiteral("signed out: Saraa"));

        // After the sign-out the placeholder token is sent.
        f.server.setHandler([](const HttpRequest &) { return kLogged; });
        f.log(QStringLiteral("after"));
        QTRY_COMPARE(f.outcomes.size(), waiting + 1);
        QCOMPARE(f.sent.last().authorization(), QByteArray("Bearer2 lumivoopen"));
    }

    void teacherRefreshLeavesStudentsAlone()
    {
        // A teacher whose id equals a student's: neither a refresh nor a refusal touches
        // that student.
        Fixture f;
        f.signInStudent(QStringLiteral("7"));
        f.store.dispatch(QStringLiteral("user/logout"));
        f.vault.setStudentTokens(QStringLiteral("7"),
                                 {QStringLiteral("tok-a7"), QStringLiteral("tok-r7")});
        f.store.dispatch(QStringLiteral("change/mode"), QStringLiteral("teacher"));
        f.store.dispatch(QStringLiteral("change/user"),
                         QJsonObject{{QStringLiteral("id"), QStringLiteral("7")},
                                     {QStringLiteral("type"), QStringLiteral("teacher")}});
        f.vault.setSession({QStringLiteral("tok-teacher"), QStringLiteral("tok-teacher-r")});
        int refreshes = 0;
        f.server.setHandler([&](const HttpRequest &request) -> std::optional<HttpAnswer> {
            if (request.operationName() == QLatin1String("REFRESH_ACCESS_TOKEN_V3")) {
                return ++refreshes == 1
                           ? tokens(QStringLiteral("tok-t2"), QStringLiteral("tok-t2r"))
                           : HttpAnswer::error(QStringLiteral("EXPIRED_TOKEN"));
            }
            if (request.header("authorization") == "Bearer2 tok-t2")
                return kLogged;
            return HttpAnswer::error(QStringLiteral("INVALID_TOKEN"));
        });
        f.log(QStringLiteral("a"));
        QTRY_COMPARE(f.outcomes.size(), 1);
        QVERIFY(f.outcomes[0].result.ok());
        QCOMPARE(f.vault.studentTokens(QStringLiteral("7"))->accessToken, QStringLiteral("tok-a7"));

        f.vault.setAccessToken(QStringLiteral("tok-stale"));
        f.log(QStringLiteral("b"));
        QTRY_COMPARE(f.outcomes.size(), 2);
        QCOMPARE(f.store.state().read(QStringLiteral("user.loggedIn")), QJsonValue(false));
        QCOMPARE(f.studentIds(), QStringList{QStringLiteral("7")});
        QVERIFY(f.vault.hasStudentTokens(QStringLiteral("7")));
    }

    void unauthorizedAnswerSignsOutAndReachesCaller()
    {
        Fixture f;
        f.signInStudent(QStringLiteral("7"));
        f.vault.setStudentTokens(QStringLiteral("7"),
                                 {QStringLiteral("tok-a7"), QStringLiteral("tok-r7")});
        f.vault.setSession({QStringLiteral("tok-a7"), QStringLiteral("tok-r7")});
        f.server.setHandler([](const HttpRequest &) {
            return HttpAnswer::json(QJsonObject{
                {QStringLiteral("errors"),
                 QJsonArray{
                     QJsonObject{{QStringLiteral("message"), QStringLiteral("other")},
                                 {QStringLiteral("extensions"),
                                  QJsonObject{{QStringLiteral("code"), QStringLiteral("OTHER")}}}},
                     QJsonObject{{QStringLiteral("message"), QStringLiteral("UNAUTHORIZED")}}}},
                {QStringLiteral("data"), QJsonValue::Null}});
        });
        f.log(QStringLiteral("a"));
        QTRY_COMPARE(f.outcomes.size(), 1);
        const ApiError error = *f.outcomes[0].result.error;
        QCOMPARE(error.graphQLErrors.size(), 2);
        QCOMPARE(error.graphQLErrors[1].effectiveCode(), QStringLiteral("UNAUTHORIZED"));
        QVERIFY(!error.droppedBySignOut);
        QCOMPARE(f.store.state().read(QStringLiteral("user.loggedIn")), QJsonValue(false));
        QVERIFY(f.studentIds().isEmpty());
        QVERIFY(!f.vault.hasStudentTokens(QStringLiteral("7")));
        QVERIFY(f.sentOf(QStringLiteral("REFRESH_ACCESS_TOKEN_V3")).isEmpty());
    }

    void storageFailureDuringSignOutIsALogoutError()
    {
        Fixture f;
        f.signInStudent(QStringLiteral("7"));
        f.vault.setStudentTokens(QStringLiteral("7"),
                                 {QStringLiteral("tok-a7"), QStringLiteral("tok-r7")});
        f.vault.setSession({QStringLiteral("tok-a7"), QStringLiteral("tok-r7")});
        f.secrets.failWith = SecretStatus::Failed;
        f.server.setHandler(
            [](const HttpRequest &) { return HttpAnswer::error(QStringLiteral("UNAUTHORIZED")); });
        const qsizetype linesBefore = LogCatcher::lines().size();
        f.log(QStringLiteral("a"));
        QTRY_COMPARE(f.outcomes.size(), 1);
        bool logged = false;
        for (const QString &line : LogCatcher::lines().mid(linesBefore))
            logged = logged || line.startsWith(QLatin1String("lumivo.accounts.api: Logout error:"));
        QVERIFY(logged);
        // What is held in memory is gone all the same.
        QCOMPARE(f.store.state().read(QStringLiteral("user.loggedIn")), QJsonValue(false));
        QVERIFY(f.vault.refreshToken().isEmpty());
        QVERIFY(!f.vault.hasStudentTokens(QStringLiteral("7")));
    }

    void refreshThatCannotReachTheServerKeepsTheSignIn()
    {
        Fixture f;
        f.signInStudent(QStringLiteral("7"));
        f.vault.setSession({QStringLiteral("tok-a7"), QStringLiteral("tok-r7")});
        f.server.setHandler([](const HttpRequest &request) -> std::optional<HttpAnswer> {
            if (request.operationName() == QLatin1String("REFRESH_ACCESS_TOKEN_V3"))
                return HttpAnswer{503, "busy", {}};
            return HttpAnswer::error(QStringLiteral("INVALID_TOKEN"));
        });
        f.log(QStringLiteral("a"));
        QTRY_COMPARE(f.outcomes.size(), 1);
        const ApiError error = *f.outcomes[0].result.error;
        QVERIFY(error.transport);
        QCOMPARE(error.transport->httpStatus, 503);
        QCOMPARE(f.store.state().read(QStringLiteral("user.loggedIn")), QJsonValue(true));
        QCOMPARE(f.studentIds(), QStringList{QStringLiteral("7")});
        QCOMPARE(f.vault.refreshToken(), QStringLiteral("tok-r7"));
        QCOMPARE(f.msg().value(QStringLiteral("desc")).toString(),
                 QStringLiteral("error.serverError"));
        QVERIFY(!f.client->refreshInFlight());
    }

    void rotatedTokensThatCannotBeStoredStayInMemory()
    {
        Fixture f;
        f.signInStudent(QStringLiteral("7"));
        f.vault.setStudentTokens(QStringLiteral("7"),
                                 {QStringLiteral("tok-a7"), QStringLiteral("tok-r7")});
        f.vault.setSession({QStringLiteral("tok-old"), QStringLiteral("tok-r7")});
        f.secrets.failWith = SecretStatus::Failed; // a read-only data folder, a locked keychain
        int refreshes = 0;
        f.server.setHandler([&](const HttpRequest &request) -> std::optional<HttpAnswer> {
            if (request.operationName() == QLatin1String("REFRESH_ACCESS_TOKEN_V3")) {
                ++refreshes;
                return tokens(QStringLiteral("tok-a%1").arg(refreshes + 7),
                              QStringLiteral("tok-r%1").arg(refreshes + 7));
            }
            if (request.header("authorization")
                == "Bearer2 tok-a" + QByteArray::number(refreshes + 7))
                return kLogged;
            return HttpAnswer::error(QStringLiteral("INVALID_TOKEN"));
        });
        f.log(QStringLiteral("a"));
        QTRY_COMPARE(f.outcomes.size(), 1);
        QVERIFY(f.outcomes[0].result.ok());
        QCOMPARE(f.msg().value(QStringLiteral("desc")).toString(),
                 QStringLiteral("auth.tokensNotSaved"));
        QCOMPARE(f.msg().value(QStringLiteral("open")).toBool(), true);
        QCOMPARE(f.vault.studentTokens(QStringLiteral("7"))->refreshToken,
                 QStringLiteral("tok-r8"));

        // The next refresh sends the token held in memory, not the spent one.
        f.vault.setAccessToken(QStringLiteral("tok-stale"));
        f.log(QStringLiteral("b"));
        QTRY_COMPARE(f.outcomes.size(), 2);
        QVERIFY(f.outcomes[1].result.ok());
        const QList<SentRequest> sent = f.sentOf(QStringLiteral("REFRESH_ACCESS_TOKEN_V3"));
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[1].variables().value(QStringLiteral("refreshToken")).toString(),
                 QStringLiteral("tok-r8"));
        QCOMPARE(f.store.state().read(QStringLiteral("user.loggedIn")), QJsonValue(true));
    }

    void studentWhoseSignInEndedKeepsItsPegProgress()
    {
        Fixture f;
        f.signInStudent(QStringLiteral("7"));
        f.vault.setStudentTokens(QStringLiteral("7"),
                                 {QStringLiteral("tok-a7"), QStringLiteral("tok-r7")});
        f.vault.setSession({QStringLiteral("tok-a7"), QStringLiteral("tok-r7")});
        for (int i = 0; i < 3; ++i)
            f.store.dispatch(state::actions::changeNailProgress(
                QStringLiteral("7"), QStringLiteral("12"), QStringLiteral("nailCards")));
        f.server.setHandler([](const HttpRequest &request) -> std::optional<HttpAnswer> {
            if (request.operationName() == QLatin1String("REFRESH_ACCESS_TOKEN_V3"))
                return HttpAnswer::error(QStringLiteral("EXPIRED_TOKEN"));
            return HttpAnswer::error(QStringLiteral("INVALID_TOKEN"));
        });
        f.log(QStringLiteral("a"));
        QTRY_COMPARE(f.outcomes.size(), 1);
        QVERIFY(f.studentIds().isEmpty());

        // Added again with its code, the child finds its drills where it left them.
        const QJsonObject record{{QStringLiteral("id"), QStringLiteral("7")},
                                 {QStringLiteral("firstName"), QStringLiteral("Saraa")}};
        f.store.dispatch(state::actions::addStudent(
            record, state::keptNailProgress(f.store.state(), QStringLiteral("7"))));
        const auto listed = state::listedStudent(f.store.state(), QStringLiteral("7"));
        QVERIFY(listed);
        QCOMPARE(state::nailCount(*listed, QStringLiteral("nailCards"), QStringLiteral("12")), 3);
    }

    void refreshWhoseAnswerIsLostIsNeverSentAgain()
    {
        // The server took the token and rotated it; sending it again would look like a replay.
        Fixture f;
        f.signInStudent(QStringLiteral("7"));
        f.vault.setStudentTokens(QStringLiteral("7"),
                                 {QStringLiteral("tok-a7"), QStringLiteral("tok-r7")});
        f.vault.setSession({QStringLiteral("tok-a7"), QStringLiteral("tok-r7")});
        f.server.setHandler([&f](const HttpRequest &request) -> std::optional<HttpAnswer> {
            if (request.operationName() == QLatin1String("REFRESH_ACCESS_TOKEN_V3")) {
                const qsizetype index = f.server.requests.size() - 1;
                QMetaObject::invokeMethod(
                    &f.server, [&f, index] { f.server.drop(index); }, Qt::QueuedConnection);
                return std::nullopt;
            }
            return HttpAnswer::error(QStringLiteral("INVALID_TOKEN"));
        });
        f.log(QStringLiteral("a"));
        QTRY_COMPARE(f.outcomes.size(), 1);
        QTest::qWait(300); // time for any resend to arrive
        QCOMPARE(f.sentOf(QStringLiteral("REFRESH_ACCESS_TOKEN_V3")).size(), 1);
        int refreshesReceived = 0;
        for (const HttpRequest &request : std::as_const(f.server.requests))
            refreshesReceived
                += request.operationName() == QLatin1String("REFRESH_ACCESS_TOKEN_V3");
        QCOMPARE(refreshesReceived, 1);
        QCOMPARE(f.server.requests.size(), 2); // nor anything else in its place
        // Nothing was refused: the sign-in and the student stay, the request failed in transport.
        QVERIFY(f.outcomes[0].result.error && f.outcomes[0].result.error->transport);
        QCOMPARE(f.store.state().read(QStringLiteral("user.loggedIn")), QJsonValue(true));
        QCOMPARE(f.studentIds(), QStringList{QStringLiteral("7")});
        QCOMPARE(f.vault.refreshToken(), QStringLiteral("tok-r7"));
        QVERIFY(!f.client->refreshInFlight());
    }

    void persistedQueryNotFoundResendsWithText()
    {
        Fixture f;
        f.server.setHandler([](const HttpRequest &request) -> std::optional<HttpAnswer> {
            if (!request.json.contains(QStringLiteral("query")))
                return HttpAnswer::error(QString(), 200, QStringLiteral("PersistedQueryNotFound"));
            return HttpAnswer::data(QJsonObject{{QStringLiteral("restoreCode"), true}});
        });
        const QJsonObject variables{{QStringLiteral("email"), QStringLiteral("a@b.mn")}};
        f.run(Operation::RestoreCode, QStringLiteral("a"), variables);
        QTRY_COMPARE(f.outcomes.size(), 1);
        QVERIFY(f.outcomes[0].result.ok());
        QCOMPARE(f.outcomes[0].result.data.value(QStringLiteral("restoreCode")), QJsonValue(true));

        const QString digest = sha256Hex(operationInfo(Operation::RestoreCode).text);
        QCOMPARE(f.sent.size(), 2);
        QVERIFY(!f.sent[0].hasText());
        QCOMPARE(f.sent[0].hash(), digest);
        QCOMPARE(f.sent[0].body.value(QStringLiteral("extensions")),
                 QJsonValue(QJsonObject{{QStringLiteral("persistedQuery"),
                                         QJsonObject{{QStringLiteral("version"), 1},
                                                     {QStringLiteral("sha256Hash"), digest}}}}));
        QCOMPARE(f.sent[0].variables(), variables);
        QVERIFY(f.sent[1].hasText());
        QCOMPARE(f.sent[1].hash(), digest);
        QCOMPARE(f.sent[1].body.value(QStringLiteral("query")).toString(),
                 operationInfo(Operation::RestoreCode).text);
        QVERIFY(f.client->persistedQueriesEnabled());
        QCOMPARE(f.msg().value(QStringLiteral("open")).toBool(), false);
    }

    void persistedQueryNotSupportedSwitchesToTextForGood()
    {
        Fixture f;
        f.server.setHandler([](const HttpRequest &request) -> std::optional<HttpAnswer> {
            if (request.json.contains(QStringLiteral("extensions")))
                return HttpAnswer::error(QStringLiteral("PERSISTED_QUERY_NOT_SUPPORTED"), 400);
            return HttpAnswer::data(QJsonObject{{QStringLiteral("restoreCode"), true}});
        });
        f.run(Operation::RestoreCode, QStringLiteral("school"));
        QTRY_COMPARE(f.outcomes.size(), 1);
        QVERIFY(f.outcomes[0].result.ok());
        QVERIFY(!f.client->persistedQueriesEnabled());

        // Another endpoint, after a rebuild of the client: text without a hash from the start.
        f.client->setCurrentPath(QStringLiteral("/exercises/main/randomWords/settings"));
        f.run(Operation::RandomColumnWords,
              QStringLiteral("content"),
              QJsonObject{{QStringLiteral("count"), 3}});
        QTRY_COMPARE(f.outcomes.size(), 2);
        QCOMPARE(f.sent.size(), 3);
        QVERIFY(!f.sent[1].body.contains(QStringLiteral("extensions")));
        QVERIFY(f.sent[1].hasText());
        QVERIFY(f.sent[2].url.endsWith(QStringLiteral("/content/api")));
        QVERIFY(!f.sent[2].body.contains(QStringLiteral("extensions")));
        QVERIFY(f.sent[2].hasText());
    }

    void endpointAndAuthorizationFollowTheRoute_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("accessToken");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QByteArray>("authorization"); // empty: no header at all

        QTest::newRow("settings page") << "/exercises/main/randomWords/settings"
                                       << "student"
                                       << "tok-a"
                                       << "content" << QByteArray();
        QTest::newRow("exercises exam") << "/exercises/exam"
                                        << "teacher"
                                        << "tok-a"
                                        << "content" << QByteArray();
        QTest::newRow("teacher exam") << "/teacher/exam"
                                      << "teacher"
                                      << ""
                                      << "content" << QByteArray();
        QTest::newRow("student, no token") << "/exercises"
                                           << "student"
                                           << ""
                                           << "school" << QByteArray("Bearer2 lumivoopen");
        QTest::newRow("no mode") << "/"
                                 << ""
                                 << "tok-a"
                                 << "school" << QByteArray("Bearer2 tok-a");
        QTest::newRow("graduated") << "/profile"
                                   << "graduated"
                                   << "tok-a"
                                   << "account" << QByteArray("Bearer2 tok-a");
        QTest::newRow("graduated on a level page") << "/exercises/main/randomWords"
                                                   << "graduated"
                                                   << ""
                                                   << "account" << QByteArray("Bearer2 lumivoopen");
    }

    void endpointAndAuthorizationFollowTheRoute()
    {
        QFETCH(QString, path);
        QFETCH(QString, mode);
        QFETCH(QString, accessToken);
        QFETCH(QString, endpoint);
        QFETCH(QByteArray, authorization);

        Fixture f;
        if (!mode.isEmpty())
            f.store.dispatch(QStringLiteral("change/mode"), mode);
        f.client->setCurrentPath(path);
        f.vault.setAccessToken(accessToken);
        f.server.setHandler([](const HttpRequest &) {
            return HttpAnswer::data(
                QJsonObject{{QStringLiteral("randomColumnWords"), QJsonArray{}}});
        });
        f.run(Operation::RandomColumnWords, QStringLiteral("a"), {{QStringLiteral("count"), 1}});
        QTRY_COMPARE(f.outcomes.size(), 1);
        QCOMPARE(f.client->endpointAddress(), f.server.base() + QLatin1Char('/') + endpoint);

        const HttpRequest &request = f.server.requests.first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/" + endpoint.toLatin1() + "/api"));
        QCOMPARE(request.header("accept"), QByteArray("*/*"));
        QCOMPARE(request.header("content-type"), QByteArray("application/json"));
        QCOMPARE(request.hasHeader("authorization"), !authorization.isEmpty());
        QCOMPARE(request.header("authorization"), authorization);
        QCOMPARE(request.json.value(QStringLiteral("operationName")).toString(),
                 QStringLiteral("RANDOM_COLUMN_WORDS"));
    }

    void notificationsComeFromTheCacheUntilTheClientIsRebuilt()
    {
        Fixture f;
        f.store.dispatch(QStringLiteral("change/mode"), QStringLiteral("graduated"));
        f.store.dispatch(QStringLiteral("change/user"),
                         QJsonObject{{QStringLiteral("id"), QStringLiteral("5")},
                                     {QStringLiteral("type"), QStringLiteral("graduated")}});
        f.client->setCurrentPath(QStringLiteral("/graduated/notifications"));
        const auto notice = [](const QString &id, bool read) {
            return QJsonObject{
                {QStringLiteral("id"), id},
                {QStringLiteral("title"), QString(QStringLiteral("T") + id)},
                {QStringLiteral("body"), QStringLiteral("B")},
                {QStringLiteral("read"), read},
                {QStringLiteral("createdAt"), QStringLiteral("2024-01-01T00:00:00Z")},
                {QStringLiteral("__typename"), QStringLiteral("Notification")}};
        };
        f.server.setHandler([&](const HttpRequest &request) -> std::optional<HttpAnswer> {
            if (request.operationName() == QLatin1String("READ_NOTIFICATION")) {
                return HttpAnswer::data(QJsonObject{
                    {QStringLiteral("readNotification"), notice(QStringLiteral("2"), true)}});
            }
            return HttpAnswer::data(QJsonObject{{QStringLiteral("notifications"),
                                                 QJsonArray{notice(QStringLiteral("1"), false),
                                                            notice(QStringLiteral("2"), false)}}});
        });
        const QJsonObject variables{{QStringLiteral("userId"), QStringLiteral("5")}};
        f.run(Operation::Notifications, QStringLiteral("first"), variables);
        QTRY_COMPARE(f.outcomes.size(), 1);
        QVERIFY(!f.outcomes[0].result.fromCache);

        // A mutation's answer updates the kept object; the second read asks nobody.
        f.run(Operation::ReadNotification,
              QStringLiteral("read"),
              {{QStringLiteral("notificationId"), QStringLiteral("2")}});
        QTRY_COMPARE(f.outcomes.size(), 2);
        const qsizetype sentBefore = f.server.requests.size();
        f.run(Operation::Notifications, QStringLiteral("second"), variables);
        QCOMPARE(f.outcomes.size(), 2); // never answered before run returns
        QTRY_COMPARE(f.outcomes.size(), 3);
        QVERIFY(f.outcomes[2].result.fromCache);
        QCOMPARE(f.server.requests.size(), sentBefore);
        const QJsonArray list
            = f.outcomes[2].result.data.value(QStringLiteral("notifications")).toArray();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[1].toObject().value(QStringLiteral("read")), QJsonValue(true));

        // A visit to a settings page rebuilds the client: the cache is empty again.
        const quint64 generation = f.client->clientGeneration();
        f.client->setCurrentPath(QStringLiteral("/exercises/main/randomWords/settings"));
        QCOMPARE(f.client->clientGeneration(), generation + 1);
        QVERIFY(f.client->cache().isEmpty());
        f.client->setCurrentPath(QStringLiteral("/graduated/notifications"));
        f.run(Operation::Notifications, QStringLiteral("third"), variables);
        QTRY_COMPARE(f.outcomes.size(), 4);
        QVERIFY(!f.outcomes[3].result.fromCache);
        QCOMPARE(f.server.requests.size(), sentBefore + 1);

        // A change of user id rebuilds it too; no-cache answers are never kept.
        f.store.dispatch(QStringLiteral("user/logout"));
        QCOMPARE(f.client->clientGeneration(), generation + 3);
        f.run(Operation::Notifications, QStringLiteral("fourth"), variables, FetchPolicy::NoCache);
        QTRY_COMPARE(f.outcomes.size(), 5);
        QVERIFY(f.client->cache().isEmpty());
    }

    void transportFailureIsShownOnce_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("desc");
        QTest::addColumn<int>("graphQLErrors");

        QTest::newRow("500 with an unknown code")
            << 500 << HttpAnswer::error(QStringLiteral("SOMETHING")).body
            << "error.serverError" << 1;
        QTest::newRow("502 without a body")
            << 502 << QByteArray() << "error.serverError" << 0;
        QTest::newRow("unreadable 200")
            << 200 << QByteArray("not json") << "error.serverError" << 0;
    }

    void transportFailureIsShownOnce()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, desc);
        QFETCH(int, graphQLErrors);

        Fixture f;
        int shown = 0;
        connect(&f.store, &state::Store::changed, &f.store, [&](state::SliceMask mask) {
            if (mask & state::sliceBit(state::SliceId::Msg))
                ++shown;
        });
        f.server.setHandler([&](const HttpRequest &) { return HttpAnswer{status, body, {}}; });
        f.run(Operation::RestoreCode,
              QStringLiteral("a"),
              {{QStringLiteral("email"), QStringLiteral("x")}});
        QTRY_COMPARE(f.outcomes.size(), 1);
        const ApiError error = *f.outcomes[0].result.error;
        QVERIFY(error.transport);
        QCOMPARE(error.graphQLErrors.size(), graphQLErrors);
        QCOMPARE(shown, 1);
        QCOMPARE(f.msg().value(QStringLiteral("type")).toString(), QStringLiteral("error"));
        QCOMPARE(f.msg().value(QStringLiteral("desc")).toString(), desc);
    }

    void unreachableServerIsATransportFailure()
    {
        state::Store store;
        MemorySecretStore secrets;
        TokenVault vault(secrets);
        vault.load();
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const QString base = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
        closed.close();
        ApiClient::Options options;
        options.settings = settingsFor(base);
        ApiClient client(store, vault, options);
        std::optional<ApiResult> result;
        client.run(Operation::RestoreCode, {}, nullptr, [&](const ApiResult &r) { result = r; });
        QTRY_VERIFY(result.has_value());
        QVERIFY(result->error && result->error->transport);
        QCOMPARE(result->error->transport->httpStatus, 0);
        const QJsonObject msg = store.value(state::SliceId::Msg).toObject();
        QCOMPARE(msg.value(QStringLiteral("open")).toBool(), true);
        // The user reads the sentence of the failure's kind, not the platform's detail.
        QCOMPARE(result->error->transport->kind, TransportError::Kind::NoConnection);
        QCOMPARE(msg.value(QStringLiteral("desc")).toString(), QStringLiteral("error.noConnection"));
        QVERIFY(!result->error->transport->description.isEmpty());
    }

    void oversizedOrTricklingAnswerEndsInTime_data()
    {
        QTest::addColumn<QByteArray>("head"); // status line and headers
        QTest::addColumn<QByteArray>("body"); // sent at once
        QTest::addColumn<bool>("trickle");    // then one byte every 20 ms, for ever
        QTest::addColumn<int>("kind");        // TransportError::Kind

        // A good answer, only too long: read whole, it would be taken.
        const QByteArray large
            = "{\"data\":{\"restoreCode\":true},\"pad\":\"" + QByteArray(4962, 'x') + "\"}";
        QTest::newRow("body larger than the cap")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                          "Content-Length: 5000\r\n\r\n")
            << large << false << int(TransportError::Kind::ServerError);
        QTest::newRow("body of no declared length")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                          "Connection: close\r\n\r\n")
            << large << true << int(TransportError::Kind::ServerError);
        QTest::newRow("declared larger than the cap")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 200000000\r\n\r\n") << QByteArray("{")
            << true << int(TransportError::Kind::ServerError);
        QTest::newRow("one byte at a time")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 900\r\n\r\n") << QByteArray("{")
            << true << int(TransportError::Kind::Timeout);
    }

    void oversizedOrTricklingAnswerEndsInTime()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, body);
        QFETCH(bool, trickle);
        QFETCH(int, kind);

        // The idle time-out (30 s) never fires for a trickle; only the deadline can end it.
        Fixture f(QStringLiteral("/exercises"), ReplyLimits{1000, 600});
        f.server.setHandler([](const HttpRequest &) { return std::nullopt; });
        QElapsedTimer clock;
        clock.start();
        f.run(Operation::RestoreCode,
              QStringLiteral("a"),
              {{QStringLiteral("email"), QStringLiteral("x")}});
        QVERIFY(f.server.waitForRequests(1));
        QPointer<QTcpSocket> socket = f.server.requests[0].socket;
        socket->write(head + body);
        QTimer drip;
        QObject::connect(&drip, &QTimer::timeout, [&] {
            if (socket)
                socket->write(" ");
        });
        if (trickle)
            drip.start(20);
        QTRY_COMPARE_WITH_TIMEOUT(f.outcomes.size(), 1, 3000);
        QVERIFY(clock.elapsed() < 2000);
        QVERIFY(f.outcomes[0].result.error);
        const ApiError error = *f.outcomes[0].result.error;
        QVERIFY(error.transport);
        QCOMPARE(int(error.transport->kind), kind);
        QCOMPARE(f.msg().value(QStringLiteral("open")).toBool(), true);
    }

    void callbackIsSkippedOnceItsContextIsGone()
    {
        Fixture f;
        f.server.setHandler([](const HttpRequest &) { return std::nullopt; });
        auto context = std::make_unique<QObject>();
        bool called = false;
        f.client->run(
            Operation::RestoreCode, {}, context.get(), [&](const ApiResult &) { called = true; });
        QVERIFY(f.server.waitForRequests(1));
        context.reset();
        f.server.answer(0, HttpAnswer::data(QJsonObject{{QStringLiteral("restoreCode"), true}}));
        QTest::qWait(100);
        QVERIFY(!called);
    }
};

QTEST_GUILESS_MAIN(TestApiClient)
#include "tst_api_client.moc"
