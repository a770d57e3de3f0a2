#pragma once

// What the progress pages show, worked out from the history apart from any widget: the
// minutes of the last 30 days, the days in a row, the totals, each exercise's last run, best
// and trend, and one exercise's runs by format.

#include "results/results_store.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

#include <functional>

namespace lumivo::progress {

inline constexpr int kChartDays = 30;
inline constexpr int kTrendRuns = 10;

struct ExerciseSummary
{
    QString exercise;
    results::RunResult last;
    double best = 0;     // the highest point of any format
    QList<double> trend; // the points of the latest runs, oldest first
};

struct Overview
{
    QList<double> minutesByDay; // kChartDays values, the oldest day first, today last
    QDate firstDay;
    int daysInARow = 0; // ending today, or yesterday when today has no run yet
    int totalRuns = 0;
    double totalMinutes = 0;
    QList<ExerciseSummary> exercises; // the last practised first
};

Overview overviewOf(const QList<results::DayMinutes> &days,
                    const QList<ExerciseSummary> &exercises,
                    QDate today);

// Days in a row that have a run, ending today or (when today has none yet) yesterday.
int daysInARow(const QList<results::DayMinutes> &days, QDate today);

// The overview from the store, for one principal and mode.
Overview loadOverview(const results::ResultsStore &store,
                      const QString &principal,
                      const QString &mode,
                      QDate today);

struct FormatSeries
{
    QString format;
    QString label;                  // how the page names the format
    QList<results::RunResult> runs; // oldest first
    double best = 0;
};

// One exercise's runs by format, the format of the latest run first.
QList<FormatSeries> seriesByFormat(const QList<results::RunResult> &newestFirst,
                                   const std::function<QString(const results::RunResult &)> &label);

// The share of right answers of all items, 0 to 1 (0 for no items).
double shareRight(const results::RunResult &run);

// The date axis of the points chart: whole days from the day before the first run to the day
// after the last, its ticks a whole number of days apart (at most `mostTicks`), so that no
// two ticks carry the same date however few days the runs span.
struct DayAxis
{
    QDate from;
    QDate to;
    int ticks = 3;
};
DayAxis dayAxis(QDate firstDay, QDate lastDay, int mostTicks = 7);

// The locale of an interface language, for dates and numbers.
QLocale localeOf(const QString &language);

} // namespace lumivo::progress
