// The client's own work per request: what run() adds on top of the transport.
//
// 1. Canned transport: answers come from memory on the next turn of the event loop, so the
//    time is the client's work (pipeline, JSON, headers, parsing, delivery) plus a small,
//    measured cost of the canned reply itself.
// 2. Loopback: a local HTTP server answers at once; the same request is timed once with a
//    bare QNetworkAccessManager and once through the client, and the medians are compared.
#include "../tests/support/memory_reply.h"
#include "../tests/support/scripted_server.h"

#include "net/api_client.h"
#include "state/store.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QTest>

#include <algorithm>

using namespace lumivo;
using namespace lumivo::net;

namespace {

class CannedReply final : public MemoryReply
{
public:
    CannedReply(const QNetworkRequest &request, QByteArray body, QObject *parent)
        : MemoryReply(request, QNetworkAccessManager::PostOperation, parent)
    {
        setBody(std::move(body));
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 200);
        setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        QMetaObject::invokeMethod(
            this,
            [this] {
                setFinished(true);
                Q_EMIT readyRead();
                Q_EMIT finished();
            },
            Qt::QueuedConnection);
    }
    void abort() override {}
};

class CannedNetwork final : public QNetworkAccessManager
{
public:
    CannedNetwork(QByteArray answer, QObject *parent)
        : QNetworkAccessManager(parent), m_answer(std::move(answer))
    {}

protected:
    QNetworkReply *createRequest(Operation, const QNetworkRequest &request, QIODevice *) override
    {
        return new CannedReply(request, m_answer, this);
    }

private:
    QByteArray m_answer;
};

QByteArray namesAnswer(int count)
{
    QJsonArray names;
    for (int i = 0; i < count; ++i) {
        names.append(QJsonObject{{"id", QString::number(i)},
                                 {"enFirstName", "Saraa"},
                                 {"enLastName", "Bold"},
                                 {"imageHandler", QStringLiteral("face-%1").arg(i)},
                                 {"mnFirstName", QStringLiteral("Сараа")},
                                 {"mnLastName", QStringLiteral("Болд")},
                                 {"__typename", "Person"}});
    }
    return QJsonDocument(QJsonObject{{"data", QJsonObject{{"randomNames", names}}}})
        .toJson(QJsonDocument::Compact);
}

const QByteArray kLogAnswer = R"({"data":{"softwareLog":true}})";
const QJsonObject kLogVariables{
    {"input",
     QJsonObject{
         {"exercise", "randomNumbers"}, {"spentMinutes", 1.5}, {"correct", 10}, {"wrong", 2}}}};

void waitFor(const bool &done)
{
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// One request through the client, waited for.
void runOnce(ApiClient &client, Operation operation, const QJsonObject &variables)
{
    bool done = false;
    client.run(operation, variables, nullptr, [&](const ApiResult &) { done = true; });
    waitFor(done);
}

struct Rig
{
    state::Store store;
    MemorySecretStore secrets;
    TokenVault vault{secrets};
    std::unique_ptr<ApiClient> client;

    Rig(const QString &base, std::function<QNetworkAccessManager *(Endpoint, QObject *)> make)
    {
        vault.load();
        vault.setAccessToken(QStringLiteral("access-token-of-forty-three-characters-xxxx"));
        ApiClient::Options options;
        options.settings = defaultApiSettings();
        options.settings.contentEndpoint = base + "/content";
        options.settings.schoolEndpoint = base + "/school";
        options.settings.accountEndpoint = base + "/account";
        options.makeNetwork = std::move(make);
        client = std::make_unique<ApiClient>(store, vault, options);
        client->setCurrentPath(QStringLiteral("/exercises"));
    }
};

} // namespace

class BenchApiClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cannedTransportAlone()
    {
        CannedNetwork network(kLogAnswer, nullptr);
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:4000/school/api")));
        QBENCHMARK
        {
            QNetworkReply *reply = network.post(request, QByteArray("{}"));
            bool done = false;
            connect(reply, &QNetworkReply::finished, reply, [&] { done = true; });
            waitFor(done);
            reply->readAll();
            delete reply;
        }
    }

    void clientSoftwareLog()
    {
        Rig rig(QStringLiteral("http://127.0.0.1:4000"),
                [](Endpoint, QObject *parent) { return new CannedNetwork(kLogAnswer, parent); });
        QBENCHMARK
        {
            runOnce(*rig.client, Operation::SoftwareLog, kLogVariables);
        }
    }

    void clientRandomNames50()
    {
        Rig rig(QStringLiteral("http://127.0.0.1:4000"), [](Endpoint, QObject *parent) {
            return new CannedNetwork(namesAnswer(50), parent);
        });
        rig.client->setCurrentPath(QStringLiteral("/exercises/main/namesAndFaces/settings"));
        QBENCHMARK
        {
            runOnce(*rig.client, Operation::RandomNames, {{"count", 50}});
        }
    }

    void loopbackOverhead()
    {
        ScriptedServer server;
        QVERIFY(server.listen());
        server.setHandler([](const HttpRequest &) { return HttpAnswer{200, kLogAnswer, {}}; });
        const int rounds = qEnvironmentVariableIntValue("BENCH_ROUNDS") > 0
                               ? qEnvironmentVariableIntValue("BENCH_ROUNDS")
                               : 2000;

        // The same request as the client makes, so that only the client's own work differs.
        QNetworkAccessManager bare;
        bare.setCookieJar(new QNetworkCookieJar(&bare));
        QNetworkRequest request(QUrl(server.base() + QStringLiteral("/school/api")));
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/json"));
        request.setRawHeader("accept", "*/*");
        request.setRawHeader("authorization",
                             "Bearer2 access-token-of-forty-three-characters-xxxx");
        request.setTransferTimeout(30000);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        const QByteArray body = requestBody(operationInfo(Operation::SoftwareLog),
                                            kLogVariables,
                                            false,
                                            sha256Hex(operationInfo(Operation::SoftwareLog).text));
        const auto bareOnce = [&] {
            QNetworkReply *reply = bare.post(request, body);
            bool done = false;
            connect(reply, &QNetworkReply::finished, reply, [&] { done = true; });
            waitFor(done);
            reply->readAll();
            reply->deleteLater();
        };
        Rig rig(server.base(),
                [](Endpoint, QObject *parent) { return new QNetworkAccessManager(parent); });
        const auto clientOnce = [&] {
            runOnce(*rig.client, Operation::SoftwareLog, kLogVariables);
        };

        // Interleaved, so that both see the same load of a shared machine.
        for (int i = 0; i < rounds / 10; ++i) {
            bareOnce();
            clientOnce();
        }
        QList<qint64> bareNs, clientNs, differenceNs;
        QElapsedTimer timer;
        for (int i = 0; i < rounds; ++i) {
            timer.start();
            bareOnce();
            const qint64 b = timer.nsecsElapsed();
            timer.start();
            clientOnce();
            const qint64 c = timer.nsecsElapsed();
            bareNs.append(b);
            clientNs.append(c);
            differenceNs.append(c - b);
            server.requests.clear();
        }
        const auto median = [](QList<qint64> values) {
            std::sort(values.begin(), values.end());
            return values[values.size() / 2] / 1000.0;
        };
        qInfo("loopback round trip, medians over %d interleaved pairs:", rounds);
        qInfo("  bare QNetworkAccessManager: %8.1f us", median(bareNs));
        qInfo("  through ApiClient:          %8.1f us", median(clientNs));
        qInfo("  client's own work (median of pair differences): %6.1f us", median(differenceNs));
    }
};

QTEST_GUILESS_MAIN(BenchApiClient)
#include "bench_api_client.moc"
