#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace lumivo::settings {

// Who the settings page serves, from the `levelType` it was opened with: a level of the
// ladder ("student"), the free practice ("player"), a school student ("school") or a
// competition format, whose values are all fixed ("competition").
enum class Context { Student, Player, School, Competition };

// "student", "player", "school" and "competition"; anything else (a page opened without a route
// state) counts as the free practice.
Context contextFromLevelType(const QString &levelType);
QString levelTypeText(Context context);

// What the settings page was opened with.
struct PageRequest
{
    QString exerciseKey;
    Context context = Context::Player;
    QString levelType; // as received (empty when none)
    QString levelName;
    std::optional<int> levelIndex;
    std::optional<QJsonObject> levelSettings;

    static PageRequest fromRouteState(const QString &exerciseKey, const QJsonObject &state);
};

} // namespace lumivo::settings
