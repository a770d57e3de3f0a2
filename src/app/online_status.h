#pragma once

#include <QObject>

namespace lumivo::app {

// Whether the device has a network connection right now.
class OnlineStatus
{
public:
    virtual ~OnlineStatus() = default;
    virtual bool isOnline() const = 0;
};

// Asks the platform (QNetworkInformation). Without a usable backend the device
// counts as online, so that pages still open and server failures report themselves.
class SystemOnlineStatus final : public OnlineStatus
{
public:
    SystemOnlineStatus();
    bool isOnline() const override;

private:
    bool m_hasBackend = false;
};

// A fixed answer, for tests and for rendering pages headless.
class FixedOnlineStatus final : public OnlineStatus
{
public:
    explicit FixedOnlineStatus(bool online)
        : m_online(online)
    {}
    bool isOnline() const override { return m_online; }
    void setOnline(bool online) { m_online = online; }

private:
    bool m_online;
};

} // namespace lumivo::app
