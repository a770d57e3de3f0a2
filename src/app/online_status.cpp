#include "online_status.h"

#include <QNetworkInformation>

namespace lumivo::app {

SystemOnlineStatus::SystemOnlineStatus()
{
    m_hasBackend = QNetworkInformation::loadDefaultBackend()
                   && QNetworkInformation::instance()->supports(
                       QNetworkInformation::Feature::Reachability);
}

bool SystemOnlineStatus::isOnline() const
{
    if (!m_hasBackend)
        return true;
    const auto reachability = QNetworkInformation::instance()->reachability();
    return reachability != QNetworkInformation::Reachability::Disconnected;
}

} // namespace lumivo::app
