#include "settings_file.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>

namespace lumivo::state {

QString settingsFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
           + QStringLiteral("/server.json");
}

QJsonObject readSettingsFile(QStringList *warnings)
{
    QFile file(settingsFilePath());
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        warnings->append(
            QStringLiteral("the settings file cannot be read: %1").arg(file.errorString()));
        return {};
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        warnings->append(QStringLiteral("the settings file %1 is not a JSON object")
                             .arg(QDir::toNativeSeparators(file.fileName())));
        return {};
    }
    return document.object();
}

} // namespace lumivo::state
