#include "token_vault.h"

#include "state/key_value_storage.h"
#include "state/store.h"

#include <QJsonDocument>
#include <QLoggingCategory>

namespace lumivo::net {

Q_LOGGING_CATEGORY(lcTokens, "lumivo.accounts.tokens")

const QString TokenVault::kRefreshTokenKey = QStringLiteral("refreshToken");
const QString TokenVault::kStudentTokensKey = QStringLiteral("studentTokens");

namespace {
const QString kAccess = QStringLiteral("accessToken");
const QString kRefresh = QStringLiteral("refreshToken");
} // namespace

TokenVault::TokenVault(SecretStore &secrets, QObject *parent) : QObject(parent), m_secrets(secrets)
{}

void TokenVault::load(state::KeyValueStorage *plainStorage)
{
    if (m_loadStarted)
        return;
    m_loadStarted = true;
    m_pendingLoads = 2;
    loadKey(kRefreshTokenKey, plainStorage);
    loadKey(kStudentTokensKey, plainStorage);
}

void TokenVault::loadKey(const QString &key, state::KeyValueStorage *plainStorage)
{
    const QPointer<TokenVault> self(this);
    const std::optional<QString> plain = plainStorage ? plainStorage->readNow(key) : std::nullopt;
    if (plain) {
        // Found in plain storage: use it and move it to the protected store, once.
        takeValue(key, *plain);
        m_secrets.write(key, *plain, [key, plainStorage](const SecretResult &result) {
            if (result.status == SecretStatus::Ok) {
                plainStorage->remove(key);
                qCInfo(lcTokens).noquote() << "Moved" << key << "to the protected store";
            } else {
                qCWarning(lcTokens).noquote()
                    << "Could not move" << key << "to the protected store:" << result.error;
            }
        });
        finishLoad();
        return;
    }
    m_secrets.read(key, [self, key](const SecretResult &result) {
        if (!self)
            return;
        if (result.status == SecretStatus::Ok)
            self->takeValue(key, result.value);
        else if (result.status != SecretStatus::NotFound)
            qCWarning(lcTokens).noquote()
                << "Could not read" << key + QLatin1Char(':') << result.error;
        self->finishLoad();
    });
}

void TokenVault::takeValue(const QString &key, const QString &value)
{
    if (m_changedDuringLoad.contains(key))
        return;
    if (key == kRefreshTokenKey) {
        m_refreshToken = value;
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(value.toUtf8());
    if (document.isObject())
        m_studentTokens = document.object();
    else
        qCWarning(lcTokens) << "The stored student tokens are damaged and were not used";
}

void TokenVault::finishLoad()
{
    if (--m_pendingLoads > 0)
        return;
    Q_EMIT loaded();
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (auto &[context, fn] : waiting) {
        if (context)
            fn();
    }
}

void TokenVault::whenLoaded(QObject *context, std::function<void()> fn)
{
    if (isLoaded()) {
        fn();
        return;
    }
    m_waiting.emplace_back(context, std::move(fn));
}

SecretDone TokenVault::reporter(const QString &key, ErrorHandler onError, bool notFoundIsOk)
{
    const QPointer<TokenVault> self(this);
    return [self, key, onError = std::move(onError), notFoundIsOk](const SecretResult &result) {
        if (result.status == SecretStatus::Ok
            || (notFoundIsOk && result.status == SecretStatus::NotFound))
            return;
        const QString error
            = result.error.isEmpty() ? QStringLiteral("the store refused") : result.error;
        qCWarning(lcTokens).noquote() << "Could not change" << key + QLatin1Char(':') << error;
        if (onError)
            onError(error);
        if (self)
            Q_EMIT self->storageFailed(key, error);
    };
}

void TokenVault::setRefreshToken(const QString &token, ErrorHandler onError)
{
    if (token.isEmpty())
        return removeRefreshToken(std::move(onError));
    if (!isLoaded())
        m_changedDuringLoad.insert(kRefreshTokenKey);
    m_refreshToken = token;
    m_secrets.write(kRefreshTokenKey, token, reporter(kRefreshTokenKey, std::move(onError), false));
}

void TokenVault::removeRefreshToken(ErrorHandler onError)
{
    if (!isLoaded())
        m_changedDuringLoad.insert(kRefreshTokenKey);
    m_refreshToken.clear();
    m_secrets.remove(kRefreshTokenKey, reporter(kRefreshTokenKey, std::move(onError), true));
}

void TokenVault::setSession(const TokenPair &tokens)
{
    setAccessToken(tokens.accessToken);
    setRefreshToken(tokens.refreshToken);
}

bool TokenVault::hasStudentTokens(const QString &studentId) const
{
    return !studentId.isEmpty() && m_studentTokens.contains(studentId);
}

std::optional<TokenPair> TokenVault::studentTokens(const QString &studentId) const
{
    if (!hasStudentTokens(studentId))
        return std::nullopt;
    const QJsonObject entry = m_studentTokens.value(studentId).toObject();
    return TokenPair{entry.value(kAccess).toString(), entry.value(kRefresh).toString()};
}

void TokenVault::writeStudentTokens(ErrorHandler onError)
{
    if (!isLoaded())
        m_changedDuringLoad.insert(kStudentTokensKey);
    m_secrets.write(
        kStudentTokensKey,
        QString::fromUtf8(QJsonDocument(m_studentTokens).toJson(QJsonDocument::Compact)),
        reporter(kStudentTokensKey, std::move(onError), false));
}

void TokenVault::setStudentTokens(const QString &studentId,
                                  const TokenPair &tokens,
                                  ErrorHandler onError)
{
    if (studentId.isEmpty())
        return;
    m_studentTokens.insert(
        studentId, QJsonObject{{kAccess, tokens.accessToken}, {kRefresh, tokens.refreshToken}});
    writeStudentTokens(std::move(onError));
}

void TokenVault::removeStudentTokens(const QString &studentId, ErrorHandler onError)
{
    if (!m_studentTokens.contains(studentId))
        return;
    m_studentTokens.remove(studentId);
    writeStudentTokens(std::move(onError));
}

bool TokenVault::useStudentTokens(const QString &studentId)
{
    const std::optional<TokenPair> tokens = studentTokens(studentId);
    if (!tokens)
        return false;
    setSession(*tokens);
    return true;
}

void installLogoutEffect(state::Store &store, TokenVault &vault)
{
    QPointer<TokenVault> target(&vault);
    store.addEffect([target](const state::Action &action) {
        if (!target || action.type != QLatin1String("user/logout"))
            return;
        target->forgetAccessToken();
        target->removeRefreshToken();
    });
}

} // namespace lumivo::net
