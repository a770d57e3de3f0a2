#include "digit_grid_view.h"

#include "run/rules/highlight.h"
#include "ui/metrics.h"
#include "ui/text_painter.h"
#include "ui/theme.h"

#include <QPainter>
#include <QPainterPath>

namespace lumivo::run {

namespace {
constexpr qreal kRowRadius = 8;
constexpr qreal kCellRadius = 4;
constexpr int kLineWidth = 2;
} // namespace

DigitGridView::DigitGridView(QList<int> digits,
                             rules::DigitGridShape shape,
                             rules::HighlightCount highlight,
                             rules::LineRule lines,
                             QWidget *parent)
    : ui::PaintedGrid(parent)
    , m_digits(std::move(digits))
    , m_geometry(int(m_digits.size()), shape)
    , m_highlight(highlight)
    , m_lines(lines)
{
    setObjectName(QStringLiteral("digitGrid"));
    setSource(this);
}

void DigitGridView::setPage(int page)
{
    page = std::clamp(page, 0, m_geometry.pages() - 1);
    if (page == m_page)
        return;
    m_page = page;
    reset();
}

void DigitGridView::setHighlightStart(int start)
{
    if (start == m_start)
        return;
    const QList<int> changed = rules::changedCells(m_highlight, m_start, start, m_geometry.count());
    m_start = start;
    QList<int> onPage;
    for (int index : changed) {
        if (m_geometry.onPage(index, m_page))
            onPage.append(index);
    }
    cellsChanged(onPage);
}

void DigitGridView::setDigitsShown(bool shown)
{
    if (m_digitsShown == shown)
        return;
    m_digitsShown = shown;
    update();
}

void DigitGridView::setFilledCell(int index)
{
    if (index == m_filled)
        return;
    const QList<int> changed{m_filled, index};
    m_filled = index;
    cellsChanged(changed);
}

QSize DigitGridView::gridSize() const
{
    return m_geometry.pageExtent(m_page);
}

int DigitGridView::cellCount() const
{
    return m_geometry.count();
}

QRect DigitGridView::cellRect(int index) const
{
    return m_geometry.onPage(index, m_page) ? m_geometry.cellRect(index) : QRect();
}

QList<int> DigitGridView::cellsIn(const QRect &area) const
{
    // Whole rows of the page that meet the area.
    QList<int> cells;
    const int first = m_geometry.firstOnPage(m_page);
    const int rows = m_geometry.rowsOnPage(m_page);
    const int end = first + m_geometry.countOnPage(m_page);
    for (int row = 0; row < rows; ++row) {
        if (!m_geometry.rowRect(row).intersects(area))
            continue;
        const int rowFirst = first + row * m_geometry.rowLength();
        for (int index = rowFirst; index < std::min(end, rowFirst + m_geometry.rowLength());
             ++index)
            cells.append(index);
    }
    return cells;
}

int DigitGridView::cellAt(const QPoint &point) const
{
    return m_geometry.cellAt(m_page, point);
}

void DigitGridView::paintBackground(QPainter &painter, const QRect &area) const
{
    const ui::Palette &palette = ui::Theme::instance().palette;
    const int rows = m_geometry.rowsOnPage(m_page);
    ui::TextOptions caption;
    caption.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    for (int row = 0; row < rows; ++row) {
        const QRect card = m_geometry.rowRect(row);
        if (!card.intersects(area))
            continue;
        QPainterPath path;
        path.addRoundedRect(QRectF(card), kRowRadius, kRowRadius);
        painter.fillPath(path, palette.white);
        ui::paintText(
            painter,
            QRectF(m_geometry.captionRect(row)),
            ui::TextStyle::Caption,
            QStringLiteral("Row ")
                + rules::DigitGridGeometry::rowNumberText(m_geometry.rowNumber(m_page, row)),
            palette.grey500,
            caption);
    }
}

void DigitGridView::paintCell(QPainter &painter, int index, const QRect &rect) const
{
    const ui::Palette &palette = ui::Theme::instance().palette;
    const bool highlighted = rules::inGroup(m_highlight, m_start, index);
    const bool filled = index == m_filled;
    QPainterPath cell;
    cell.addRoundedRect(QRectF(rect), kCellRadius, kCellRadius);
    painter.fillPath(cell,
                     filled        ? palette.primaryMain
                     : highlighted ? ui::metrics::withAlpha(palette.blue100, 0.45)
                                   : palette.grey100);
    if (m_digitsShown && index < m_digits.size()) {
        ui::TextOptions centred;
        centred.alignment = Qt::AlignCenter;
        ui::paintText(painter,
                      QRectF(rect),
                      ui::TextStyle::Subtitle1,
                      QString::number(m_digits.at(index)),
                      palette.primaryMain,
                      centred);
    }
    if (m_lines.lineAfter(index, m_geometry.rowLength())) {
        painter.save();
        QPen dashed(palette.grey300, kLineWidth, Qt::DashLine);
        painter.setPen(dashed);
        const qreal x = rect.right() + 1.5;
        painter.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
        painter.restore();
    }
}

} // namespace lumivo::run
