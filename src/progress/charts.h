#pragma once

// The charts of the progress pages, in the theme's palette and fonts.

#include "progress_model.h"

#include <QWidget>

class QChartView;

namespace lumivo::progress {

// Minutes a day, one bar a day of the overview's 30, labelled by day of the month.
QChartView *minutesChart(const Overview &overview, const QLocale &locale, const QString &title);

// The point of each run over time, one line a format, by date; the share right on its own axis
// for the format shown first.
QChartView *pointsChart(const QList<FormatSeries> &series,
                        const QLocale &locale,
                        const QString &pointName,
                        const QString &shareName);

// A small line of points, oldest left, in the primary colour.
class Sparkline : public QWidget
{
public:
    explicit Sparkline(const QList<double> &points, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {120, 32}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<double> m_points;
};

} // namespace lumivo::progress
