#include "operations.h"

#include <QHash>

#include <array>

namespace lumivo::net {

QString endpointName(Endpoint endpoint)
{
    switch (endpoint) {
    case Endpoint::Content:
        return QStringLiteral("content");
    case Endpoint::Account:
        return QStringLiteral("account");
    case Endpoint::School:
        return QStringLiteral("school");
    }
    return {};
}

QString printOperation(OperationKind kind,
                       const QString &name,
                       const QString &variables,
                       const QString &selection)
{
    QString out
        = kind == OperationKind::Query ? QStringLiteral("query ") : QStringLiteral("mutation ");
    out += name;
    if (!variables.isEmpty())
        out += QLatin1Char('(') + variables + QLatin1Char(')');
    out += QStringLiteral(" {");

    int depth = 1;
    const auto newLine = [&out](int level) {
        out += QLatin1Char('\n');
        out += QString(level * 2, QLatin1Char(' '));
    };
    qsizetype i = 0;
    const qsizetype n = selection.size();
    while (i < n) {
        const QChar c = selection.at(i);
        if (c.isSpace() || c == QLatin1Char(',')) {
            ++i;
        } else if (c == QLatin1Char('{')) {
            out += QStringLiteral(" {");
            ++depth;
            ++i;
        } else if (c == QLatin1Char('}')) {
            // Nested selection sets also ask for the type name, for the normalised cache.
            newLine(depth);
            out += QStringLiteral("__typename");
            --depth;
            newLine(depth);
            out += QLatin1Char('}');
            ++i;
        } else {
            newLine(depth);
            // A field name, with its arguments copied as written.
            while (i < n && !selection.at(i).isSpace() && selection.at(i) != QLatin1Char('{')
                   && selection.at(i) != QLatin1Char('}') && selection.at(i) != QLatin1Char('(')) {
                out += selection.at(i++);
            }
            if (i < n && selection.at(i) == QLatin1Char('(')) {
                const qsizetype close = selection.indexOf(QLatin1Char(')'), i);
                const qsizetype end = close < 0 ? n : close + 1;
                out += selection.mid(i, end - i);
                i = end;
            }
        }
    }
    out += QStringLiteral("\n}");
    return out;
}

namespace {

struct Row
{
    Operation id;
    const char *name;
    OperationKind kind;
    std::optional<Endpoint> servedBy;
    FetchPolicy policy;
    const char *variables;
    const char *selection;
};

constexpr auto Q = OperationKind::Query;
constexpr auto M = OperationKind::Mutation;
constexpr auto kNoCache = FetchPolicy::NoCache;
constexpr auto kCacheFirst = FetchPolicy::CacheFirst;

// Mutations never read the cache; their default only says whether the answer is kept.
const Row kRows[] = {
    {Operation::RandomColumnWords,
     "RANDOM_COLUMN_WORDS",
     Q,
     Endpoint::Content,
     kNoCache,
     "$count: Int!",
     "randomColumnWords(count: $count)"},
    {Operation::RandomSchoolColumnWords,
     "RANDOM_SCHOOL_COLUMN_WORDS",
     Q,
     Endpoint::Content,
     kNoCache,
     "$count: Int!",
     "randomSchoolColumnWords(count: $count) { word }"},
    {Operation::RandomHistoricDates,
     "RANDOM_HISTORIC_DATES",
     Q,
     Endpoint::Content,
     kNoCache,
     "$count: Int!",
     "randomHistoricDates(count: $count) { id eventName }"},
    {Operation::RandomAbstractImages,
     "RANDOM_ABSTRACT_IMAGES",
     Q,
     Endpoint::Content,
     kNoCache,
     "$count: Int!",
     "randomAbstractImages(count: $count) { id handler }"},
    {Operation::RandomNames,
     "RANDOM_NAMES",
     Q,
     Endpoint::Content,
     kNoCache,
     "$count: Int!",
     "randomNames(count: $count) { id enFirstName enLastName imageHandler mnFirstName "
     "mnLastName }"},
    {Operation::RandomImages,
     "RANDOM_IMAGES",
     Q,
     Endpoint::Content,
     kNoCache,
     "$count: Int!",
     "randomImages(count: $count) { id handler }"},
    {Operation::SoftwareStudentLogin,
     "SOFTWARE_STUDENT_LOGIN",
     M,
     Endpoint::School,
     kNoCache,
     "$input: StudentLoginInput3!",
     "softwareStudentLoginV3(input: $input) { status reason data { token refreshToken config "
     "student { id code firstName lastName } } }"},
    {Operation::TeacherLogin,
     "TEACHER_LOGIN",
     M,
     Endpoint::School,
     kCacheFirst,
     "$input: TeacherLoginInput!",
     "teacherLoginV3(input: $input) { reason status token refreshToken admin { id fullName } }"},
    {Operation::UserLogin,
     "USER_LOGIN",
     M,
     Endpoint::Account,
     kCacheFirst,
     "$input: UserLoginInput3!",
     "userLoginV3(input: $input) { status reason userData { accessToken refreshToken user { id "
     "fullName email activated userNo } } }"},
    {Operation::RegisterUser,
     "REGISTER_USER",
     M,
     Endpoint::Account,
     kCacheFirst,
     "$username: String!, $password: String!, $name: String!",
     "registerUser(username: $username, password: $password, name: $name) { id fullName email "
     "activated }"},
    {Operation::ActivateUser,
     "ACTIVATE_USER",
     M,
     Endpoint::Account,
     kCacheFirst,
     "$username: String!, $activationCode: String!",
     "activateUser(username: $username, activationCode: $activationCode) { id }"},
    {Operation::ResendActivationCode,
     "RESEND_ACTIVATION_CODE",
     M,
     Endpoint::Account,
     kCacheFirst,
     "$username: String!",
     "resendActivationCode(username: $username)"},
    {Operation::RecoverPassword,
     "RECOVER_PASSWORD",
     M,
     Endpoint::Account,
     kCacheFirst,
     "$username: String!",
     "recoverPassword(username: $username)"},
    {Operation::ChangeUserPassword,
     "CHANGE_USER_PASSWORD",
     M,
     Endpoint::Account,
     kCacheFirst,
     "$username: String!, $activationCode: String!, $password: String!",
     "changeUserPassword(username: $username, activationCode: $activationCode, password: "
     "$password)"},
    {Operation::RestoreCode,
     "RESTORE_CODE",
     M,
     Endpoint::School,
     kCacheFirst,
     "$email: String!",
     "restoreCode(email: $email)"},
    {Operation::SoftwareUserVerifyAccessToken,
     "SOFTWARE_USER_VERIFY_ACCESS_TOKEN",
     Q,
     Endpoint::School,
     kNoCache,
     "",
     "softwareUserVerifyAccessTokenV3"},
    {Operation::UserVerifyAccessToken,
     "USER_VERIFY_ACCESS_TOKEN",
     Q,
     Endpoint::Account,
     kNoCache,
     "",
     "userVerifyAccessTokenV3"},
    // The students page passes no-cache itself when it signs a student out.
    {Operation::SoftwareUserLogout,
     "SOFTWARE_USER_LOGOUT",
     M,
     Endpoint::School,
     kCacheFirst,
     "",
     "softwareUserLogoutV3"},
    {Operation::UserLogout, "USER_LOGOUT", M, Endpoint::Account, kCacheFirst, "", "userLogout"},
    {Operation::SoftwareLog,
     "SOFTWARE_LOG",
     M,
     Endpoint::School,
     kCacheFirst,
     "$input: SoftwareLogInput2!",
     "softwareLog(input: $input)"},
    {Operation::Notifications,
     "NOTIFICATIONS",
     Q,
     Endpoint::Account,
     kCacheFirst,
     "$userId: ID!",
     "notifications(userId: $userId) { id title body read createdAt }"},
    {Operation::ReadNotification,
     "READ_NOTIFICATION",
     M,
     Endpoint::Account,
     kCacheFirst,
     "$notificationId: ID!",
     "readNotification(notificationId: $notificationId) { id }"},
    {Operation::DeleteNotification,
     "DELETE_NOTIFICATION",
     M,
     Endpoint::Account,
     kCacheFirst,
     "$notificationId: ID!",
     "deleteNotification(notificationId: $notificationId)"},
    {Operation::RefreshAccessTokenV3,
     "REFRESH_ACCESS_TOKEN_V3",
     M,
     std::nullopt,
     kNoCache,
     "$refreshToken: String!",
     "refreshAccessTokenV3(refreshToken: $refreshToken) { accessToken refreshToken }"},
};
static_assert(std::size(kRows) == kOperationCount);

struct Table
{
    std::array<OperationInfo, kOperationCount> infos;
    QHash<QString, Operation> byName;

    Table()
    {
        for (const Row &row : kRows) {
            const QString name = QString::fromLatin1(row.name);
            infos[int(row.id)] = OperationInfo{row.id,
                                               name,
                                               row.kind,
                                               row.servedBy,
                                               row.policy,
                                               printOperation(row.kind,
                                                              name,
                                                              QString::fromLatin1(row.variables),
                                                              QString::fromLatin1(row.selection))};
            byName.insert(name, row.id);
        }
    }
};

const Table &table()
{
    static const Table instance;
    return instance;
}

} // namespace

const OperationInfo &operationInfo(Operation id)
{
    return table().infos[int(id)];
}

std::optional<Operation> operationByName(const QString &name)
{
    const auto it = table().byName.constFind(name);
    return it == table().byName.constEnd() ? std::nullopt : std::optional<Operation>(*it);
}

} // namespace lumivo::net
