#pragma once

#include "progress_model.h"

#include "app/page.h"
#include "app/page_registry.h"

class QChartView;
class QGridLayout;
class QVBoxLayout;

namespace lumivo::ui {
class StyledLabel;
}

namespace lumivo::progress {

// "/progress": the principal's practice over the last 30 days, the days in a row, the totals,
// each exercise's last run, best and trend, and the export of the history.
class ProgressPage : public app::Page
{
    Q_OBJECT
public:
    explicit ProgressPage(app::AppContext &context, QWidget *parent = nullptr);
    const Overview &overview() const { return m_overview; }
    QChartView *minutesView() const { return m_chart; }
    // Asks where to save the CSV of this principal's history and writes it there.
    void exportHistory();

private:
    void addExerciseRow(QGridLayout *rows, int r, const ExerciseSummary &summary);
    Overview m_overview;
    QChartView *m_chart = nullptr;
};

// "/progress/<exercise>": one exercise's points over time by format, its bests, and its runs,
// newest first, each opening its full result.
class ExerciseProgressPage : public app::Page
{
    Q_OBJECT
public:
    ExerciseProgressPage(app::AppContext &context,
                         const QString &exercise,
                         QWidget *parent = nullptr);
    const QList<FormatSeries> &series() const { return m_series; }
    QChartView *pointsView() const { return m_chart; }
    // The full result of one run in the detail panel.
    void showRun(const results::RunResult &run);

private:
    QString m_exercise;
    QList<FormatSeries> m_series;
    QChartView *m_chart = nullptr;
    ui::StyledLabel *m_detail = nullptr;
};

// The text naming a run's format: the level's name, or amount and time limits.
QString formatLabel(const results::RunResult &run, const ui::Translator &translator);

void registerPages(app::PageRegistry &pages);

} // namespace lumivo::progress
