#pragma once

#include "run/rules/grid_geometry.h"
#include "run/rules/paging.h"
#include "run/rules/recall_selection.h"
#include "run/rules/run_settings.h"
#include "run/rules/scoring.h"
#include "run_grid.h"

#include "ui/painted_grid.h"

#include <QList>

namespace lumivo::run {

// How a digit grid is laid out and marked: rows and pages, cell sizes, the highlight group and
// the separation lines.
struct DigitGridLook
{
    rules::DigitGridShape shape;
    rules::GridMetrics metrics;
    rules::HighlightCount highlight;
    rules::LineRule lines;
};

// One page of a digit grid, painted: row cards with their "Row NN" caption, a cell per item,
// the highlight group filled, dashed separation lines where the `line` setting puts them.
// The same grid serves the three phases: it shows the digits while memorising, the answers
// and the selected cell while recalling, and the answers in their result colours (the
// digits while the pointer is over it) at the end. A change repaints only the cells it
// touches.
class DigitGridView : public RunGrid, private ui::GridSource
{
    Q_OBJECT
public:
    DigitGridView(QList<int> digits, const DigitGridLook &look, QWidget *parent = nullptr);

    const rules::DigitGridGeometry &geometry() const { return m_geometry; }
    int pageCount() const override { return m_geometry.pages(); }
    int pageOf(int index) const override { return rules::pageOf(index, m_geometry.pageSize()); }
    int firstOnPage(int page) const override { return m_geometry.firstOnPage(page); }
    QPoint itemCentre(int index) const override { return m_geometry.cellRect(index).center(); }
    void fitTo(QSize room) override;
    // The word of the row captions ("Row 01"), in the language of the run.
    void setRowWord(const QString &word) { m_rowWord = word; }
    // Memorisation shows the digits; an empty grid (spoken numbers) shows none.
    void setDigitsShown(bool shown);
    // Spoken numbers fill the cell of the digit played last.
    void setFilledCell(int index);
    int filledCell() const { return m_filled; }

    // Recall: the cells show these answers, and the selected cell (-1: none) is marked.
    GridAnswers<std::optional<int>> &answers() { return m_answers; }
    // Result: each cell in its state's colour; while the pointer is over the grid the cells
    // show the digits that were to be recalled.
    void setStates(const QList<rules::CellState> &states);

    // What the last paint touched (benchmarks and tests).
    using ui::PaintedGrid::lastPaintedCells;

private:
    bool isOnPage(int index, int page) const override { return m_geometry.onPage(index, page); }
    bool showsResult() const override { return !m_states.isEmpty(); }
    QList<int> highlightChange(int from, int to) const override;

    // GridSource, for the current page; cell indices are those of the whole grid.
    QSize gridSize() const override;
    int cellCount() const override;
    QRect cellRect(int index) const override;
    QList<int> cellsIn(const QRect &area) const override;
    int cellAt(const QPoint &point) const override;
    void paintCell(QPainter &painter, int index, const QRect &rect) const override;
    void paintBackground(QPainter &painter, const QRect &area) const override;

    std::optional<int> shownDigit(int index) const;

    QList<int> m_digits;
    QString m_rowWord = QStringLiteral("Row");
    rules::GridMetrics m_base;
    rules::DigitGridGeometry m_geometry;
    rules::HighlightCount m_highlight;
    rules::LineRule m_lines;
    bool m_digitsShown = true;
    int m_filled = -1;
    GridAnswers<std::optional<int>> m_answers;
    QList<rules::CellState> m_states;
};

} // namespace lumivo::run
