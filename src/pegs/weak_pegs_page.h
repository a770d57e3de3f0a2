#pragma once

#include "weak_pegs.h"

#include "app/page.h"
#include "app/page_registry.h"

class QGridLayout;

namespace lumivo::ui {
class AppDialog;
class BigButton;
class PillButton;
class StyledLabel;
} // namespace lumivo::ui

namespace lumivo::pegs {

// /exercises/nail/weak/<numbers|cards|binary>: the pegs of one system as a grid coloured by
// how often the student's runs missed them (or by their mean time), the counts in each cell;
// a cell opens its peg card with the counts; "drill the weakest" drills the five worst, and
// the table saves as CSV.
class WeakPegsPage : public app::Page
{
    Q_OBJECT
public:
    WeakPegsPage(app::AppContext &context, results::PegSystem system, QWidget *parent = nullptr);

    const WeakPegGrid &grid() const { return m_grid; }
    bool showingTimes() const { return m_byTime; }
    void showTimes(bool byTime);
    // The peg's card with its counts (also for tests).
    void openPeg(int index);
    // The path and state the drill of the weakest opens with.
    QString drillPath() const;
    QJsonObject drillState() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fillCells();
    void exportCsv();

    results::PegSystem m_system;
    WeakPegGrid m_grid;
    int m_runs = 0;
    bool m_byTime = false;
    QList<QWidget *> m_cells;
    ui::StyledLabel *m_hint;
    ui::PillButton *m_rateView;
    ui::PillButton *m_timeView;
    ui::AppDialog *m_card;
};

app::Page *makeWeakPegsPage(const app::PageRequest &request, QWidget *parent);

// The weak-pegs page of a system: "/exercises/nail/weak/numbers".
QString weakPegsPath(results::PegSystem system);

} // namespace lumivo::pegs
