#include "digit_recall_view.h"

#include "digit_grid_view.h"
#include "grid_keys.h"

#include "run/rules/paging.h"
#include "ui/fitted_page_frame.h"
#include "ui/translator.h"

#include <QVBoxLayout>

namespace lumivo::run {

DigitRecallView::DigitRecallView(const RunEnv &env,
                                 int count,
                                 const Options &options,
                                 QWidget *parent)
    : PhaseView(parent)
    , m_options(options)
    , m_cells(count, options.grid.shape.rowLength, options.largestDigit)
    , m_grid(new DigitGridView(QList<int>(count, 0), options.grid))
{
    setObjectName(QStringLiteral("digitRecall"));
    m_grid->setRowWord(env.translator.t(QStringLiteral("row")));
    m_grid->answers().setAll(m_cells.answers());
    m_grid->setSelected(count > 0 ? 0 : -1);
    if (const std::optional<int> start
        = rules::highlightForSelection(options.grid.highlight, 0, m_grid->geometry().pageSize()))
        m_grid->setHighlightStart(*start);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid, 0, Qt::AlignHCenter);
    pageThrough(m_grid);
    // The grid holds the keyboard focus for its selected cell (the keys fill it).
    m_grid->setFocusPolicy(Qt::StrongFocus);
    connect(m_grid, &ui::PaintedGrid::cellClicked, this, [this](int cell) {
        const int before = m_cells.selected();
        if (m_cells.select(cell))
            show(before);
    });
}

void DigitRecallView::show(int before)
{
    const int selected = m_cells.selected();
    for (int cell : {before - 1, before, selected})
        if (cell >= 0 && cell < m_cells.count())
            m_grid->answers().set(cell, m_cells.answers().at(cell));
    m_grid->setSelected(selected);
    if (const std::optional<int> start = rules::highlightForSelection(
            m_options.grid.highlight, selected, m_grid->geometry().pageSize()))
        m_grid->setHighlightStart(*start);
    const int page = rules::pageOf(selected, m_grid->geometry().pageSize());
    if (page != m_grid->page() || m_options.arrows) {
        m_grid->setPage(page);
        Q_EMIT framingChanged();
    }
    Q_EMIT keepInView(m_grid->mapToParent(m_grid->itemCentre(selected)));
}

bool DigitRecallView::takeKey(QKeyEvent *event)
{
    const int before = m_cells.selected();
    bool changed = false;
    if (const std::optional<rules::RecallKey> key = recallKeyOf(event))
        changed = m_cells.press(*key);
    else if (event->text().size() == 1)
        changed = m_cells.type(event->text().at(0));
    else
        return false;
    if (changed)
        show(before);
    return true;
}

void DigitRecallView::showEvent(QShowEvent *event)
{
    PhaseView::showEvent(event);
    ui::takeFocus(m_grid);
}

void DigitRecallView::pageChosen(int page)
{
    // The selection moves onto the page; that move leaves the highlight where it was.
    const int selected
        = rules::selectionAfterPageChange(m_cells.selected(), page, m_grid->geometry().pageSize());
    m_cells.select(selected);
    m_grid->setSelected(selected);
}

std::optional<rules::ArrowButtons> DigitRecallView::arrows() const
{
    if (!m_options.arrows)
        return std::nullopt;
    return rules::schoolArrows(m_cells.selected(), 1, m_cells.count());
}

void DigitRecallView::arrowClicked(SchoolFrame::Arrow which)
{
    const int before = m_cells.selected();
    if (moveByArrow(m_cells, which))
        show(before);
}

} // namespace lumivo::run
