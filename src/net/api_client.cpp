#include "api_client.h"

#include "state/actions.h"
#include "state/store.h"
#include "state/views.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <QIODevice>

#include <cmath>
#include <cstring>

namespace lumivo::net {

Q_LOGGING_CATEGORY(lcApi, "lumivo.accounts.api")

struct ApiClient::Request
{
    quint64 serial = 0;
    const OperationInfo *operation = nullptr;
    QJsonObject variables;
    Endpoint endpoint = Endpoint::School;
    FetchPolicy policy = FetchPolicy::NoCache;
    quint64 generation = 0; // of the client it was started with
    bool hasContext = false;
    QPointer<QObject> context;
    Done done;
    // Sent again after a refresh: carries the new token and skips the error stage.
    bool retry = false;
    QString retryToken;
    bool delivered = false;
};

namespace {

const QByteArray kBearer = QByteArrayLiteral("Bearer2 ");

// A student id as the key of `studentTokens`.
QString idText(const QJsonValue &id)
{
    if (id.isString())
        return id.toString();
    if (id.isDouble()) {
        const double d = id.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 9.0e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    return {};
}

bool isNone(const QJsonValue &value)
{
    return value.isNull() || value.isUndefined()
           || (value.isString() && value.toString().isEmpty());
}

// The body of a token refresh. The network layer sends a request again by itself when its
// connection closes before an answer; for a refresh that would spend the same token twice,
// and the server takes a spent token for a replay. This body refuses to be read a second
// time, so such a resend fails (ContentReSendError) instead of leaving the machine.
class OneShotBody final : public QIODevice
{
public:
    OneShotBody(QByteArray bytes, QObject *parent) : QIODevice(parent), m_bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly);
    }
    qint64 size() const override { return m_bytes.size(); }
    bool reset() override { return false; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = qBound<qint64>(0, m_bytes.size() - pos(), maxSize);
        std::memcpy(data, m_bytes.constData() + pos(), size_t(n));
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
};

ParsedAnswer readReply(QNetworkReply &reply)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString late = QStringLiteral("The server did not answer in time");
    switch (limitHit(reply)) {
    case LimitHit::TooLarge: {
        ParsedAnswer answer;
        answer.transport = TransportError{status,
                                          int(reply.error()),
                                          QStringLiteral("The server's answer was too large"),
                                          TransportError::Kind::ServerError};
        return answer;
    }
    case LimitHit::Deadline:
        return parseAnswer(0, int(QNetworkReply::TimeoutError), late, {});
    case LimitHit::None:
        break;
    }
    QString text;
    if (status == 0) {
        // A transfer timeout ends the reply as cancelled.
        text = reply.error() == QNetworkReply::OperationCanceledError ? late : reply.errorString();
    }
    return parseAnswer(status, int(reply.error()), text, reply.readAll());
}

ApiResult resultOf(const ParsedAnswer &answer)
{
    ApiResult result;
    result.data = answer.data;
    if (!answer.errors.isEmpty() || answer.transport)
        result.error = ApiError{answer.errors, answer.transport, false};
    return result;
}

void logoutError(const QString &error)
{
    qCWarning(lcApi).noquote() << "Logout error:" << error;
}

} // namespace

ApiClient::ApiClient(state::Store &store, TokenVault &vault, QObject *parent)
    : ApiClient(store, vault, Options{}, parent)
{}

ApiClient::ApiClient(state::Store &store, TokenVault &vault, Options options, QObject *parent)
    : Api(vault, parent)
    , m_store(store)
    , m_settings(options.settings)
    , m_options(std::move(options))
{
    const state::AppState &s = m_store.state();
    m_endpoint = chooseEndpoint(m_path, state::GeneralView(s).mode());
    m_userId = state::UserView(s).id();
    connect(&m_store, &state::Store::changed, this, [this](state::SliceMask slices) {
        if (slices
            & (state::sliceBit(state::SliceId::User) | state::sliceBit(state::SliceId::General)))
            reevaluate();
    });
}

ApiClient::~ApiClient()
{
    // Answers that arrive while the client goes are dropped, not delivered.
    m_closing = true;
    for (QNetworkAccessManager *network : m_networks) {
        if (network && network->parent() == this)
            delete network;
    }
}

void ApiClient::setCurrentPath(const QString &path)
{
    m_path = path;
    reevaluate();
}

void ApiClient::reevaluate()
{
    const state::AppState &s = m_store.state();
    const Endpoint endpoint = chooseEndpoint(m_path, state::GeneralView(s).mode());
    const QString userId = state::UserView(s).id();
    if (endpoint == m_endpoint && userId == m_userId)
        return;
    // A new client with an empty cache; tokens, flags and the queue stay.
    m_endpoint = endpoint;
    m_userId = userId;
    ++m_generation;
    m_cache.clear();
    Q_EMIT clientRebuilt();
}

QNetworkAccessManager *ApiClient::makeNetwork(Endpoint endpoint)
{
    return m_options.makeNetwork ? m_options.makeNetwork(endpoint, this)
                                 : new QNetworkAccessManager(this);
}

QNetworkAccessManager &ApiClient::network(Endpoint endpoint)
{
    QNetworkAccessManager *&network = m_networks[int(endpoint)];
    if (!network) {
        network = makeNetwork(endpoint);
        // Each endpoint keeps its own cookies.
        network->setCookieJar(new QNetworkCookieJar(network));
    }
    return *network;
}

QString ApiClient::digest(Operation operation)
{
    std::optional<QString> &known = m_digests[int(operation)];
    if (!known)
        known = sha256Hex(operationInfo(operation).text);
    return *known;
}

void ApiClient::run(Operation operation,
                    const QJsonObject &variables,
                    QObject *context,
                    Done done,
                    std::optional<FetchPolicy> policy)
{
    const OperationInfo &info = operationInfo(operation);
    auto request = std::make_shared<Request>();
    request->serial = m_nextSerial++;
    request->operation = &info;
    request->variables = variables;
    request->endpoint = m_endpoint;
    request->policy = policy.value_or(info.defaultPolicy);
    request->generation = m_generation;
    request->hasContext = context != nullptr;
    request->context = context;
    request->done = std::move(done);

    if (info.kind == OperationKind::Query && request->policy == FetchPolicy::CacheFirst) {
        if (std::optional<QJsonObject> cached
            = m_cache.readQuery(queryCacheKey(info.name, variables))) {
            ApiResult result;
            result.data = std::move(*cached);
            result.fromCache = true;
            QMetaObject::invokeMethod(
                this, [this, request, result] { deliver(request, result); }, Qt::QueuedConnection);
            return;
        }
    }
    send(request, false, true);
}

void ApiClient::send(const RequestPtr &request, bool withText, bool withHash)
{
    if (!m_persistedQueries) {
        withText = true;
        withHash = false;
    }
    const OperationInfo &info = *request->operation;
    const QString hash = withHash ? digest(info.id) : QString();

    QNetworkRequest http(QUrl(m_settings.address(request->endpoint) + QStringLiteral("/api")));
    http.setRawHeader(QByteArrayLiteral("accept"), QByteArrayLiteral("*/*"));
    http.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (request->endpoint != Endpoint::Content) {
        QString token = request->retry ? request->retryToken : m_vault.accessToken();
        if (token.isEmpty())
            token = m_settings.placeholderToken;
        http.setRawHeader(QByteArrayLiteral("authorization"), kBearer + token.toUtf8());
    }
    http.setTransferTimeout(m_options.transferTimeoutMs);
    http.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                      QNetworkRequest::ManualRedirectPolicy);

    QNetworkReply *reply = network(request->endpoint)
                               .post(http, requestBody(info, request->variables, withText, hash));
    watchReply(reply, m_options.limits);
    connect(reply, &QNetworkReply::finished, this, [this, reply, request, withText, withHash] {
        reply->deleteLater();
        if (m_closing)
            return;
        handleAnswer(request, readReply(*reply), withText, withHash);
    });
}

void ApiClient::handleAnswer(const RequestPtr &request,
                             ParsedAnswer answer,
                             bool sentText,
                             bool sentHash)
{
    // Persisted-query stage, on the way back.
    switch (persistedQueryVerdict(answer.errors)) {
    case PersistedQueryVerdict::NotSupported:
        if (sentHash) {
            // From now on every operation goes with its text, for every endpoint.
            m_persistedQueries = false;
            send(request, true, false);
            return;
        }
        break;
    case PersistedQueryVerdict::NotFound:
        if (sentHash && !sentText) {
            send(request, true, true);
            return;
        }
        break;
    case PersistedQueryVerdict::None:
        break;
    }
    if (request->retry) {
        // The answer of a retry goes to its caller as it is.
        deliver(request, resultOf(answer));
        return;
    }
    errorStage(request, answer);
}

void ApiClient::errorStage(const RequestPtr &request, const ParsedAnswer &answer)
{
    switch (errorStageAction(answer.errors)) {
    case ErrorStageAction::SignOut:
        forcedSignOut();
        deliver(request, resultOf(answer));
        return;
    case ErrorStageAction::Refresh:
        // Join the queue first: a refresh that ends at once (no stored token) must find it.
        m_refreshQueue.append(request);
        if (!m_refreshInFlight)
            startRefresh(request->endpoint);
        return;
    case ErrorStageAction::None:
        break;
    }
    if (answer.transport)
        showTransportFailure(*answer.transport);
    deliver(request, resultOf(answer));
}

void ApiClient::deliver(const RequestPtr &request, ApiResult result)
{
    if (request->delivered)
        return;
    request->delivered = true;
    const OperationInfo &info = *request->operation;
    if (result.ok() && !result.fromCache && request->policy != FetchPolicy::NoCache
        && request->generation == m_generation) {
        if (info.kind == OperationKind::Query)
            m_cache.writeQuery(queryCacheKey(info.name, request->variables), result.data);
        else
            m_cache.writeObjects(result.data);
    }
    if (request->hasContext && !request->context)
        return;
    const Done done = std::move(request->done);
    if (done)
        done(result);
}

void ApiClient::startRefresh(Endpoint endpoint)
{
    m_refreshInFlight = true;
    const quint64 serial = ++m_refreshSerial;
    if (!m_vault.isLoadStarted())
        m_vault.load();
    m_vault.whenLoaded(this, [this, serial, endpoint] { sendRefresh(serial, endpoint); });
}

void ApiClient::sendRefresh(quint64 serial, Endpoint endpoint)
{
    if (serial != m_refreshSerial || !m_refreshInFlight)
        return;
    const QString refreshToken = m_vault.refreshToken();
    if (refreshToken.isEmpty()) {
        qCInfo(lcApi) << "No refresh token is stored: the sign-in has ended";
        forcedSignOut();
        return;
    }
    // The refresh bypasses the pipeline: no authorization, no cookies, the full text.
    QNetworkRequest http(QUrl(m_settings.address(endpoint) + QStringLiteral("/api")));
    http.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    http.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    http.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    http.setTransferTimeout(m_options.transferTimeoutMs);
    http.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                      QNetworkRequest::ManualRedirectPolicy);
    // Sent once, on a connection of its own (a kept-alive one the server has closed would
    // need the resend the body forbids), over HTTP/1.1 where that rule holds.
    http.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    http.setRawHeader(QByteArrayLiteral("connection"), QByteArrayLiteral("close"));
    const QByteArray body = requestBody(operationInfo(Operation::RefreshAccessTokenV3),
                                        QJsonObject{{QStringLiteral("refreshToken"), refreshToken}},
                                        true,
                                        QString());
    QNetworkAccessManager *own = makeNetwork(endpoint);
    QNetworkReply *reply = own->post(http, new OneShotBody(body, own));
    watchReply(reply, m_options.limits);
    connect(reply, &QNetworkReply::finished, this, [this, reply, own, serial] {
        reply->deleteLater();
        own->deleteLater();
        if (m_closing)
            return;
        finishRefresh(serial, readReply(*reply));
    });
}

void ApiClient::finishRefresh(quint64 serial, const ParsedAnswer &answer)
{
    if (serial != m_refreshSerial || !m_refreshInFlight)
        return; // a sign-out came first; these tokens belong to nobody now
    const RefreshOutcome outcome = readRefreshAnswer(answer);
    switch (outcome.kind) {
    case RefreshOutcome::SignOut:
        forcedSignOut();
        return;
    case RefreshOutcome::TransportFailure: {
        // The server was not reached, so it refused nothing: the sign-in and the device's
        // students stay, and the waiting requests end with the transport failure.
        const QList<RequestPtr> waiting = std::exchange(m_refreshQueue, {});
        m_studentInRemoval = QJsonValue();
        m_refreshInFlight = false;
        showTransportFailure(*outcome.transport);
        ApiResult failed;
        failed.error = ApiError{{}, outcome.transport, false};
        for (const RequestPtr &request : waiting)
            deliver(request, failed);
        return;
    }
    case RefreshOutcome::NewTokens:
        break;
    }
    // The server has spent the old token: the new pair is used from memory even when it
    // cannot be stored, and the user is told (once) that it lasts only this run.
    const QPointer<ApiClient> self(this);
    auto told = std::make_shared<bool>(false);
    const TokenVault::ErrorHandler notStored = [self, told](const QString &) {
        if (self && !std::exchange(*told, true))
            self->m_store.dispatch(state::actions::showMessage(
                state::MessageType::Error, self->text(QStringLiteral("auth.tokensNotSaved"))));
    };
    m_vault.setAccessToken(outcome.tokens.accessToken);
    m_vault.setRefreshToken(outcome.tokens.refreshToken, notStored);
    const QJsonValue owner = tokenOwner();
    if (!isNone(owner) && m_vault.hasStudentTokens(idText(owner)))
        m_vault.setStudentTokens(idText(owner), outcome.tokens, notStored);

    const QList<RequestPtr> waiting = std::exchange(m_refreshQueue, {});
    for (const RequestPtr &request : waiting) {
        request->retry = true;
        request->retryToken = outcome.tokens.accessToken;
        send(request, false, true);
    }
    m_studentInRemoval = QJsonValue();
    m_refreshInFlight = false;
}

QJsonValue ApiClient::tokenOwner() const
{
    const state::UserView user(m_store.state());
    if (user.loggedIn()) {
        // Only a student's tokens are kept per id; a teacher or "pro" account whose id
        // happens to equal a student's must not touch that student.
        if (user.type() == QLatin1String("student"))
            return user.record().value(QStringLiteral("id"));
        return QJsonValue(QJsonValue::Null);
    }
    return isNone(m_studentInRemoval) ? QJsonValue(QJsonValue::Null) : m_studentInRemoval;
}

QString ApiClient::studentFirstName(const QJsonValue &id) const
{
    for (const QJsonObject &student : state::studentList(m_store.state())) {
        if (student.value(QStringLiteral("id")) == id)
            return state::UserView(student).firstName();
    }
    return state::UserView(m_store.state()).firstName();
}

void ApiClient::forcedSignOut()
{
    if (m_signingOut)
        return;
    m_signingOut = true;
    QList<RequestPtr> dropped;
    try {
        forcedSignOutSteps(dropped);
    } catch (const std::exception &error) {
        logoutError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        logoutError(QStringLiteral("unknown failure"));
    }
    m_signingOut = false;
    Q_EMIT signedOut();
    // The requests that waited for the refresh end now, with a failure of their own.
    ApiResult failed;
    failed.error = ApiError{};
    failed.error->droppedBySignOut = true;
    for (const RequestPtr &request : std::as_const(dropped))
        deliver(request, failed);
}

void ApiClient::forcedSignOutSteps(QList<RequestPtr> &dropped)
{
    dropped = std::exchange(m_refreshQueue, {});
    m_refreshInFlight = false;
    ++m_refreshSerial; // an answer of the refresh in flight is ignored from now on

    m_vault.forgetAccessToken();
    m_vault.removeRefreshToken(logoutError);

    const QJsonValue owner = tokenOwner();
    std::optional<QString> signedOutName;
    if (!isNone(owner)) {
        // A student in removal was leaving anyway; any other student is told about.
        if (owner != m_studentInRemoval)
            signedOutName = studentFirstName(owner);
        m_vault.removeStudentTokens(idText(owner), logoutError);
        // The server ended the sign-in, not the child: its drills wait for it to be added again.
        if (signedOutName) {
            if (const auto listed = state::listedStudent(m_store.state(), idText(owner)))
                m_store.dispatch(state::actions::keepNailProgress(
                    owner, listed->value(QStringLiteral("nailExerciseProgress")).toObject()));
        }
        m_store.dispatch(state::actions::removeStudent(owner));
    }
    m_cache.clear();
    m_store.dispatch(state::actions::logout());
    m_studentInRemoval = QJsonValue();
    if (signedOutName) {
        m_store.dispatch(state::actions::showMessage(
            state::MessageType::Error,
            text(QStringLiteral("auth.studentSignedOut"))
                .replace(QStringLiteral("{{studentFirstName}}"), *signedOutName)));
    }
}

QString ApiClient::text(const QString &key) const
{
    return m_options.texts ? m_options.texts(key) : key;
}

void ApiClient::showTransportFailure(const TransportError &error)
{
    // The user reads a sentence in the interface language; the detail goes to the log.
    qCWarning(lcApi).noquote() << "Request failed:" << error.description;
    m_store.dispatch(
        state::actions::showMessage(state::MessageType::Error, text(transportMessageKey(error))));
}

} // namespace lumivo::net
