#include "link_label.h"

#include "focusable.h"
#include "theme.h"

#include <QMouseEvent>

namespace lumivo::ui {

namespace {
constexpr int kLinkRingRadius = 4;
}

QColor linkColour()
{
    // Blue 400: the palette blue nearest the old blue 200 that reads 4.5 : 1 on white.
    return Theme::instance().palette.blue400;
}

LinkLabel::LinkLabel(TextStyle style, const QString &text, QWidget *parent)
    : StyledLabel(style, text, parent)
{
    setColour(linkColour());
    setCursor(Qt::PointingHandCursor);
    makeFocusable(this, kLinkRingRadius, [this] { Q_EMIT clicked(); });
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

} // namespace lumivo::ui
