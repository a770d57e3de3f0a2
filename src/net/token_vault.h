#pragma once

#include "api_logic.h"
#include "secret_store.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace lumivo::state {
class KeyValueStorage;
class Store;
} // namespace lumivo::state

namespace lumivo::net {

// Where the tokens live. The access token is kept in memory only (empty after start-up);
// the refresh token of the current sign-in and the tokens of every student on this device
// are credentials, kept in the protected store under "refreshToken" and "studentTokens"
// (student id -> { accessToken, refreshToken }). Reads are answered from memory once
// loaded; every change is written through at once, in order.
class TokenVault : public QObject
{
    Q_OBJECT
public:
    static const QString kRefreshTokenKey;  // "refreshToken"
    static const QString kStudentTokensKey; // "studentTokens"

    explicit TokenVault(SecretStore &secrets, QObject *parent = nullptr);

    // Reads both credentials. A value found under either key in plain storage (older
    // versions kept them there) is moved to the protected store first and removed from the
    // plain storage once it is safely written.
    void load(state::KeyValueStorage *plainStorage = nullptr);
    bool isLoadStarted() const { return m_loadStarted; }
    bool isLoaded() const { return m_pendingLoads == 0 && m_loadStarted; }
    // Runs fn once the credentials are loaded (at once when they are), unless context is gone.
    void whenLoaded(QObject *context, std::function<void()> fn);

    QString accessToken() const { return m_accessToken; }
    void setAccessToken(const QString &token) { m_accessToken = token; }
    void forgetAccessToken() { m_accessToken.clear(); }

    using ErrorHandler = std::function<void(const QString &error)>;

    QString refreshToken() const { return m_refreshToken; }
    void setRefreshToken(const QString &token, ErrorHandler onError = {});
    void removeRefreshToken(ErrorHandler onError = {});

    // A sign-in: the access token becomes current and the refresh token is stored.
    void setSession(const TokenPair &tokens);

    QJsonObject studentTokens() const { return m_studentTokens; }
    bool hasStudentTokens(const QString &studentId) const;
    std::optional<TokenPair> studentTokens(const QString &studentId) const;
    void
    setStudentTokens(const QString &studentId, const TokenPair &tokens, ErrorHandler onError = {});
    void removeStudentTokens(const QString &studentId, ErrorHandler onError = {});
    // Makes a stored student's tokens the current ones (an absent token as empty text);
    // false when the student has no entry.
    bool useStudentTokens(const QString &studentId);

Q_SIGNALS:
    void loaded();
    // A change could not be written; `error` never holds a credential.
    void storageFailed(const QString &key, const QString &error);

private:
    void loadKey(const QString &key, state::KeyValueStorage *plainStorage);
    void takeValue(const QString &key, const QString &value);
    void finishLoad();
    void writeStudentTokens(ErrorHandler onError);
    SecretDone reporter(const QString &key, ErrorHandler onError, bool notFoundIsOk);

    SecretStore &m_secrets;
    QString m_accessToken;
    QString m_refreshToken;
    QJsonObject m_studentTokens;
    bool m_loadStarted = false;
    int m_pendingLoads = 0;
    // Keys changed before their stored value was read: the read must not undo the change.
    QSet<QString> m_changedDuringLoad;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_waiting;
};

// The effect of "user/logout" outside the tree: the stored refresh token is deleted (and the
// access token forgotten, so nothing of the ended sign-in is sent again). Install once.
void installLogoutEffect(state::Store &store, TokenVault &vault);

} // namespace lumivo::net
