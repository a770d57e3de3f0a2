#pragma once

#include "state/app_state.h"
#include "state/views.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace lumivo::catalogue {

// One tile of the exercises page and where a click leads.
struct ExerciseTileModel
{
    QString id;      // exercise key, "nailWords" or "printDoc"
    QString picture; // asset path
    QString name;    // shown text
    std::optional<double> minutesToday; // the practice bar, when shown
    QString target;  // path relative to /exercises
    QJsonObject routeState;
};

struct ExercisesPageModel
{
    bool showBackButton = false; // mode "student"
    bool schoolPrincipal = false;
    state::Avatar avatar;
    QString fullName;
    QList<ExerciseTileModel> tiles;
};

using Translate = std::function<QString(const QString &key)>;

// Everything the exercises page shows, from the store and today's date ("YYYY-MM-DD").
ExercisesPageModel buildExercisesPage(const state::AppState &state, const QString &today,
                                      const Translate &translate);

} // namespace lumivo::catalogue
