#include "weak_pegs_page.h"

#include "drill_rules.h"
#include "peg_card.h"

#include "app/routes.h"
#include "state/actions.h"
#include "state/views.h"
#include "ui/app_dialog.h"
#include "ui/big_button.h"
#include "ui/page_header.h"
#include "ui/pill_button.h"
#include "ui/styled_label.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QJsonArray>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace lumivo::pegs {

namespace {

constexpr int kCellGap = 4;

QColor mix(const QColor &from, const QColor &to, double share)
{
    share = std::clamp(share, 0.0, 1.0);
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * share),
                            float(from.greenF() + (to.greenF() - from.greenF()) * share),
                            float(from.blueF() + (to.blueF() - from.blueF()) * share));
}

// One peg: what it stands for and its counts, on the colour of its miss rate or mean time.
class WeakPegCell : public QAbstractButton
{
public:
    explicit WeakPegCell(QSize size, QWidget *parent = nullptr) : QAbstractButton(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(size);
    }

    void show(const QString &label, const QString &counts, const QColor &fill)
    {
        m_label = label;
        m_counts = counts;
        m_fill = fill;
        setAccessibleName(label + QLatin1Char(' ') + counts);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ui::Palette &palette = ui::Theme::instance().palette;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        painter.setPen(hasFocus() ? QPen(palette.primaryMain, 3) : QPen(palette.grey200, 1));
        painter.setBrush(m_fill);
        painter.drawRoundedRect(box, 6, 6);
        painter.setPen(palette.text);
        QFont label = ui::Theme::font(ui::TextStyle::Subtitle2);
        painter.setFont(label);
        const QRectF top(box.left(), box.top() + 2, box.width(), box.height() * 0.55);
        painter.drawText(top, Qt::AlignHCenter | Qt::AlignBottom, m_label);
        painter.setFont(ui::Theme::font(ui::TextStyle::Caption));
        const QRectF bottom(box.left(), top.bottom(), box.width(), box.bottom() - top.bottom());
        painter.drawText(bottom, Qt::AlignHCenter | Qt::AlignTop, m_counts);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }

private:
    QString m_label, m_counts;
    QColor m_fill;
};

QSize cellSize(results::PegSystem system)
{
    switch (system) {
    case results::PegSystem::Numbers:
        return {62, 40};
    case results::PegSystem::Cards:
        return {58, 56};
    case results::PegSystem::Binary:
        return {84, 48};
    }
    return {62, 40};
}

QString secondsText(double seconds)
{
    return QString::number(seconds, 'f', 1);
}

} // namespace

QString weakPegsPath(results::PegSystem system)
{
    return QStringLiteral("/exercises/nail/weak/") + results::pegSystemKey(system);
}

WeakPegsPage::WeakPegsPage(app::AppContext &context, results::PegSystem system, QWidget *parent)
    : app::Page(context, parent)
    , m_system(system)
    , m_hint(new ui::StyledLabel(ui::TextStyle::Body2))
    , m_rateView(new ui::PillButton(t(QStringLiteral("pegSystem.weakByMisses"))))
    , m_timeView(new ui::PillButton(t(QStringLiteral("pegSystem.weakByTime"))))
    , m_card(new ui::AppDialog(this))
{
    setObjectName(QStringLiteral("weakPegsPage"));
    makeHeader(QStringLiteral("pegSystem.weakTitle"), app::routes::pegs);

    const state::AppState &state = context.store.state();
    const QString principal = state::UserView(state).id();
    const QString mode = state::modeName(state::GeneralView(state).mode());
    // The running sums: opening the page never reads the runs themselves.
    m_grid = weakPegGrid(system, context.results.pegSums(principal, mode, system));
    m_runs = context.results.pegRuns(principal, mode, system);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 0, 24, 12);
    column->setSpacing(8);

    // The three systems, and the two colourings.
    auto *switches = new QHBoxLayout;
    switches->setSpacing(8);
    for (const results::PegSystem other :
         {results::PegSystem::Numbers, results::PegSystem::Cards, results::PegSystem::Binary}) {
        auto *button = new ui::PillButton(
            t(QStringLiteral("pegSystem.weak_") + results::pegSystemKey(other)),
            other == system ? ui::PillButton::Variant::Contained
                            : ui::PillButton::Variant::Outlined);
        button->setObjectName(QStringLiteral("weakSystem_") + results::pegSystemKey(other));
        connect(button, &QAbstractButton::clicked, this, [this, other] {
            m_context.router.replace(weakPegsPath(other));
        });
        switches->addWidget(button);
    }
    switches->addStretch(1);
    m_rateView->setObjectName(QStringLiteral("weakByMisses"));
    m_timeView->setObjectName(QStringLiteral("weakByTime"));
    connect(m_rateView, &QAbstractButton::clicked, this, [this] { showTimes(false); });
    connect(m_timeView, &QAbstractButton::clicked, this, [this] { showTimes(true); });
    switches->addWidget(m_rateView);
    switches->addWidget(m_timeView);
    column->addLayout(switches);

    m_hint->setObjectName(QStringLiteral("weakHint"));
    m_hint->setAlignment(Qt::AlignCenter);
    column->addWidget(m_hint);

    auto *cells = new QWidget;
    auto *grid = new QGridLayout(cells);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(kCellGap);
    const QSize size = cellSize(system);
    for (int i = 0; i < m_grid.pegs.size(); ++i) {
        auto *cell = new WeakPegCell(size);
        cell->setObjectName(QStringLiteral("weakPeg_") + m_grid.pegs.at(i).label);
        connect(cell, &QAbstractButton::clicked, this, [this, i] { openPeg(i); });
        grid->addWidget(cell, i / m_grid.columns, i % m_grid.columns);
        m_cells.append(cell);
    }
    column->addWidget(cells, 0, Qt::AlignHCenter);
    column->addStretch(1);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(16);
    actions->addStretch(1);
    auto *drill = new ui::BigButton(t(QStringLiteral("pegSystem.drillWeakest")));
    drill->setObjectName(QStringLiteral("drillWeakest"));
    const bool anyMissed = std::any_of(
        m_grid.pegs.cbegin(), m_grid.pegs.cend(), [](auto &peg) { return peg.missed > 0; });
    drill->setEnabled(anyMissed);
    connect(drill, &QAbstractButton::clicked, this, [this] {
        m_context.router.navigate(drillPath(), drillState());
    });
    auto *save = new ui::BigButton(t(QStringLiteral("pegSystem.weakExport")));
    save->setObjectName(QStringLiteral("weakExport"));
    connect(save, &QAbstractButton::clicked, this, &WeakPegsPage::exportCsv);
    actions->addWidget(drill);
    actions->addWidget(save);
    actions->addStretch(1);
    column->addLayout(actions);
    setContent(content);

    fillCells();
}

// The cells grow with the window beyond its first 1280 × 720.
void WeakPegsPage::resizeEvent(QResizeEvent *event)
{
    app::Page::resizeEvent(event);
    const double scale = std::clamp(std::min(width() / 1280.0, height() / 720.0), 1.0, 1.5);
    const QSize size = cellSize(m_system) * scale;
    for (QWidget *cell : std::as_const(m_cells))
        cell->setFixedSize(size);
}

void WeakPegsPage::showTimes(bool byTime)
{
    m_byTime = byTime;
    fillCells();
}

void WeakPegsPage::fillCells()
{
    const ui::Palette &palette = ui::Theme::instance().palette;
    m_rateView->setVariant(m_byTime ? ui::PillButton::Variant::Outlined
                                    : ui::PillButton::Variant::Contained);
    m_timeView->setVariant(m_byTime ? ui::PillButton::Variant::Contained
                                    : ui::PillButton::Variant::Outlined);
    double slowest = 0;
    for (const WeakPeg &peg : m_grid.pegs)
        slowest = std::max(slowest, peg.meanSeconds.value_or(0));
    for (int i = 0; i < m_cells.size(); ++i) {
        const WeakPeg &peg = m_grid.pegs.at(i);
        QColor fill = palette.grey100;
        QString counts;
        if (m_byTime) {
            if (peg.meanSeconds) {
                fill = mix(
                    palette.blue50, palette.blue100, slowest > 0 ? *peg.meanSeconds / slowest : 0);
                counts = secondsText(*peg.meanSeconds);
            }
        } else if (peg.met > 0) {
            // Green through yellow to red: never missed, half the time, always.
            const double rate = peg.missRate();
            fill = rate < 0.5 ? mix(palette.successLight, palette.warningLight, rate * 2)
                              : mix(palette.warningLight, palette.errorLight, rate * 2 - 1);
            counts = QStringLiteral("%1/%2").arg(peg.missed).arg(peg.met);
        }
        static_cast<WeakPegCell *>(m_cells.at(i))->show(peg.label, counts, fill);
    }
    QString hint;
    if (m_runs < kRunsBeforeColours)
        hint = t(QStringLiteral("pegSystem.weakNeedRuns"),
                 {{QStringLiteral("need"), QString::number(kRunsBeforeColours)},
                  {QStringLiteral("runs"), QString::number(m_runs)}});
    else if (m_byTime && slowest == 0)
        hint = t(QStringLiteral("pegSystem.weakNoTimes"));
    else
        hint = t(m_byTime ? QStringLiteral("pegSystem.weakTimeLegend")
                          : QStringLiteral("pegSystem.weakMissLegend"),
                 {{QStringLiteral("runs"), QString::number(m_runs)}});
    m_hint->setText(hint);
}

void WeakPegsPage::openPeg(int index)
{
    const WeakPeg &peg = m_grid.pegs.at(index);
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    auto *card = new PegCard(results::pegTableOf(m_system), peg.word, m_context.translator);
    column->addWidget(card, 0, Qt::AlignHCenter);
    auto *counts = new ui::StyledLabel(
        ui::TextStyle::Subtitle1,
        t(QStringLiteral("pegSystem.weakCounts"),
          {{QStringLiteral("met"), QString::number(peg.met)},
           {QStringLiteral("missed"), QString::number(peg.missed)},
           {QStringLiteral("rate"), QString::number(qRound(peg.missRate() * 100))},
           {QStringLiteral("seconds"),
            peg.meanSeconds ? secondsText(*peg.meanSeconds) : QStringLiteral("–")}}));
    counts->setObjectName(QStringLiteral("weakPegCounts"));
    counts->setAlignment(Qt::AlignCenter);
    column->addWidget(counts);
    auto *close = new ui::PillButton(t(QStringLiteral("close")));
    close->setObjectName(QStringLiteral("weakPegClose"));
    connect(close, &QAbstractButton::clicked, m_card, &ui::AppDialog::close);
    // The dialog keeps Escape to itself; the card is only looked at, so Escape may close it.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), panel);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, m_card, &ui::AppDialog::close);
    column->addWidget(close, 0, Qt::AlignHCenter);
    // As wide as the card needs: a long word keeps clear of the edge.
    m_card->setDialogWidth(std::max(560, panel->sizeHint().width() + 24));
    m_card->setContent(panel);
    m_card->open();
    close->setFocus();
}

QString WeakPegsPage::drillPath() const
{
    return QStringLiteral("/exercises/nail/%1/exercise").arg(results::pegTableOf(m_system));
}

QJsonObject WeakPegsPage::drillState() const
{
    QJsonArray ids;
    for (const WeakPeg &peg : weakestPegs(m_grid, kDrillPegs))
        ids.append(peg.word.id);
    return {{QStringLiteral("pegs"), ids}, {QStringLiteral("returnPath"), weakPegsPath(m_system)}};
}

void WeakPegsPage::exportCsv()
{
    const QString path = QFileDialog::getSaveFileName(
        this,
        t(QStringLiteral("pegSystem.weakExport")),
        QStringLiteral("weak-pegs-%1.csv").arg(results::pegSystemKey(m_system)),
        QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(weakPegsCsv(m_grid).toUtf8()) < 0 || !file.flush()) {
        showError(t(QStringLiteral("pegSystem.weakExportFailed")));
        return;
    }
    showMessage(state::MessageType::Success, t(QStringLiteral("pegSystem.weakExported")));
}

app::Page *makeWeakPegsPage(const app::PageRequest &request, QWidget *parent)
{
    const std::optional<results::PegSystem> system
        = results::pegSystemFromKey(request.match.params.value(QStringLiteral("pegSystem")));
    if (!system)
        return nullptr; // an odd link: the "not found" page
    return new WeakPegsPage(request.context, *system, parent);
}

} // namespace lumivo::pegs
