#pragma once

#include <QColor>
#include <QWidget>

class QVBoxLayout;

class QPainter;
class QRectF;

namespace lumivo::ui {

class BoxDecoration;

// A white box with rounded corners, the level-3 shadow and a 4 px lower lip: the outer box
// is 4 px taller than the inner one and shows black at 10 % beneath it. Children go in the
// inner box, 24 px in from its edges unless padding is off.
class RaisedPanel : public QWidget
{
    Q_OBJECT
public:
    explicit RaisedPanel(QWidget *parent = nullptr);

    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);
    int radius() const { return m_radius; }
    void setRadius(int radius);
    bool noPadding() const { return m_noPadding; }
    void setNoPadding(bool noPadding);
    // A fixed width of the whole panel; 0 lets the layout decide.
    void setPanelWidth(int width);
    void setElevation(int level);

    // The column layout of the children, with no margins of its own; made on the first call
    // with the given spacing.
    QVBoxLayout *column(int spacing = 0);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateMargins();

    QColor m_colour;
    int m_radius;
    bool m_noPadding = false;
    BoxDecoration *m_decoration;
};

// Paints the raised box (lip, then the inner box) into `outer`.
void paintRaisedBox(QPainter &painter, const QRectF &outer, qreal radius, const QColor &colour);

} // namespace lumivo::ui
