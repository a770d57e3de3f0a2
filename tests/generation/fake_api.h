#pragma once

// A server client that records what it is asked and answers as the test says: at once (on
// the next turn, as the real one does) through a handler, or later by hand.

#include "net/api.h"
#include "net/secret_store.h"
#include "net/token_vault.h"

#include <QPointer>

#include <functional>
#include <optional>

class FakeApi final : public lumivo::net::Api
{
public:
    struct Call
    {
        lumivo::net::Operation operation;
        QJsonObject variables;
        std::optional<lumivo::net::FetchPolicy> policy;
        QPointer<QObject> context;
        bool hadContext = false;
        Done done;
    };
    using Handler = std::function<std::optional<lumivo::net::ApiResult>(const Call &)>;

    FakeApi() : Api(m_vault), m_vault(m_secrets) {}

    void setHandler(Handler handler) { m_handler = std::move(handler); }

    void run(lumivo::net::Operation operation,
             const QJsonObject &variables,
             QObject *context,
             Done done,
             std::optional<lumivo::net::FetchPolicy> policy = std::nullopt) override
    {
        calls.append({operation, variables, policy, context, context != nullptr, std::move(done)});
        if (m_handler) {
            if (std::optional<lumivo::net::ApiResult> result = m_handler(calls.last())) {
                const qsizetype index = calls.size() - 1;
                QMetaObject::invokeMethod(
                    this, [this, index, r = *result] { reply(index, r); }, Qt::QueuedConnection);
            }
        }
    }

    // Delivers an answer as the client does: not to a caller whose context is gone.
    void reply(qsizetype index, const lumivo::net::ApiResult &result)
    {
        const Call &call = calls.at(index);
        if (call.hadContext && !call.context)
            return;
        call.done(result);
    }

    static lumivo::net::ApiResult data(const QJsonObject &data)
    {
        lumivo::net::ApiResult result;
        result.data = data;
        return result;
    }

    QList<Call> calls;

private:
    lumivo::net::MemorySecretStore m_secrets;
    lumivo::net::TokenVault m_vault;
    Handler m_handler;
};
