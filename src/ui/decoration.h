#pragma once

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QObject>
#include <QPointer>

class QWidget;

// Shadows and focus rings painted outside a widget's own rectangle, as the web draws box
// shadows: they take no room in layouts and are not cut off by tight containers. The
// decoration is painted by an underlay widget that sits just beneath the decorated widget
// in its nearest "surface" ancestor (a panel, a page frame, a scrolled area or the window).
class QPainter;
class QRectF;

namespace lumivo::ui {

class DecorationUnderlay;

// A ring `width` wide standing `gap` outside a rounded box: the one ring of the theme.
void paintRing(QPainter &painter,
               const QRectF &box,
               qreal radius,
               qreal width,
               qreal gap,
               const QColor &colour);

// Marks a widget that paints its own background: decorations of its descendants are
// painted on it rather than on an ancestor, which it would cover.
void markSurface(QWidget *widget);
bool isSurface(const QWidget *widget);

class BoxDecoration : public QObject
{
    Q_OBJECT
public:
    explicit BoxDecoration(QWidget *target);
    ~BoxDecoration() override;

    // The decoration of a widget, if it has one.
    static BoxDecoration *of(const QWidget *widget);

    void setElevation(int level); // 0 = no shadow
    int elevation() const { return m_level; }
    void setRadius(qreal radius);
    qreal radius() const { return m_radius; }
    // The decorated box is the widget rectangle shrunk by these margins.
    void setBoxMargins(const QMarginsF &margins);
    QMarginsF boxMargins() const { return m_boxMargins; }
    // A ring `width` px wide, `gap` px outside the box.
    void setRing(int width, const QColor &colour, int gap = 0);
    void setRingVisible(bool visible);
    // Hides the underlay, e.g. while a HoverGrow lens paints the grown widget.
    void setSuppressed(bool suppressed);

    QWidget *target() const { return m_target; }

    // How far the decoration reaches outside the box.
    int reach() const;
    // Paints the decoration of a box (used by the underlay and by HoverGrow).
    void paint(QPainter &painter, const QRectF &box) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend void markSurface(QWidget *widget);
    void rebuild();
    void sync();
    bool wanted() const;

    QWidget *m_target;
    QPointer<DecorationUnderlay> m_underlay;
    QList<QPointer<QWidget>> m_watched; // the target and all its ancestors
    QPointer<QWidget> m_branch;         // the host's child that holds the target
    int m_level = 0;
    qreal m_radius = 0;
    QMarginsF m_boxMargins;
    int m_ringWidth = 0;
    int m_ringGap = 0;
    QColor m_ringColour;
    bool m_ringVisible = false;
    bool m_suppressed = false;
};

} // namespace lumivo::ui
