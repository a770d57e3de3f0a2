#include "empty_state.h"

#include "metrics.h"
#include "styled_label.h"
#include "theme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace lumivo::ui {

EmptyState::EmptyState(IconKind icon, const QString &text, QWidget *parent)
    : QWidget(parent), m_icon(icon), m_label(new StyledLabel(TextStyle::Body1, text, this))
{
    using namespace metrics;
    m_label->setColour(Theme::instance().palette.black);
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_label->setWordWrap(true);
    m_label->setFixedWidth(kEmptyTextWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, kIconSize * kEmptyIconScale + kEmptyGap, 0, 0);
    layout->addWidget(m_label, 0, Qt::AlignHCenter);
}

void EmptyState::setText(const QString &text)
{
    m_label->setText(text);
}

void EmptyState::setIcon(IconKind icon)
{
    if (m_icon == icon)
        return;
    m_icon = icon;
    update();
}

void EmptyState::paintEvent(QPaintEvent *)
{
    using namespace metrics;
    QPainter painter(this);
    const int side = kIconSize * kEmptyIconScale;
    paintIcon(painter,
              m_icon,
              QRectF((width() - side) / 2.0, 0, side, side),
              Theme::instance().palette.grey700);
}

} // namespace lumivo::ui
