#pragma once

#include <QHash>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>

class QAbstractScrollArea;

namespace lumivo::ui {

// Where the items of a grid of equal items stand: rows that wrap at the available width,
// each row centred, as `CentredFlowLayout` places them. Pure, so that long lists cost
// nothing to measure.
struct FlowGridGeometry
{
    int count = 0;
    QSize item;
    int gap = 0;
    QMargins margins;

    int columns(int width) const;
    int rows(int width) const;
    int height(int width) const;
    QRect itemRect(int index, int width) const;
    // The first and one past the last index whose row meets the band [top, bottom).
    std::pair<int, int> indicesIn(int top, int bottom, int width) const;
};

// A grid of many equal items whose widgets exist only while they are in or near view:
// opening a list of thousands builds a few dozen widgets, and scrolling builds the rows
// that come into view and drops those far away. The widgets are made by a factory, as
// children of the grid, and may be dropped at any time, so they must hold no state of
// their own that outlives them.
class LazyFlowGrid : public QWidget
{
    Q_OBJECT
public:
    using Factory = std::function<QWidget *(int index, QWidget *parent)>;

    LazyFlowGrid(QSize item, int gap, const QMargins &margins, QWidget *parent = nullptr);

    // Replaces every item; widgets already made are dropped.
    void setItems(int count, Factory factory);
    int count() const { return m_geometry.count; }
    const FlowGridGeometry &geometry() const { return m_geometry; }
    // The widget of an item while it exists.
    QWidget *itemWidget(int index) const { return m_made.value(index); }
    int madeCount() const { return int(m_made.size()); }
    // Makes sure the item's widget exists (and scrolls it into view inside a scroll area).
    QWidget *ensureVisible(int index);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return m_geometry.height(width); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchScrollArea();
    // The part of the grid in view, in its own coordinates.
    QRect visibleBand() const;
    void materialise();

    FlowGridGeometry m_geometry;
    Factory m_factory;
    QHash<int, QWidget *> m_made;
    QPointer<QAbstractScrollArea> m_area;
    bool m_queued = false;
};

} // namespace lumivo::ui
