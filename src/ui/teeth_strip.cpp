#include "teeth_strip.h"

#include "assets.h"
#include "decoration.h"
#include "metrics.h"
#include "theme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace lumivo::ui {

namespace {

QVBoxLayout *bareColumn(QWidget *owner, int spacing)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

const QString kTeethPicture = QStringLiteral("/images/general/teeth.png");

} // namespace

TeethStrip::TeethStrip(QWidget *parent) : QWidget(parent)
{
    markSurface(this);
    setContentsMargins(0, metrics::kTeethHeight, 0, 0);
}

QVBoxLayout *TeethStrip::column(int spacing)
{
    return bareColumn(this, spacing);
}

void TeethStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int strip = metrics::kTeethHeight;
    painter.fillRect(rect().adjusted(0, strip, 0, 0), Theme::instance().palette.grey50);
    const QPixmap teeth = loadPicture(kTeethPicture);
    if (teeth.isNull() || teeth.height() == 0)
        return;
    // The picture is repeated along the strip at the strip's height.
    const qreal tileWidth = qreal(teeth.width()) * strip / teeth.height();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (qreal x = 0; x < width(); x += tileWidth)
        painter.drawPixmap(QRectF(x, 0, tileWidth, strip), teeth, teeth.rect());
}

} // namespace lumivo::ui
