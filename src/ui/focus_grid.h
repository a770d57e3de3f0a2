#pragma once

#include <QList>
#include <QObject>
#include <QRect>

#include <functional>

class QWidget;

namespace lumivo::ui {

enum class GridMove { Left, Right, Up, Down, First, Last };

// Where a key moves the focus in a grid of cells laid out in reading order (rows top to
// bottom, cells left to right; rows may differ in length, as in a centred flow). Left and
// Right step through the reading order and cross row ends; Up and Down go to the row above
// or below, to the cell nearest in x; First and Last go to the ends. -1: no move (an empty
// grid, or the edge in that direction).
int gridTarget(const QList<QRect> &cells, int from, GridMove move);

// The arrow keys, Home and End in a grid of focusable controls: installed on the container,
// it moves the focus between `cells()` (by default the container's visible children that
// take focus by Tab) as gridTarget says, and keeps the new cell in view in a scroll area.
class FocusGrid : public QObject
{
    Q_OBJECT
public:
    explicit FocusGrid(QWidget *container, std::function<QList<QWidget *>()> cells = {});

    QList<QWidget *> cells() const;
    // Moves from the cell that holds the focus; false when the focus is in no cell.
    bool move(GridMove move);
    // Starts watching cells made since (the grid also looks when its container changes).
    void watchCells();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A grid whose cells are not all made (a long lazy list) answers these by index.
    virtual QList<QRect> cellRects() const;
    virtual int cellOf(QWidget *focus) const;
    virtual QWidget *cellWidget(int index);

    QWidget *container() const { return m_container; }

private:
    QWidget *m_container;
    std::function<QList<QWidget *>()> m_cells;
};

} // namespace lumivo::ui
