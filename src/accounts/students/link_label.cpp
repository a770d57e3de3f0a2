#include "link_label.h"

#include <QMouseEvent>

namespace lumivo::accounts {

LinkLabel::LinkLabel(ui::TextStyle style, const QString &text, QWidget *parent)
    : ui::StyledLabel(style, text, parent)
{
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

} // namespace lumivo::accounts
