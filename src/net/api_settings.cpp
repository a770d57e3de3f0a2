#include "api_settings.h"

#include "state/settings_file.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace lumivo::net {

Q_LOGGING_CATEGORY(lcSettings, "lumivo.accounts.settings")

QString ApiSettings::address(Endpoint endpoint) const
{
    switch (endpoint) {
    case Endpoint::Content:
        return contentEndpoint;
    case Endpoint::Account:
        return accountEndpoint;
    case Endpoint::School:
        return schoolEndpoint;
    }
    return {};
}

ApiSettings defaultApiSettings()
{
    return ApiSettings{
        QStringLiteral("http://127.0.0.1:4000/content"),
        QStringLiteral("http://127.0.0.1:4000/account"),
        QStringLiteral("http://127.0.0.1:4000/school"),
        QStringLiteral("http://127.0.0.1:4000"),
        QStringLiteral("lumivoopen"),
    };
}

namespace {

struct Field
{
    const char *key;
    const char *environment; // nullptr: no variable
    QString ApiSettings::*member;
    bool isAddress;
};

const Field kFields[] = {
    {"contentEndpoint", "LUMIVO_CONTENT_ENDPOINT", &ApiSettings::contentEndpoint, true},
    {"accountEndpoint", "LUMIVO_ACCOUNT_ENDPOINT", &ApiSettings::accountEndpoint, true},
    {"schoolEndpoint", "LUMIVO_SCHOOL_ENDPOINT", &ApiSettings::schoolEndpoint, true},
    {"resourceServer", "LUMIVO_RESOURCE_SERVER", &ApiSettings::resourceServer, true},
    {"placeholderToken", nullptr, &ApiSettings::placeholderToken, false},
};

std::optional<QString> checked(const Field &field, const QString &raw)
{
    const QString value = raw.trimmed();
    if (!field.isAddress) {
        static const QRegularExpression letters(QStringLiteral("^[a-z]{1,64}$"));
        return letters.match(value).hasMatch() ? std::optional<QString>(value) : std::nullopt;
    }
    const QUrl url(value, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || url.hasQuery() || url.hasFragment()
        || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return std::nullopt;
    QString text = value;
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

void apply(ApiSettings &settings,
           const Field &field,
           const QString &raw,
           const QString &origin,
           QStringList *warnings)
{
    if (const std::optional<QString> value = checked(field, raw)) {
        settings.*field.member = *value;
    } else if (warnings) {
        // The placeholder token is not secret, but a setting's value is never logged.
        warnings->append(QStringLiteral("%1: ignoring the value of %2, which is not valid")
                             .arg(origin, QLatin1String(field.key)));
    }
}

} // namespace

ApiSettings resolveApiSettings(const QJsonObject &file,
                               const QProcessEnvironment &environment,
                               QStringList *warnings)
{
    ApiSettings settings = defaultApiSettings();
    for (const Field &field : kFields) {
        const QJsonValue value = file.value(QLatin1String(field.key));
        if (value.isString())
            apply(settings, field, value.toString(), QStringLiteral("settings file"), warnings);
        else if (!value.isUndefined() && !value.isNull() && warnings)
            warnings->append(
                QStringLiteral("settings file: %1 must be a text").arg(QLatin1String(field.key)));
    }
    for (const Field &field : kFields) {
        if (!field.environment)
            continue;
        const QString name = QLatin1String(field.environment);
        const QString value = environment.value(name);
        if (!value.isEmpty())
            apply(settings, field, value, name, warnings);
    }
    return settings;
}

QString apiSettingsFilePath()
{
    return state::settingsFilePath();
}

ApiSettings loadApiSettings()
{
    QStringList warnings;
    const QJsonObject fileSettings = state::readSettingsFile(&warnings);
    const ApiSettings settings
        = resolveApiSettings(fileSettings, QProcessEnvironment::systemEnvironment(), &warnings);
    for (const QString &warning : std::as_const(warnings))
        qCWarning(lcSettings).noquote() << warning;
    return settings;
}

} // namespace lumivo::net
