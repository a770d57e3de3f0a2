#include "shadow_painter.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace lumivo::ui {

namespace {

QPainterPath roundedPath(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    const qreal r = std::clamp<qreal>(radius, 0, std::min(rect.width(), rect.height()) / 2);
    path.addRoundedRect(rect, r, r);
    return path;
}

// Blurs the alpha channel of a premultiplied image of one colour in place (separable
// Gaussian). Colour channels follow the alpha, which keeps the image premultiplied.
void blurAlpha(QImage &image, qreal sigma, const QColor &colour)
{
    if (sigma <= 0.01)
        return;
    const int radius = qCeil(sigma * 3);
    std::vector<float> kernel(2 * radius + 1);
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        kernel[i + radius] = std::exp(-(i * i) / float(2 * sigma * sigma));
        sum += kernel[i + radius];
    }
    for (float &k : kernel)
        k /= sum;

    const int w = image.width();
    const int h = image.height();
    std::vector<float> alpha(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[size_t(y) * w + x] = qAlpha(line[x]);
    }
    std::vector<float> tmp(alpha.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float acc = 0;
            for (int k = -radius; k <= radius; ++k) {
                const int sx = x + k;
                if (sx >= 0 && sx < w)
                    acc += alpha[size_t(y) * w + sx] * kernel[k + radius];
            }
            tmp[size_t(y) * w + x] = acc;
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float acc = 0;
            for (int k = -radius; k <= radius; ++k) {
                const int sy = y + k;
                if (sy >= 0 && sy < h)
                    acc += tmp[size_t(sy) * w + x] * kernel[k + radius];
            }
            alpha[size_t(y) * w + x] = acc;
        }
    }
    const int r = colour.red(), g = colour.green(), b = colour.blue();
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int a = std::clamp(qRound(alpha[size_t(y) * w + x]), 0, 255);
            line[x] = qRgba(r * a / 255, g * a / 255, b * a / 255, a);
        }
    }
}

int layerReach(const ShadowLayer &layer)
{
    return std::max(std::abs(layer.x), std::abs(layer.y)) + qCeil(layer.blur * 1.5)
           + std::max(layer.spread, 0) + 1;
}

qreal devicePixelRatio(const QPainter &painter)
{
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

// A layer (or several) rendered into a transparent image around the box at the origin
// `margin` px in. Returns a premultiplied image of (box + 2 * margin) * dpr.
QImage renderOuterLayer(const QSizeF &box,
                        qreal radius,
                        const ShadowLayer &layer,
                        const QColor &colour,
                        int margin,
                        qreal dpr)
{
    const QSize size((box.width() + 2 * margin) * dpr + 0.5,
                     (box.height() + 2 * margin) * dpr + 0.5);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        QRectF shape = QRectF(QPointF(margin, margin), box)
                           .adjusted(-layer.spread, -layer.spread, layer.spread, layer.spread)
                           .translated(layer.x, layer.y);
        QColor solid = colour;
        solid.setAlpha(255);
        p.fillPath(roundedPath(shape, radius + layer.spread), solid);
    }
    QColor base = colour;
    base.setAlpha(255);
    blurAlpha(image, layer.blur / 2.0 * dpr, base);
    if (colour.alphaF() < 1.0) {
        QPainter p(&image);
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.fillRect(image.rect(), QColor(0, 0, 0, colour.alpha()));
    }
    return image;
}

void cutOutBox(QImage &image, const QSizeF &box, qreal radius, int margin, qreal dpr)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(dpr, dpr);
    p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    p.fillPath(roundedPath(QRectF(QPointF(margin, margin), box), radius), Qt::black);
}

QString sizeKey(const char *kind, const QSizeF &box, qreal radius, qreal dpr)
{
    return QStringLiteral("lumivo-%1-%2x%3-r%4-d%5")
        .arg(QLatin1String(kind))
        .arg(box.width(), 0, 'f', 2)
        .arg(box.height(), 0, 'f', 2)
        .arg(radius, 0, 'f', 2)
        .arg(dpr, 0, 'f', 2);
}

QString colourKey(const QColor &colour)
{
    return QString::number(colour.rgba(), 16);
}

// Shadows of rounded boxes are the same all along their straight edges, so one picture of a
// small box, cut in nine and stretched, serves every size (cheap to blur, small to cache).
struct NinePatch
{
    QSizeF core; // the box the picture was made for
    QPointF cut; // distance of the cuts from the picture's edges, logical px
};

NinePatch ninePatchFor(const QSizeF &box, qreal radius, int margin)
{
    const qreal r = std::clamp<qreal>(radius, 0, std::min(box.width(), box.height()) / 2);
    const int inner = qCeil(r) + margin; // how far the corner shading reaches into the box
    const qreal sliceable = 2 * inner + 2;
    NinePatch patch;
    patch.core = QSizeF(box.width() > sliceable ? 2 * inner + 1 : box.width(),
                        box.height() > sliceable ? 2 * inner + 1 : box.height());
    patch.cut = QPointF(box.width() > sliceable ? margin + inner : -1,
                        box.height() > sliceable ? margin + inner : -1);
    return patch;
}

// Draws `pixmap` (made for patch.core grown by `margin`) around `box` grown by `margin`.
void drawNinePatch(
    QPainter &painter, const QRectF &box, int margin, const NinePatch &patch, const QPixmap &pixmap)
{
    const qreal dpr = pixmap.devicePixelRatio();
    const QRectF target = box.adjusted(-margin, -margin, margin, margin);
    if (painter.transform().isScaling()) {
        // Under a scaled painter (a grown HoverGrow) the pieces would not meet exactly:
        // assemble the whole shadow first and draw it as one picture.
        QPixmap whole((target.size() * dpr).toSize());
        whole.setDevicePixelRatio(dpr);
        whole.fill(Qt::transparent);
        {
            QPainter p(&whole);
            drawNinePatch(p, QRectF(QPointF(margin, margin), box.size()), margin, patch, pixmap);
        }
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(target, whole, QRectF(QPointF(0, 0), QSizeF(whole.size())));
        painter.restore();
        return;
    }
    const QSizeF source(pixmap.width() / dpr, pixmap.height() / dpr);
    const auto edges = [](qreal cut, qreal sourceLength, qreal targetLength) {
        if (cut < 0) // not cut: the picture has the box's own size
            return std::array<std::pair<qreal, qreal>, 4>{{{0, 0},
                                                           {sourceLength, targetLength},
                                                           {sourceLength, targetLength},
                                                           {sourceLength, targetLength}}};
        return std::array<std::pair<qreal, qreal>, 4>{{{0, 0},
                                                       {cut, cut},
                                                       {sourceLength - cut, targetLength - cut},
                                                       {sourceLength, targetLength}}};
    };
    const auto xs = edges(patch.cut.x(), source.width(), target.width());
    const auto ys = edges(patch.cut.y(), source.height(), target.height());
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const QRectF from(xs[i].first * dpr,
                              ys[j].first * dpr,
                              (xs[i + 1].first - xs[i].first) * dpr,
                              (ys[j + 1].first - ys[j].first) * dpr);
            const QRectF to(target.left() + xs[i].second,
                            target.top() + ys[j].second,
                            xs[i + 1].second - xs[i].second,
                            ys[j + 1].second - ys[j].second);
            if (from.isEmpty() || to.isEmpty())
                continue;
            painter.drawPixmap(to, pixmap, from);
        }
    }
}

} // namespace

QMargins elevationMargins(int level)
{
    int reach = 0;
    for (const ShadowLayer &layer : Theme::elevation(level))
        reach = std::max(reach, layerReach(layer));
    return {reach, reach, reach, reach};
}

void paintElevation(QPainter &painter, const QRectF &box, qreal radius, int level)
{
    if (box.isEmpty())
        return;
    const qreal dpr = devicePixelRatio(painter);
    const int margin = elevationMargins(level).left();
    const NinePatch patch = ninePatchFor(box.size(), radius, margin);
    const QString key = sizeKey("elevation", patch.core, radius, dpr) + QString::number(level);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        const QSize size((patch.core.width() + 2 * margin) * dpr + 0.5,
                         (patch.core.height() + 2 * margin) * dpr + 0.5);
        QImage all(size, QImage::Format_ARGB32_Premultiplied);
        all.fill(Qt::transparent);
        {
            QPainter p(&all);
            for (const ShadowLayer &layer : Theme::elevation(level)) {
                const QColor colour = QColor::fromRgbF(0, 0, 0, float(layer.opacity));
                p.drawImage(0, 0, renderOuterLayer(patch.core, radius, layer, colour, margin, dpr));
            }
        }
        cutOutBox(all, patch.core, radius, margin, dpr);
        pixmap = QPixmap::fromImage(std::move(all));
        pixmap.setDevicePixelRatio(dpr);
        QPixmapCache::insert(key, pixmap);
    }
    drawNinePatch(painter, box, margin, patch, pixmap);
}

void paintBoxShadow(QPainter &painter,
                    const QRectF &box,
                    qreal radius,
                    const ShadowLayer &layer,
                    const QColor &colour)
{
    if (box.isEmpty())
        return;
    const qreal dpr = devicePixelRatio(painter);
    const int margin = layerReach(layer);
    const NinePatch patch = ninePatchFor(box.size(), radius, margin);
    const QString key = sizeKey("shadow", patch.core, radius, dpr)
                        + QStringLiteral("-%1,%2,%3,%4-")
                              .arg(layer.x)
                              .arg(layer.y)
                              .arg(layer.blur)
                              .arg(layer.spread)
                        + colourKey(colour);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        QImage image = renderOuterLayer(patch.core, radius, layer, colour, margin, dpr);
        cutOutBox(image, patch.core, radius, margin, dpr);
        pixmap = QPixmap::fromImage(std::move(image));
        pixmap.setDevicePixelRatio(dpr);
        QPixmapCache::insert(key, pixmap);
    }
    drawNinePatch(painter, box, margin, patch, pixmap);
}

void paintInsetShadow(QPainter &painter,
                      const QRectF &box,
                      qreal radius,
                      const QPointF &offset,
                      qreal blur,
                      const QColor &colour)
{
    if (box.isEmpty())
        return;
    const qreal dpr = devicePixelRatio(painter);
    const QString key = sizeKey("inset", box.size(), radius, dpr)
                        + QStringLiteral("-%1,%2,%3-").arg(offset.x()).arg(offset.y()).arg(blur)
                        + colourKey(colour);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        // Colour everywhere except the box moved by the offset; blurred, then kept inside
        // the box only. The image reaches past the box so the blur sees colour beyond it.
        const int margin
            = qCeil(blur * 1.5 + std::max(std::abs(offset.x()), std::abs(offset.y()))) + 1;
        const QSize size((box.width() + 2 * margin) * dpr + 0.5,
                         (box.height() + 2 * margin) * dpr + 0.5);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        QColor solid = colour;
        solid.setAlpha(255);
        image.fill(solid);
        const QRectF inner(QPointF(margin, margin), box.size());
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(dpr, dpr);
            p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
            p.fillPath(roundedPath(inner.translated(offset), radius), Qt::black);
        }
        blurAlpha(image, blur / 2.0 * dpr, solid);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(dpr, dpr);
            p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            QImage mask(image.size(), QImage::Format_ARGB32_Premultiplied);
            mask.fill(Qt::transparent);
            {
                QPainter m(&mask);
                m.setRenderHint(QPainter::Antialiasing);
                m.scale(dpr, dpr);
                m.fillPath(roundedPath(inner, radius), QColor(0, 0, 0, colour.alpha()));
            }
            p.resetTransform();
            p.drawImage(0, 0, mask);
        }
        const QRect crop(QPoint(qRound(margin * dpr), qRound(margin * dpr)),
                         QSize(qRound(box.width() * dpr), qRound(box.height() * dpr)));
        pixmap = QPixmap::fromImage(image.copy(crop));
        pixmap.setDevicePixelRatio(dpr);
        QPixmapCache::insert(key, pixmap);
    }
    painter.drawPixmap(box.topLeft(), pixmap);
}

} // namespace lumivo::ui
