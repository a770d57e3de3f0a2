#include "text_list_view.h"

#include "run/rules/fit_geometry.h"
#include "ui/shadow_painter.h"
#include "ui/text_painter.h"
#include "ui/theme.h"

#include <QPainter>
#include <QPainterPath>

namespace lumivo::run {

namespace {
constexpr qreal kCardRadius = 10;
constexpr qreal kCellRadius = 4;
constexpr int kShadowRoom = 8;
constexpr qreal kNumberGap = 4; // between a row's number and its cell, at the least
// Rows this tall (a list grown in a large window) take larger type.
constexpr int kLargeRow = 44;
} // namespace

TextListView::TextListView(QStringList items,
                           QStringList trailing,
                           rules::ListLayout layout,
                           int groupSize,
                           QWidget *parent)
    : RunGrid(parent)
    , m_items(std::move(items))
    , m_trailing(std::move(trailing))
    , m_base(layout)
    , m_geometry(int(m_items.size()), layout)
    , m_groupSize(std::max(0, groupSize))
    , m_answers(*this, m_geometry.count())
{
    setObjectName(QStringLiteral("textList"));
    const ui::Palette &palette = ui::Theme::instance().palette;
    m_selectedGround = palette.blue50;
    m_selectedBorder = palette.blue100;
    setSource(this);
}

bool TextListView::inGroup(int index) const
{
    return m_groupSize > 0 && index >= highlightStart() && index < highlightStart() + m_groupSize;
}

bool TextListView::large() const
{
    return m_geometry.layout().rowHeight >= kLargeRow;
}

ui::TextStyle TextListView::textStyle() const
{
    return large() ? ui::TextStyle::Body3 : ui::TextStyle::Body1;
}

void TextListView::fitTo(QSize room)
{
    const int rows = std::min(m_geometry.countOnPage(0), m_base.perColumn);
    const int columns = (m_geometry.countOnPage(0) + m_base.perColumn - 1) / m_base.perColumn;
    const rules::ListLayout fitted
        = rules::fitList(m_base, rows, columns, room - QSize(kShadowRoom, kShadowRoom));
    if (fitted == m_geometry.layout())
        return;
    m_geometry = rules::ListGeometry(m_geometry.count(), fitted);
    updateGeometry();
    reset();
    Q_EMIT refitted();
}

QList<int> TextListView::highlightChange(int from, int to) const
{
    QList<int> changed;
    for (int i = 0; i < m_groupSize; ++i)
        changed << from + i << to + i;
    return changed;
}

QRect TextListView::selectedCellRect() const
{
    return m_geometry.onPage(selected(), page()) ? m_geometry.cellRect(selected()) : QRect();
}

void TextListView::setSelectedColours(const QColor &ground, const QColor &border)
{
    m_selectedGround = ground;
    m_selectedBorder = border;
    changedOnPage({selected()});
}

void TextListView::setStates(const QList<rules::CellState> &states)
{
    m_states = states;
    update();
}

QSize TextListView::gridSize() const
{
    const QSize extent = m_geometry.pageExtent(page());
    return {extent.width() + kShadowRoom, extent.height() + kShadowRoom};
}

int TextListView::cellCount() const
{
    return m_geometry.count();
}

QRect TextListView::cellRect(int index) const
{
    return m_geometry.onPage(index, page()) ? m_geometry.rowRect(index) : QRect();
}

QList<int> TextListView::cellsIn(const QRect &area) const
{
    QList<int> rows;
    const int first = m_geometry.firstOnPage(page());
    const int end = first + m_geometry.countOnPage(page());
    for (int index = first; index < end; ++index) {
        if (m_geometry.rowRect(index).intersects(area))
            rows.append(index);
    }
    return rows;
}

int TextListView::cellAt(const QPoint &point) const
{
    return m_geometry.rowAt(page(), point);
}

void TextListView::paintBackground(QPainter &painter, const QRect &area) const
{
    const ui::Palette &palette = ui::Theme::instance().palette;
    const int columns = (m_geometry.countOnPage(page()) + m_geometry.layout().perColumn - 1)
                        / m_geometry.layout().perColumn;
    for (int column = 0; column < std::max(1, columns); ++column) {
        const QRect card = m_geometry.columnRect(page(), column);
        if (!card.adjusted(-kShadowRoom, -kShadowRoom, kShadowRoom, kShadowRoom).intersects(area))
            continue;
        // The shadow lies outside the card: an area inside it (a row) needs none.
        if (!card.contains(area))
            ui::paintElevation(painter, QRectF(card), kCardRadius, 1);
        QPainterPath path;
        path.addRoundedRect(QRectF(card), kCardRadius, kCardRadius);
        painter.fillPath(path, palette.white);
    }
}

void TextListView::paintCell(QPainter &painter, int index, const QRect &rect) const
{
    const ui::Palette &palette = ui::Theme::instance().palette;
    // Memorising marks the group's rows; recalling marks their cells.
    if (inGroup(index) && !m_answers.shown())
        painter.fillRect(rect, palette.grey200);
    // A dashed line under every row but a column's last.
    const int perColumn = m_geometry.layout().perColumn;
    const int onPage = index - m_geometry.firstOnPage(page());
    if ((onPage + 1) % perColumn != 0 && index + 1 < m_geometry.count()) {
        painter.save();
        painter.setPen(QPen(palette.grey200, 1, Qt::DashLine));
        painter.drawLine(QPointF(rect.left(), rect.bottom() + 0.5),
                         QPointF(rect.right(), rect.bottom() + 0.5));
        painter.restore();
    }
    ui::TextOptions centred;
    centred.alignment = Qt::AlignCenter;
    const QString number = QString::number(index + 1) + QLatin1Char('.');
    const ui::TextStyle numberStyle = large() ? ui::TextStyle::H4 : ui::TextStyle::Body2;
    // "101." and on are wider than the number column: such a number grows into the card's
    // padding on the left and keeps its gap from the cell.
    QRectF numberBox(m_geometry.numberRect(index));
    const qreal needed = ui::textSize(numberStyle, number).width() + 2 * kNumberGap;
    if (needed > numberBox.width())
        numberBox.setLeft(numberBox.right() - needed);
    ui::paintText(painter, numberBox, numberStyle, number, palette.grey600, centred);

    const QRect cell = m_geometry.cellRect(index);
    QString text = m_items.value(index);
    QColor ink = palette.text;
    if (m_answers.shown()) {
        QColor ground = Qt::transparent;
        QColor border = palette.grey200;
        if (!m_states.isEmpty()) {
            switch (m_states.value(index, rules::CellState::Empty)) {
            case rules::CellState::Correct:
                ground = palette.successLight;
                border = ink = palette.successDark;
                break;
            case rules::CellState::Wrong:
                ground = palette.errorLight;
                border = ink = palette.errorDark;
                break;
            case rules::CellState::Empty:
                ground = border = palette.grey200;
                break;
            }
            if (!showsCorrect())
                text = m_answers.at(index);
        } else {
            text = m_answers.at(index);
            if (index == selected()) {
                ground = m_selectedGround;
                border = m_selectedBorder;
            } else if (inGroup(index)) {
                ground = border = palette.grey200;
            }
        }
        QPainterPath box;
        box.addRoundedRect(QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5), kCellRadius, kCellRadius);
        painter.fillPath(box, ground);
        painter.save();
        painter.setPen(QPen(border, 1));
        painter.drawPath(box);
        painter.restore();
    }
    ui::TextOptions oneLine;
    oneLine.alignment = m_answers.shown() ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter);
    oneLine.elide = true;
    ui::paintText(painter, QRectF(cell.adjusted(6, 0, -6, 0)), textStyle(), text, ink, oneLine);
    if (!m_trailing.isEmpty()) {
        ui::TextOptions event;
        event.elide = true;
        ui::paintText(painter,
                      QRectF(m_geometry.trailingRect(index)),
                      textStyle(),
                      m_trailing.value(index),
                      palette.text,
                      event);
    }
}

} // namespace lumivo::run
