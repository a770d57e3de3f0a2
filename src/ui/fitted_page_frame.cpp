#include "fitted_page_frame.h"

#include "decoration.h"
#include "geometry.h"
#include "page_frame.h"

#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>

namespace lumivo::ui {

namespace {

const QString kBackground = QStringLiteral("/images/bg.png");

void makeTransparent(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::transparent);
    palette.setColor(QPalette::Base, Qt::transparent);
    widget->setPalette(palette);
    widget->setAutoFillBackground(false);
}

void adopt(QWidget *frame, QPointer<QWidget> &slot, QWidget *widget)
{
    if (slot == widget)
        return;
    if (slot)
        slot->deleteLater();
    slot = widget;
    if (widget) {
        widget->setParent(frame);
        widget->show();
    }
}

} // namespace

FittedPageFrame::FittedPageFrame(QWidget *parent)
    : QWidget(parent)
    , m_scene(new QGraphicsScene(this))
    , m_view(new QGraphicsView(m_scene, this))
    , m_background(kBackground)
{
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_view->setBackgroundBrush(Qt::NoBrush);
    m_view->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform
                           | QPainter::TextAntialiasing);
    m_view->setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    makeTransparent(m_view);
    markSurface(this);
    makeTransparent(m_view->viewport());
    if (parent)
        setGeometry(parent->rect());
}

void FittedPageFrame::setHeader(QWidget *header)
{
    adopt(this, m_header, header);
    relayout();
}

void FittedPageFrame::setFooter(QWidget *footer)
{
    adopt(this, m_footer, footer);
    relayout();
}

void FittedPageFrame::setContent(QWidget *content)
{
    if (m_content == content)
        return;
    if (m_proxy) {
        m_scene->removeItem(m_proxy);
        delete m_proxy; // deletes the old content with it
        m_proxy = nullptr;
    }
    m_content = content;
    if (content) {
        // The embedded content is a window of its own inside the scene: transparent, so the
        // page background shows through.
        content->setParent(nullptr);
        content->setAttribute(Qt::WA_TranslucentBackground);
        content->setAttribute(Qt::WA_NoSystemBackground);
        makeTransparent(content);
        m_proxy = m_scene->addWidget(content);
        content->installEventFilter(this);
    }
    relayout();
}

void FittedPageFrame::setContentSize(const QSize &size)
{
    if (m_contentSize == size)
        return;
    m_contentSize = size;
    relayout();
}

QSize FittedPageFrame::contentSize() const
{
    if (m_contentSize.isValid())
        return m_contentSize;
    if (!m_content)
        return {};
    return m_content->sizeHint().expandedTo(m_content->minimumSize());
}

void FittedPageFrame::setBackground(const QString &assetPath)
{
    if (m_background == assetPath)
        return;
    m_background = assetPath;
    update();
}

bool FittedPageFrame::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest)
        relayout();
    return QWidget::event(event);
}

bool FittedPageFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && event->type() == QEvent::LayoutRequest)
        relayout();
    return QWidget::eventFilter(watched, event);
}

void FittedPageFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void FittedPageFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    relayout();
    // A part of the content that took the focus before the page showed keeps it.
    if (m_content && m_content->focusWidget())
        takeFocus(m_content->focusWidget());
}

void FittedPageFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintPageBackground(painter, rect(), m_background);
}

void takeFocus(QWidget *widget, Qt::FocusReason reason)
{
    widget->setFocus(reason);
    QGraphicsProxyWidget *proxy = widget->window()->graphicsProxyWidget();
    if (!proxy || !proxy->scene())
        return;
    proxy->setFocus(reason);
    for (QGraphicsView *view : proxy->scene()->views()) {
        if (view->isVisible())
            view->setFocus(reason);
    }
}

void FittedPageFrame::relayout()
{
    const int w = width();
    const FittedFrameGeometry g
        = fittedFrameGeometry(size(), preferredHeight(m_header, w), preferredHeight(m_footer, w));
    if (m_header)
        m_header->setGeometry(g.header);
    if (m_footer)
        m_footer->setGeometry(g.footer);
    m_view->setGeometry(g.available);
    m_scene->setSceneRect(QRectF(QPointF(0, 0), QSizeF(g.available.size())));
    if (!m_proxy)
        return;

    const QSize content = contentSize();
    m_scale = fittedScale(QSizeF(content), QSizeF(g.available.size()));
    m_proxy->setGeometry(QRectF(QPointF(0, 0), QSizeF(content)));
    m_proxy->setTransformOriginPoint(content.width() / 2.0, content.height() / 2.0);
    m_proxy->setScale(m_scale);
    m_proxy->setPos((g.available.width() - content.width()) / 2.0,
                    (g.available.height() - content.height()) / 2.0);
}

} // namespace lumivo::ui
