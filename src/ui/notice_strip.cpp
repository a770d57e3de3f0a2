#include "notice_strip.h"

#include "icons.h"
#include "metrics.h"
#include "styled_label.h"
#include "theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace lumivo::ui {

namespace {
constexpr int kPadding = Theme::spacing(3);
constexpr int kIconGap = Theme::spacing(3);
constexpr qreal kRadius = 8;
} // namespace

NoticeStrip::NoticeStrip(const QString &text, QWidget *parent)
    : QWidget(parent), m_label(new StyledLabel(TextStyle::Body2, text, this))
{
    m_label->setColour(Theme::instance().palette.text);
    m_label->setWordWrap(true);
    setAccessibleName(text);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kPadding + metrics::kIconSize + kIconGap, kPadding, kPadding, kPadding);
    row->addWidget(m_label);
}

QString NoticeStrip::text() const
{
    return m_label->text();
}

void NoticeStrip::paintEvent(QPaintEvent *)
{
    const Palette &palette = Theme::instance().palette;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath ground;
    ground.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.fillPath(ground, palette.warningLight);
    const int side = metrics::kIconSize;
    paintIcon(painter,
              IconKind::CircleExclamation,
              QRectF(kPadding, (height() - side) / 2.0, side, side),
              palette.warningMain);
}

} // namespace lumivo::ui
