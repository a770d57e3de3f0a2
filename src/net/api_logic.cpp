#include "api_logic.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>

namespace lumivo::net {

Endpoint chooseEndpoint(const QString &routePath, state::Mode mode)
{
    const QStringList pieces = routePath.split(QLatin1Char('/'));
    const auto piece = [&pieces](int i) {
        return i < pieces.size() ? pieces.at(i) : QString();
    };
    if (piece(4) == QLatin1String("settings") || piece(2) == QLatin1String("exam"))
        return Endpoint::Content;
    if (mode == state::Mode::Graduated)
        return Endpoint::Account;
    return Endpoint::School;
}

QString sha256Hex(const QString &text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QList<GraphQLError> parseErrors(const QJsonValue &errors)
{
    QList<GraphQLError> list;
    const QJsonArray items = errors.toArray();
    list.reserve(items.size());
    for (const QJsonValue &item : items) {
        const QJsonObject object = item.toObject();
        GraphQLError error;
        error.message = state::clippedText(object.value(QLatin1String("message")).toString());
        error.code = object.value(QLatin1String("extensions"))
                         .toObject()
                         .value(QLatin1String("code"))
                         .toString();
        error.raw = object;
        list.append(std::move(error));
    }
    return list;
}

QString transportMessageKey(const TransportError &error)
{
    switch (error.kind) {
    case TransportError::Kind::Timeout:
        return QStringLiteral("error.timeout");
    case TransportError::Kind::ServerError:
        return QStringLiteral("error.serverError");
    case TransportError::Kind::NoConnection:
        break;
    }
    return QStringLiteral("error.noConnection");
}

ParsedAnswer parseAnswer(int httpStatus,
                         int networkError,
                         const QString &networkErrorText,
                         const QByteArray &body)
{
    ParsedAnswer answer;
    if (httpStatus == 0) {
        // A transfer timeout ends the reply as cancelled; the platform's own time-out too.
        const bool late = networkError == QNetworkReply::OperationCanceledError
                          || networkError == QNetworkReply::TimeoutError;
        answer.transport = TransportError{0,
                                          networkError,
                                          networkErrorText.isEmpty()
                                              ? QStringLiteral("The server could not be reached")
                                              : networkErrorText,
                                          late ? TransportError::Kind::Timeout
                                               : TransportError::Kind::NoConnection};
        return answer;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    const bool isObject = parseError.error == QJsonParseError::NoError && document.isObject();
    const QJsonObject object = document.object();
    answer.readable = isObject;
    if (httpStatus < 200 || httpStatus > 299) {
        answer.transport = TransportError{
            httpStatus,
            networkError,
            QStringLiteral("Response not successful: Received status code %1").arg(httpStatus),
            TransportError::Kind::ServerError};
        // A failed answer that still carries an error list is examined like any other.
        if (isObject && object.value(QLatin1String("errors")).isArray())
            answer.errors = parseErrors(object.value(QLatin1String("errors")));
        return answer;
    }
    if (!isObject) {
        answer.transport = TransportError{
            httpStatus,
            networkError,
            QStringLiteral("The server's answer could not be read"),
            TransportError::Kind::ServerError};
        return answer;
    }
    answer.data = object.value(QLatin1String("data")).toObject();
    answer.errors = parseErrors(object.value(QLatin1String("errors")));
    return answer;
}

PersistedQueryVerdict persistedQueryVerdict(const QList<GraphQLError> &errors)
{
    for (const GraphQLError &error : errors) {
        if (error.message == QLatin1String("PersistedQueryNotSupported")
            || error.code == QLatin1String("PERSISTED_QUERY_NOT_SUPPORTED"))
            return PersistedQueryVerdict::NotSupported;
        if (error.message == QLatin1String("PersistedQueryNotFound")
            || error.code == QLatin1String("PERSISTED_QUERY_NOT_FOUND"))
            return PersistedQueryVerdict::NotFound;
    }
    return PersistedQueryVerdict::None;
}

ErrorStageAction errorStageAction(const QList<GraphQLError> &errors)
{
    for (const GraphQLError &error : errors) {
        const QString code = error.effectiveCode();
        if (code == QLatin1String("UNAUTHORIZED"))
            return ErrorStageAction::SignOut;
        if (code == QLatin1String("INVALID_TOKEN"))
            return ErrorStageAction::Refresh;
    }
    return ErrorStageAction::None;
}

RefreshOutcome readRefreshAnswer(const ParsedAnswer &answer)
{
    RefreshOutcome outcome;
    if (!answer.errors.isEmpty()) {
        const QString code = answer.errors.first().effectiveCode();
        if (code == QLatin1String("EXPIRED_TOKEN") || code == QLatin1String("UNAUTHORIZED"))
            return outcome; // SignOut
    }
    // No answer at all, or a failed status without a GraphQL verdict: the server has not
    // refused the sign-in, so nothing is decided about it.
    if (answer.transport && answer.errors.isEmpty()
        && (answer.transport->httpStatus == 0 || answer.transport->httpStatus < 200
            || answer.transport->httpStatus > 299)) {
        outcome.kind = RefreshOutcome::TransportFailure;
        outcome.transport = answer.transport;
        return outcome;
    }
    const QJsonObject pair = answer.data.value(QLatin1String("refreshAccessTokenV3")).toObject();
    const QString access = pair.value(QLatin1String("accessToken")).toString();
    const QString refresh = pair.value(QLatin1String("refreshToken")).toString();
    if (access.isEmpty() || refresh.isEmpty())
        return outcome; // SignOut
    outcome.kind = RefreshOutcome::NewTokens;
    outcome.tokens = TokenPair{access, refresh};
    return outcome;
}

QByteArray requestBody(const OperationInfo &operation,
                       const QJsonObject &variables,
                       bool withText,
                       const QString &hash)
{
    QJsonObject body{
        {QStringLiteral("operationName"), operation.name},
        {QStringLiteral("variables"), variables},
    };
    if (!hash.isEmpty()) {
        body.insert(QStringLiteral("extensions"),
                    QJsonObject{{QStringLiteral("persistedQuery"),
                                 QJsonObject{{QStringLiteral("version"), 1},
                                             {QStringLiteral("sha256Hash"), hash}}}});
    }
    if (withText)
        body.insert(QStringLiteral("query"), operation.text);
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

QString queryCacheKey(const QString &operationName, const QJsonObject &variables)
{
    return operationName + QLatin1Char(':')
           + QString::fromUtf8(QJsonDocument(variables).toJson(QJsonDocument::Compact));
}

QString errorMessageKey(const QString &code)
{
    static const QHash<QString, QString> keys{
        {QStringLiteral("name"), QStringLiteral("error.error")},
        {QStringLiteral("internal"), QStringLiteral("error.internal")},
        {QStringLiteral("wrongCode"), QStringLiteral("error.badCode")},
        {QStringLiteral("NOT_FOUND"), QStringLiteral("error.notFound")},
        {QStringLiteral("BAD_CREDENTIALS"), QStringLiteral("error.badCredentials")},
        {QStringLiteral("BAD_CODE"), QStringLiteral("error.badCode")},
        {QStringLiteral("ALREADY_REGISTERED"), QStringLiteral("error.alreadyRegistered")},
        {QStringLiteral("NOT_REGISTERED"), QStringLiteral("error.notRegistered")},
        {QStringLiteral("INVALID_CODE"), QStringLiteral("error.invalidCode")},
        {QStringLiteral("NOT_ACTIVATED"), QStringLiteral("error.notActivated")},
        {QStringLiteral("CODE_EXPIRED"), QStringLiteral("error.codeExpired")},
        {QStringLiteral("UNAUTHORIZED"), QStringLiteral("error.unauthorized")},
        // The server's own English text never reaches an interface in another language.
        {QStringLiteral("STORAGE_FULL"), QStringLiteral("error.storageFull")},
        {QStringLiteral("INTERNAL_SERVER_ERROR"), QStringLiteral("error.internal")},
    };
    return keys.value(code);
}

ReportDecision decideReport(const ApiError &error, const ReportSpecialCase *special)
{
    if (error.graphQLErrors.isEmpty())
        return {};
    const GraphQLError &first = error.graphQLErrors.first();
    if (special && !special->code.isEmpty() && first.code == special->code) {
        if (special->callback)
            return {ReportDecision::CallSpecial, {}};
        return {ReportDecision::ShowText, special->text};
    }
    const QString key = errorMessageKey(first.code);
    if (!key.isEmpty())
        return {ReportDecision::ShowKey, key};
    return {ReportDecision::ShowText, first.message};
}

} // namespace lumivo::net
