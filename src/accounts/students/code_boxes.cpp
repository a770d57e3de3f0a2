#include "code_boxes.h"

#include "ui/text_painter.h"
#include "ui/theme.h"

#include <QPainter>
#include <QPainterPath>

namespace lumivo::accounts {

namespace {
constexpr qreal kBorder = 1;
constexpr qreal kCursorBorder = 2;
} // namespace

CodeBoxes::CodeBoxes(QWidget *parent) : QWidget(parent)
{
    setFixedSize(sizeHint());
    setFocusPolicy(Qt::NoFocus);
}

QSize CodeBoxes::sizeHint() const
{
    const int n = StudentCodeEntry::kLength;
    return {n * kBoxWidth + (n - 1) * kGap, kBoxHeight};
}

void CodeBoxes::setEntry(const StudentCodeEntry &entry)
{
    m_entry = entry;
    update();
}

void CodeBoxes::paintEvent(QPaintEvent *)
{
    const auto &palette = ui::Theme::instance().palette;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < StudentCodeEntry::kLength; ++i) {
        const bool atCursor = i == m_entry.cursor();
        const qreal border = atCursor ? kCursorBorder : kBorder;
        const QRectF box(i * (kBoxWidth + kGap), 0, kBoxWidth, kBoxHeight);
        const QRectF inner = box.adjusted(border / 2, border / 2, -border / 2, -border / 2);
        painter.setPen(QPen(atCursor ? palette.secondaryMain : palette.grey200, border));
        painter.setBrush(palette.white);
        painter.drawRoundedRect(inner, kRadius, kRadius);
        const QChar c = m_entry.box(i);
        if (!c.isSpace()) {
            ui::TextOptions options;
            options.alignment = Qt::AlignCenter;
            ui::paintText(
                painter, box, ui::TextStyle::H3, QString(c), palette.primaryMain, options);
        }
    }
}

} // namespace lumivo::accounts
