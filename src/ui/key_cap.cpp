#include "key_cap.h"

#include "decoration.h"
#include "metrics.h"
#include "raised_panel.h"
#include "text_painter.h"
#include "theme.h"

#include <QPainter>

namespace lumivo::ui {

using namespace metrics;

KeyCap::KeyCap(IconKind icon, QWidget *parent) : QWidget(parent), m_icon(icon)
{
    setUp(0);
}

KeyCap::KeyCap(const QString &label, int width, QWidget *parent) : QWidget(parent), m_label(label)
{
    setUp(width);
}

void KeyCap::setUp(int width)
{
    setFixedSize(width > 0 ? width : kKeyCapSize, kKeyCapSize);
    auto *decoration = new BoxDecoration(this);
    decoration->setElevation(3);
    decoration->setRadius(kKeyCapRadius);
}

QSize KeyCap::sizeHint() const
{
    return size();
}

void KeyCap::paintEvent(QPaintEvent *)
{
    const Palette &palette = Theme::instance().palette;
    QPainter painter(this);
    paintRaisedBox(painter, rect(), kKeyCapRadius, palette.white);
    const QRectF face(0, 0, width(), height() - Theme::kLipHeight);
    if (m_icon) {
        const QRectF icon(face.center().x() - kIconSize / 2.0,
                          face.center().y() - kIconSize / 2.0,
                          kIconSize,
                          kIconSize);
        paintIcon(painter, *m_icon, icon, palette.text);
        return;
    }
    TextOptions options;
    options.alignment = Qt::AlignCenter;
    paintText(painter, face, TextStyle::Body1, m_label, palette.text, options);
}

} // namespace lumivo::ui
