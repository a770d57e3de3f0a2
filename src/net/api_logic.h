#pragma once

// The client's rules as pure functions over plain values: which endpoint serves a page,
// how an answer reads, what the error stage and the persisted-query stage do with it,
// what a refresh answer means, and which message the error reporter shows.

#include "api_types.h"
#include "operations.h"

#include "state/actions.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

namespace lumivo::net {

// Settings pages of main exercises (/exercises/main/<key>/settings) and the exam pages
// (/exercises/exam, /teacher/exam) use the content endpoint; otherwise mode "graduated" uses
// the account endpoint and everything else the school endpoint.
Endpoint chooseEndpoint(const QString &routePath, state::Mode mode);

// SHA-256 of the text's UTF-8 bytes as 64 lower-case hexadecimal digits.
QString sha256Hex(const QString &text);

// An HTTP answer read into plain values.
struct ParsedAnswer
{
    QJsonObject data;
    QList<GraphQLError> errors;
    std::optional<TransportError> transport;
    bool readable = false; // the body was a JSON object
};

// httpStatus 0 means no answer arrived (networkError then says why).
ParsedAnswer parseAnswer(int httpStatus,
                         int networkError,
                         const QString &networkErrorText,
                         const QByteArray &body);
QList<GraphQLError> parseErrors(const QJsonValue &errors);

// The translation key of what the user is told about a transport failure.
QString transportMessageKey(const TransportError &error);

// The persisted-query stage's reading of an answer.
enum class PersistedQueryVerdict { None, NotFound, NotSupported };
PersistedQueryVerdict persistedQueryVerdict(const QList<GraphQLError> &errors);

// The error stage: the first error coded UNAUTHORIZED or INVALID_TOKEN decides.
enum class ErrorStageAction { None, SignOut, Refresh };
ErrorStageAction errorStageAction(const QList<GraphQLError> &errors);

struct TokenPair
{
    QString accessToken;
    QString refreshToken;
};

struct RefreshOutcome
{
    enum Kind {
        NewTokens,        // take the tokens
        SignOut,          // refused, expired, or an answer without tokens
        TransportFailure, // the server could not be reached; nothing was decided
    };
    Kind kind = SignOut;
    TokenPair tokens;
    std::optional<TransportError> transport;
};
RefreshOutcome readRefreshAnswer(const ParsedAnswer &answer);

// The JSON body of a request. `query` is sent when withText; the persisted-query extension
// when hash is non-empty.
QByteArray requestBody(const OperationInfo &operation,
                       const QJsonObject &variables,
                       bool withText,
                       const QString &hash);

// Cache key of a query: operation name and its variables (object keys are sorted).
QString queryCacheKey(const QString &operationName, const QJsonObject &variables);

// The error reporter's special case: one error code with a callback or a message text.
struct ReportSpecialCase
{
    QString code;
    std::function<void()> callback;
    QString text;
};

struct ReportDecision
{
    enum Kind { Nothing, CallSpecial, ShowText, ShowKey };
    Kind kind = Nothing;
    QString text; // the text for ShowText, the translation key for ShowKey
};
ReportDecision decideReport(const ApiError &error, const ReportSpecialCase *special);

// The translation key for a known error code, empty when the code is not in the table.
QString errorMessageKey(const QString &code);

} // namespace lumivo::net
