#include "digit_memo_view.h"

#include "digit_grid_view.h"
#include "grid_keys.h"

#include "ui/translator.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace lumivo::run {

DigitMemoView::DigitMemoView(const RunEnv &env,
                             const QList<int> &digits,
                             const Options &options,
                             QWidget *parent)
    : MemoView(env, options.metronomeSeconds, options.grid.highlight.isOn(), parent)
    , m_options(options)
    , m_grid(new DigitGridView(digits, options.grid))
    , m_count(int(digits.size()))
{
    setObjectName(QStringLiteral("digitMemorisation"));
    m_grid->setRowWord(env.translator.t(QStringLiteral("row")));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid, 0, Qt::AlignHCenter);
    coupleHighlight(m_grid, options.arrows);
}

int DigitMemoView::highlightStart() const
{
    return m_grid->highlightStart();
}

bool DigitMemoView::takeKey(QKeyEvent *event)
{
    const std::optional<rules::GridKey> key = gridKeyOf(event);
    if (!key)
        return false;
    const rules::GroupMove move = rules::moveByKey(*key,
                                                   m_options.grid.highlight,
                                                   m_grid->highlightStart(),
                                                   m_count,
                                                   m_options.grid.shape.rowLength);
    moveHighlightTo(move.start);
    return true;
}

bool DigitMemoView::nextGroupByBeat()
{
    const rules::GroupMove move
        = rules::nextGroup(m_options.grid.highlight, m_grid->highlightStart(), m_count);
    moveHighlightTo(move.start);
    return move.stopMetronome;
}

std::optional<rules::ArrowButtons> DigitMemoView::arrows() const
{
    if (!m_options.arrows)
        return std::nullopt;
    return rules::schoolArrows(
        m_grid->highlightStart(),
        rules::forwardStep(m_options.grid.highlight, m_grid->highlightStart()),
        m_count);
}

void DigitMemoView::arrowClicked(SchoolFrame::Arrow which)
{
    const std::optional<rules::ArrowButtons> enabled = arrows();
    const int start = m_grid->highlightStart();
    switch (which) {
    case SchoolFrame::Arrow::BackToStart:
        if (enabled && enabled->toStart)
            moveHighlightTo(0);
        break;
    case SchoolFrame::Arrow::Previous:
        if (enabled && enabled->previous)
            moveHighlightTo(start - rules::backwardStep(m_options.grid.highlight, start));
        break;
    case SchoolFrame::Arrow::Next:
        if (enabled && enabled->next)
            moveHighlightTo(start + rules::forwardStep(m_options.grid.highlight, start));
        break;
    }
}

} // namespace lumivo::run
