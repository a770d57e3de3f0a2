#include "progress_pages.h"

#include "charts.h"

#include "catalogue/competition_formats.h"
#include "results/history_csv.h"
#include "state/actions.h"
#include "state/views.h"
#include "ui/empty_state.h"
#include "ui/page_header.h"
#include "ui/pill_button.h"
#include "ui/raised_panel.h"
#include "ui/scroll_area.h"
#include "ui/styled_label.h"
#include "ui/theme.h"

#include <QChartView>
#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace lumivo::progress {

namespace {

constexpr int kChartHeight = 250;
constexpr int kShownRuns = 100;

struct Principal
{
    QString id;
    QString mode;
};

Principal principalOf(const app::AppContext &context)
{
    const state::AppState &s = context.store.state();
    return {state::UserView(s).id(), state::modeName(state::GeneralView(s).mode())};
}

QString number(const QLocale &locale, double value)
{
    return locale.toString(value, 'g', 6);
}

QString minutesText(const QLocale &locale, double minutes)
{
    return locale.toString(minutes, 'f', minutes < 10 ? 1 : 0);
}

ui::StyledLabel *label(ui::TextStyle style, const QString &text, const QColor &colour = {})
{
    auto *l = new ui::StyledLabel(style, text);
    if (colour.isValid())
        l->setColour(colour);
    return l;
}

// One figure over its name, as the overview's tiles show them.
QWidget *figure(const QString &value, const QString &name, const QString &objectName)
{
    const ui::Palette &p = ui::Theme::instance().palette;
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *v = label(ui::TextStyle::H3, value, p.secondaryMain);
    v->setObjectName(objectName);
    v->setAlignment(Qt::AlignCenter);
    auto *n = label(ui::TextStyle::Body2, name, p.grey400);
    n->setAlignment(Qt::AlignCenter);
    column->addWidget(v);
    column->addWidget(n);
    return box;
}

QString dateTimeText(const QLocale &locale, qint64 ms)
{
    return locale.toString(QDateTime::fromMSecsSinceEpoch(ms), QLocale::ShortFormat);
}

QString clockText(qint64 ms)
{
    return QStringLiteral("%1:%2.%3")
        .arg(ms / 60000, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 100 % 10);
}

// What a page without runs says to do.
QWidget *emptyState(const QString &text)
{
    auto *empty = new ui::EmptyState(ui::IconKind::Inbox, text);
    empty->setObjectName(QStringLiteral("progressEmpty"));
    return empty;
}

// The column of a page's panels, inside the header's side padding.
QVBoxLayout *pageColumn(QWidget *content)
{
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(
        ui::Theme::spacing(9), 0, ui::Theme::spacing(9), ui::Theme::spacing(4));
    column->setSpacing(ui::Theme::spacing(4));
    return column;
}

QHBoxLayout *panelRow()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(ui::Theme::spacing(4));
    return row;
}

} // namespace

QString formatLabel(const results::RunResult &run, const ui::Translator &translator)
{
    // A competition run is named by its event in today's interface language, not the one
    // it was run in.
    const catalogue::CompetitionFormat *format = catalogue::CompetitionFormats::byId(
        run.settings.value(QStringLiteral("formatId")).toString());
    if (format)
        return format->name(translator.language());
    if (!run.levelName.isEmpty())
        return run.levelName;
    QStringList parts;
    const QJsonValue amount = run.settings.value(QStringLiteral("amount"));
    if (!amount.isUndefined())
        parts.append(QString::number(amount.toVariant().toDouble()));
    if (run.memoLimitMs > 0 || run.recallLimitMs > 0)
        parts.append(QStringLiteral("%1/%2").arg(
                         run.memoLimitMs > 0 ? QString::number(run.memoLimitMs / 60000.0)
                                             : QStringLiteral("-"),
                         run.recallLimitMs > 0 ? QString::number(run.recallLimitMs / 60000.0)
                                               : QStringLiteral("-"))
                     + QLatin1Char(' ') + translator.t(QStringLiteral("progress.minutesShort")));
    const QJsonValue highlight = run.settings.value(QStringLiteral("highlightCount"));
    if (!highlight.isUndefined() && highlight.toVariant().toString() != QLatin1String("0"))
        parts.append(translator.t(QStringLiteral("progress.group"),
                                  {{QStringLiteral("size"), highlight.toVariant().toString()}}));
    return parts.isEmpty() ? translator.t(QStringLiteral("progress.freeRun"))
                           : parts.join(QStringLiteral(" · "));
}

ProgressPage::ProgressPage(app::AppContext &context, QWidget *parent) : app::Page(context, parent)
{
    setObjectName(QStringLiteral("progressPage"));
    const Principal who = principalOf(context);
    m_overview
        = loadOverview(context.results, who.id, who.mode, context.clock.now().toLocalTime().date());
    const QLocale locale = localeOf(context.translator.language());
    const ui::Palette &p = ui::Theme::instance().palette;

    ui::PageHeader *header = makeHeader(QStringLiteral("progress.title"), app::routes::exercises);
    auto *exportButton = new ui::PillButton(t(QStringLiteral("progress.export")),
                                            ui::PillButton::Variant::Outlined);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    exportButton->setEnabled(m_overview.totalRuns > 0);
    connect(exportButton, &ui::PillButton::clicked, this, &ProgressPage::exportHistory);
    header->setRight(exportButton);

    if (m_overview.totalRuns == 0) {
        setCentredContent(emptyState(t(QStringLiteral("progress.empty"))));
        return;
    }

    auto *content = new QWidget;
    QVBoxLayout *column = pageColumn(content);
    QHBoxLayout *top = panelRow();
    ui::RaisedPanel *figures = makePanel(260);
    auto *figureColumn = new QVBoxLayout(figures);
    figureColumn->setSpacing(ui::Theme::spacing(3));
    figureColumn->addWidget(figure(QString::number(m_overview.daysInARow),
                                   t(QStringLiteral("progress.daysInARow")),
                                   QStringLiteral("daysInARow")));
    figureColumn->addWidget(figure(QString::number(m_overview.totalRuns),
                                   t(QStringLiteral("progress.totalRuns")),
                                   QStringLiteral("totalRuns")));
    figureColumn->addWidget(figure(minutesText(locale, m_overview.totalMinutes),
                                   t(QStringLiteral("progress.totalMinutes")),
                                   QStringLiteral("totalMinutes")));
    top->addWidget(figures);
    m_chart = minutesChart(m_overview, locale, t(QStringLiteral("progress.minutesPerDay")));
    m_chart->setObjectName(QStringLiteral("minutesChart"));
    m_chart->setMinimumHeight(kChartHeight);
    top->addWidget(m_chart, 1);
    column->addLayout(top);

    ui::RaisedPanel *list = makePanel();
    // One grid for the headings and the rows, so that each column lines up under its heading.
    auto *rows = new QGridLayout(list);
    rows->setVerticalSpacing(ui::Theme::spacing(2));
    const QStringList headings{t(QStringLiteral("progress.exercise")),
                               t(QStringLiteral("progress.lastRun")),
                               t(QStringLiteral("progress.best")),
                               t(QStringLiteral("progress.trend")),
                               QString()};
    const QList<int> stretch{3, 3, 1, 2, 2};
    for (int c = 0; c < int(headings.size()); ++c) {
        rows->addWidget(label(ui::TextStyle::Body2, headings.at(c), p.grey400), 0, c);
        rows->setColumnStretch(c, stretch.at(c));
    }
    int r = 1;
    for (const ExerciseSummary &summary : m_overview.exercises)
        addExerciseRow(rows, r++, summary);
    column->addWidget(list);
    column->addStretch(1);

    auto *scroll = new ui::ScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    setContent(scroll);
}

void ProgressPage::addExerciseRow(QGridLayout *rows, int r, const ExerciseSummary &summary)
{
    const QLocale locale = localeOf(m_context.translator.language());
    const ui::Palette &p = ui::Theme::instance().palette;
    rows->addWidget(label(ui::TextStyle::Subtitle1,
                          t(QStringLiteral("exercise.") + summary.exercise),
                          p.primaryMain),
                    r,
                    0);
    rows->addWidget(label(ui::TextStyle::Body1,
                          dateTimeText(locale, summary.last.startedAtMs) + QStringLiteral(" · ")
                              + number(locale, summary.last.point)),
                    r,
                    1);
    rows->addWidget(
        label(ui::TextStyle::Subtitle1, number(locale, summary.best), p.successDark), r, 2);
    auto *trend = new Sparkline(summary.trend);
    trend->setFixedSize(120, 32);
    rows->addWidget(trend, r, 3, Qt::AlignLeft);
    auto *open = new ui::PillButton(t(QStringLiteral("progress.details")),
                                    ui::PillButton::Variant::Outlined);
    open->setObjectName(QStringLiteral("open-") + summary.exercise);
    const QString path = QStringLiteral("/progress/") + summary.exercise;
    connect(
        open, &ui::PillButton::clicked, this, [this, path] { m_context.router.navigate(path); });
    rows->addWidget(open, r, 4, Qt::AlignRight);
}

void ProgressPage::exportHistory()
{
    const Principal who = principalOf(m_context);
    const QString proposed
        = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
              .filePath(QStringLiteral("history-%1.csv").arg(m_context.clock.today()));
    const QString path = m_context.host.chooseSaveFile(
        proposed, t(QStringLiteral("progress.csvFiles")), QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    QList<results::RunResult> runs = m_context.results.runs(who.id, who.mode);
    QString error;
    if (results::writeHistoryCsv(path, runs, &error))
        showMessage(state::MessageType::Success,
                    t(QStringLiteral("progress.exported"),
                      {{QStringLiteral("count"), QString::number(runs.size())}}));
    else
        showError(t(QStringLiteral("progress.exportFailed")));
}

ExerciseProgressPage::ExerciseProgressPage(app::AppContext &context,
                                           const QString &exercise,
                                           QWidget *parent)
    : app::Page(context, parent), m_exercise(exercise)
{
    setObjectName(QStringLiteral("exerciseProgressPage"));
    const Principal who = principalOf(context);
    const QLocale locale = localeOf(context.translator.language());
    const ui::Palette &p = ui::Theme::instance().palette;
    const QList<results::RunResult> runs = context.results.runs(who.id, who.mode, exercise);
    m_series = seriesByFormat(runs, [&context](const results::RunResult &run) {
        return formatLabel(run, context.translator);
    });

    ui::PageHeader *header
        = makeHeader({}, [this] { m_context.router.navigate(QStringLiteral("/progress")); });
    header->setTitle(t(QStringLiteral("exercise.") + exercise));
    if (runs.isEmpty()) {
        setCentredContent(emptyState(t(QStringLiteral("progress.emptyExercise"))));
        return;
    }

    auto *content = new QWidget;
    QVBoxLayout *column = pageColumn(content);
    QHBoxLayout *top = panelRow();
    m_chart = pointsChart(m_series,
                          locale,
                          t(QStringLiteral("exercise.point")),
                          t(QStringLiteral("progress.shareRight")));
    m_chart->setObjectName(QStringLiteral("pointsChart"));
    m_chart->setMinimumHeight(kChartHeight + 40);
    top->addWidget(m_chart, 1);
    ui::RaisedPanel *bests = makePanel(300);
    auto *bestColumn = new QVBoxLayout(bests);
    bestColumn->addWidget(
        label(ui::TextStyle::Subtitle1, t(QStringLiteral("progress.bests")), p.primaryMain));
    for (const FormatSeries &format : m_series) {
        auto *line = new QHBoxLayout;
        line->addWidget(label(ui::TextStyle::Body1, format.label), 1);
        auto *best = label(ui::TextStyle::Subtitle1, number(locale, format.best), p.successDark);
        best->setObjectName(QStringLiteral("best-") + format.format);
        line->addWidget(best);
        bestColumn->addLayout(line);
    }
    bestColumn->addStretch(1);
    top->addWidget(bests);
    column->addLayout(top);

    QHBoxLayout *bottom = panelRow();
    ui::RaisedPanel *list = makePanel();
    auto *rows = new QGridLayout(list);
    rows->setHorizontalSpacing(ui::Theme::spacing(4));
    const QStringList headings{t(QStringLiteral("progress.date")),
                               t(QStringLiteral("progress.format")),
                               t(QStringLiteral("exercise.correct")),
                               t(QStringLiteral("exercise.point"))};
    for (qsizetype c = 0; c < headings.size(); ++c)
        rows->addWidget(label(ui::TextStyle::Body2, headings.at(c), p.grey400), 0, int(c));
    const qsizetype shown = std::min<qsizetype>(runs.size(), kShownRuns);
    for (qsizetype i = 0; i < shown; ++i) {
        const results::RunResult &run = runs.at(i);
        const int r = int(i) + 1;
        auto *open = new ui::PillButton(dateTimeText(locale, run.startedAtMs),
                                        ui::PillButton::Variant::Outlined);
        open->setObjectName(QStringLiteral("run-%1").arg(run.id));
        connect(open, &ui::PillButton::clicked, this, [this, run] { showRun(run); });
        rows->addWidget(open, r, 0);
        rows->addWidget(label(ui::TextStyle::Body1, formatLabel(run, context.translator)), r, 1);
        rows->addWidget(
            label(ui::TextStyle::Body1, QStringLiteral("%1 / %2").arg(run.correct).arg(run.total)),
            r,
            2);
        rows->addWidget(
            label(ui::TextStyle::Subtitle1, number(locale, run.point), p.successDark), r, 3);
    }
    if (runs.size() > shown)
        rows->addWidget(label(ui::TextStyle::Body2,
                              t(QStringLiteral("progress.moreRuns"),
                                {{QStringLiteral("count"), QString::number(runs.size() - shown)}}),
                              p.grey400),
                        int(shown) + 1,
                        0,
                        1,
                        4);
    bottom->addWidget(list, 3);
    ui::RaisedPanel *detailPanel = makePanel(360);
    auto *detailColumn = new QVBoxLayout(detailPanel);
    m_detail = label(ui::TextStyle::Body1, {});
    m_detail->setWordWrap(true);
    m_detail->setObjectName(QStringLiteral("runDetail"));
    detailColumn->addWidget(m_detail);
    detailColumn->addStretch(1);
    bottom->addWidget(detailPanel, 2, Qt::AlignTop);
    column->addLayout(bottom);
    column->addStretch(1);
    showRun(runs.first());

    auto *scroll = new ui::ScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    setContent(scroll);
}

void ExerciseProgressPage::showRun(const results::RunResult &run)
{
    const QLocale locale = localeOf(m_context.translator.language());
    const results::OutcomeCounts outcomes = results::countOutcomes(run.outcomes);
    QStringList lines{
        dateTimeText(locale, run.startedAtMs) + QStringLiteral(" · ")
            + formatLabel(run, m_context.translator),
        t(QStringLiteral("exercise.memoTime")) + QStringLiteral(": ") + clockText(run.memoUsedMs),
        t(QStringLiteral("exercise.recallTime")) + QStringLiteral(": ")
            + clockText(run.recallUsedMs),
        t(QStringLiteral("exercise.correct")) + QStringLiteral(": ") + QString::number(run.correct),
        t(QStringLiteral("exercise.answered")) + QStringLiteral(": ")
            + QString::number(run.answered),
        t(QStringLiteral("exercise.total")) + QStringLiteral(": ") + QString::number(run.total),
        t(QStringLiteral("exercise.point")) + QStringLiteral(": ") + number(locale, run.point),
    };
    if (!run.outcomes.isEmpty())
        lines.append(t(QStringLiteral("progress.outcomes"),
                       {{QStringLiteral("right"), QString::number(outcomes.right)},
                        {QStringLiteral("wrong"), QString::number(outcomes.wrong)},
                        {QStringLiteral("blank"), QString::number(outcomes.blank)}}));
    if (!run.splitMs.isEmpty()) {
        QStringList splits;
        for (const int ms : run.splitMs)
            splits.append(locale.toString(ms / 1000.0, 'f', 1));
        lines.append(t(QStringLiteral("progress.splits")) + QStringLiteral(": ")
                     + splits.join(QStringLiteral(", ")));
    }
    m_detail->setText(lines.join(QLatin1Char('\n')));
}

void registerPages(app::PageRegistry &pages)
{
    pages.add<ProgressPage>(app::routes::progress);
    pages.add(
        app::routes::exerciseProgress,
        [](const app::PageRequest &request, QWidget *parent) -> app::Page * {
            return new ExerciseProgressPage(
                request.context, request.match.params.value(QStringLiteral("exerciseKey")), parent);
        });
}

} // namespace lumivo::progress
