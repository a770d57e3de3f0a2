#include "picture_views.h"

#include "grid_keys.h"
#include "picture_grid_view.h"

#include "ui/translator.h"

#include <QVBoxLayout>

namespace lumivo::run {

namespace {

void holdGrid(QWidget *view, PictureGridView *grid)
{
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid, 0, Qt::AlignHCenter);
}

} // namespace

// Memorisation

PictureMemoView::PictureMemoView(const RunEnv &env,
                                 const QStringList &addresses,
                                 const PictureLook &look,
                                 int groupSize,
                                 double metronomeSeconds,
                                 QWidget *parent)
    : MemoView(env, metronomeSeconds, groupSize > 0, parent)
    , m_groupSize(std::max(0, groupSize))
    , m_grid(new PictureGridView(addresses, look.layout, look.pictures))
{
    setObjectName(QStringLiteral("pictureMemorisation"));
    m_grid->setRowWord(env.translator.t(QStringLiteral("row")));
    if (m_groupSize > 0)
        m_grid->setGlow(0);
    holdGrid(this, m_grid);
    pageThrough(m_grid);
}

void PictureMemoView::pageChosen(int page)
{
    if (m_groupSize > 0) {
        m_start = m_grid->geometry().firstOnPage(page);
        m_grid->setGlow(m_start);
        highlightMoved(m_start);
    }
}

void PictureMemoView::moveTo(int start)
{
    start = std::clamp(start, 0, std::max(0, m_grid->geometry().count() - 1));
    if (start == m_start)
        return;
    m_start = start;
    m_grid->setGlow(start);
    m_grid->setPage(m_grid->geometry().pageOf(start));
    highlightMoved(start);
    Q_EMIT framingChanged();
    Q_EMIT keepInView(m_grid->mapToParent(m_grid->itemCentre(start)));
}

bool PictureMemoView::takeKey(QKeyEvent *event)
{
    const std::optional<rules::GridKey> key = gridKeyOf(event);
    if (!key || m_groupSize <= 0)
        return false;
    switch (*key) {
    case rules::GridKey::Space:
        moveTo(0);
        break;
    case rules::GridKey::Down:
    case rules::GridKey::Right:
        if (m_start + m_groupSize < m_grid->geometry().count())
            moveTo(m_start + m_groupSize);
        break;
    case rules::GridKey::Up:
    case rules::GridKey::Left:
        if (m_start > 0)
            moveTo(m_start - m_groupSize);
        break;
    }
    return true;
}

bool PictureMemoView::nextGroupByBeat()
{
    const int count = m_grid->geometry().count();
    if (m_start + m_groupSize < count)
        moveTo(m_start + m_groupSize);
    return m_start + m_groupSize >= count;
}

std::optional<rules::ArrowButtons> PictureMemoView::arrows() const
{
    if (m_groupSize <= 0)
        return std::nullopt;
    return rules::ArrowButtons{
        m_start != 0, m_start > 0, m_start + m_groupSize < m_grid->geometry().count()};
}

void PictureMemoView::arrowClicked(SchoolFrame::Arrow which)
{
    switch (which) {
    case SchoolFrame::Arrow::BackToStart:
        moveTo(0);
        break;
    case SchoolFrame::Arrow::Previous:
        if (m_start > 0)
            moveTo(m_start - m_groupSize);
        break;
    case SchoolFrame::Arrow::Next:
        if (m_start + m_groupSize < m_grid->geometry().count())
            moveTo(m_start + m_groupSize);
        break;
    }
}

// Recall

PictureRecallView::PictureRecallView(const RunEnv &env,
                                     const QStringList &addresses,
                                     const PictureLook &look,
                                     bool school,
                                     QWidget *parent)
    : PhaseView(parent)
    , m_school(school)
    , m_cells(rules::DigitCells::places(int(addresses.size()), look.layout.rowLength))
    , m_grid(new PictureGridView(addresses, look.layout, look.pictures))
{
    setObjectName(QStringLiteral("pictureRecall"));
    m_grid->setRowWord(env.translator.t(QStringLiteral("row")));
    m_grid->answers().setAll(m_cells.answers());
    m_grid->setSelected(addresses.isEmpty() ? -1 : 0);
    if (school && !addresses.isEmpty())
        m_grid->setGlow(0);
    holdGrid(this, m_grid);
    pageThrough(m_grid);
    connect(m_grid, &ui::PaintedGrid::cellClicked, this, [this](int cell) {
        const int before = m_cells.selected();
        if (m_cells.select(cell))
            show(before);
    });
}

void PictureRecallView::show(int before)
{
    const int selected = m_cells.selected();
    const int rowLength = m_grid->geometry().layout().rowLength;
    // A place typed may have cleared another cell of the row: the whole row is shown again.
    const int rowStart = before - before % rowLength;
    for (int cell = rowStart; cell < std::min(m_cells.count(), rowStart + rowLength); ++cell)
        m_grid->answers().set(cell, m_cells.answers().at(cell));
    m_grid->answers().set(before - 1, m_cells.answers().value(before - 1));
    m_grid->setSelected(selected);
    if (m_school)
        m_grid->setGlow(selected);
    const int page = m_grid->geometry().pageOf(selected);
    if (page != m_grid->page() || m_school) {
        m_grid->setPage(page);
        Q_EMIT framingChanged();
    }
    Q_EMIT keepInView(m_grid->mapToParent(m_grid->itemCentre(selected)));
}

bool PictureRecallView::takeKey(QKeyEvent *event)
{
    const int before = m_cells.selected();
    bool changed = false;
    if (std::optional<rules::RecallKey> key = recallKeyOf(event)) {
        if (m_school) {
            // Down and Right the next cell, Up and Left the previous; Space the first.
            if (*key == rules::RecallKey::Down)
                key = rules::RecallKey::Right;
            else if (*key == rules::RecallKey::Up)
                key = rules::RecallKey::Left;
        }
        changed = m_cells.press(*key);
    } else if (event->text().size() == 1) {
        changed = m_cells.type(event->text().at(0));
    } else {
        return false;
    }
    if (changed)
        show(before);
    return true;
}

void PictureRecallView::pageChosen(int page)
{
    const int before = m_cells.selected();
    m_cells.select(m_grid->geometry().firstOnPage(page));
    show(before);
}

std::optional<rules::ArrowButtons> PictureRecallView::arrows() const
{
    if (!m_school)
        return std::nullopt;
    return rules::schoolArrows(m_cells.selected(), 1, m_cells.count());
}

void PictureRecallView::arrowClicked(SchoolFrame::Arrow which)
{
    const int before = m_cells.selected();
    if (moveByArrow(m_cells, which))
        show(before);
}

// Result

PictureResultView::PictureResultView(const RunEnv &env,
                                     const QStringList &addresses,
                                     const PictureLook &look,
                                     const rules::DigitAnswers &answers,
                                     const QList<int> &places,
                                     bool arrows,
                                     QWidget *parent)
    : PhaseView(parent)
    , m_arrows(arrows)
    , m_grid(new PictureGridView(addresses, look.layout, look.pictures))
{
    setObjectName(QStringLiteral("pictureResult"));
    m_grid->setRowWord(env.translator.t(QStringLiteral("row")));
    m_grid->answers().setAll(answers);
    m_grid->setResult(rules::checkDigits(answers, places), places);
    holdGrid(this, m_grid);
    pageThrough(m_grid);
}

std::optional<rules::ArrowButtons> PictureResultView::arrows() const
{
    if (!m_arrows)
        return std::nullopt;
    return pageArrows();
}

void PictureResultView::arrowClicked(SchoolFrame::Arrow which)
{
    turnPage(which);
}

} // namespace lumivo::run
