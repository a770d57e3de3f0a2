#pragma once

// A spoken-numbers format is run as its trials one after another, as the councils hold it:
// each trial is scored alone and the best trial is the event's result.

#include <QJsonObject>
#include <QList>

namespace lumivo::run::rules {

struct TrialStep
{
    int trial = 1;         // this run's, from 1
    int trials = 1;        // how many the format holds
    QList<double> earlier; // the points of the trials run before this one in the series

    bool inSeries() const { return trials > 1; }
    bool hasNext() const { return trial < trials; }
    // The best point of the series so far, this trial's `point` among them.
    double best(double point) const;
};

// Where a run stands in its series, from its route state (`settings.formatTrial`, the points
// so far in `trialPoints`) and the number of trials its format holds. A run of no format, or
// of a format of one run, is a series of one.
TrialStep trialStep(const QJsonObject &routeState, int formatTrials);

// The next trial's route state: this one's with the next trial's settings laid over, this
// trial's point added to the points so far, and its own problem.
QJsonObject nextTrialState(const QJsonObject &routeState,
                           const TrialStep &step,
                           double point,
                           const QJsonObject &nextSettings,
                           const QJsonObject &problem);

} // namespace lumivo::run::rules
