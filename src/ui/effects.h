#pragma once

#include <QColor>
#include <QGraphicsEffect>

// Decorations painted outside a widget's own rectangle, as the web draws box shadows and
// focus rings: they take no room in layouts.
namespace lumivo::ui {

// An elevation shadow and, optionally, a focus ring around the widget's box.
class BoxDecorationEffect : public QGraphicsEffect
{
    Q_OBJECT
public:
    explicit BoxDecorationEffect(QObject *parent = nullptr);

    void setElevation(int level); // 0 = no shadow
    int elevation() const { return m_level; }
    void setRadius(qreal radius);
    // The decorated box is the widget rectangle shrunk by these margins.
    void setBoxMargins(const QMarginsF &margins);
    void setRing(int width, const QColor &colour);
    void setRingVisible(bool visible);

    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    int m_level = 0;
    qreal m_radius = 0;
    QMarginsF m_boxMargins;
    int m_ringWidth = 0;
    QColor m_ringColour;
    bool m_ringVisible = false;
};

// Draws the widget scaled about its centre (HoverGrow). At scale 1 the widget paints as usual.
class ScaleEffect : public QGraphicsEffect
{
    Q_OBJECT
public:
    explicit ScaleEffect(QObject *parent = nullptr);

    void setScale(qreal scale);
    qreal scale() const { return m_scale; }
    // How far a child's own decorations (shadows) reach outside the widget.
    void setOverflow(int px);

    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    qreal m_scale = 1.0;
    int m_overflow = 0;
};

} // namespace lumivo::ui
