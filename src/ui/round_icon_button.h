#pragma once

#include "icons.h"

#include <QAbstractButton>
#include <QColor>

#include <optional>

namespace lumivo::ui {

class BoxDecoration;

// A circle (46 px unless given) with an icon in its middle, an optional 1 px border and,
// when asked, the level-3 shadow.
class RoundIconButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit RoundIconButton(IconKind icon, QWidget *parent = nullptr);

    void setIcon(IconKind icon);
    void setDiameter(int diameter);
    void setColours(const QColor &background, const QColor &iconColour);
    void setBorderColour(std::optional<QColor> colour);
    void setShadow(bool shadow);
    void setIconSize(int px);

    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    IconKind m_icon;
    int m_diameter;
    int m_iconSize;
    QColor m_background;
    QColor m_iconColour;
    std::optional<QColor> m_border;
    BoxDecoration *m_decoration;
};

} // namespace lumivo::ui
