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
    // Asks the user where to save a file with the platform's save dialog, proposing
    // `proposedPath`, with one filter named `filterName` for `*.<suffix>`. Empty: cancelled.
    virtual QString
    chooseSaveFile(const QString &proposedPath, const QString &filterName, const QString &suffix)
        = 0;
};

class DesktopHostServices final : public HostServices
{
public:
    bool openExternalLink(const QString &link) override;
    QString chooseSaveFile(const QString &proposedPath,
                           const QString &filterName,
                           const QString &suffix) override;
};

} // namespace lumivo::app
