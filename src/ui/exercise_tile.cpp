#include "exercise_tile.h"

#include "decoration.h"
#include "focusable.h"
#include "hover_grow.h"
#include "icons.h"
#include "metrics.h"
#include "picture_view.h"
#include "raised_panel.h"
#include "text_painter.h"
#include "theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace lumivo::ui {

using namespace metrics;

namespace {
constexpr double kPracticeDone = kPracticeGoalMinutes;
constexpr double kPracticeHalf = 15;
// The least room around a long name, and how far it may shrink.
constexpr qreal kNameMinGap = 8;
constexpr qreal kNameMinScale = 0.65;
constexpr qreal kNameScaleStep = 0.05;
} // namespace

TileGeometry tileGeometry(const QRectF &inner,
                          int picture,
                          qreal oneLine,
                          bool bar,
                          bool barRoom,
                          const std::function<qreal(qreal scale)> &nameHeightAt)
{
    const bool reserveBar = bar || barRoom;
    const qreal barSpace = reserveBar ? kTileBarGap + kTileBarHeight : 0;
    const qreal top
        = inner.top() + (inner.height() - (picture + kTileNameGap + oneLine + barSpace)) / 2;

    TileGeometry g;
    g.picture = QRectF(inner.center().x() - picture / 2.0, top, picture, picture);
    const qreal naturalTop = g.picture.bottom() + kTileNameGap;
    const qreal barTop = naturalTop + oneLine + kTileBarGap;
    if (bar)
        g.bar = QRectF(
            inner.center().x() - kTileBarWidth / 2.0, barTop, kTileBarWidth, kTileBarHeight);

    const qreal roomTop = g.picture.bottom() + kNameMinGap;
    const qreal roomBottom = (reserveBar ? barTop : inner.bottom()) - kNameMinGap;
    qreal height = nameHeightAt(1.0);
    while (height > roomBottom - roomTop && g.nameScale > kNameMinScale + 1e-9) {
        g.nameScale -= kNameScaleStep;
        height = nameHeightAt(g.nameScale);
    }
    // At its usual place while it fits there, else as low as the room allows.
    const qreal nameTop
        = naturalTop + height <= roomBottom ? naturalTop : std::max(roomTop, roomBottom - height);
    const qreal nameWidth = inner.width() - 2 * kTileNameGap;
    g.name = QRectF(
        inner.left() + kTileNameGap, nameTop, nameWidth, std::min(height, roomBottom - nameTop));
    return g;
}

QColor practiceBarColor(double minutes)
{
    const Palette &palette = Theme::instance().palette;
    if (minutes >= kPracticeDone)
        return palette.successLight;
    if (minutes >= kPracticeHalf)
        return palette.warningLight;
    return palette.errorLight;
}

ExerciseTile::ExerciseTile(const QString &picture, const QString &name, QWidget *parent)
    : QAbstractButton(parent), m_picture(picture)
{
    setText(name);
    setFixedSize(kTileWidth, kTileHeight);
    setFocusPolicy(Qt::TabFocus);
    auto *decoration = new BoxDecoration(this);
    decoration->setElevation(3);
    decoration->setRadius(Theme::kPanelRadius);
    m_grow = new HoverGrow(this);
    setCursor(Qt::PointingHandCursor);
    // An inactive tile takes the focus (so it can say it is closed) but does nothing.
    makeFocusable(this, Theme::kPanelRadius, [this] {
        if (m_active)
            click();
    });
}

void ExerciseTile::setPicture(const QString &assetPath)
{
    if (m_picture == assetPath)
        return;
    m_picture = assetPath;
    changed();
}

void ExerciseTile::setName(const QString &name)
{
    setText(name);
    m_grow->refresh();
}

void ExerciseTile::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    BoxDecoration::of(this)->setElevation(active ? 3 : 0);
    m_grow->setEnabled(active);
    setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setAttribute(Qt::WA_Hover, active);
    update();
}

void ExerciseTile::setSchool(bool school)
{
    if (m_school == school)
        return;
    m_school = school;
    changed();
}

void ExerciseTile::setPracticeMinutes(std::optional<double> minutes)
{
    if (m_minutes == minutes)
        return;
    m_minutes = minutes;
    changed();
}

bool ExerciseTile::showsPracticeBar() const
{
    return m_active && m_minutes.has_value() && !m_school;
}

void ExerciseTile::setBarRoom(bool room)
{
    if (m_barRoom == room)
        return;
    m_barRoom = room;
    changed();
}

TileGeometry ExerciseTile::contentGeometry() const
{
    const QRectF inner(0, 0, width(), height() - (m_active ? Theme::kLipHeight : 0));
    const int picture = !m_active  ? kTilePictureInactive
                        : m_school ? kTilePictureSchool
                                   : kTilePicture;
    const qreal nameWidth = inner.width() - 2 * kTileNameGap;
    const QString name = text();
    return tileGeometry(inner,
                        picture,
                        lineHeight(TextStyle::Subtitle1),
                        showsPracticeBar(),
                        m_active && m_barRoom && !m_school,
                        [&name, nameWidth](qreal scale) {
                            return textSize(TextStyle::Subtitle1, name, nameWidth, scale).height();
                        });
}

QSize ExerciseTile::sizeHint() const
{
    return {kTileWidth, kTileHeight};
}

bool ExerciseTile::hitButton(const QPoint &pos) const
{
    return m_active && QAbstractButton::hitButton(pos);
}

void ExerciseTile::changed()
{
    update();
    m_grow->refresh();
}

void ExerciseTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_active)
        paintActive(painter);
    else
        paintInactive(painter);
}

void ExerciseTile::paintActive(QPainter &painter)
{
    const Palette &palette = Theme::instance().palette;
    paintRaisedBox(painter, rect(), Theme::kPanelRadius, palette.white);
    paintContent(painter, palette.text);
    const TileGeometry g = contentGeometry();
    if (!g.bar.isEmpty()) {
        QPainterPath path;
        path.addRoundedRect(g.bar, kTileBarHeight / 2.0, kTileBarHeight / 2.0);
        painter.fillPath(path, practiceBarColor(*m_minutes));
    }
}

void ExerciseTile::paintInactive(QPainter &painter)
{
    // Sunk into the page, faded and locked: a dashed outline would read as a place to add
    // something (the add-student card), not as a tile that cannot be opened yet.
    const Palette &palette = Theme::instance().palette;
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()), Theme::kPanelRadius, Theme::kPanelRadius);
    painter.fillPath(panel, palette.hoverTint);
    painter.save();
    painter.setOpacity(kTileInactiveOpacity);
    paintContent(painter, palette.text);
    painter.restore();
    const QRectF lock(width() - kTileLockInset - kTileLock, kTileLockInset, kTileLock, kTileLock);
    paintIcon(painter, IconKind::Lock, lock, palette.grey600);
}

void ExerciseTile::paintContent(QPainter &painter, const QColor &nameColour)
{
    const TileGeometry g = contentGeometry();
    paintPicture(painter, m_picture, g.picture);
    TextOptions options;
    options.alignment = Qt::AlignHCenter | Qt::AlignTop;
    options.wrap = true;
    options.scale = g.nameScale;
    painter.save();
    painter.setClipRect(g.name.adjusted(0, 0, 0, 1));
    paintText(painter, g.name, TextStyle::Subtitle1, text(), nameColour, options);
    painter.restore();
}

} // namespace lumivo::ui
