#include "settings_context.h"

namespace lumivo::settings {

Context contextFromLevelType(const QString &levelType)
{
    if (levelType == QLatin1String("student"))
        return Context::Student;
    if (levelType == QLatin1String("school"))
        return Context::School;
    if (levelType == QLatin1String("competition"))
        return Context::Competition;
    return Context::Player;
}

QString levelTypeText(Context context)
{
    switch (context) {
    case Context::Student:
        return QStringLiteral("student");
    case Context::School:
        return QStringLiteral("school");
    case Context::Competition:
        return QStringLiteral("competition");
    case Context::Player:
        break;
    }
    return QStringLiteral("player");
}

PageRequest PageRequest::fromRouteState(const QString &exerciseKey, const QJsonObject &state)
{
    PageRequest request;
    request.exerciseKey = exerciseKey;
    const QJsonValue levelType = state.value(QStringLiteral("levelType"));
    request.levelType = levelType.isString() ? levelType.toString() : QString();
    request.context = contextFromLevelType(request.levelType);
    request.levelName = state.value(QStringLiteral("levelName")).toString();
    const QJsonValue index = state.value(QStringLiteral("levelIndex"));
    if (index.isDouble() && index.toDouble() >= 0 && index.toDouble() == int(index.toDouble()))
        request.levelIndex = int(index.toDouble());
    const QJsonValue level = state.value(QStringLiteral("levelSettings"));
    if (level.isObject())
        request.levelSettings = level.toObject();
    return request;
}

} // namespace lumivo::settings
