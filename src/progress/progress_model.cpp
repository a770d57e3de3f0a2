#include "progress_model.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace lumivo::progress {

int daysInARow(const QList<results::DayMinutes> &days, QDate today)
{
    QSet<QDate> practised;
    for (const results::DayMinutes &day : days) {
        if (day.runs > 0)
            practised.insert(day.day);
    }
    QDate day = practised.contains(today) ? today : today.addDays(-1);
    int count = 0;
    while (practised.contains(day)) {
        ++count;
        day = day.addDays(-1);
    }
    return count;
}

Overview overviewOf(const QList<results::DayMinutes> &days,
                    const QList<ExerciseSummary> &exercises,
                    QDate today)
{
    Overview overview;
    overview.firstDay = today.addDays(-(kChartDays - 1));
    overview.minutesByDay = QList<double>(kChartDays, 0);
    for (const results::DayMinutes &day : days) {
        overview.totalRuns += day.runs;
        overview.totalMinutes += day.minutes;
        const qint64 index = overview.firstDay.daysTo(day.day);
        if (index >= 0 && index < kChartDays)
            overview.minutesByDay[index] += day.minutes;
    }
    overview.daysInARow = daysInARow(days, today);
    overview.exercises = exercises;
    return overview;
}

Overview loadOverview(const results::ResultsStore &store,
                      const QString &principal,
                      const QString &mode,
                      QDate today)
{
    QList<ExerciseSummary> summaries;
    for (const QString &exercise : store.exercises(principal, mode)) {
        const QList<results::RunResult> latest = store.runs(principal, mode, exercise, kTrendRuns);
        if (latest.isEmpty())
            continue;
        ExerciseSummary summary;
        summary.exercise = exercise;
        summary.last = latest.first();
        const QList<results::FormatBest> bests = store.bests(principal, mode, exercise);
        summary.best = bests.isEmpty() ? summary.last.point : bests.first().point;
        for (const results::FormatBest &best : bests)
            summary.best = std::max(summary.best, best.point);
        for (auto it = latest.crbegin(); it != latest.crend(); ++it)
            summary.trend.append(it->point);
        summaries.append(summary);
    }
    return overviewOf(store.days(principal, mode), summaries, today);
}

QList<FormatSeries> seriesByFormat(const QList<results::RunResult> &newestFirst,
                                   const std::function<QString(const results::RunResult &)> &label)
{
    QList<FormatSeries> series;
    QHash<QString, qsizetype> indexOf;
    for (const results::RunResult &run : newestFirst) {
        const QString format = results::formatKey(run);
        auto found = indexOf.constFind(format);
        if (found == indexOf.constEnd()) {
            found = indexOf.insert(format, series.size());
            series.append({format, label(run), {}, run.point});
        }
        FormatSeries &s = series[*found];
        s.runs.prepend(run);
        s.best = std::max(s.best, run.point);
    }
    return series;
}

double shareRight(const results::RunResult &run)
{
    return run.total > 0 ? double(run.correct) / run.total : 0;
}

QLocale localeOf(const QString &language)
{
    if (language == QLatin1String("mn-mn"))
        return QLocale(QLocale::Mongolian, QLocale::Mongolia);
    if (language == QLatin1String("kk-mn"))
        return QLocale(QLocale::Kazakh, QLocale::Kazakhstan);
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

DayAxis dayAxis(QDate firstDay, QDate lastDay, int mostTicks)
{
    if (lastDay < firstDay)
        std::swap(firstDay, lastDay);
    DayAxis axis;
    axis.from = firstDay.addDays(-1);
    const qint64 days = axis.from.daysTo(lastDay.addDays(1));
    const qint64 intervals = std::max(1, mostTicks - 1);
    const qint64 step = (days + intervals - 1) / intervals;
    const qint64 used = (days + step - 1) / step;
    axis.to = axis.from.addDays(used * step);
    axis.ticks = int(used) + 1;
    return axis;
}

} // namespace lumivo::progress
