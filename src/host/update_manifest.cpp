#include "update_manifest.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>

namespace lumivo::host {

namespace {

UpdateChoice failed(const QString &message)
{
    return {UpdateChoice::Failed, {}, message};
}

// A text field: absent is fine, anything but text is not.
std::optional<QString> optionalText(const QJsonObject &object, const QString &key, QString *error)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return QString();
    if (!value.isString()) {
        *error = QStringLiteral("The update manifest's \"%1\" is not text").arg(key);
        return std::nullopt;
    }
    return value.toString();
}

// Reads url, signature and with_elevated_task from `entry` (a platform entry or the manifest
// itself) into `update`. Returns the problem, empty when none.
QString readDownload(const QJsonObject &entry, const QString &where, AvailableUpdate *update)
{
    QString error;
    const auto url = optionalText(entry, QStringLiteral("url"), &error);
    const auto signature
        = url ? optionalText(entry, QStringLiteral("signature"), &error) : std::nullopt;
    if (!signature)
        return error;
    if (url->isEmpty())
        return QStringLiteral("The update manifest has no url for %1").arg(where);
    if (signature->isEmpty())
        return QStringLiteral("The update manifest has no signature for %1").arg(where);

    const QUrl parsed(*url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || (scheme != u"https" && scheme != u"http") || parsed.host().isEmpty())
        return QStringLiteral("The update manifest's url for %1 is not an http(s) address: %2")
            .arg(where, *url);

    const QJsonValue elevated = entry.value(QStringLiteral("with_elevated_task"));
    if (!elevated.isUndefined() && !elevated.isNull() && !elevated.isBool())
        return QStringLiteral(
                   "The update manifest's with_elevated_task for %1 is not true or false")
            .arg(where);

    update->url = parsed;
    update->signature = signature->trimmed();
    update->withElevatedTask = elevated.toBool(false);
    return {};
}

} // namespace

UpdateChoice
pickUpdate(const QByteArray &manifest, const QString &runningVersion, const QString &targetName)
{
    const VersionParse running = parseSemanticVersion(runningVersion);
    if (!running.ok())
        return failed(QStringLiteral("The running version is unusable: ") % running.error);

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(manifest, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return failed(QStringLiteral("The update manifest is not valid JSON: %1 (at offset %2)")
                          .arg(parseError.errorString())
                          .arg(parseError.offset));
    if (!document.isObject())
        return failed(QStringLiteral("The update manifest is not a JSON object"));
    const QJsonObject root = document.object();

    QString error;
    const auto versionText = optionalText(root, QStringLiteral("version"), &error);
    if (!versionText)
        return failed(error);
    if (versionText->isEmpty())
        return failed(QStringLiteral("The update manifest has no version"));
    const VersionParse offered = parseSemanticVersion(*versionText);
    if (!offered.ok())
        return failed(QStringLiteral("The update manifest's version is unusable: ")
                      % offered.error);

    if (*offered.version <= *running.version) {
        const bool same = (*offered.version <=> *running.version) == 0;
        return {UpdateChoice::NotDue,
                {},
                same ? QStringLiteral("Version %1 is the running version").arg(*versionText)
                     : QStringLiteral("Version %1 is older than the running version %2")
                           .arg(*versionText, runningVersion)};
    }

    AvailableUpdate update;
    update.version = *offered.version;
    const auto notes = optionalText(root, QStringLiteral("notes"), &error);
    const auto date = notes ? optionalText(root, QStringLiteral("pub_date"), &error) : std::nullopt;
    if (!date)
        return failed(error);
    update.notes = *notes;
    update.date = *date;

    // An entry for this target wins; without one the top-level download serves every target.
    const QJsonValue platforms = root.value(QStringLiteral("platforms"));
    if (!platforms.isUndefined() && !platforms.isNull() && !platforms.isObject())
        return failed(QStringLiteral("The update manifest's platforms is not an object"));
    const QJsonValue entry = platforms.toObject().value(targetName);
    if (!entry.isUndefined()) {
        if (!entry.isObject())
            return failed(QStringLiteral("The update manifest's entry for %1 is not an object")
                              .arg(targetName));
        error = readDownload(entry.toObject(), targetName, &update);
    } else if (root.contains(QStringLiteral("url"))) {
        error = readDownload(root, targetName, &update);
    } else {
        return failed(QStringLiteral("The update manifest has no download for %1").arg(targetName));
    }
    if (!error.isEmpty())
        return failed(error);
    return {UpdateChoice::Due, update, QStringLiteral("Version %1 is available").arg(*versionText)};
}

QString targetName(const QString &kernelType, const QString &cpuArchitecture)
{
    QString system = kernelType.toLower();
    if (system == u"winnt")
        system = QStringLiteral("windows");
    QString processor = cpuArchitecture.toLower();
    if (processor == u"arm64")
        processor = QStringLiteral("aarch64");
    else if (processor == u"i386")
        processor = QStringLiteral("i686");
    return system % u'-' % processor;
}

QString currentTargetName()
{
    return targetName(QSysInfo::kernelType(), QSysInfo::currentCpuArchitecture());
}

} // namespace lumivo::host
