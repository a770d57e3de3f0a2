#pragma once

#include <QJsonObject>
#include <QProcessEnvironment>
#include <QString>

namespace lumivo::accounts {

// What the contact page shows. Defaults below; the settings file of the server client
// (server.json, keys as named here) and then the environment override them.
//
// | Key            | Default                               | Environment variable   |
// |----------------|---------------------------------------|------------------------|
// | `socialPage`   | https://www.facebook.com/lumivomath   | LUMIVO_SOCIAL_PAGE     |
// | `supportEmail` | info@lumivo.mn                        | LUMIVO_SUPPORT_EMAIL   |
// | `supportPhone` | +976 7000-0000                        | LUMIVO_SUPPORT_PHONE   |
struct ContactSettings
{
    QString socialPage;
    QString supportEmail;
    QString supportPhone;
};

ContactSettings defaultContactSettings();
// Empty values, and a social page that is not an http(s) address, keep the earlier value.
ContactSettings resolveContactSettings(const QJsonObject &file,
                                       const QProcessEnvironment &environment);
// From the settings file and the process environment; read once.
const ContactSettings &contactSettings();

} // namespace lumivo::accounts
