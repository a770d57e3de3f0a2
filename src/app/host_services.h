#pragma once

#include <QString>

namespace lumivo::app {

// Only mail addresses, telephone numbers and web addresses leave the application.
bool isAllowedExternalLink(const QString &link);

// Services of the host that pages call by name.
class HostServices
{
public:
    virtual ~HostServices() = default;
    // Opens the link in the system's default handler; refused (false) unless allowed.
    virtual bool openExternalLink(const QString &link) = 0;
};

class DesktopHostServices final : public HostServices
{
public:
    bool openExternalLink(const QString &link) override;
};

} // namespace lumivo::app
