#include "update_settings.h"

#include "state/settings_file.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <optional>

namespace lumivo::host {

Q_LOGGING_CATEGORY(lcUpdateSettings, "lumivo.update.settings")

namespace {

// The local service, as for the other server addresses.
const char kDefaultServer[] = "http://127.0.0.1:4000";
const char kManifestPath[] = "/lumivo-memory/stable/update-manifest.json";

// The public key of the release signing key. Its secret half never enters the repository.
const char kReleasePublicKey[]
    = "dW50cnVzdGVkIGNvbW1lbnQ6IHJlbGVhc2UgcHVibGljIGtleSA2OTk4NDIyMjMxMDRBMDMzClJXUXpvQVF4SWtLWWFj"
      "UkJMMVQwak1Ycm9lbHBlOWpDOUh6K2Z1R2lrWkFxZEtOQklSRHVYQlhLCg==";

std::optional<QUrl> httpAddress(const QString &raw)
{
    const QUrl url(raw.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return std::nullopt;
    return url;
}

std::optional<QString> publicKeyText(const QString &raw)
{
    const QString key = raw.trimmed();
    return key.isEmpty() ? std::nullopt : std::optional<QString>(key);
}

std::optional<QString> absoluteFolder(const QString &raw)
{
    const QString folder = raw.trimmed();
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return std::nullopt;
    return QDir::cleanPath(folder);
}

template<typename T, typename Check>
void apply(T &member,
           Check check,
           const QString &value,
           const QString &origin,
           const char *name,
           QStringList *warnings)
{
    if (value.isNull())
        return;
    if (auto checked = check(value))
        member = *checked;
    else if (warnings)
        warnings->append(QStringLiteral("%1: ignoring the value of %2, which is not valid")
                             .arg(origin, QLatin1String(name)));
}

} // namespace

QString releasePublicKey()
{
    return QLatin1String(kReleasePublicKey);
}

UpdateSettings defaultUpdateSettings()
{
    return UpdateSettings{
        true,
        QUrl(QLatin1String(kDefaultServer) + QLatin1String(kManifestPath)),
        releasePublicKey(),
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/lumivo-memory"),
    };
}

UpdateSettings resolveUpdateSettings(const QJsonObject &file,
                                     const QProcessEnvironment &environment,
                                     QStringList *warnings)
{
    UpdateSettings settings = defaultUpdateSettings();
    const auto fromFile = [&](const char *key) {
        const QJsonValue value = file.value(QLatin1String(key));
        if (!value.isString() && !value.isUndefined() && !value.isNull() && warnings)
            warnings->append(
                QStringLiteral("settings file: %1 must be a text").arg(QLatin1String(key)));
        return value.isString() ? value.toString() : QString();
    };
    const auto fromEnvironment = [&](const char *variable) {
        const QString value = environment.value(QLatin1String(variable));
        return value.isEmpty() ? QString() : value;
    };
    // The file first, then the environment over it.
    for (const bool env : {false, true}) {
        const QString origin
            = env ? QStringLiteral("environment") : QStringLiteral("settings file");
        const auto update = [&](auto &member, auto check, const char *key, const char *variable) {
            const QString value = env ? fromEnvironment(variable) : fromFile(key);
            apply(member, check, value, origin, env ? variable : key, warnings);
        };
        update(settings.manifestUrl, httpAddress, "updateEndpoint", "LUMIVO_UPDATE_ENDPOINT");
        update(settings.publicKey, publicKeyText, "updatePublicKey", "LUMIVO_UPDATE_PUBLIC_KEY");
        update(settings.installRoot,
               absoluteFolder,
               "updateInstallRoot",
               "LUMIVO_UPDATE_INSTALL_ROOT");
    }
    const QString switchedOff = environment.value(QStringLiteral("LUMIVO_UPDATES")).trimmed();
    if (switchedOff.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0)
        settings.enabled = false;
    return settings;
}

UpdateSettings loadUpdateSettings()
{
    // The file the server addresses are read from too.
    QStringList warnings;
    const QJsonObject fileSettings = state::readSettingsFile(&warnings);
    const UpdateSettings settings
        = resolveUpdateSettings(fileSettings, QProcessEnvironment::systemEnvironment(), &warnings);
    for (const QString &warning : std::as_const(warnings))
        qCWarning(lcUpdateSettings).noquote() << warning;
    return settings;
}

} // namespace lumivo::host
