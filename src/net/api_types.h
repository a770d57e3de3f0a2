#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace lumivo::net {

// The three back-end endpoints.
enum class Endpoint { Content, Account, School };
QString endpointName(Endpoint endpoint); // "content", "account", "school"

// How a query uses the answer cache. Mutations always go to the server.
enum class FetchPolicy {
    CacheFirst,  // a complete cached answer is used; otherwise ask and keep the answer
    NetworkOnly, // always ask; keep the answer
    NoCache,     // always ask; keep nothing
};

// One item of an answer's `errors` list.
struct GraphQLError
{
    QString message;
    QString code;    // `extensions.code`, empty when there is none
    QJsonObject raw; // the item as received
    // The code the client acts on: `extensions.code`, else the message.
    QString effectiveCode() const { return code.isEmpty() ? message : code; }
};

// A request that got no usable HTTP answer, or an answer whose status is not 2xx.
struct TransportError
{
    int httpStatus = 0;   // 0 when no answer arrived
    int networkError = 0; // QNetworkReply::NetworkError, 0 when the connection worked
    QString description;  // the technical detail, for the log
    // What the user is told: no connection, no answer in time, or a failure of the server.
    enum class Kind { NoConnection, Timeout, ServerError } kind = Kind::NoConnection;
};

struct ApiError
{
    QList<GraphQLError> graphQLErrors;
    std::optional<TransportError> transport;
    // The request waited for a token refresh that ended in a sign-out; it was never answered.
    bool droppedBySignOut = false;

    // The first error's code, empty when there are no GraphQL errors.
    QString firstCode() const
    {
        return graphQLErrors.isEmpty() ? QString() : graphQLErrors.first().code;
    }
};

// What a caller receives: the answer's `data`, or a failure.
struct ApiResult
{
    QJsonObject data;
    std::optional<ApiError> error;
    bool fromCache = false;

    bool ok() const { return !error.has_value(); }
};

} // namespace lumivo::net
