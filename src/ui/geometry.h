#pragma once

#include <QRectF>
#include <QSizeF>

// Pure layout arithmetic of the shared controls, testable without a window.
namespace lumivo::ui {

// A picture of `picture` size drawn inside `box` keeping its aspect ratio (contain),
// centred horizontally and aligned to the top. Empty when either size is empty.
QRectF containTop(const QSizeF &picture, const QRectF &box);

// A picture scaled to cover `box` completely, centred (the overflow is cut off).
QRectF cover(const QSizeF &picture, const QRectF &box);

// The scale of FittedPageFrame's content: the smallest of available width / content
// width, available height / content height and 1, so content is only ever shrunk.
qreal fittedScale(const QSizeF &content, const QSizeF &available);

// PageFrame: header at the top, footer above the free strip at the bottom and the content
// centred in between at full width. A content that fills takes the whole height between.
struct PageFrameGeometry
{
    QRect header;
    QRect content;
    QRect footer;
};
PageFrameGeometry pageFrameGeometry(
    const QSize &window, int headerHeight, int contentHeight, int footerHeight, bool contentFills);

// FittedPageFrame: header and footer with the edge gaps, the rectangle available to the
// content in between.
struct FittedFrameGeometry
{
    QRect header;
    QRect available;
    QRect footer;
};
FittedFrameGeometry fittedFrameGeometry(const QSize &window, int headerHeight, int footerHeight);

} // namespace lumivo::ui
