#include "lazy_flow_grid.h"

#include "focus_grid.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace lumivo::ui {

int FlowGridGeometry::columns(int width) const
{
    const int room = width - margins.left() - margins.right();
    // At least one item a row, however narrow the grid.
    return std::max(1, (room + gap) / std::max(1, item.width() + gap));
}

int FlowGridGeometry::rows(int width) const
{
    const int perRow = columns(width);
    return (count + perRow - 1) / perRow;
}

int FlowGridGeometry::height(int width) const
{
    const int rowCount = rows(width);
    const int content = rowCount == 0 ? 0 : rowCount * item.height() + (rowCount - 1) * gap;
    return content + margins.top() + margins.bottom();
}

QRect FlowGridGeometry::itemRect(int index, int width) const
{
    const int perRow = columns(width);
    const int row = index / perRow;
    const int inRow = std::min(perRow, count - row * perRow);
    const int rowWidth = inRow * item.width() + (inRow - 1) * gap;
    const int room = width - margins.left() - margins.right();
    const int left = margins.left() + std::max(0, (room - rowWidth) / 2);
    const int x = left + (index % perRow) * (item.width() + gap);
    const int y = margins.top() + row * (item.height() + gap);
    return QRect(QPoint(x, y), item);
}

std::pair<int, int> FlowGridGeometry::indicesIn(int top, int bottom, int width) const
{
    if (count == 0 || bottom <= top)
        return {0, 0};
    const int pitch = item.height() + gap;
    const int perRow = columns(width);
    const int firstRow = std::max(0, (top - margins.top()) / pitch);
    const int lastRow = std::max(0, (bottom - 1 - margins.top()) / pitch);
    const int first = std::min(count, firstRow * perRow);
    const int end = std::min(count, (lastRow + 1) * perRow);
    return {first, end};
}

namespace {

// The arrows move by item index over the whole grid, making the widget of an item that is
// not in view yet.
class LazyFocusGrid : public FocusGrid
{
public:
    explicit LazyFocusGrid(LazyFlowGrid *grid) : FocusGrid(grid), m_grid(grid) {}

protected:
    QList<QRect> cellRects() const override
    {
        const FlowGridGeometry &g = m_grid->geometry();
        QList<QRect> rects;
        rects.reserve(g.count);
        for (int i = 0; i < g.count; ++i)
            rects.append(g.itemRect(i, m_grid->width()));
        return rects;
    }
    int cellOf(QWidget *focus) const override
    {
        for (int i = 0; focus && i < m_grid->count(); ++i) {
            QWidget *item = m_grid->itemWidget(i);
            if (item && (item == focus || item->isAncestorOf(focus)))
                return i;
        }
        return -1;
    }
    QWidget *cellWidget(int index) override { return m_grid->ensureVisible(index); }

private:
    LazyFlowGrid *m_grid;
};

} // namespace

LazyFlowGrid::LazyFlowGrid(QSize item, int gap, const QMargins &margins, QWidget *parent)
    : QWidget(parent)
{
    new LazyFocusGrid(this);
    m_geometry.item = item;
    m_geometry.gap = gap;
    m_geometry.margins = margins;
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void LazyFlowGrid::setItems(int count, Factory factory)
{
    // Later, not now: the change may come from a signal of one of these very widgets.
    for (QWidget *widget : std::as_const(m_made)) {
        widget->hide();
        widget->deleteLater();
    }
    m_made.clear();
    m_geometry.count = std::max(0, count);
    m_factory = std::move(factory);
    updateGeometry();
    materialise();
}

QSize LazyFlowGrid::sizeHint() const
{
    const int width = std::max(this->width(), minimumSizeHint().width());
    return {width, m_geometry.height(width)};
}

QSize LazyFlowGrid::minimumSizeHint() const
{
    const QMargins &m = m_geometry.margins;
    return {m_geometry.item.width() + m.left() + m.right(),
            m_geometry.count > 0 ? m_geometry.item.height() + m.top() + m.bottom() : 0};
}

QWidget *LazyFlowGrid::ensureVisible(int index)
{
    if (index < 0 || index >= m_geometry.count)
        return nullptr;
    const QRect rect = m_geometry.itemRect(index, width());
    if (m_area) {
        QScrollBar *bar = m_area->verticalScrollBar();
        const QRect band = visibleBand();
        if (rect.top() < band.top())
            bar->setValue(bar->value() - (band.top() - rect.top()));
        else if (rect.bottom() > band.bottom())
            bar->setValue(bar->value() + (rect.bottom() - band.bottom()));
    }
    materialise();
    if (!m_made.contains(index) && m_factory) {
        QWidget *widget = m_factory(index, this);
        widget->setGeometry(rect);
        widget->show();
        m_made.insert(index, widget);
    }
    return m_made.value(index);
}

void LazyFlowGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Every made widget moves to its place for the new width.
    for (auto it = m_made.cbegin(); it != m_made.cend(); ++it)
        it.value()->setGeometry(m_geometry.itemRect(it.key(), width()));
    materialise();
}

void LazyFlowGrid::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    watchScrollArea();
    materialise();
}

bool LazyFlowGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (m_area && watched == m_area->viewport() && event->type() == QEvent::Resize) {
        // The grid's own size settles in the same pass: look once it has.
        if (!m_queued) {
            m_queued = true;
            QTimer::singleShot(0, this, [this] {
                m_queued = false;
                materialise();
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LazyFlowGrid::watchScrollArea()
{
    if (m_area)
        return;
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) {
            m_area = area;
            area->viewport()->installEventFilter(this);
            connect(area->verticalScrollBar(),
                    &QScrollBar::valueChanged,
                    this,
                    &LazyFlowGrid::materialise);
            return;
        }
    }
}

QRect LazyFlowGrid::visibleBand() const
{
    // Nothing is made before the grid is shown: its size and place are not settled yet.
    if (!isVisible())
        return {};
    if (!m_area)
        return rect();
    QWidget *viewport = m_area->viewport();
    return QRect(mapFrom(viewport, QPoint(0, 0)), viewport->size()).intersected(rect());
}

void LazyFlowGrid::materialise()
{
    if (!m_factory || m_geometry.count == 0)
        return;
    const QRect band = visibleBand();
    if (band.isEmpty())
        return;
    // A screen's worth on either side is made ahead, so a scroll shows finished cards; what
    // lies further away than two screens is dropped, so memory follows the view, not the list.
    const int screen = std::max(band.height(), m_geometry.item.height());
    const auto [first, end]
        = m_geometry.indicesIn(band.top() - screen, band.bottom() + 1 + screen, width());
    const auto [keepFirst, keepEnd]
        = m_geometry.indicesIn(band.top() - 2 * screen, band.bottom() + 1 + 2 * screen, width());
    for (auto it = m_made.begin(); it != m_made.end();) {
        if (it.key() < keepFirst || it.key() >= keepEnd) {
            delete it.value();
            it = m_made.erase(it);
        } else {
            ++it;
        }
    }
    for (int index = first; index < end; ++index) {
        if (m_made.contains(index))
            continue;
        QWidget *widget = m_factory(index, this);
        widget->setGeometry(m_geometry.itemRect(index, width()));
        widget->show();
        m_made.insert(index, widget);
    }
}

} // namespace lumivo::ui
