#include "contact_settings.h"

#include "net/api_settings.h"

#include <QFile>
#include <QJsonDocument>
#include <QUrl>

namespace lumivo::accounts {

ContactSettings defaultContactSettings()
{
    return ContactSettings{
        QStringLiteral("https://www.facebook.com/lumivomath"),
        QStringLiteral("info@lumivo.mn"),
        QStringLiteral("+976 7000-0000"),
    };
}

namespace {

struct Field
{
    const char *key;
    const char *environment;
    QString ContactSettings::*member;
    bool isAddress;
};

const Field kFields[] = {
    {"socialPage", "LUMIVO_SOCIAL_PAGE", &ContactSettings::socialPage, true},
    {"supportEmail", "LUMIVO_SUPPORT_EMAIL", &ContactSettings::supportEmail, false},
    {"supportPhone", "LUMIVO_SUPPORT_PHONE", &ContactSettings::supportPhone, false},
};

void apply(ContactSettings &settings, const Field &field, const QString &raw)
{
    const QString value = raw.trimmed();
    if (value.isEmpty())
        return;
    if (field.isAddress) {
        const QUrl url(value, QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty()
            || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
            return;
    }
    settings.*field.member = value;
}

} // namespace

ContactSettings resolveContactSettings(const QJsonObject &file,
                                       const QProcessEnvironment &environment)
{
    ContactSettings settings = defaultContactSettings();
    for (const Field &field : kFields)
        apply(settings, field, file.value(QLatin1String(field.key)).toString());
    for (const Field &field : kFields)
        apply(settings, field, environment.value(QLatin1String(field.environment)));
    return settings;
}

const ContactSettings &contactSettings()
{
    static const ContactSettings settings = [] {
        QJsonObject file;
        QFile settingsFile(net::apiSettingsFilePath());
        if (settingsFile.open(QIODevice::ReadOnly))
            file = QJsonDocument::fromJson(settingsFile.readAll()).object();
        return resolveContactSettings(file, QProcessEnvironment::systemEnvironment());
    }();
    return settings;
}

} // namespace lumivo::accounts
