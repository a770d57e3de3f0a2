#include "api.h"

#include "state/store.h"
#include "state/views.h"

#include <QPointer>
#include <QTimer>

namespace lumivo::net {

void OfflineApi::run(Operation, const QJsonObject &, QObject *context, Done done, std::optional<FetchPolicy>)
{
    const bool hasContext = context != nullptr;
    QPointer<QObject> guard(context);
    QTimer::singleShot(0, this, [hasContext, guard, done = std::move(done)] {
        if (hasContext && !guard)
            return;
        ApiResult result;
        result.error = ApiError{};
        result.error->transport = TransportError{0, 0, QStringLiteral("no server in this run")};
        done(result);
    });
}

void verifySignIn(Api &api, const state::Store &store)
{
    const state::UserView user(store.state());
    if (!user.loggedIn())
        return;
    const auto operation = user.type() == QLatin1String("graduated")
                               ? Operation::UserVerifyAccessToken
                               : Operation::SoftwareUserVerifyAccessToken;
    api.run(operation, {}, &api, [](const ApiResult &) {});
}

} // namespace lumivo::net
