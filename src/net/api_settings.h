#pragma once

#include "api_types.h"

#include <QJsonObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace lumivo::net {

// Where the back end is. Defaults point at the local service; a settings file and then
// environment variables override them (README.md in this folder).
struct ApiSettings
{
    QString contentEndpoint;
    QString accountEndpoint;
    QString schoolEndpoint;
    QString resourceServer;
    QString placeholderToken;

    QString address(Endpoint endpoint) const;
};

ApiSettings defaultApiSettings();

// Applies the settings file's object and then the environment over the defaults. Values that
// are not http(s) addresses (or, for the placeholder token, not lower-case letters) are
// ignored, each with a line in `warnings`. Trailing slashes are dropped.
ApiSettings resolveApiSettings(const QJsonObject &file,
                               const QProcessEnvironment &environment,
                               QStringList *warnings = nullptr);

// <application config folder>/server.json
QString apiSettingsFilePath();

// Reads the settings file (if any) and the process environment; warnings go to the log.
ApiSettings loadApiSettings();

} // namespace lumivo::net
