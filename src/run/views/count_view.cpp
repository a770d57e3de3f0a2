#include "count_view.h"

#include "ui/theme.h"

#include <QPainter>

namespace lumivo::run {

namespace {
constexpr int kDigitPx = 150;
}

CountView::CountView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("countdown"));
    setMinimumHeight(kDigitPx * 3 / 2);
}

QSize CountView::sizeHint() const
{
    // Room for "15" in the large digits.
    return {kDigitPx * 3, kDigitPx * 3 / 2};
}

void CountView::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void CountView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_ground.isValid())
        painter.fillRect(rect(), m_ground);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = ui::Theme::font(ui::TextStyle::H1);
    font.setPixelSize(kDigitPx);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(ui::Theme::instance().palette.primaryMain);
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

} // namespace lumivo::run
