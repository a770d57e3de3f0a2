#pragma once

#include "run/rules/grid_geometry.h"
#include "run/rules/run_settings.h"
#include "ui/painted_grid.h"

#include <QList>

namespace lumivo::run {

// One page of a digit grid, painted: row cards with their "Row NN" caption, a cell per digit,
// the highlight group filled, dashed separation lines where the `line` setting puts them.
// Moving the highlight repaints only the cells entering and leaving the group.
class DigitGridView : public ui::PaintedGrid, private ui::GridSource
{
    Q_OBJECT
public:
    DigitGridView(QList<int> digits,
                  rules::DigitGridShape shape,
                  rules::HighlightCount highlight,
                  rules::LineRule lines,
                  QWidget *parent = nullptr);

    const rules::DigitGridGeometry &geometry() const { return m_geometry; }
    int page() const { return m_page; }
    void setPage(int page);
    int highlightStart() const { return m_start; }
    void setHighlightStart(int start);
    // Memorisation shows the digits; an empty grid (spoken numbers) shows none.
    void setDigitsShown(bool shown);
    // Spoken numbers fill the cell of the digit played last.
    void setFilledCell(int index);

    // What the last paint touched (benchmarks and tests).
    using ui::PaintedGrid::lastPaintedCells;

private:
    // GridSource, for the current page; cell indices are those of the whole grid.
    QSize gridSize() const override;
    int cellCount() const override;
    QRect cellRect(int index) const override;
    QList<int> cellsIn(const QRect &area) const override;
    int cellAt(const QPoint &point) const override;
    void paintCell(QPainter &painter, int index, const QRect &rect) const override;
    void paintBackground(QPainter &painter, const QRect &area) const override;

    QList<int> m_digits;
    rules::DigitGridGeometry m_geometry;
    rules::HighlightCount m_highlight;
    rules::LineRule m_lines;
    int m_page = 0;
    int m_start = 0;
    bool m_digitsShown = true;
    int m_filled = -1;
};

} // namespace lumivo::run
