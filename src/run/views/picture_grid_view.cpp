#include "picture_grid_view.h"

#include "run/rules/fit_geometry.h"
#include "run/rules/grid_geometry.h"
#include "ui/metrics.h"
#include "ui/text_painter.h"
#include "ui/theme.h"

#include <QPainter>
#include <QPainterPath>

namespace lumivo::run {

namespace {
constexpr qreal kPictureRadius = 8;
constexpr qreal kCellRadius = 4;
const QColor kGlowBorder(0xff, 0xd3, 0x6a);
const QColor kGlow(255, 200, 80);
} // namespace

PictureGridView::PictureGridView(QStringList addresses,
                                 rules::PictureLayout layout,
                                 generation::SharedPictures pictures,
                                 QWidget *parent)
    : RunGrid(parent)
    , m_addresses(std::move(addresses))
    , m_wanted(layout)
    , m_geometry(int(m_addresses.size()), layout)
    , m_pictures(std::move(pictures))
    , m_answers(*this, m_geometry.count())
{
    setObjectName(QStringLiteral("pictureGrid"));
    setSource(this);
    connect(
        this, &RunGrid::pageShown, this, &PictureGridView::prepareNextPage, Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, &PictureGridView::prepareNextPage, Qt::QueuedConnection);
}

void PictureGridView::fitTo(QSize room)
{
    const rules::PictureLayout fitted = rules::fitPictures(m_wanted, m_geometry.count(), room);
    if (fitted == m_geometry.layout())
        return;
    m_geometry = rules::PictureGeometry(m_geometry.count(), fitted);
    m_scaled.clear();
    reset();
    prepareNextPage();
    Q_EMIT refitted();
}

void PictureGridView::prepareNextPage()
{
    const int next = page() + 1;
    if (next >= m_geometry.pages())
        return;
    const int first = m_geometry.firstOnPage(next);
    for (int index = first; index < first + m_geometry.countOnPage(next); ++index)
        pictureOf(index);
}

void PictureGridView::setGlow(int index)
{
    if (index == m_glow)
        return;
    const QList<int> changed{m_glow, index};
    m_glow = index;
    changedOnPage(changed);
}

void PictureGridView::setResult(const QList<rules::CellState> &states, const QList<int> &places)
{
    m_states = states;
    m_places = places;
    update();
}

const QPixmap &PictureGridView::pictureOf(int index) const
{
    const QString &address = m_addresses.at(index);
    auto it = m_scaled.find(address);
    if (it == m_scaled.end()) {
        QPixmap scaled;
        const QImage image = m_pictures ? m_pictures->image(address) : QImage();
        if (!image.isNull()) {
            const qreal ratio = devicePixelRatioF();
            const int side = qRound(m_geometry.layout().picture * ratio);
            scaled = QPixmap::fromImage(
                image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            scaled.setDevicePixelRatio(ratio);
        }
        it = m_scaled.insert(address, scaled);
    }
    return *it;
}

QSize PictureGridView::gridSize() const
{
    return m_geometry.pageExtent(page());
}

int PictureGridView::cellCount() const
{
    return m_geometry.count();
}

QRect PictureGridView::cellRect(int index) const
{
    return m_geometry.onPage(index, page()) ? m_geometry.slotRect(index) : QRect();
}

QList<int> PictureGridView::cellsIn(const QRect &area) const
{
    QList<int> indices;
    const int first = m_geometry.firstOnPage(page());
    for (int index = first; index < first + m_geometry.countOnPage(page()); ++index) {
        if (m_geometry.slotRect(index).intersects(area))
            indices.append(index);
    }
    return indices;
}

int PictureGridView::cellAt(const QPoint &point) const
{
    return m_geometry.indexAt(page(), point);
}

void PictureGridView::paintBackground(QPainter &painter, const QRect &area) const
{
    const rules::PictureLayout &layout = m_geometry.layout();
    if (layout.captionWidth <= 0)
        return;
    const ui::Palette &palette = ui::Theme::instance().palette;
    const int rows = (m_geometry.countOnPage(page()) + layout.rowLength - 1) / layout.rowLength;
    const int firstRow = m_geometry.firstOnPage(page()) / layout.rowLength;
    for (int row = 0; row < rows; ++row) {
        const QRect caption = m_geometry.captionRect(row);
        if (!caption.intersects(area))
            continue;
        ui::paintText(painter,
                      QRectF(caption),
                      ui::TextStyle::Caption,
                      m_rowWord + QLatin1Char(' ')
                          + rules::DigitGridGeometry::rowNumberText(firstRow + row + 1),
                      palette.grey500);
    }
}

void PictureGridView::paintCell(QPainter &painter, int index, const QRect &) const
{
    const ui::Palette &palette = ui::Theme::instance().palette;
    const QRect picture = m_geometry.pictureRect(index);
    if (index == m_glow) {
        // A warm glow and a yellow border around the highlighted picture.
        for (const auto &[spread, alpha] : {std::pair{12, 0.6}, std::pair{24, 0.4}}) {
            QColor glow = kGlow;
            glow.setAlphaF(alpha / 3);
            QPainterPath halo;
            halo.addRoundedRect(
                QRectF(picture).adjusted(-spread / 2.0, -spread / 2.0, spread / 2.0, spread / 2.0),
                kPictureRadius + spread / 2.0,
                kPictureRadius + spread / 2.0);
            painter.fillPath(halo, glow);
        }
    }
    QPainterPath frame;
    frame.addRoundedRect(QRectF(picture), kPictureRadius, kPictureRadius);
    const QPixmap &pixmap = pictureOf(index);
    // A picture that could not be had leaves a quiet grey square in its place.
    painter.fillPath(frame, pixmap.isNull() ? palette.grey200 : palette.white);
    if (!pixmap.isNull()) {
        const QSizeF size = pixmap.deviceIndependentSize();
        const QPointF at(picture.center().x() - size.width() / 2.0,
                         picture.center().y() - size.height() / 2.0);
        painter.save();
        painter.setClipPath(frame);
        painter.drawPixmap(at, pixmap);
        painter.restore();
    }
    if (index == m_glow) {
        painter.save();
        painter.setPen(QPen(kGlowBorder, 2));
        painter.drawPath(frame);
        painter.restore();
    }

    const QRect cell = m_geometry.cellRect(index);
    if (cell.isEmpty() || !m_answers.shown())
        return;
    QColor ground = palette.white;
    QColor border = palette.grey200;
    QColor ink = palette.primaryMain;
    // Assigned in two steps: GCC 12 takes the conditional for a read of an empty optional.
    std::optional<int> shown;
    shown = m_answers.at(index);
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
        if (showsCorrect() && index < m_places.size())
            shown = m_places.at(index);
    } else if (index == selected()) {
        ground = palette.blue50;
        border = palette.blue100;
    }
    QPainterPath box;
    box.addRoundedRect(QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5), kCellRadius, kCellRadius);
    painter.fillPath(box, ground);
    painter.save();
    painter.setPen(QPen(border, 1));
    painter.drawPath(box);
    painter.restore();
    if (shown) {
        ui::TextOptions centred;
        centred.alignment = Qt::AlignCenter;
        ui::paintText(
            painter, QRectF(cell), ui::TextStyle::Subtitle1, QString::number(*shown), ink, centred);
    }
}

} // namespace lumivo::run
