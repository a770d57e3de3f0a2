#pragma once

#include "run/rules/list_geometry.h"
#include "run/rules/scoring.h"
#include "run_grid.h"

#include "ui/painted_grid.h"
#include "ui/theme.h"

#include <QStringList>

namespace lumivo::run {

class CellEditor;

// One page of a numbered list, painted (random words, fictional dates): white column cards
// of rows, each row its number, its cell and, for dates, the event after it; the rows of the
// highlight group on grey. The same list serves the three phases: it shows the items while
// memorising, the answers with the selected cell (where the one editor stands) while
// recalling, and the answers in their result colours (the items while the pointer is over
// it) at the end. A change repaints only the rows it touches.
class TextListView : public RunGrid, private ui::GridSource
{
    Q_OBJECT
public:
    TextListView(QStringList items,
                 QStringList trailing,
                 rules::ListLayout layout,
                 int groupSize,
                 QWidget *parent = nullptr);

    const rules::ListGeometry &geometry() const { return m_geometry; }
    int pageCount() const override { return m_geometry.pages(); }
    int pageOf(int index) const override { return m_geometry.pageOf(index); }
    int firstOnPage(int page) const override { return m_geometry.firstOnPage(page); }
    QPoint itemCentre(int index) const override { return m_geometry.rowRect(index).center(); }
    void fitTo(QSize room) override;
    // The type of the items and answers, larger in larger rows.
    ui::TextStyle textStyle() const;

    // Recall: the cells show these answers; the selected row's cell holds the editor.
    GridAnswers<QString> &answers() { return m_answers; }
    const GridAnswers<QString> &answers() const { return m_answers; }
    // Where the selected cell is, for the editor (the grid's coordinates).
    QRect selectedCellRect() const;
    // The ground of a selected cell (school word cells turn yellow).
    void setSelectedColours(const QColor &ground, const QColor &border);
    QColor selectedGround() const { return m_selectedGround; }
    QColor selectedBorder() const { return m_selectedBorder; }

    // Result: each cell in its state's colour; while the pointer is over the list the cells
    // show the items that were to be recalled.
    void setStates(const QList<rules::CellState> &states);

private:
    bool isOnPage(int index, int page) const override { return m_geometry.onPage(index, page); }
    bool showsResult() const override { return !m_states.isEmpty(); }
    QList<int> highlightChange(int from, int to) const override;

    QSize gridSize() const override;
    int cellCount() const override;
    QRect cellRect(int index) const override;
    QList<int> cellsIn(const QRect &area) const override;
    int cellAt(const QPoint &point) const override;
    void paintCell(QPainter &painter, int index, const QRect &rect) const override;
    void paintBackground(QPainter &painter, const QRect &area) const override;

    bool inGroup(int index) const;
    bool large() const;

    QStringList m_items;
    QStringList m_trailing;
    rules::ListLayout m_base;
    rules::ListGeometry m_geometry;
    int m_groupSize;
    GridAnswers<QString> m_answers;
    QColor m_selectedGround;
    QColor m_selectedBorder;
    QList<rules::CellState> m_states;
};

} // namespace lumivo::run
