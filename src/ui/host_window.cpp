#include "host_window.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QWidget>

namespace lumivo::ui {

namespace {

// The view showing the proxy of an embedded top-level, if any.
QGraphicsView *embeddingView(QWidget *top)
{
    QGraphicsProxyWidget *proxy = top ? top->graphicsProxyWidget() : nullptr;
    if (!proxy || !proxy->scene() || proxy->scene()->views().isEmpty())
        return nullptr;
    return proxy->scene()->views().constFirst();
}

} // namespace

QWidget *hostWindow(QWidget *widget)
{
    QWidget *top = widget ? widget->window() : nullptr;
    while (QGraphicsView *view = embeddingView(top))
        top = view->window();
    return top;
}

QRect mapToHost(QWidget *widget, const QRect &rect)
{
    if (!widget)
        return rect;
    QWidget *top = widget->window();
    QRectF mapped = QRectF(widget->mapTo(top, rect.topLeft()), QSizeF(rect.size()));
    while (QGraphicsView *view = embeddingView(top)) {
        const QRectF inScene = top->graphicsProxyWidget()->mapRectToScene(mapped);
        const QRect inViewport = view->mapFromScene(inScene).boundingRect();
        top = view->window();
        mapped
            = QRectF(view->viewport()->mapTo(top, inViewport.topLeft()), QSizeF(inViewport.size()));
    }
    return mapped.toAlignedRect();
}

} // namespace lumivo::ui
