#include "scheme_link_handler.h"

#include "application.h"
#include "window_activation.h"

#include "app/routes.h"
#include "host/scheme_link.h"
#include "state/views.h"

namespace lumivo::shell {

SchemeLinkHandler::SchemeLinkHandler(Application &app, QObject *parent)
    : QObject(parent), m_app(app)
{}

void SchemeLinkHandler::deliver(const QString &payload)
{
    if (payload.isEmpty())
        return;
    if (m_ready)
        handle(payload);
    else
        m_held = payload;
}

void SchemeLinkHandler::windowReady()
{
    Q_ASSERT(m_app.hasWindow());
    if (m_ready)
        return;
    // A sign-in before the stored record is back would be overwritten by it.
    if (!m_app.persistor().isRestored()) {
        connect(&m_app.persistor(),
                &state::StorePersistor::restored,
                this,
                &SchemeLinkHandler::windowReady,
                Qt::SingleShotConnection);
        return;
    }
    m_ready = true;
    if (!m_held.isEmpty())
        handle(std::exchange(m_held, QString()));
}

void SchemeLinkHandler::handle(const QString &payload)
{
    bringWindowToFront();
    const QJsonObject fields = host::linkFields(payload);
    if (fields.isEmpty())
        return;
    // The sign-in page would only send a signed-in user on to the exercises, and away from a
    // run or a drill in progress: the window coming forward is all such a link does.
    if (state::UserView(m_app.store().state()).loggedIn()) {
        qInfo("Ignoring a sign-in link: someone is signed in already");
        return;
    }
    m_app.router().navigate(app::routes::proAuth, fields);
}

void SchemeLinkHandler::bringWindowToFront()
{
    bringToFront(&m_app.window());
}

} // namespace lumivo::shell
