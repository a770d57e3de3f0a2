#pragma once

#include "api_types.h"

#include <QString>

#include <optional>

namespace lumivo::net {

// Every operation the application sends to the back end.
enum class Operation {
    RandomColumnWords,
    RandomSchoolColumnWords,
    RandomHistoricDates,
    RandomAbstractImages,
    RandomNames,
    RandomImages,
    SoftwareStudentLogin,
    TeacherLogin,
    UserLogin,
    RegisterUser,
    ActivateUser,
    ResendActivationCode,
    RecoverPassword,
    ChangeUserPassword,
    RestoreCode,
    SoftwareUserVerifyAccessToken,
    UserVerifyAccessToken,
    SoftwareUserLogout,
    UserLogout,
    SoftwareLog,
    Notifications,
    ReadNotification,
    DeleteNotification,
    RefreshAccessTokenV3,
};
inline constexpr int kOperationCount = int(Operation::RefreshAccessTokenV3) + 1;

enum class OperationKind { Query, Mutation };

struct OperationInfo
{
    Operation id;
    QString name; // "RANDOM_COLUMN_WORDS"
    OperationKind kind;
    // The endpoint meant to serve it; the refresh goes wherever the request that needed it went.
    std::optional<Endpoint> servedBy;
    // The policy the operation uses unless the caller gives one.
    FetchPolicy defaultPolicy;
    // The printed operation text as sent (with `__typename` in every field's selection set).
    QString text;
};

const OperationInfo &operationInfo(Operation id);
std::optional<Operation> operationByName(const QString &name);

// Prints an operation in the canonical GraphQL layout (two-space indents, one field a line)
// from a compact selection such as "a(x: $x) { b c { d } }", adding `__typename` at the end
// of every selection set below the root. `variables` is the text inside the parentheses of
// the operation's variable definitions, empty for none.
QString printOperation(OperationKind kind,
                       const QString &name,
                       const QString &variables,
                       const QString &selection);

} // namespace lumivo::net
