#pragma once

#include "api_types.h"
#include "operations.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>

#include <functional>
#include <optional>

namespace lumivo::state {
class Store;
}

namespace lumivo::net {

class TokenVault;

// What pages and services ask of the back end. `ApiClient` is the real one; `OfflineApi`
// stands in where the application runs without a server (headless page pictures).
class Api : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const ApiResult &)>;

    explicit Api(TokenVault &vault, QObject *parent = nullptr) : QObject(parent), m_vault(vault) {}

    // Runs an operation. `done` is called exactly once, later (never before run returns),
    // unless `context` is given and is destroyed first. `policy` defaults to the operation's.
    virtual void run(Operation operation,
                     const QJsonObject &variables,
                     QObject *context,
                     Done done,
                     std::optional<FetchPolicy> policy = std::nullopt)
        = 0;

    TokenVault &tokens() { return m_vault; }

    // The student whose tokens are loaded while nobody is signed in (the removal of a
    // student); a null or undefined value clears it.
    void setStudentInRemoval(const QJsonValue &studentId) { m_studentInRemoval = studentId; }
    QJsonValue studentInRemoval() const { return m_studentInRemoval; }

protected:
    TokenVault &m_vault;
    QJsonValue m_studentInRemoval;
};

// Answers every operation, a moment later, with a transport failure that no page shows:
// pages behave as they do when the server cannot be reached, and nothing leaves the machine.
class OfflineApi final : public Api
{
    Q_OBJECT
public:
    using Api::Api;
    void run(Operation operation,
             const QJsonObject &variables,
             QObject *context,
             Done done,
             std::optional<FetchPolicy> policy = std::nullopt) override;
};

// Asks the server whether the signed-in principal's sign-in still holds. The answer is not
// used: an expired sign-in is settled by the client's refresh rules.
void verifySignIn(Api &api, const state::Store &store);

} // namespace lumivo::net
