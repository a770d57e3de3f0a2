#include "face_grid_view.h"

#include "cell_colours.h"

#include "run/rules/fit_geometry.h"
#include "ui/geometry.h"
#include "ui/text_painter.h"
#include "ui/theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace lumivo::run {

namespace {
constexpr qreal kPictureRadius = 8;
constexpr qreal kNameRadius = 4;
constexpr int kNamePadding = 6;
// A long name is brought down to two lines of 11 px at the least rather than cut.
constexpr qreal kMinNameScale = 0.7;

// A name cell's outline; of two joined tiles only the outer corners are round.
QPainterPath nameOutline(const QRectF &box, bool squareLeft, bool squareRight)
{
    QPainterPath outline;
    outline.addRoundedRect(box, kNameRadius, kNameRadius);
    if (!squareLeft && !squareRight)
        return outline;
    QPainterPath corners;
    const qreal half = box.width() / 2;
    if (squareLeft)
        corners.addRect(QRectF(box.left(), box.top(), half, box.height()));
    if (squareRight)
        corners.addRect(QRectF(box.left() + half, box.top(), half, box.height()));
    return outline.united(corners);
}

} // namespace

FaceGridView::FaceGridView(QStringList pictures,
                           generation::SharedPictures decoded,
                           int namesPerFace,
                           const rules::FaceGridMetrics &metrics,
                           QWidget *parent)
    : ui::PaintedGrid(parent)
    , m_pictures(std::move(pictures))
    , m_decoded(std::move(decoded))
    , m_wanted(metrics)
    , m_geometry(int(m_pictures.size()), namesPerFace, metrics)
    , m_joined(m_geometry.namesPerFace() == 2 && metrics.pairGap == 0)
{
    setObjectName(QStringLiteral("faceGrid"));
    setSource(this);
}

void FaceGridView::setPage(int page)
{
    page = std::clamp(page, 0, m_geometry.pages() - 1);
    if (page == m_page)
        return;
    m_page = page;
    m_scaled.clear();
    reset();
}

void FaceGridView::fitTo(QSize room)
{
    const rules::FaceGridMetrics fitted
        = rules::fitFaces(m_wanted, m_geometry.faces(), m_geometry.namesPerFace(), room);
    if (fitted == m_geometry.metrics())
        return;
    m_geometry = rules::FaceGridGeometry(m_geometry.faces(), m_geometry.namesPerFace(), fitted);
    m_scaled.clear();
    reset();
    Q_EMIT refitted();
}

void FaceGridView::setCaptions(const QStringList &captions)
{
    m_phase = Phase::Memorisation;
    m_captions = captions;
    update();
}

void FaceGridView::setAnswers(const QStringList &answers)
{
    m_phase = Phase::Recall;
    m_answers = answers;
    update();
}

void FaceGridView::setAnswer(int cell, const QString &answer)
{
    if (cell < 0 || cell >= m_geometry.cells())
        return;
    if (m_answers.size() < m_geometry.cells())
        m_answers.resize(m_geometry.cells());
    if (m_answers.at(cell) == answer)
        return;
    m_answers[cell] = answer;
    cellChanged(cell);
}

void FaceGridView::setSelected(int cell)
{
    if (cell == m_selected)
        return;
    const int before = m_selected;
    m_selected = cell;
    cellChanged(before);
    cellChanged(cell);
}

void FaceGridView::setResult(const QStringList &answers,
                             const QStringList &expected,
                             const QList<rules::CellState> &states)
{
    m_phase = Phase::Result;
    m_answers = answers;
    m_expected = expected;
    m_states = states;
    m_selected = -1;
    update();
}

void FaceGridView::setShowCorrect(bool show)
{
    if (m_phase != Phase::Result || m_showCorrect == show)
        return;
    m_showCorrect = show;
    update();
}

QString FaceGridView::nameText(int cell) const
{
    if (m_phase == Phase::Result && m_showCorrect)
        return m_expected.value(cell);
    return m_answers.value(cell);
}

QRect FaceGridView::nameCellRect(int cell) const
{
    if (!m_geometry.onPage(cell / m_geometry.namesPerFace(), m_page))
        return {};
    return m_geometry.nameRect(cell);
}

void FaceGridView::cellChanged(int cell)
{
    const QRect rect = nameCellRect(cell);
    if (!rect.isEmpty())
        update(rect);
}

void FaceGridView::enterEvent(QEnterEvent *event)
{
    ui::PaintedGrid::enterEvent(event);
    setShowCorrect(true);
}

void FaceGridView::leaveEvent(QEvent *event)
{
    ui::PaintedGrid::leaveEvent(event);
    setShowCorrect(false);
}

void FaceGridView::mouseReleaseEvent(QMouseEvent *event)
{
    ui::PaintedGrid::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || m_phase != Phase::Recall)
        return;
    const int cell = m_geometry.nameAt(m_page, event->position().toPoint());
    if (cell >= 0)
        Q_EMIT nameClicked(cell);
}

QSize FaceGridView::gridSize() const
{
    return m_geometry.pageExtent(m_page);
}

int FaceGridView::cellCount() const
{
    return m_geometry.faces();
}

QRect FaceGridView::cellRect(int face) const
{
    return m_geometry.onPage(face, m_page) ? m_geometry.slotRect(face) : QRect();
}

QList<int> FaceGridView::cellsIn(const QRect &area) const
{
    QList<int> faces;
    const int first = m_geometry.firstOnPage(m_page);
    for (int face = first; face < first + m_geometry.countOnPage(m_page); ++face) {
        if (m_geometry.slotRect(face).intersects(area))
            faces.append(face);
    }
    return faces;
}

int FaceGridView::cellAt(const QPoint &point) const
{
    return m_geometry.faceAt(m_page, point);
}

void FaceGridView::paintCell(QPainter &painter, int face, const QRect &rect) const
{
    Q_UNUSED(rect);
    paintPicture(painter, face);
    if (m_phase == Phase::Memorisation) {
        const QRectF line(m_geometry.captionRect(face));
        const QString caption = m_captions.value(face);
        ui::paintText(
            painter,
            line,
            ui::TextStyle::Subtitle1,
            caption,
            ui::Theme::instance().palette.primaryMain,
            ui::wholeTextOptions(ui::TextStyle::Subtitle1, caption, line.size(), kMinNameScale));
        return;
    }
    const int names = m_geometry.namesPerFace();
    for (int part = 0; part < names; ++part)
        paintName(painter, face * names + part);
}

void FaceGridView::paintPicture(QPainter &painter, int face) const
{
    const ui::Palette &palette = ui::Theme::instance().palette;
    const QRectF box = QRectF(m_geometry.pictureRect(face)).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath frame;
    frame.addRoundedRect(box, kPictureRadius, kPictureRadius);
    const QImage image = m_decoded ? m_decoded->image(m_pictures.value(face)) : QImage();
    if (image.isNull()) {
        // The picture did not come with the problem: a plain figure in its place.
        painter.fillPath(frame, palette.white);
        painter.save();
        painter.setClipPath(frame, Qt::IntersectClip);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.grey100);
        const qreal side = box.width();
        painter.drawEllipse(
            QPointF(box.center().x(), box.top() + 0.4 * side), 0.17 * side, 0.17 * side);
        painter.drawEllipse(
            QPointF(box.center().x(), box.bottom() + 0.12 * side), 0.36 * side, 0.4 * side);
        painter.restore();
    } else {
        const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const QRectF target = ui::containTop(QSizeF(image.size()), box);
        const QSize device = (target.size() * dpr).toSize().expandedTo(QSize(1, 1));
        auto scaled = m_scaled.find(face);
        if (scaled == m_scaled.end() || scaled->size() != device)
            scaled = m_scaled.insert(face,
                                     QPixmap::fromImage(image.scaled(
                                         device, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        painter.save();
        painter.setClipPath(frame, Qt::IntersectClip);
        painter.fillPath(frame, palette.white);
        painter.drawPixmap(target, *scaled, QRectF(QPointF(0, 0), QSizeF(scaled->size())));
        painter.restore();
    }
    painter.save();
    painter.setPen(QPen(palette.grey200, 1));
    painter.drawPath(frame);
    painter.restore();
}

void FaceGridView::paintName(QPainter &painter, int cell) const
{
    CellColours look = plainCellColours();
    if (m_phase == Phase::Result)
        look = resultCellColours(m_states.value(cell, rules::CellState::Empty));
    else if (cell == m_selected)
        look = selectedCellColours();
    const auto &[fill, border, ink] = look;
    const QRect rect = m_geometry.nameRect(cell);
    const bool first = cell % m_geometry.namesPerFace() == 0;
    const QPainterPath outline = nameOutline(
        QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), m_joined && !first, m_joined && first);
    painter.fillPath(outline, fill);
    painter.save();
    painter.setPen(QPen(border, 1));
    painter.drawPath(outline);
    painter.restore();
    const QRectF inside(rect.adjusted(kNamePadding, 0, -kNamePadding, 0));
    const QString name = nameText(cell);
    ui::paintText(painter,
                  inside,
                  ui::TextStyle::Body2,
                  name,
                  ink,
                  ui::wholeTextOptions(ui::TextStyle::Body2, name, inside.size(), kMinNameScale));
}

} // namespace lumivo::run
