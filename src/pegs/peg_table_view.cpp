#include "peg_table_view.h"

#include "peg_progress.h"

#include "ui/assets.h"
#include "ui/decoration.h"
#include "ui/focus_grid.h"
#include "ui/focusable.h"
#include "ui/icons.h"
#include "ui/raised_panel.h"
#include "ui/scroll_area.h"
#include "ui/theme.h"

#include <QFontMetricsF>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextLayout>

namespace lumivo::pegs {

namespace {

constexpr int kBarWidth = 2;
constexpr int kBarHeight = 8;
constexpr int kBarGap = 2;
constexpr int kCheck = 18;
constexpr qreal kMasteredOpacity = 0.4;
constexpr int kCardPadding = 20;
constexpr int kCardRadius = 16;
constexpr int kWindowMargin = 40;

// Words wrap between words only: the column is wide enough for the longest (fittedColumnWidth).
QTextOption wordOption()
{
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::WordWrap);
    return option;
}

QString pictureOf(const NailWord &word)
{
    return word.image.isEmpty() ? word.nailImage : word.image;
}

} // namespace

QFont pegWordFont()
{
    return ui::Theme::font(ui::TextStyle::Subtitle1); // 15 px bold
}

qreal pegWordWidth(const QString &text)
{
    return QFontMetricsF(pegWordFont()).horizontalAdvance(text);
}

QList<QTextLine> pegWordLines(QTextLayout &layout, qreal width)
{
    layout.setFont(pegWordFont());
    layout.setTextOption(wordOption());
    QList<QTextLine> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.append(line);
    }
    layout.endLayout();
    return lines;
}

PegTableView::PegTableView(const TableLayout &layout,
                           std::function<int(const QString &id)> countOf,
                           QWidget *parent)
    : QAbstractScrollArea(parent), m_layout(layout), m_countOf(std::move(countOf))
{
    setObjectName(QStringLiteral("pegTable"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setStyleSheet(ui::thinScrollBarStyle());
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    m_row = rowGeometry(layout.table.tableKey);
    m_layout.columnWidth = fittedColumnWidth(layout, pegWordWidth);
    setFocusPolicy(Qt::StrongFocus);
    layOut();
}

void PegTableView::layOut()
{
    using Row = RowGeometry;
    const QList<NailWord> &words = m_layout.table.words;
    const int width = m_layout.columnWidth;
    const bool pictures = !m_row.picture.isEmpty();
    m_entries.clear();
    qreal tallest = 0;
    int index = 0;
    for (int column = 0; column < m_layout.columns.size(); ++column) {
        const qreal left = column * width;
        qreal top = 0;
        for (int i = 0; i < m_layout.columns.at(column) && index < words.size(); ++i, ++index) {
            const NailWord &word = words.at(index);
            // The entry takes what the mark leaves; the picture and the number take their
            // room from the word.
            const qreal wordLeft
                = left + Row::kPadSide + (pictures ? m_row.picture.width() + Row::kGap : 0);
            const qreal wordWidth
                = wordRoom(m_row, width, m_row.numbers ? pegWordWidth(word.number) : 0);
            QTextLayout text(word.word);
            qreal textHeight = 0;
            for (const QTextLine &line : pegWordLines(text, wordWidth))
                textHeight += line.height();
            const qreal content = std::max<qreal>(m_row.picture.height(), textHeight);
            const qreal height = content + 2 * Row::kPadTopBottom;
            Entry entry;
            entry.row = QRectF(left, top, width, height);
            entry.word = QRectF(wordLeft, top + Row::kPadTopBottom, wordWidth, content);
            entry.lastColumn = column == m_layout.columns.size() - 1;
            m_entries.append(entry);
            top += height;
        }
        tallest = std::max(tallest, top);
    }
    m_natural = QSize(int(m_layout.columns.size()) * width, qCeil(tallest));
}

void PegTableView::setScale(qreal scale)
{
    m_scale = std::clamp(scale, 0.05, 1.0);
    updateScrollRange();
    viewport()->update();
}

void PegTableView::updateScrollRange()
{
    QScrollBar *bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(qRound(40 * m_scale));
    bar->setRange(0, std::max(0, qCeil(m_natural.height() * m_scale) - viewport()->height()));
}

void PegTableView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void PegTableView::paintEvent(QPaintEvent *event)
{
    const ui::Palette &palette = ui::Theme::instance().palette;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(0, -verticalScrollBar()->value());
    painter.scale(m_scale, m_scale);
    const QRectF visible = painter.transform().inverted().mapRect(QRectF(event->rect()));
    // Pictures are fetched at their unscaled size and scaled by the painter: one decoded copy
    // serves every scale the card takes.
    const qreal ratio = devicePixelRatioF();
    painter.setFont(pegWordFont());
    const QList<NailWord> &words = m_layout.table.words;
    for (int index = 0; index < m_entries.size(); ++index) {
        const Entry &entry = m_entries.at(index);
        if (!entry.row.intersects(visible))
            continue;
        const NailWord &word = words.at(index);
        if (!entry.lastColumn) {
            painter.setPen(QPen(palette.grey200, 1));
            painter.drawLine(entry.row.topRight() + QPointF(-0.5, 0),
                             entry.row.bottomRight() + QPointF(-0.5, 0));
        }
        const int count = m_countOf ? m_countOf(word.id) : 0;
        const bool mastered = isMastered(count);
        // The progress mark, at the row's far side.
        const QRectF mark(entry.row.right() - RowGeometry::kPadSide - RowGeometry::kMark,
                          entry.row.top(),
                          RowGeometry::kMark,
                          entry.row.height());
        if (mastered) {
            ui::paintIcon(
                painter,
                ui::IconKind::CircleCheck,
                QRectF(mark.center() - QPointF(kCheck / 2.0, kCheck / 2.0), QSizeF(kCheck, kCheck)),
                palette.successMain);
        } else {
            const qreal barsWidth = 6 * kBarWidth + 5 * kBarGap;
            qreal x = mark.center().x() - barsWidth / 2;
            for (int bar = 0; bar < 6; ++bar, x += kBarWidth + kBarGap) {
                QPainterPath path;
                path.addRoundedRect(
                    QRectF(x, mark.center().y() - kBarHeight / 2.0, kBarWidth, kBarHeight), 1, 1);
                painter.fillPath(path, bar < count ? palette.secondaryMain : palette.grey300);
            }
        }
        painter.save();
        if (mastered)
            painter.setOpacity(kMasteredOpacity);
        const qreal middle = entry.row.center().y();
        if (!m_row.picture.isEmpty()) {
            const QRectF box(QPointF(entry.row.left() + RowGeometry::kPadSide,
                                     middle - m_row.picture.height() / 2.0),
                             QSizeF(m_row.picture));
            const QString path = pictureOf(word);
            const QSize natural = ui::pictureSize(path);
            if (!natural.isEmpty()) {
                const QSizeF fitted = QSizeF(natural).scaled(box.size(), Qt::KeepAspectRatio);
                const QRectF target(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2),
                                    fitted);
                const QPixmap picture = ui::scaledPicture(path, (fitted * ratio).toSize());
                if (!picture.isNull())
                    painter.drawPixmap(target, picture, QRectF(picture.rect()));
            }
        }
        painter.setPen(palette.primaryDark);
        painter.drawText(entry.word, word.word, wordOption());
        if (m_row.numbers) {
            const QRectF number(entry.word.right(),
                                entry.row.top(),
                                mark.left() - RowGeometry::kGap - entry.word.right(),
                                entry.row.height());
            painter.drawText(number, Qt::AlignRight | Qt::AlignVCenter, word.number);
        }
        painter.restore();
    }
    if (m_ring && m_current >= 0 && m_current < m_entries.size())
        // Inside the row, clear of the view's edges.
        ui::paintFocusRing(painter, m_entries.at(m_current).row.adjusted(6, 5, -6, -5), 8);
}

int PegTableView::entryAt(QPoint viewportPoint) const
{
    const QPointF at((viewportPoint.x()) / m_scale,
                     (viewportPoint.y() + verticalScrollBar()->value()) / m_scale);
    for (int index = 0; index < m_entries.size(); ++index) {
        const QRectF &row = m_entries.at(index).row;
        // The mark is not part of the entry.
        const QRectF entry = row.adjusted(0, 0, -(RowGeometry::kPadSide + RowGeometry::kMark), 0);
        if (entry.contains(at))
            return index;
    }
    return -1;
}

void PegTableView::mouseMoveEvent(QMouseEvent *event)
{
    viewport()->setCursor(entryAt(event->position().toPoint()) >= 0 ? Qt::PointingHandCursor
                                                                    : Qt::ArrowCursor);
}

void PegTableView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int index = entryAt(event->position().toPoint());
    if (index >= 0)
        Q_EMIT entryClicked(index);
}

void PegTableView::setCurrent(int index)
{
    m_current = index;
    if (index >= 0) {
        // Keep it in view.
        const QRectF row = m_entries.at(index).row;
        QScrollBar *bar = verticalScrollBar();
        const int top = qFloor(row.top() * m_scale);
        const int bottom = qCeil(row.bottom() * m_scale);
        if (top < bar->value())
            bar->setValue(top);
        else if (bottom > bar->value() + viewport()->height())
            bar->setValue(bottom - viewport()->height());
    }
    viewport()->update();
}

void PegTableView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && m_current >= 0) {
        m_ring = true;
        if (!event->isAutoRepeat())
            Q_EMIT entryClicked(m_current);
        return;
    }
    // The entries run down the columns: the grid's rows are this table's columns.
    static const QHash<int, ui::GridMove> moves{{Qt::Key_Up, ui::GridMove::Left},
                                                {Qt::Key_Down, ui::GridMove::Right},
                                                {Qt::Key_Left, ui::GridMove::Up},
                                                {Qt::Key_Right, ui::GridMove::Down},
                                                {Qt::Key_Home, ui::GridMove::First},
                                                {Qt::Key_End, ui::GridMove::Last}};
    const auto move = moves.constFind(key);
    if (move == moves.cend() || event->modifiers() & ~Qt::KeypadModifier) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    QList<QRect> transposed;
    transposed.reserve(m_entries.size());
    for (const Entry &entry : std::as_const(m_entries)) {
        const QRect r = entry.row.toRect();
        transposed.append(QRect(r.y(), r.x(), r.height(), r.width()));
    }
    m_ring = true;
    const int to = ui::gridTarget(transposed, m_current, *move);
    if (to >= 0)
        setCurrent(to);
    else
        viewport()->update();
}

void PegTableView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    m_ring = ui::isKeyboardFocus(event->reason());
    if (m_current < 0 && !m_entries.isEmpty())
        m_current = 0;
    viewport()->update();
}

void PegTableView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    m_ring = false;
    viewport()->update();
}

PegTableCard::PegTableCard(PegTableView *view, QWidget *parent) : QWidget(parent), m_view(view)
{
    setObjectName(QStringLiteral("pegTableCard"));
    view->setParent(this);
    auto *decoration = new ui::BoxDecoration(this);
    decoration->setElevation(3);
    decoration->setRadius(kCardRadius);
}

void PegTableCard::fitInto(const QRect &room)
{
    const QSize natural = m_view->naturalSize();
    const int naturalWidth = natural.width() + 2 * kCardPadding;
    const qreal scale
        = std::min<qreal>(1.0, qreal(room.width() - kWindowMargin) / std::max(1, naturalWidth));
    const int pad = qRound(kCardPadding * scale);
    const int lip = ui::Theme::kLipHeight;
    const int width = qRound(naturalWidth * scale);
    const int height = std::min(room.height(), qCeil(natural.height() * scale) + 2 * pad + lip);
    setGeometry(room.left() + (room.width() - width) / 2,
                room.top() + (room.height() - height) / 2,
                width,
                height);
    m_view->setGeometry(pad, pad, width - 2 * pad, height - 2 * pad - lip);
    m_view->setScale(scale);
}

void PegTableCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outer;
    outer.addRoundedRect(QRectF(rect()), kCardRadius, kCardRadius);
    painter.fillPath(outer, QColor(0xF2, 0xF2, 0xF2)); // the lip: white darkened by 5 %
    QPainterPath inner;
    inner.addRoundedRect(
        QRectF(rect()).adjusted(0, 0, 0, -ui::Theme::kLipHeight), kCardRadius, kCardRadius);
    painter.fillPath(inner, Qt::white);
}

} // namespace lumivo::pegs
