#include "memo_view.h"

#include "audio/audio_player.h"
#include "run/rules/spoken.h"

namespace lumivo::run {

MemoView::MemoView(const RunEnv &env, double metronomeSeconds, bool beats, QWidget *parent)
    : PhaseView(parent)
    , m_env(env)
    , m_metronome(metronomeSeconds, beats, env.clock)
    , m_toggle(beats && metronomeSeconds > 0)
    , m_timed(beats)
{
    // The view comes with the phase: the first beat is one interval from now, and the first
    // group has the highlight from now on.
    m_metronome.start();
    if (m_timed)
        m_splits.arrive(0, env.clock.nowMs());
}

void MemoView::halt()
{
    stopMetronome();
    m_splits.close(m_env.clock.nowMs());
}

void MemoView::toggleMetronome()
{
    m_metronome.toggle();
    Q_EMIT scheduleChanged();
    Q_EMIT framingChanged();
}

void MemoView::stopMetronome()
{
    if (!m_metronome.running())
        return;
    m_metronome.stop();
    Q_EMIT scheduleChanged();
    Q_EMIT framingChanged();
}

void MemoView::highlightMoved(int start)
{
    if (m_timed)
        m_splits.arrive(start, m_env.clock.nowMs());
    m_metronome.highlightMoved();
    Q_EMIT scheduleChanged();
}

void MemoView::coupleHighlight(RunGrid *grid, bool framingEveryMove)
{
    m_coupled = grid;
    m_framingEveryMove = framingEveryMove;
    pageThrough(grid);
}

void MemoView::moveHighlightTo(int start)
{
    if (!m_coupled || start == m_coupled->highlightStart())
        return;
    m_coupled->setHighlightStart(start);
    const int page = m_coupled->pageOf(start);
    const bool turned = page != m_coupled->page();
    m_coupled->setPage(page);
    highlightMoved(start);
    if (turned || m_framingEveryMove)
        Q_EMIT framingChanged();
    Q_EMIT keepInView(m_coupled->mapToParent(m_coupled->itemCentre(start)));
}

void MemoView::pageChosen(int page)
{
    if (!m_coupled)
        return;
    const int start = m_coupled->firstOnPage(page);
    if (start == m_coupled->highlightStart())
        return;
    m_coupled->setHighlightStart(start);
    highlightMoved(start);
}

void MemoView::advance()
{
    const std::optional<qint64> due = m_metronome.nextBeatMs();
    if (!due || !m_metronome.takeBeat())
        return;
    // The move first, then the tick; the last group stops the metronome after its tick.
    const bool last = nextGroupByBeat();
    m_env.player.playAt(rules::kTickClip, *due);
    if (last)
        stopMetronome();
    Q_EMIT scheduleChanged();
}

} // namespace lumivo::run
