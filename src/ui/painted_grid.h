#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

#include <functional>

namespace lumivo::ui {

// What a painted grid shows: how many cells, where each stands, which lie in a rectangle,
// and how one is painted. Geometry stays in pure code; the painting in the view.
class GridSource
{
public:
    virtual ~GridSource() = default;
    virtual QSize gridSize() const = 0;
    virtual int cellCount() const = 0;
    virtual QRect cellRect(int index) const = 0;
    // The cells that meet `area` (may include a few that do not, never miss one).
    virtual QList<int> cellsIn(const QRect &area) const = 0;
    // The cell under a point, or -1.
    virtual int cellAt(const QPoint &point) const = 0;
    virtual void paintCell(QPainter &painter, int index, const QRect &rect) const = 0;
    // Painted once under the cells of the area (row captions, separation lines...).
    virtual void paintBackground(QPainter &painter, const QRect &area) const
    {
        Q_UNUSED(painter);
        Q_UNUSED(area);
    }
};

// One widget for a whole grid of cells, however many: it paints only the cells in the
// area being repainted, and a change of a few cells repaints only their rectangles.
class PaintedGrid : public QWidget
{
    Q_OBJECT
public:
    explicit PaintedGrid(QWidget *parent = nullptr);

    // The source is not owned; it must outlive the grid or be replaced first.
    void setSource(const GridSource *source);
    const GridSource *source() const { return m_source; }

    // The cells whose look changed: only their rectangles are repainted.
    void cellsChanged(const QList<int> &indices);
    // The whole grid changed (new page, new size).
    void reset();

    QSize sizeHint() const override;

    // The cells painted by the last paint, for measuring what a change costs.
    int lastPaintedCells() const { return m_lastPainted; }

Q_SIGNALS:
    void cellClicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    const GridSource *m_source = nullptr;
    int m_lastPainted = 0;
};

} // namespace lumivo::ui
