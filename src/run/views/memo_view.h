#pragma once

#include "phase_view.h"

#include "run/rules/metronome.h"
#include "run/rules/split_times.h"

namespace lumivo::run {

// A memorisation view with a highlight group: the metronome that moves the group on every
// beat and ticks, re-armed by every move, stopped by a key handed to the view, by the last
// group and by the frame's toggle. A view calls highlightMoved() after each move of its start
// and moves on by one group in nextGroupByBeat(); the same call times the group's stay for
// the split times, closed when the view halts at the end of memorisation.
//
// A view over a painted grid couples the grid with coupleHighlight(): moveHighlightTo() moves
// the grid's start, the page follows it and the start is kept in view; a page chosen from the
// page list shows that page and starts the group on its first item.
class MemoView : public PhaseView
{
    Q_OBJECT
public:
    // `metronomeSeconds` is the stored `metronome` (0: no metronome and no toggle); `beats`
    // is false when the view has no highlight group.
    MemoView(const RunEnv &env, double metronomeSeconds, bool beats, QWidget *parent = nullptr);

    bool hasMetronome() const override { return m_toggle; }
    bool metronomeRunning() const override { return m_metronome.running(); }
    void toggleMetronome() override;
    void stopMetronome() override;
    std::optional<qint64> nextDueMs() const override { return m_metronome.nextBeatMs(); }
    void advance() override;
    void halt() override;
    QList<int> splitMs() const override { return m_splits.splitMs(); }
    QList<int> splitStarts() const override { return m_splits.starts(); }

protected:
    // After every move of the highlight start to `start`, by key, arrow, page or beat.
    void highlightMoved(int start);
    // The beat's move; returns true when it reached the last group (the metronome stops).
    virtual bool nextGroupByBeat() = 0;

    // `framingEveryMove`: the frame shows something that follows the start (school arrows).
    void coupleHighlight(RunGrid *grid, bool framingEveryMove);
    void moveHighlightTo(int start);
    void pageChosen(int page) override;

    const RunEnv &m_env;

private:
    rules::Metronome m_metronome;
    bool m_toggle;
    bool m_timed;
    rules::SplitTimes m_splits;
    RunGrid *m_coupled = nullptr;
    bool m_framingEveryMove = false;
};

} // namespace lumivo::run
