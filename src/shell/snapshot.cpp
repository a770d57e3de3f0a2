#include "snapshot.h"

#include "state/json_text.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace lumivo::shell {

std::optional<SnapshotRequest> parseSnapshotArguments(const QStringList &arguments, QString *error)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--snapshot"));
    if (at < 0)
        return std::nullopt;
    SnapshotRequest request;
    auto valueAfter = [&](const QString &flag) -> QString {
        const qsizetype i = arguments.indexOf(flag);
        return i >= 0 && i + 1 < arguments.size() ? arguments.at(i + 1) : QString();
    };
    request.route = valueAfter(QStringLiteral("--snapshot"));
    request.outFile = valueAfter(QStringLiteral("--out"));
    request.language = valueAfter(QStringLiteral("--language"));
    request.recordFile = valueAfter(QStringLiteral("--state"));
    request.offline = arguments.contains(QStringLiteral("--offline"));
    if (!request.route.startsWith(QLatin1Char('/')))
        *error = QStringLiteral("--snapshot needs a route that starts with /");
    else if (request.outFile.isEmpty())
        *error = QStringLiteral("--snapshot needs --out FILE.png");
    return request;
}

std::optional<QString> loadStoredRecordFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!doc.isObject()) {
        *error = QStringLiteral("%1 is not a JSON object: %2").arg(path, parseError.errorString());
        return std::nullopt;
    }
    QJsonObject record = doc.object();
    for (auto it = record.begin(); it != record.end(); ++it) {
        if (!it->isString())
            *it = state::toJsonText(*it);
    }
    return QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
}

} // namespace lumivo::shell
