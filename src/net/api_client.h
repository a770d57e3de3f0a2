#pragma once

#include "api.h"
#include "api_logic.h"
#include "api_settings.h"
#include "normalized_cache.h"
#include "operations.h"
#include "reply_limits.h"
#include "token_vault.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace lumivo::state {
class Store;
}

namespace lumivo::net {

// The one GraphQL client of the application.
//
// It picks the endpoint from the current route (setCurrentPath, to be called on every
// change of route) and from `general.mode`; attaches the access token (or the placeholder
// token; nothing for the content endpoint); sends every operation as a persisted query;
// renews an expired access token with one refresh while the other requests wait; signs the
// user out when the server refuses the sign-in; and shows transport failures through
// "msg/show". All of it runs on the interface thread.
class ApiClient final : public Api
{
    Q_OBJECT
public:
    struct Options
    {
        ApiSettings settings = defaultApiSettings();
        // Makes the network access of one endpoint (each keeps its own cookies). Tests and
        // benchmarks replace it; by default a plain QNetworkAccessManager.
        std::function<QNetworkAccessManager *(Endpoint, QObject *parent)> makeNetwork;
        // A request without an answer after this long fails as a transport error.
        int transferTimeoutMs = 30000;
        // Bytes and overall time one answer may take.
        ReplyLimits limits;
        // The text of a translation key, for the messages the client shows itself.
        std::function<QString(const QString &key)> texts;
    };

    ApiClient(state::Store &store, TokenVault &vault, Options options, QObject *parent = nullptr);
    ApiClient(state::Store &store, TokenVault &vault, QObject *parent = nullptr);
    ~ApiClient() override;

    void run(Operation operation,
             const QJsonObject &variables,
             QObject *context,
             Done done,
             std::optional<FetchPolicy> policy = std::nullopt) override;

    // Route hook: call with the new path on every change of route (and once at start).
    void setCurrentPath(const QString &path);
    QString currentPath() const { return m_path; }

    Endpoint endpoint() const { return m_endpoint; }
    QString endpointAddress() const { return m_settings.address(m_endpoint); }
    const ApiSettings &settings() const { return m_settings; }
    // Counts the rebuilds of the client (each with a fresh answer cache).
    quint64 clientGeneration() const { return m_generation; }

    bool refreshInFlight() const { return m_refreshInFlight; }
    qsizetype refreshQueueSize() const { return m_refreshQueue.size(); }
    // False once a server said it does not support persisted queries; for the rest of the run.
    bool persistedQueriesEnabled() const { return m_persistedQueries; }
    const NormalizedCache &cache() const { return m_cache; }

Q_SIGNALS:
    void clientRebuilt();
    void signedOut(); // after a forced sign-out

private:
    struct Request;
    using RequestPtr = std::shared_ptr<Request>;

    void reevaluate();
    QNetworkAccessManager &network(Endpoint endpoint);
    QNetworkAccessManager *makeNetwork(Endpoint endpoint);
    QString digest(Operation operation);
    void send(const RequestPtr &request, bool withText, bool withHash);
    void handleAnswer(const RequestPtr &request, ParsedAnswer answer, bool sentText, bool sentHash);
    void errorStage(const RequestPtr &request, const ParsedAnswer &answer);
    void deliver(const RequestPtr &request, ApiResult result);
    void startRefresh(Endpoint endpoint);
    void sendRefresh(quint64 serial, Endpoint endpoint);
    void finishRefresh(quint64 serial, const ParsedAnswer &answer);
    void forcedSignOut();
    void forcedSignOutSteps(QList<RequestPtr> &dropped);
    // The owner of the current tokens, as a store value (null when none): the signed-in
    // student, else the student in removal.
    QJsonValue tokenOwner() const;
    void showTransportFailure(const TransportError &error);
    QString text(const QString &key) const;
    QString studentFirstName(const QJsonValue &id) const;

    state::Store &m_store;
    ApiSettings m_settings;
    Options m_options;

    // The current client: endpoint, user id and its answer cache.
    QString m_path = QStringLiteral("/");
    Endpoint m_endpoint = Endpoint::School;
    QString m_userId;
    quint64 m_generation = 0;
    NormalizedCache m_cache;

    // Belongs to the application run and survives every rebuild.
    std::array<QNetworkAccessManager *, 3> m_networks{};
    std::array<std::optional<QString>, kOperationCount> m_digests;
    bool m_persistedQueries = true;
    bool m_refreshInFlight = false;
    quint64 m_refreshSerial = 0;
    QList<RequestPtr> m_refreshQueue;
    bool m_signingOut = false;
    quint64 m_nextSerial = 1;
    bool m_closing = false;
};

} // namespace lumivo::net
