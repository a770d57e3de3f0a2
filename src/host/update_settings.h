#pragma once

// Where the self-update looks and what it trusts. Defaults point at the local service and the
// release key built into the program; the settings file the server addresses live in
// (server.json in the application config folder) and then environment variables override them:
//
//     LUMIVO_UPDATES=off            no check at all
//     LUMIVO_UPDATE_ENDPOINT        / "updateEndpoint":     the manifest's http(s) address
//     LUMIVO_UPDATE_PUBLIC_KEY      / "updatePublicKey":    the public key setting text
//     LUMIVO_UPDATE_INSTALL_ROOT    / "updateInstallRoot":  the per-user install folder

#include <QJsonObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace lumivo::host {

struct UpdateSettings
{
    bool enabled = true;
    QUrl manifestUrl;
    QString publicKey;   // base64 of the release public key file (see minisign.h)
    QString installRoot; // absolute; holds versions/<version>/ and the link "current"
};

// The release key's public half, as the program carries it.
QString releasePublicKey();

UpdateSettings defaultUpdateSettings();

// Applies the settings file's object and then the environment over the defaults. An address
// that is not http(s), an empty key or a relative install folder is ignored with a line in
// `warnings`.
UpdateSettings resolveUpdateSettings(const QJsonObject &file,
                                     const QProcessEnvironment &environment,
                                     QStringList *warnings = nullptr);

// Reads the settings file (if any) and the process environment; warnings go to the log.
UpdateSettings loadUpdateSettings();

} // namespace lumivo::host
