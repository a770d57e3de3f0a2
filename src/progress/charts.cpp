#include "charts.h"

#include "ui/theme.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QPainter>
#include <QPainterPath>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>

namespace lumivo::progress {

namespace {

QList<QColor> seriesColours()
{
    const ui::Palette &p = ui::Theme::instance().palette;
    return {p.primaryMain, p.secondaryMain, p.successDark, p.blue400, p.errorDark, p.blue200};
}

void styleAxis(QAbstractAxis *axis)
{
    const ui::Palette &p = ui::Theme::instance().palette;
    axis->setLabelsFont(ui::Theme::font(ui::TextStyle::Caption));
    axis->setLabelsColor(p.grey400);
    axis->setTitleFont(ui::Theme::font(ui::TextStyle::Body2));
    axis->setTitleBrush(p.grey400);
    axis->setGridLineColor(p.grey200);
    axis->setLinePenColor(p.grey300);
}

QChartView *viewOf(QChart *chart)
{
    const ui::Palette &p = ui::Theme::instance().palette;
    chart->setBackgroundBrush(p.white);
    chart->setBackgroundRoundness(ui::Theme::kPanelRadius);
    chart->setMargins(QMargins(8, 8, 8, 8));
    chart->setTitleFont(ui::Theme::font(ui::TextStyle::Subtitle1));
    chart->setTitleBrush(p.primaryMain);
    chart->legend()->setFont(ui::Theme::font(ui::TextStyle::Body2));
    chart->legend()->setLabelColor(p.grey400);
    chart->setAnimationOptions(QChart::NoAnimation);
    auto *view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setBackgroundBrush(Qt::transparent);
    view->setFocusPolicy(Qt::NoFocus);
    return view;
}

} // namespace

QChartView *minutesChart(const Overview &overview, const QLocale &locale, const QString &title)
{
    const ui::Palette &p = ui::Theme::instance().palette;
    auto *bars = new QBarSet(title);
    bars->setColor(p.secondaryMain);
    bars->setBorderColor(p.secondaryMain);
    QStringList days;
    double most = 0;
    for (int i = 0; i < overview.minutesByDay.size(); ++i) {
        const double minutes = overview.minutesByDay.at(i);
        bars->append(minutes);
        most = std::max(most, minutes);
        // The day of the month: 30 dates with month names do not fit under the bars.
        days.append(locale.toString(overview.firstDay.addDays(i).day()));
    }
    auto *series = new QBarSeries;
    series->append(bars);
    series->setBarWidth(0.7);
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->setTitle(title);
    chart->legend()->hide();
    auto *x = new QBarCategoryAxis;
    x->append(days);
    styleAxis(x);
    x->setGridLineVisible(false);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto *y = new QValueAxis;
    y->setRange(0, std::max(5.0, most));
    y->applyNiceNumbers();
    y->setLabelFormat(QStringLiteral("%g"));
    styleAxis(y);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    return viewOf(chart);
}

QChartView *pointsChart(const QList<FormatSeries> &series,
                        const QLocale &locale,
                        const QString &pointName,
                        const QString &shareName)
{
    auto *chart = new QChart;
    auto *x = new QDateTimeAxis;
    x->setFormat(locale.dateFormat(QLocale::ShortFormat));
    styleAxis(x);
    auto *y = new QValueAxis;
    y->setTitleText(pointName);
    y->setLabelFormat(QStringLiteral("%g"));
    styleAxis(y);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    qint64 first = std::numeric_limits<qint64>::max(), last = 0;
    double low = 0, high = 1;
    const QList<QColor> colours = seriesColours();
    for (qsizetype i = 0; i < series.size(); ++i) {
        const FormatSeries &format = series.at(i);
        auto *line = new QLineSeries;
        line->setName(format.label);
        QPen pen(colours.at(i % colours.size()), 2.5);
        line->setPen(pen);
        line->setPointsVisible(true);
        for (const results::RunResult &run : format.runs) {
            line->append(double(run.startedAtMs), run.point);
            first = std::min(first, run.startedAtMs);
            last = std::max(last, run.startedAtMs);
            low = std::min(low, run.point);
            high = std::max(high, run.point);
        }
        chart->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
    }
    if (!series.isEmpty()) {
        // The share right of the format shown first, dashed, on a 0–100 % axis.
        auto *share = new QLineSeries;
        share->setName(shareName);
        QPen pen(ui::Theme::instance().palette.successDark, 1.5, Qt::DashLine);
        share->setPen(pen);
        for (const results::RunResult &run : series.first().runs)
            share->append(double(run.startedAtMs), 100 * shareRight(run));
        auto *percent = new QValueAxis;
        percent->setRange(0, 100);
        percent->setLabelFormat(QStringLiteral("%d %%"));
        percent->setTitleText(shareName);
        styleAxis(percent);
        percent->setGridLineVisible(false);
        chart->addAxis(percent, Qt::AlignRight);
        chart->addSeries(share);
        share->attachAxis(x);
        share->attachAxis(percent);
    }
    if (last == 0)
        first = last = QDateTime::currentMSecsSinceEpoch();
    // A day either side, so that a single run stands inside the chart. The ticks stand just
    // after midnight, so that a run sits right of its day's tick and a day an hour shorter or
    // longer (daylight saving) still shows its own date.
    const DayAxis days = dayAxis(QDateTime::fromMSecsSinceEpoch(first).date(),
                                 QDateTime::fromMSecsSinceEpoch(last).date());
    x->setRange(QDateTime(days.from, QTime(1, 30)), QDateTime(days.to, QTime(1, 30)));
    x->setTickCount(days.ticks);
    y->setRange(std::floor(low), std::ceil(high * 1.1));
    y->applyNiceNumbers();
    chart->legend()->setAlignment(Qt::AlignBottom);
    return viewOf(chart);
}

Sparkline::Sparkline(const QList<double> &points, QWidget *parent)
    : QWidget(parent), m_points(points)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void Sparkline::paintEvent(QPaintEvent *)
{
    if (m_points.size() < 2)
        return;
    const auto [low, high] = std::minmax_element(m_points.cbegin(), m_points.cend());
    const double span = std::max(1e-9, *high - *low);
    const QRectF area = QRectF(rect()).adjusted(3, 3, -3, -3);
    QPainterPath path;
    for (qsizetype i = 0; i < m_points.size(); ++i) {
        const QPointF point(area.left() + area.width() * i / (m_points.size() - 1),
                            area.bottom() - area.height() * (m_points.at(i) - *low) / span);
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ui::Theme::instance().palette.primaryMain, 2));
    painter.drawPath(path);
    painter.setBrush(ui::Theme::instance().palette.secondaryMain);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(path.currentPosition(), 3, 3);
}

} // namespace lumivo::progress
