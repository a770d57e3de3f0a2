#pragma once

#include "run/frames/school_frame.h"
#include "run/rules/highlight.h"
#include "run/rules/run_clock.h"
#include "run_grid.h"

#include <QLayout>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <algorithm>

#include <optional>

class QKeyEvent;

namespace lumivo::audio {
class AudioPlayer;
}
namespace lumivo::ui {
class Translator;
}

namespace lumivo::run {

// What the views of a run share: the texts, the run's monotonic clock and the sound output
// on that clock.
struct RunEnv
{
    const ui::Translator &translator;
    const rules::RunClock &clock;
    audio::AudioPlayer &player;
};

// The content of one phase of a run (memorisation, recall, result), inside the frame the run
// page gives it. The page owns the frame, the clock, Enter and the confirmation; the view
// says what the frame shows (pages, the metronome toggle, the school arrows), takes the keys
// the page does not, and lets time pass when nextDueMs() comes.
class PhaseView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // A key the page did not take; true when the view used it.
    virtual bool takeKey(QKeyEvent *event)
    {
        Q_UNUSED(event);
        return false;
    }
    // Whether memorisation marks a highlight group: without one, Left and Right turn pages.
    virtual bool highlightOn() const { return false; }

    // Pages of the page list or the compact pager: those of the grid given to pageThrough(),
    // or one; 0 for a view that shows no page list.
    virtual int pageCount() const { return m_paged ? m_paged->pageCount() : 1; }
    virtual int currentPage() const { return m_paged ? m_paged->page() : 0; }
    // Shows another page of the grid; pageChosen() follows, then the frame is told.
    virtual void choosePage(int page)
    {
        if (!m_paged)
            return;
        page = std::clamp(page, 0, m_paged->pageCount() - 1);
        if (page == m_paged->page())
            return;
        m_paged->setPage(page);
        pageChosen(page);
        Q_EMIT framingChanged();
        keepCurrentInView();
    }

    // The room the run frame gives the view (it scrolls what does not fit): the paged grid
    // takes its sizes from it.
    virtual void fitTo(QSize room)
    {
        if (m_paged)
            m_paged->fitTo(roomForGrid(room, m_paged));
    }

    // The part of the room left to a grid: whatever else the view's column holds (the scoring
    // button under a result, say) keeps its own height, so the whole view still fits.
    QSize roomForGrid(QSize room, const QWidget *grid) const
    {
        const QLayout *column = layout();
        if (!column)
            return room;
        int others = 0;
        for (int i = 0; i < column->count(); ++i) {
            const QWidget *item = column->itemAt(i)->widget();
            if (item && item != grid && !item->isHidden())
                others += item->sizeHint().height() + std::max(0, column->spacing());
        }
        return {room.width(), std::max(0, room.height() - others)};
    }

    // "How this was scored" of a result view: the page shows it beside the result's other
    // actions, over the content, so the content keeps the room it was fitted to.
    void setScoring(QWidget *panel)
    {
        panel->setParent(this); // until the page places it
        panel->hide();
        m_scoring = panel;
    }
    QWidget *scoring() const { return m_scoring; }

    // The metronome toggle: shown when the view has a metronome at all.
    virtual bool hasMetronome() const { return false; }
    virtual bool metronomeRunning() const { return false; }
    virtual void toggleMetronome() {}
    // A key handed to the view stops the metronome.
    virtual void stopMetronome() {}

    // The school frame's three arrows, when the view has them.
    virtual std::optional<rules::ArrowButtons> arrows() const { return std::nullopt; }
    virtual void arrowClicked(SchoolFrame::Arrow which) { Q_UNUSED(which); }

    // When advance() next has something to do (a metronome beat, the next spoken digit).
    virtual std::optional<qint64> nextDueMs() const { return std::nullopt; }
    virtual void advance() {}

    // The phase is over: nothing beats or plays any more.
    virtual void halt() {}
    // The memorisation's split times (see MemoView), closed by halt(); empty for other views.
    virtual QList<int> splitMs() const { return {}; }
    // The first item of each group of splitMs(), in the same order.
    virtual QList<int> splitStarts() const { return {}; }

    // A footer of its own for the run frame, in place of the "Finish" pill (the run frame
    // takes it); its finish button emits finishRequested().
    virtual QWidget *makeFooter(const ui::Translator &translator)
    {
        Q_UNUSED(translator);
        return nullptr;
    }

protected:
    // The grid whose pages the page list and the school pager turn; its current item (the
    // selected cell, else the highlight start of a group) stays in view when a page is chosen
    // and when the grid is fitted anew.
    void pageThrough(RunGrid *grid)
    {
        m_paged = grid;
        connect(
            grid, &RunGrid::refitted, this, &PhaseView::keepCurrentInView, Qt::QueuedConnection);
    }
    void keepCurrentInView()
    {
        // A result has neither: it stays where the user scrolled it.
        if (!m_paged || (m_paged->selected() < 0 && !highlightOn()))
            return;
        const int item = m_paged->selected() >= 0 ? m_paged->selected() : m_paged->highlightStart();
        Q_EMIT keepInView(m_paged->mapToParent(m_paged->itemCentre(item)));
    }
    RunGrid *pagedGrid() const { return m_paged; }

    // After choosePage() showed another page (the selection or the group moves onto it).
    virtual void pageChosen(int page) { Q_UNUSED(page); }

    // School arrows that turn pages: to the first, the previous and the next page.
    rules::ArrowButtons pageArrows() const
    {
        return rules::schoolArrows(currentPage(), 1, pageCount());
    }
    void turnPage(SchoolFrame::Arrow which)
    {
        switch (which) {
        case SchoolFrame::Arrow::BackToStart:
            choosePage(0);
            break;
        case SchoolFrame::Arrow::Previous:
            choosePage(std::max(0, currentPage() - 1));
            break;
        case SchoolFrame::Arrow::Next:
            choosePage(std::min(pageCount() - 1, currentPage() + 1));
            break;
        }
    }

Q_SIGNALS:
    // Pages, the metronome's state or the arrows changed: the frame shows them again.
    void framingChanged();
    // nextDueMs() changed.
    void scheduleChanged();
    // The view ended memorisation itself (the last spoken digit's interval ran out).
    void memorisationOver();
    // A point of the view to keep in the middle of the visible area, smoothly.
    void keepInView(QPoint point);
    // The view's own footer asks to finish, as the frame's "Finish" does.
    void finishRequested();

private:
    RunGrid *m_paged = nullptr;
    QPointer<QWidget> m_scoring;
};

} // namespace lumivo::run
