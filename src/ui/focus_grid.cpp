#include "focus_grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QWidget>

#include <cmath>
#include <optional>

namespace lumivo::ui {

namespace {

// Cells whose vertical middles lie within the same band form a row.
bool sameRow(const QRect &a, const QRect &b)
{
    return std::abs(a.center().y() - b.center().y()) * 2 < std::min(a.height(), b.height());
}

} // namespace

int gridTarget(const QList<QRect> &cells, int from, GridMove move)
{
    const int count = int(cells.size());
    if (count == 0)
        return -1;
    if (from < 0 || from >= count)
        return move == GridMove::Last || move == GridMove::Up || move == GridMove::Left ? count - 1
                                                                                        : 0;
    switch (move) {
    case GridMove::First:
        return from == 0 ? -1 : 0;
    case GridMove::Last:
        return from == count - 1 ? -1 : count - 1;
    case GridMove::Left:
        return from > 0 ? from - 1 : -1;
    case GridMove::Right:
        return from < count - 1 ? from + 1 : -1;
    case GridMove::Up:
    case GridMove::Down:
        break;
    }
    const QRect &here = cells.at(from);
    const bool down = move == GridMove::Down;
    // The nearest row beyond this one, then its cell nearest in x.
    int rowY = -1;
    bool found = false;
    for (const QRect &cell : cells) {
        if (sameRow(cell, here))
            continue;
        const int y = cell.center().y();
        if ((down && y > here.center().y()) || (!down && y < here.center().y())) {
            if (!found || (down ? y < rowY : y > rowY))
                rowY = y;
            found = true;
        }
    }
    if (!found)
        return -1;
    int best = -1;
    int bestDistance = 0;
    for (int i = 0; i < count; ++i) {
        const QRect &cell = cells.at(i);
        if (!sameRow(cell, QRect(here.x(), rowY - here.height() / 2, here.width(), here.height())))
            continue;
        const int distance = std::abs(cell.center().x() - here.center().x());
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

FocusGrid::FocusGrid(QWidget *container, std::function<QList<QWidget *>()> cells)
    : QObject(container), m_container(container), m_cells(std::move(cells))
{
    container->installEventFilter(this);
    watchCells();
}

void FocusGrid::watchCells()
{
    // A button takes the arrows itself (as Tab): the grid has to see them first, on every
    // cell and whatever a cell holds.
    for (QWidget *cell : cells()) {
        cell->installEventFilter(this);
        for (QWidget *inner : cell->findChildren<QWidget *>())
            inner->installEventFilter(this);
    }
}

QList<QWidget *> FocusGrid::cells() const
{
    if (m_cells)
        return m_cells();
    QList<QWidget *> cells;
    for (QWidget *child : m_container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if ((child->focusPolicy() & Qt::TabFocus) && child->isVisibleTo(m_container)
            && !child->isWindow())
            cells.append(child);
    }
    return cells;
}

QList<QRect> FocusGrid::cellRects() const
{
    QList<QRect> rects;
    for (QWidget *cell : cells())
        rects.append(QRect(cell->mapTo(m_container, QPoint(0, 0)), cell->size()));
    return rects;
}

int FocusGrid::cellOf(QWidget *focus) const
{
    const QList<QWidget *> all = cells();
    for (int i = 0; focus && i < all.size(); ++i) {
        if (all.at(i) == focus || all.at(i)->isAncestorOf(focus))
            return i;
    }
    return -1;
}

QWidget *FocusGrid::cellWidget(int index)
{
    return cells().value(index);
}

bool FocusGrid::move(GridMove move)
{
    const int from = cellOf(QApplication::focusWidget());
    if (from < 0)
        return false;
    const int to = gridTarget(cellRects(), from, move);
    QWidget *target = to < 0 ? nullptr : cellWidget(to);
    if (!target)
        return true; // at the edge: the key is still the grid's
    target->setFocus(Qt::TabFocusReason);
    for (QWidget *w = target->parentWidget(); w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(w)) {
            area->ensureWidgetVisible(target);
            break;
        }
    }
    watchCells();
    return true;
}

bool FocusGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_container
        && (event->type() == QEvent::ChildAdded || event->type() == QEvent::LayoutRequest
            || event->type() == QEvent::Show))
        watchCells();
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        std::optional<GridMove> direction;
        switch (key->key()) {
        case Qt::Key_Left:
            direction = GridMove::Left;
            break;
        case Qt::Key_Right:
            direction = GridMove::Right;
            break;
        case Qt::Key_Up:
            direction = GridMove::Up;
            break;
        case Qt::Key_Down:
            direction = GridMove::Down;
            break;
        case Qt::Key_Home:
            direction = GridMove::First;
            break;
        case Qt::Key_End:
            direction = GridMove::Last;
            break;
        default:
            break;
        }
        if (direction && move(*direction)) {
            event->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace lumivo::ui
