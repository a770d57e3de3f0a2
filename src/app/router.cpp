#include "router.h"

namespace lumivo::app {

Router::Router(QObject *parent)
    : QObject(parent)
{
    m_history.append({QStringLiteral("/"), {}});
}

void Router::navigate(const QString &path, const QJsonObject &state, bool replace)
{
    Location next{resolvePath(this->path(), path), state, m_nextSerial++};
    if (replace) {
        m_history[m_index] = std::move(next);
    } else {
        m_history.resize(m_index + 1); // forward entries are dropped
        m_history.append(std::move(next));
        ++m_index;
    }
    Q_EMIT locationChanged();
}

void Router::back()
{
    if (m_index == 0)
        return;
    --m_index;
    Q_EMIT locationChanged();
}

} // namespace lumivo::app
