// The client's pure rules: endpoint choice, operation texts, answer reading, the error and
// persisted-query stages, refresh answers, the error reporter, the cache and the settings.
#include "net/api_logic.h"
#include "net/api_settings.h"
#include "net/error_reporter.h"
#include "net/normalized_cache.h"
#include "state/store.h"
#include "ui/translator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QNetworkReply>
#include <QTest>

using namespace lumivo;
using namespace lumivo::net;

Q_DECLARE_METATYPE(lumivo::net::Endpoint)

namespace {

// JSON fixtures are written with single quotes to keep them readable.
QByteArray q(const char *text)
{
    return QByteArray(text).replace('\'', '"');
}

QList<GraphQLError> errorsOf(const char *json)
{
    return parseErrors(QJsonDocument::fromJson(q(json)).array());
}

} // namespace

class TestApiLogic : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endpointChoice_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<Endpoint>("endpoint");

        QTest::newRow("settings page, student") << "/exercises/main/randomWords/settings"
                                                << "student" << Endpoint::Content;
        QTest::newRow("settings page, graduated") << "/exercises/main/speedCards/settings"
                                                  << "graduated" << Endpoint::Content;
        QTest::newRow("exercises exam") << "/exercises/exam"
                                        << "teacher" << Endpoint::Content;
        QTest::newRow("teacher exam") << "/teacher/exam"
                                      << "teacher" << Endpoint::Content;
        QTest::newRow("level ladder") << "/exercises/main/randomWords"
                                      << "graduated" << Endpoint::Account;
        QTest::newRow("settings one level too deep") << "/exercises/main/randomWords/x/settings"
                                                     << "student" << Endpoint::School;
        QTest::newRow("exam elsewhere") << "/exam"
                                        << "student" << Endpoint::School;
        QTest::newRow("home, no mode") << "/"
                                       << "" << Endpoint::School;
        QTest::newRow("teacher") << "/exercises"
                                 << "teacher" << Endpoint::School;
        QTest::newRow("graduated profile") << "/profile"
                                           << "graduated" << Endpoint::Account;
    }

    void endpointChoice()
    {
        QFETCH(QString, path);
        QFETCH(QString, mode);
        QFETCH(Endpoint, endpoint);
        QCOMPARE(chooseEndpoint(path, lumivo::state::modeFromName(mode)), endpoint);
    }

    void operationTexts()
    {
        QCOMPARE(operationInfo(Operation::SoftwareStudentLogin).text,
                 QStringLiteral("mutation SOFTWARE_STUDENT_LOGIN($input: StudentLoginInput3!) {\n"
                                "  softwareStudentLoginV3(input: $input) {\n"
                                "    status\n"
                                "    reason\n"
                                "    data {\n"
                                "      token\n"
                                "      refreshToken\n"
                                "      config\n"
                                "      student {\n"
                                "        id\n"
                                "        code\n"
                                "        firstName\n"
                                "        lastName\n"
                                "        __typename\n"
                                "      }\n"
                                "      __typename\n"
                                "    }\n"
                                "    __typename\n"
                                "  }\n"
                                "}"));
        QCOMPARE(operationInfo(Operation::UserVerifyAccessToken).text,
                 QStringLiteral("query USER_VERIFY_ACCESS_TOKEN {\n  userVerifyAccessTokenV3\n}"));
        QCOMPARE(operationInfo(Operation::RegisterUser).text,
                 QStringLiteral("mutation REGISTER_USER($username: String!, $password: String!, "
                                "$name: String!) {\n"
                                "  registerUser(username: $username, password: $password, name: "
                                "$name) {\n"
                                "    id\n    fullName\n    email\n    activated\n"
                                "    __typename\n  }\n}"));

        // Every operation: its own name, each selection set closed by __typename, and every
        // declared variable used.
        static const QRegularExpression declared(QStringLiteral("\\$(\\w+):"));
        for (int i = 0; i < kOperationCount; ++i) {
            const OperationInfo &info = operationInfo(Operation(i));
            QCOMPARE(operationByName(info.name), std::optional<Operation>(Operation(i)));
            QVERIFY2(info.text.startsWith(
                         (info.kind == OperationKind::Query ? "query " : "mutation ") + info.name),
                     qPrintable(info.name));
            QCOMPARE(info.text.count(QLatin1Char('{')), info.text.count(QLatin1Char('}')));
            QCOMPARE(info.text.count(QStringLiteral(" {\n")) - 1,
                     info.text.count(QStringLiteral("__typename\n")));
            for (const auto &match : declared.globalMatch(info.text)) {
                QVERIFY2(info.text.contains(QStringLiteral(": $") + match.captured(1)),
                         qPrintable(info.name + " " + match.captured(1)));
            }
        }
        QCOMPARE(operationByName(QStringLiteral("PAYMENT")), std::nullopt);
        QCOMPARE(operationInfo(Operation::Notifications).defaultPolicy, FetchPolicy::CacheFirst);
        for (Operation noCache : {Operation::RandomColumnWords,
                                  Operation::RandomNames,
                                  Operation::SoftwareStudentLogin,
                                  Operation::SoftwareUserVerifyAccessToken,
                                  Operation::UserVerifyAccessToken})
            QCOMPARE(operationInfo(noCache).defaultPolicy, FetchPolicy::NoCache);
    }

    void digestIsLowerCaseHex()
    {
        // SHA-256 of "abc".
        QCOMPARE(
            sha256Hex(QStringLiteral("abc")),
            QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    }

    void requestBodies()
    {
        const OperationInfo &info = operationInfo(Operation::RestoreCode);
        const QJsonObject vars{{QStringLiteral("email"), QStringLiteral("a@b.mn")}};
        const QJsonObject hashed
            = QJsonDocument::fromJson(requestBody(info, vars, false, "h")).object();
        QCOMPARE(hashed,
                 QJsonDocument::fromJson(q("{'operationName':'RESTORE_CODE','variables':{'email':"
                                           "'a@b.mn'},'extensions':{'persistedQuery':{'version':1,"
                                           "'sha256Hash':'h'}}}"))
                     .object());
        const QJsonObject plain = QJsonDocument::fromJson(requestBody(info, {}, true, {})).object();
        QCOMPARE(plain.value(QStringLiteral("variables")), QJsonValue(QJsonObject()));
        QCOMPARE(plain.value(QStringLiteral("query")).toString(), info.text);
        QVERIFY(!plain.contains(QStringLiteral("extensions")));
    }

    void transportFailureKinds_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("networkError");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("key");
        QTest::newRow("refused") << 0 << int(QNetworkReply::ConnectionRefusedError) << QByteArray()
                                 << "error.noConnection";
        QTest::newRow("host not found") << 0 << int(QNetworkReply::HostNotFoundError) << QByteArray()
                                        << "error.noConnection";
        QTest::newRow("time limit") << 0 << int(QNetworkReply::OperationCanceledError)
                                    << QByteArray() << "error.timeout";
        QTest::newRow("platform time-out") << 0 << int(QNetworkReply::TimeoutError) << QByteArray()
                                           << "error.timeout";
        QTest::newRow("500") << 500 << 401 << QByteArray("<html>") << "error.serverError";
        QTest::newRow("unreadable 200") << 200 << 0 << QByteArray("oops") << "error.serverError";
    }

    void transportFailureKinds()
    {
        QFETCH(int, status);
        QFETCH(int, networkError);
        QFETCH(QByteArray, body);
        QFETCH(QString, key);
        const ParsedAnswer answer = parseAnswer(status, networkError, QStringLiteral("detail"), body);
        QVERIFY(answer.transport);
        QCOMPARE(transportMessageKey(*answer.transport), key);
    }

    void answers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("networkError");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("transport");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QByteArray>("data");

        QTest::newRow("data") << 200 << 0 << q("{'data':{'a':1}}") << false << QStringList()
                              << q("{'a':1}");
        QTest::newRow("errors with partial data")
            << 200 << 0
            << q("{'data':{'a':null},'errors':[{'message':'m','extensions':{'code':'X'}}]}")
            << false << QStringList{"X"} << q("{'a':null}");
        QTest::newRow("message without code") << 200 << 0 << q("{'errors':[{'message':'Boom'}]}")
                                              << false << QStringList{"Boom"} << q("{}");
        QTest::newRow("400 with errors") << 400 << 302
                                         << q("{'errors':[{'message':'m','extensions':{'code':'"
                                              "BAD_USER_INPUT'}}]}")
                                         << true << QStringList{"BAD_USER_INPUT"} << q("{}");
        QTest::newRow("500 with html")
            << 500 << 401 << QByteArray("<html>") << true << QStringList() << q("{}");
        QTest::newRow("200 not json")
            << 200 << 0 << QByteArray("oops") << true << QStringList() << q("{}");
        QTest::newRow("200 json array")
            << 200 << 0 << QByteArray("[]") << true << QStringList() << q("{}");
        QTest::newRow("no answer") << 0 << 1 << QByteArray() << true << QStringList() << q("{}");
    }

    void answers()
    {
        QFETCH(int, status);
        QFETCH(int, networkError);
        QFETCH(QByteArray, body);
        QFETCH(bool, transport);
        QFETCH(QStringList, codes);
        QFETCH(QByteArray, data);

        const ParsedAnswer answer
            = parseAnswer(status, networkError, QStringLiteral("refused"), body);
        QCOMPARE(answer.transport.has_value(), transport);
        if (transport) {
            QCOMPARE(answer.transport->httpStatus, status);
            QVERIFY(!answer.transport->description.isEmpty());
            if (status == 0)
                QCOMPARE(answer.transport->description, QStringLiteral("refused"));
        }
        QStringList got;
        for (const GraphQLError &error : answer.errors)
            got.append(error.effectiveCode());
        QCOMPARE(got, codes);
        QCOMPARE(answer.data, QJsonDocument::fromJson(data).object());
    }

    void errorStage_data()
    {
        QTest::addColumn<QByteArray>("errors");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("persistedQuery");

        const int none = int(ErrorStageAction::None), out = int(ErrorStageAction::SignOut),
                  refresh = int(ErrorStageAction::Refresh);
        const int pqNone = int(PersistedQueryVerdict::None),
                  notFound = int(PersistedQueryVerdict::NotFound),
                  notSupported = int(PersistedQueryVerdict::NotSupported);
        QTest::newRow("none") << q("[]") << none << pqNone;
        QTest::newRow("other codes only")
            << q("[{'message':'a','extensions':{'code':'NOT_FOUND'}},{'message':'b'}]") << none
            << pqNone;
        QTest::newRow("unauthorized code")
            << q("[{'message':'x','extensions':{'code':'UNAUTHORIZED'}}]") << out << pqNone;
        QTest::newRow("unauthorized as message")
            << q("[{'message':'UNAUTHORIZED'}]") << out << pqNone;
        QTest::newRow("code wins over message")
            << q("[{'message':'INVALID_TOKEN','extensions':{'code':'OTHER'}}]") << none << pqNone;
        QTest::newRow("first of the two decides")
            << q("[{'message':'a','extensions':{'code':'X'}},{'message':'b','extensions':{'code':'"
                 "INVALID_TOKEN'}},{'message':'UNAUTHORIZED'}]")
            << refresh << pqNone;
        QTest::newRow("pq not found message")
            << q("[{'message':'PersistedQueryNotFound'}]") << none << notFound;
        QTest::newRow("pq not found code")
            << q("[{'message':'x','extensions':{'code':'PERSISTED_QUERY_NOT_FOUND'}}]") << none
            << notFound;
        QTest::newRow("pq not supported")
            << q("[{'message':'PersistedQueryNotSupported'}]") << none << notSupported;
        QTest::newRow("pq not supported code")
            << q("[{'message':'x','extensions':{'code':'PERSISTED_QUERY_NOT_SUPPORTED'}}]") << none
            << notSupported;
    }

    void errorStage()
    {
        QFETCH(QByteArray, errors);
        QFETCH(int, action);
        QFETCH(int, persistedQuery);
        const QList<GraphQLError> list = errorsOf(errors.constData());
        QCOMPARE(int(errorStageAction(list)), action);
        QCOMPARE(int(persistedQueryVerdict(list)), persistedQuery);
    }

    void refreshAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");

        const int tokens = RefreshOutcome::NewTokens, out = RefreshOutcome::SignOut,
                  transport = RefreshOutcome::TransportFailure;
        const QByteArray good
            = q("{'data':{'refreshAccessTokenV3':{'accessToken':'a','refreshToken':"
                "'r'}}}");
        QTest::newRow("tokens") << 200 << good << tokens;
        QTest::newRow("expired")
            << 200 << q("{'errors':[{'message':'x','extensions':{'code':'EXPIRED_TOKEN'}}]}")
            << out;
        QTest::newRow("unauthorized in a 401")
            << 401 << q("{'errors':[{'message':'x','extensions':{'code':'UNAUTHORIZED'}}]}") << out;
        QTest::newRow("only a later error is expired")
            << 200
            << q("{'errors':[{'message':'x','extensions':{'code':'INTERNAL'}},{'message':'y','"
                 "extensions':{'code':'EXPIRED_TOKEN'}}]}")
            << out; // no tokens either
        QTest::newRow("object missing") << 200 << q("{'data':{}}") << out;
        QTest::newRow("refresh token missing")
            << 200 << q("{'data':{'refreshAccessTokenV3':{'accessToken':'a'}}}") << out;
        QTest::newRow("unreadable") << 200 << QByteArray("<html>") << out;
        QTest::newRow("no answer") << 0 << QByteArray() << transport;
        QTest::newRow("503 without errors") << 503 << QByteArray("busy") << transport;
        QTest::newRow("400 with another error")
            << 400 << q("{'errors':[{'message':'x','extensions':{'code':'BAD_USER_INPUT'}}]}")
            << out;
    }

    void refreshAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        const RefreshOutcome outcome = readRefreshAnswer(parseAnswer(status, 0, {}, body));
        QCOMPARE(int(outcome.kind), kind);
        if (kind == RefreshOutcome::NewTokens) {
            QCOMPARE(outcome.tokens.accessToken, QStringLiteral("a"));
            QCOMPARE(outcome.tokens.refreshToken, QStringLiteral("r"));
        }
    }

    void reporterRules_data()
    {
        QTest::addColumn<QByteArray>("errors");
        QTest::addColumn<QString>("specialCode");
        QTest::addColumn<bool>("specialHasCallback");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");

        const int nothing = ReportDecision::Nothing, call = ReportDecision::CallSpecial,
                  text = ReportDecision::ShowText, key = ReportDecision::ShowKey;
        const QByteArray notFound
            = q("[{'message':'No student','extensions':{'code':'NOT_FOUND'}}]");
        QTest::newRow("no graphql errors") << q("[]") << "NOT_FOUND" << true << nothing << "";
        QTest::newRow("special with callback") << notFound << "NOT_FOUND" << true << call << "";
        QTest::newRow("special with text") << notFound << "NOT_FOUND" << false << text << "special";
        QTest::newRow("special of another code")
            << notFound << "BAD_CODE" << false << key << "error.notFound";
        QTest::newRow("table") << q("[{'message':'m','extensions':{'code':'wrongCode'}}]") << ""
                               << false << key << "error.badCode";
        QTest::newRow("table, invalid code")
            << q("[{'message':'m','extensions':{'code':'INVALID_CODE'}}]") << "" << false << key
            << "error.invalidCode";
        QTest::newRow("own message")
            << q("[{'message':'Too many','extensions':{'code':'TOO_MANY'}}]") << "" << false << text
            << "Too many";
        QTest::newRow("only the first error counts")
            << q("[{'message':'first'},{'message':'m','extensions':{'code':'BAD_CODE'}}]") << ""
            << false << text << "first";
        QTest::newRow("full disk")
            << q("[{'message':'ENOSPC','extensions':{'code':'STORAGE_FULL'}}]") << "" << false
            << key << "error.storageFull";
        QTest::newRow("server failure")
            << q("[{'message':'Internal','extensions':{'code':'INTERNAL_SERVER_ERROR'}}]") << ""
            << false << key << "error.internal";
        QTest::newRow("own message, cut")
            << QByteArray("[{\"message\":\"" + QByteArray(100000, 'x') + "\"}]") << "" << false
            << text << QString(QString(state::kMessageMaxChars - 1, QChar('x')) + QChar(0x2026));
        QTest::newRow("message is not a code") << q("[{'message':'UNAUTHORIZED'}]")
                                               << "UNAUTHORIZED" << false << text << "UNAUTHORIZED";
    }

    void reporterRules()
    {
        QFETCH(QByteArray, errors);
        QFETCH(QString, specialCode);
        QFETCH(bool, specialHasCallback);
        QFETCH(int, kind);
        QFETCH(QString, text);

        ApiError error;
        error.graphQLErrors = errorsOf(errors.constData());
        error.transport = TransportError{500, 0, QStringLiteral("transport")};
        ReportSpecialCase special{specialCode, {}, QStringLiteral("special")};
        if (specialHasCallback)
            special.callback = [] {
            };
        const ReportDecision decision
            = decideReport(error, specialCode.isEmpty() ? nullptr : &special);
        QCOMPARE(int(decision.kind), kind);
        QCOMPARE(decision.text, text);
    }

    void reporterShowsTranslatedMessages()
    {
        state::Store store;
        ui::Translator translator(QStringLiteral("en-us"));
        translator.setTable(QStringLiteral("en-us"),
                            {{QStringLiteral("error.badCredentials"),
                              QStringLiteral("Incorrect email or password!")}});
        const ErrorReporter reporter(store, [&translator](const QString &key) { return translator.t(key); });
        ApiError error;
        error.graphQLErrors = errorsOf("[{'message':'m','extensions':{'code':'BAD_CREDENTIALS'}}]");
        reporter.report(error);
        QJsonObject msg = store.value(state::SliceId::Msg).toObject();
        QCOMPARE(msg.value(QStringLiteral("type")).toString(), QStringLiteral("error"));
        QCOMPARE(msg.value(QStringLiteral("desc")).toString(),
                 QStringLiteral("Incorrect email or password!"));
        QCOMPARE(msg.value(QStringLiteral("open")).toBool(), true);

        // The special case's callback runs instead of a message.
        store.dispatch(QStringLiteral("msg/hide"));
        int called = 0;
        reporter.report(
            error, ReportSpecialCase{QStringLiteral("BAD_CREDENTIALS"), [&] { ++called; }, {}});
        QCOMPARE(called, 1);
        QCOMPARE(store.value(state::SliceId::Msg).toObject().value(QStringLiteral("open")).toBool(),
                 false);

        // No GraphQL errors: nothing at all.
        reporter.report(ApiError{{}, TransportError{0, 1, QStringLiteral("down")}, false});
        QCOMPARE(store.value(state::SliceId::Msg).toObject().value(QStringLiteral("open")).toBool(),
                 false);
    }

    void cacheKeepsObjectsOnce()
    {
        NormalizedCache cache;
        const QJsonObject list
            = QJsonDocument::fromJson(
                  q("{'notifications':[{'id':'1','read':false,'title':'A','__typename':'"
                    "Notification'},"
                    "{'id':'2','read':false,'title':'B','__typename':'Notification'}],"
                    "'meta':{'count':2}}"))
                  .object();
        cache.writeQuery(QStringLiteral("NOTIFICATIONS:{}"), list);
        QCOMPARE(cache.objectCount(), 2);
        QCOMPARE(cache.readQuery(QStringLiteral("NOTIFICATIONS:{}")),
                 std::optional<QJsonObject>(list));

        // A later answer that names the same object changes what every query reads.
        cache.writeObjects(
            QJsonDocument::fromJson(
                q("{'readNotification':{'id':'2','read':true,'__typename':'Notification'}}"))
                .object());
        const QJsonObject read = *cache.readQuery(QStringLiteral("NOTIFICATIONS:{}"));
        const QJsonObject second
            = read.value(QStringLiteral("notifications")).toArray()[1].toObject();
        QCOMPARE(second.value(QStringLiteral("read")), QJsonValue(true));
        QCOMPARE(second.value(QStringLiteral("title")), QJsonValue(QStringLiteral("B")));
        QCOMPARE(cache.object(QStringLiteral("Notification:2"))->value(QStringLiteral("read")),
                 QJsonValue(true));

        // Objects without both type name and id stay inside their answer.
        QCOMPARE(NormalizedCache::objectKey(QJsonObject{{QStringLiteral("id"), 3}}), QString());
        QCOMPARE(
            NormalizedCache::objectKey(QJsonObject{
                {QStringLiteral("id"), 3}, {QStringLiteral("__typename"), QStringLiteral("T")}}),
            QStringLiteral("T:3"));

        QCOMPARE(cache.readQuery(QStringLiteral("other")), std::nullopt);
        cache.clear();
        QVERIFY(cache.isEmpty());
        QCOMPARE(cache.readQuery(QStringLiteral("NOTIFICATIONS:{}")), std::nullopt);
    }

    void cacheKeysIgnoreVariableOrder()
    {
        const QJsonObject a = QJsonDocument::fromJson(q("{'x':1,'y':2}")).object();
        const QJsonObject b = QJsonDocument::fromJson(q("{'y':2,'x':1}")).object();
        QCOMPARE(queryCacheKey(QStringLiteral("N"), a), queryCacheKey(QStringLiteral("N"), b));
        QVERIFY(queryCacheKey(QStringLiteral("N"), a) != queryCacheKey(QStringLiteral("M"), a));
    }

    void settings_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("expected"); // content, account, school, resources, token
        QTest::addColumn<int>("warnings");

        QTest::newRow("defaults") << q("{}") << QStringList()
                                  << QStringList{"http://127.0.0.1:4000/content",
                                                 "http://127.0.0.1:4000/account",
                                                 "http://127.0.0.1:4000/school",
                                                 "http://127.0.0.1:4000",
                                                 "lumivoopen"}
                                  << 0;
        QTest::newRow("file") << q("{'accountEndpoint':'https://api.example.mn/account/',"
                                   "'placeholderToken':'abcdefghij','unknown':1}")
                              << QStringList()
                              << QStringList{"http://127.0.0.1:4000/content",
                                             "https://api.example.mn/account",
                                             "http://127.0.0.1:4000/school",
                                             "http://127.0.0.1:4000",
                                             "abcdefghij"}
                              << 0;
        QTest::newRow("environment over file")
            << q("{'schoolEndpoint':'http://file.example/school'}")
            << QStringList{"LUMIVO_SCHOOL_ENDPOINT=http://env.example/school",
                           "LUMIVO_CONTENT_ENDPOINT=http://env.example/content",
                           "LUMIVO_RESOURCE_SERVER=https://pics.example"}
            << QStringList{"http://env.example/content",
                           "http://127.0.0.1:4000/account",
                           "http://env.example/school",
                           "https://pics.example",
                           "lumivoopen"}
            << 0;
        QTest::newRow("bad values are ignored")
            << q("{'contentEndpoint':'ftp://x/content','placeholderToken':'Bad Token\\r\\n',"
                 "'accountEndpoint':5}")
            << QStringList{"LUMIVO_ACCOUNT_ENDPOINT=not a url"}
            << QStringList{"http://127.0.0.1:4000/content",
                           "http://127.0.0.1:4000/account",
                           "http://127.0.0.1:4000/school",
                           "http://127.0.0.1:4000",
                           "lumivoopen"}
            << 4;
    }

    void settings()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, environment);
        QFETCH(QStringList, expected);
        QFETCH(int, warnings);

        QProcessEnvironment env;
        for (const QString &entry : environment)
            env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
        QStringList warned;
        const ApiSettings s
            = resolveApiSettings(QJsonDocument::fromJson(file).object(), env, &warned);
        QCOMPARE((QStringList{s.contentEndpoint,
                              s.accountEndpoint,
                              s.schoolEndpoint,
                              s.resourceServer,
                              s.placeholderToken}),
                 expected);
        QCOMPARE(warned.size(), warnings);
        for (const QString &line : warned)
            QVERIFY2(!line.contains(QStringLiteral("Bad Token")), qPrintable(line));
        QCOMPARE(s.address(Endpoint::Account), s.accountEndpoint);
    }
};

QTEST_GUILESS_MAIN(TestApiLogic)
#include "tst_api_logic.moc"
