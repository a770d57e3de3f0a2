#include "geometry.h"

#include "metrics.h"

#include <algorithm>

namespace lumivo::ui {

QRectF containTop(const QSizeF &picture, const QRectF &box)
{
    if (picture.isEmpty() || box.isEmpty())
        return {};
    const QSizeF size = picture.scaled(box.size(), Qt::KeepAspectRatio);
    return {box.x() + (box.width() - size.width()) / 2, box.y(), size.width(), size.height()};
}

QRectF cover(const QSizeF &picture, const QRectF &box)
{
    if (picture.isEmpty() || box.isEmpty())
        return {};
    const QSizeF size = picture.scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    return {box.center().x() - size.width() / 2,
            box.center().y() - size.height() / 2,
            size.width(),
            size.height()};
}

qreal fittedScale(const QSizeF &content, const QSizeF &available)
{
    if (content.width() <= 0 || content.height() <= 0)
        return 1.0;
    const qreal byWidth = std::max<qreal>(available.width(), 0) / content.width();
    const qreal byHeight = std::max<qreal>(available.height(), 0) / content.height();
    return std::min({byWidth, byHeight, qreal(1.0)});
}

PageFrameGeometry pageFrameGeometry(
    const QSize &window, int headerHeight, int contentHeight, int footerHeight, bool contentFills)
{
    using namespace metrics;
    const int width = window.width();
    PageFrameGeometry g;
    g.header = QRect(0, 0, width, headerHeight);
    const int footerTop = window.height() - kPageBottomFree - footerHeight;
    g.footer = QRect(0, footerTop, width, footerHeight);

    const int top = headerHeight > 0 ? headerHeight + kPageGap : 0;
    const int bottom = footerHeight > 0 ? footerTop - kPageGap : window.height() - kPageBottomFree;
    const int free = std::max(0, bottom - top);
    const int height = contentFills ? free : std::min(contentHeight, free);
    g.content = QRect(0, top + (free - height) / 2, width, height);
    return g;
}

FittedFrameGeometry fittedFrameGeometry(const QSize &window, int headerHeight, int footerHeight)
{
    using namespace metrics;
    FittedFrameGeometry g;
    g.header = QRect(0, kFittedEdgeGap, window.width(), headerHeight);
    const int footerTop = window.height() - kFittedEdgeGap - footerHeight;
    g.footer = QRect(0, footerTop, window.width(), footerHeight);
    const int top = g.header.bottom() + 1;
    // The same gap at the sides: content as wide as the window is shrunk off the edges.
    g.available = QRect(kFittedEdgeGap,
                        top,
                        std::max(0, window.width() - 2 * kFittedEdgeGap),
                        std::max(0, footerTop - top));
    return g;
}

} // namespace lumivo::ui
