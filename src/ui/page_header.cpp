#include "page_header.h"

#include "metrics.h"
#include "round_icon_button.h"
#include "shadow_painter.h"
#include "text_painter.h"
#include "theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace lumivo::ui {

using namespace metrics;

namespace {

int plaqueContentHeight()
{
    return qCeil(lineHeight(TextStyle::H3));
}

int pillHeight()
{
    return kPlaquePadTop + plaqueContentHeight() + kPlaquePadBottom;
}

} // namespace

TitlePlaque::TitlePlaque(const QString &title, QWidget *parent) : QWidget(parent), m_title(title)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TitlePlaque::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    updateGeometry();
    update();
}

QSize TitlePlaque::sizeHint() const
{
    const int titleWidth = textSizeHint(TextStyle::H3, m_title).width();
    const int width = 2 * (kPlaquePadSide + kDotSize + kTitleGap) + titleWidth;
    return {width, kStrapHeight + pillHeight()};
}

void TitlePlaque::paintEvent(QPaintEvent *)
{
    const Palette &palette = Theme::instance().palette;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // Straps first: the pill covers their lower ends.
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.white);
    painter.drawRect(QRectF(kStrapInset, 0, kStrapWidth, kStrapHeight + 1));
    painter.drawRect(QRectF(width() - kStrapInset - kStrapWidth, 0, kStrapWidth, kStrapHeight + 1));

    const QRectF pill(0, kStrapHeight, width(), pillHeight());
    const qreal radius = std::min<qreal>(kPlaqueRadius, pill.height() / 2);
    QPainterPath pillPath;
    pillPath.addRoundedRect(pill, radius, radius);
    painter.fillPath(pillPath, palette.white);
    paintInsetShadow(
        painter, pill, radius, QPointF(0, kPlaqueInsetY), kPlaqueInsetBlur, palette.grey200);

    const QRectF content(pill.left() + kPlaquePadSide,
                         pill.top() + kPlaquePadTop,
                         pill.width() - 2 * kPlaquePadSide,
                         plaqueContentHeight());
    const qreal dotY = content.center().y() - kDotSize / 2.0;
    const QRectF leftDot(content.left(), dotY, kDotSize, kDotSize);
    const QRectF rightDot(content.right() - kDotSize, dotY, kDotSize, kDotSize);
    for (const QRectF &dot : {leftDot, rightDot}) {
        QPainterPath dotPath;
        dotPath.addEllipse(dot);
        painter.fillPath(dotPath, palette.blue300);
        paintInsetShadow(
            painter, dot, kDotSize / 2.0, QPointF(0, kDotInsetY), kDotInsetBlur, palette.blue100);
    }
    TextOptions options;
    options.alignment = Qt::AlignCenter;
    const QRectF title = content.adjusted(kDotSize + kTitleGap, 0, -(kDotSize + kTitleGap), 0);
    paintText(painter, title, TextStyle::H3, m_title, palette.primaryMain, options);
}

PageHeader::PageHeader(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_back(new RoundIconButton(IconKind::ChevronLeft, this))
    , m_plaque(new TitlePlaque(title, this))
{
    m_back->setShadow(true);
    m_back->hide();
    m_plaque->setVisible(!title.isEmpty()); // a header without a title shows no plaque
    connect(m_back, &RoundIconButton::clicked, this, &PageHeader::goBack);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void PageHeader::setTitle(const QString &title)
{
    m_plaque->setTitle(title);
    m_plaque->setVisible(!m_middle && !title.isEmpty());
    relayout();
}

void PageHeader::setBackAction(std::function<void()> action)
{
    m_backAction = std::move(action);
    updateBack();
}

void PageHeader::setBackTarget(const QString &path)
{
    m_backTarget = path;
    updateBack();
}

void PageHeader::setBackToPrevious(bool enabled)
{
    m_backToPrevious = enabled;
    updateBack();
}

void PageHeader::setMiddle(QWidget *middle)
{
    if (m_middle == middle)
        return;
    if (m_middle)
        m_middle->deleteLater();
    m_middle = middle;
    if (middle) {
        middle->setParent(this);
        middle->show();
    }
    m_plaque->setVisible(!middle && !m_plaque->title().isEmpty());
    updateGeometry();
    relayout();
}

void PageHeader::setRight(QWidget *right)
{
    if (m_right == right)
        return;
    if (m_right)
        m_right->deleteLater();
    m_right = right;
    if (right) {
        right->setParent(this);
        right->show();
    }
    updateGeometry();
    relayout();
}

QSize PageHeader::sizeHint() const
{
    const QWidget *middle = m_middle ? m_middle.data() : m_plaque;
    const int middleTop = m_middle ? kHeaderMiddleTop : 0;
    int height = std::max(middleTop + middle->sizeHint().height(), kHeaderSideColumn);
    if (m_right)
        height = std::max(height, m_right->sizeHint().height());
    const int width = 2 * (kHeaderSidePadding + kHeaderSideColumn) + middle->sizeHint().width();
    return {width, height};
}

void PageHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void PageHeader::goBack()
{
    if (m_backAction)
        m_backAction();
    else if (!m_backTarget.isEmpty())
        Q_EMIT navigateRequested(m_backTarget);
    else
        Q_EMIT previousRequested();
}

void PageHeader::updateBack()
{
    m_back->setVisible(m_backAction || !m_backTarget.isEmpty() || m_backToPrevious);
}

void PageHeader::relayout()
{
    const int h = height();
    m_back->move(kHeaderSidePadding, (h - m_back->height()) / 2);

    const int middleLeft = kHeaderSidePadding + kHeaderSideColumn;
    const int middleWidth = std::max(0, width() - 2 * middleLeft);
    if (m_middle) {
        const int mh = std::min(h - kHeaderMiddleTop, m_middle->sizeHint().height());
        m_middle->setGeometry(
            middleLeft, kHeaderMiddleTop + (h - kHeaderMiddleTop - mh) / 2, middleWidth, mh);
    } else {
        const QSize plaque = m_plaque->sizeHint();
        m_plaque->setGeometry(
            middleLeft + (middleWidth - plaque.width()) / 2, 0, plaque.width(), plaque.height());
    }
    if (m_right) {
        const QSize right = m_right->sizeHint();
        const int rw = std::max(kHeaderSideColumn, right.width());
        const int rh = std::min(h, right.height());
        m_right->setGeometry(width() - kHeaderSidePadding - rw, (h - rh) / 2, rw, rh);
    }
}

} // namespace lumivo::ui
