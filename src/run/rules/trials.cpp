#include "trials.h"

#include <QJsonArray>

#include <algorithm>

namespace lumivo::run::rules {

double TrialStep::best(double point) const
{
    double best = point;
    for (const double earlierPoint : earlier)
        best = std::max(best, earlierPoint);
    return best;
}

TrialStep trialStep(const QJsonObject &routeState, int formatTrials)
{
    TrialStep step;
    const QJsonObject settings = routeState.value(QStringLiteral("settings")).toObject();
    const int trial = settings.value(QStringLiteral("formatTrial")).toInt(0);
    if (formatTrials <= 1 || trial < 1 || trial > formatTrials)
        return step;
    step.trial = trial;
    step.trials = formatTrials;
    const QJsonArray points = routeState.value(QStringLiteral("trialPoints")).toArray();
    for (const QJsonValue &point : points) {
        if (point.isDouble())
            step.earlier.append(point.toDouble());
    }
    return step;
}

QJsonObject nextTrialState(const QJsonObject &routeState,
                           const TrialStep &step,
                           double point,
                           const QJsonObject &nextSettings,
                           const QJsonObject &problem)
{
    QJsonObject next = routeState;
    QJsonObject settings = routeState.value(QStringLiteral("settings")).toObject();
    for (auto it = nextSettings.begin(); it != nextSettings.end(); ++it)
        settings.insert(it.key(), it.value());
    next.insert(QStringLiteral("settings"), settings);
    QJsonArray points;
    for (const double earlierPoint : step.earlier)
        points.append(earlierPoint);
    points.append(point);
    next.insert(QStringLiteral("trialPoints"), points);
    next.insert(QStringLiteral("problem"), problem);
    return next;
}

} // namespace lumivo::run::rules
