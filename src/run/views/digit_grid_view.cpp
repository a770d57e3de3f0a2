#include "digit_grid_view.h"

#include "cell_colours.h"

#include "run/rules/fit_geometry.h"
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

DigitGridView::DigitGridView(QList<int> digits, const DigitGridLook &look, QWidget *parent)
    : RunGrid(parent)
    , m_digits(std::move(digits))
    , m_base(look.metrics)
    , m_geometry(int(m_digits.size()), look.shape, look.metrics)
    , m_highlight(look.highlight)
    , m_lines(look.lines)
    , m_answers(*this, m_geometry.count())
{
    setObjectName(QStringLiteral("digitGrid"));
    setSource(this);
}

void DigitGridView::fitTo(QSize room)
{
    // The shape as asked: one page for everything stays one page, also with a short last row.
    const rules::DigitGridShape shape = m_geometry.shape();
    const rules::GridMetrics fitted
        = rules::fitGrid(m_base, shape.rowLength, m_geometry.rowsOnPage(0), room);
    if (fitted == m_geometry.metrics())
        return;
    m_geometry = rules::DigitGridGeometry(m_geometry.count(), shape, fitted);
    updateGeometry();
    reset();
    Q_EMIT refitted();
}

QList<int> DigitGridView::highlightChange(int from, int to) const
{
    return rules::changedCells(m_highlight, from, to, m_geometry.count());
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
    changedOnPage(changed);
}

void DigitGridView::setStates(const QList<rules::CellState> &states)
{
    m_states = states;
    update();
}

std::optional<int> DigitGridView::shownDigit(int index) const
{
    const bool item = !m_answers.shown() || (showsCorrect() && !m_states.isEmpty());
    if (item) {
        if (!m_digitsShown || index >= m_digits.size())
            return std::nullopt;
        return m_digits.at(index);
    }
    return m_answers.at(index);
}

QSize DigitGridView::gridSize() const
{
    return m_geometry.pageExtent(page());
}

int DigitGridView::cellCount() const
{
    return m_geometry.count();
}

QRect DigitGridView::cellRect(int index) const
{
    return m_geometry.onPage(index, page()) ? m_geometry.cellRect(index) : QRect();
}

QList<int> DigitGridView::cellsIn(const QRect &area) const
{
    // Whole rows of the page that meet the area.
    QList<int> cells;
    const int first = m_geometry.firstOnPage(page());
    const int rows = m_geometry.rowsOnPage(page());
    const int end = first + m_geometry.countOnPage(page());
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
    return m_geometry.cellAt(page(), point);
}

void DigitGridView::paintBackground(QPainter &painter, const QRect &area) const
{
    const ui::Palette &palette = ui::Theme::instance().palette;
    const int rows = m_geometry.rowsOnPage(page());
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
            m_rowWord + QLatin1Char(' ')
                + rules::DigitGridGeometry::rowNumberText(m_geometry.rowNumber(page(), row)),
            palette.grey500,
            caption);
    }
}

void DigitGridView::paintCell(QPainter &painter, int index, const QRect &rect) const
{
    const ui::Palette &palette = ui::Theme::instance().palette;
    CellColours look = plainCellColours();
    if (!m_states.isEmpty()) {
        look = resultCellColours(m_states.value(index, rules::CellState::Empty));
    } else if (index == m_filled) {
        look.fill = look.border = palette.primaryMain;
    } else if (index == selected()) {
        look = selectedCellColours();
    } else if (rules::inGroup(m_highlight, highlightStart(), index)) {
        look.fill = look.border = palette.grey200;
    } else if (!m_digitsShown) {
        look.fill = palette.grey100; // spoken numbers: light grey until its digit is heard
    }
    const auto &[fill, border, ink] = look;
    QPainterPath cell;
    const QRectF box = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    cell.addRoundedRect(box, kCellRadius, kCellRadius);
    painter.fillPath(cell, fill);
    painter.save();
    painter.setPen(QPen(border, 1));
    painter.drawPath(cell);
    painter.restore();
    if (const std::optional<int> digit = shownDigit(index)) {
        ui::TextOptions centred;
        centred.alignment = Qt::AlignCenter;
        const ui::TextStyle style
            = rect.height() > 30 ? ui::TextStyle::H4 : ui::TextStyle::Subtitle1;
        ui::paintText(painter, QRectF(rect), style, QString::number(*digit), ink, centred);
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
