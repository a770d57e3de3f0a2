#include "picture_view.h"

#include "assets.h"
#include "geometry.h"

#include <QPainter>

namespace lumivo::ui {

PictureView::PictureView(const QString &assetPath, QWidget *parent)
    : QWidget(parent), m_assetPath(assetPath)
{}

void PictureView::setPicture(const QString &assetPath)
{
    if (m_assetPath == assetPath)
        return;
    m_assetPath = assetPath;
    if (!m_boxSize.isValid())
        updateGeometry();
    update();
}

void PictureView::setBoxSize(const QSize &size)
{
    if (m_boxSize == size)
        return;
    m_boxSize = size;
    setFixedSize(size);
    update();
}

QSize PictureView::sizeHint() const
{
    if (m_boxSize.isValid())
        return m_boxSize;
    const QSize size = pictureSize(m_assetPath);
    return size.isEmpty() ? QSize(0, 0) : size;
}

void PictureView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintPicture(painter, m_assetPath, rect());
}

void paintPicture(QPainter &painter, const QString &assetPath, const QRectF &box)
{
    const QSize natural = pictureSize(assetPath);
    if (natural.isEmpty())
        return;
    const QRectF target = containTop(natural, box);
    if (target.isEmpty())
        return;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Scaled once per size and cached; the painter's own transform (a scaled page) is
    // taken into account so shrunk pictures are not aliased.
    const qreal scale = std::max(painter.transform().m11(), qreal(0.01)) * dpr;
    const QSize device = (target.size() * scale).toSize();
    const QPixmap scaled = scaledPicture(assetPath, device.expandedTo(QSize(1, 1)));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, scaled, QRectF(QPointF(0, 0), QSizeF(scaled.size())));
    painter.restore();
}

} // namespace lumivo::ui
