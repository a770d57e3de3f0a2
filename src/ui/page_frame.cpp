#include "page_frame.h"
#include "parent_cover.h"

#include "assets.h"
#include "decoration.h"
#include "geometry.h"
#include "theme.h"

#include <QEvent>
#include <QPainter>

namespace lumivo::ui {

namespace {
const QString kBackground = QStringLiteral("/images/bg.png");

bool fillsHeight(const QWidget *widget)
{
    return widget->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag;
}
} // namespace

int preferredHeight(const QWidget *widget, int width)
{
    if (!widget || widget->isHidden())
        return 0;
    const int hinted
        = widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
    return std::max(hinted, widget->minimumHeight());
}

void paintPageBackground(QPainter &painter, const QRect &rect, const QString &assetPath)
{
    // The window colour first: it is all that shows should the picture be missing.
    painter.fillRect(rect, Theme::instance().palette.windowBackground);
    const QSize natural = pictureSize(assetPath);
    if (natural.isEmpty())
        return;
    const QRectF target = cover(natural, rect);
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap scaled = scaledPicture(assetPath, (target.size() * dpr).toSize());
    painter.save();
    painter.setClipRect(rect);
    painter.drawPixmap(target, scaled, QRectF(QPointF(0, 0), QSizeF(scaled.size())));
    painter.restore();
}

PageFrame::PageFrame(QWidget *parent) : QWidget(parent), m_background(kBackground)
{
    markSurface(this);
    coverParent(this);
}

void PageFrame::setHeader(QWidget *header)
{
    place(m_header, header);
}

void PageFrame::setContent(QWidget *content)
{
    place(m_content, content);
}

void PageFrame::setFooter(QWidget *footer)
{
    place(m_footer, footer);
}

void PageFrame::setBackground(const QString &assetPath)
{
    if (m_background == assetPath)
        return;
    m_background = assetPath;
    update();
}

void PageFrame::place(QPointer<QWidget> &slot, QWidget *widget)
{
    if (slot == widget)
        return;
    if (slot) {
        // Out of the tree at once: nothing finds or paints the replaced part any more.
        slot->hide();
        slot->setParent(nullptr);
        slot->deleteLater();
    }
    slot = widget;
    if (widget) {
        widget->setParent(this);
        widget->show();
    }
    relayout();
}

bool PageFrame::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest)
        relayout();
    return QWidget::event(event);
}

void PageFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void PageFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintPageBackground(painter, rect(), m_background);
}

void PageFrame::relayout()
{
    const int w = width();
    const bool fills = m_content && fillsHeight(m_content);
    const PageFrameGeometry g = pageFrameGeometry(size(),
                                                  preferredHeight(m_header, w),
                                                  preferredHeight(m_content, w),
                                                  preferredHeight(m_footer, w),
                                                  fills);
    if (m_header)
        m_header->setGeometry(g.header);
    if (m_content)
        m_content->setGeometry(g.content);
    if (m_footer)
        m_footer->setGeometry(g.footer);
}

} // namespace lumivo::ui
