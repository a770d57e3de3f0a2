#include "link_label.h"

#include "theme.h"

#include <QMouseEvent>

namespace lumivo::ui {

QColor linkColour()
{
    return Theme::instance().palette.blue200;
}

LinkLabel::LinkLabel(TextStyle style, const QString &text, QWidget *parent)
    : StyledLabel(style, text, parent)
{
    setColour(linkColour());
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

} // namespace lumivo::ui
