#pragma once

#include "clock_view.h"
#include "compact_pager.h"

#include <QWidget>

class QHBoxLayout;

namespace lumivo::ui {
class FittedPageFrame;
class PillButton;
class RoundIconButton;
class Translator;
} // namespace lumivo::ui

namespace lumivo::run {

// The frame of the school views: the content scaled down to fit the window (never up), a
// header with the back button, the exercise's name, the result board and the clock after
// "Цээжлэх", and a footer with the compact pager, the three arrow buttons and "Болсон".
class SchoolFrame : public QWidget
{
    Q_OBJECT
public:
    enum class Arrow { BackToStart, Previous, Next };
    Q_ENUM(Arrow)

    SchoolFrame(const ui::Translator &translator,
                const QString &exerciseKey,
                ClockView::Now now,
                ClockView::Text clockText,
                QWidget *parent = nullptr);

    void setContent(QWidget *content);
    void setResultBoard(QWidget *board);
    ClockView *clock() const { return m_clock; }
    void showClock(qint64 targetMs);
    // The arrows show once enabled flags are given; a disabled one is faint and does nothing.
    void setArrows(bool backToStart, bool previous, bool next);
    ui::RoundIconButton *arrow(Arrow which) const;
    void setPages(int count, int current);
    ui::PillButton *doneButton() const { return m_done; }
    ui::FittedPageFrame *fitted() const { return m_frame; }

Q_SIGNALS:
    void backRequested();
    // "Болсон": the page asks for confirmation before it finishes.
    void doneRequested();
    void arrowClicked(Arrow which);
    void pageChosen(int page);

private:
    ui::FittedPageFrame *m_frame;
    QHBoxLayout *m_headerRow;
    QWidget *m_board = nullptr;
    QWidget *m_clockLabel;
    ClockView *m_clock;
    CompactPager *m_pager;
    ui::RoundIconButton *m_arrows[3];
    ui::PillButton *m_done;
};

} // namespace lumivo::run
