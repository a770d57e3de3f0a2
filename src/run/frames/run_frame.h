#pragma once

#include "clock_view.h"

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QVBoxLayout;

namespace lumivo::ui {
class PillButton;
class RoundIconButton;
class ScrollArea;
class Translator;
} // namespace lumivo::ui

namespace lumivo::run {

class PageList;

// The frame of every run view outside school runs: a light grey side bar on the left (back,
// the clock, the metronome toggle, the page list) that stays put while the content, centred
// on a grey ground, scrolls; under the content the footer, by default the "Finish" pill.
class RunFrame : public QWidget
{
    Q_OBJECT
public:
    RunFrame(const ui::Translator &translator,
             ClockView::Now now,
             ClockView::Text clockText,
             QWidget *parent = nullptr);

    void setContent(QWidget *content);
    ui::ScrollArea *scrollArea() const { return m_scroll; }
    QSize room() const;
    // Replaces the "Finish" pill.
    void setFooter(QWidget *footer);
    ui::PillButton *finishButton() const { return m_finish; }

    // The clock shows while it counts down to a target.
    ClockView *clock() const { return m_clock; }
    void showClock(qint64 targetMs);
    // The metronome toggle: absent, or showing whether the metronome beats.
    void setMetronome(bool present, bool running = false);
    ui::RoundIconButton *metronomeButton() const { return m_metronome; }
    // The page list; hidden until pages are set, and for a count of 0.
    void setPages(int count, int current);
    PageList *pageList() const { return m_pages; }

Q_SIGNALS:
    void backRequested();
    void finishRequested();
    void metronomeToggled();
    void pageChosen(int page);
    // The room of the content (the scrolled area's visible size) changed.
    void roomChanged(QSize room);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_sideBar;
    ui::RoundIconButton *m_back;
    ClockView *m_clock;
    ui::RoundIconButton *m_metronome;
    PageList *m_pages;
    ui::ScrollArea *m_scroll;
    QVBoxLayout *m_main;
    QWidget *m_footer = nullptr;
    ui::PillButton *m_finish;
};

} // namespace lumivo::run
