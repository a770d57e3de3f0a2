#include "exercise_tile.h"

#include "decoration.h"
#include "hover_grow.h"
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
constexpr double kPracticeDone = 30;
constexpr double kPracticeHalf = 15;
} // namespace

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

    // A centred column in the inner box: picture, name, bar.
    const QRectF inner(0, 0, width(), height() - Theme::kLipHeight);
    const int picture = m_school ? kTilePictureSchool : kTilePicture;
    const qreal nameWidth = inner.width() - 2 * kTileNameGap;
    const qreal nameHeight = textSize(TextStyle::Subtitle1, text(), nameWidth).height();
    const bool bar = showsPracticeBar();
    const qreal column
        = picture + kTileNameGap + nameHeight + (bar ? kTileBarGap + kTileBarHeight : 0);
    qreal y = inner.top() + (inner.height() - column) / 2;

    paintPicture(
        painter, m_picture, QRectF(inner.center().x() - picture / 2.0, y, picture, picture));
    y += picture + kTileNameGap;
    TextOptions options;
    options.alignment = Qt::AlignHCenter | Qt::AlignTop;
    options.wrap = true;
    paintText(painter,
              QRectF(kTileNameGap, y, nameWidth, nameHeight),
              TextStyle::Subtitle1,
              text(),
              palette.text,
              options);
    y += nameHeight;
    if (bar) {
        y += kTileBarGap;
        const QRectF barBox(
            inner.center().x() - kTileBarWidth / 2.0, y, kTileBarWidth, kTileBarHeight);
        QPainterPath path;
        path.addRoundedRect(barBox, kTileBarHeight / 2.0, kTileBarHeight / 2.0);
        painter.fillPath(path, practiceBarColor(*m_minutes));
    }
}

void ExerciseTile::paintInactive(QPainter &painter)
{
    const Palette &palette = Theme::instance().palette;
    QPen dash(palette.primaryMain, kTileDashWidth, Qt::DashLine);
    dash.setDashPattern({kTileDashLength, kTileDashLength});
    painter.setPen(dash);
    painter.setBrush(Qt::NoBrush);
    const qreal half = kTileDashWidth / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half),
                            Theme::kPanelRadius - half,
                            Theme::kPanelRadius - half);

    const int picture = kTilePictureInactive;
    const qreal nameWidth = width() - 2 * kTileNameGap;
    const qreal nameHeight = textSize(TextStyle::Subtitle1, text(), nameWidth).height();
    const qreal column = picture + kTileNameGap + nameHeight;
    qreal y = (height() - column) / 2;
    paintPicture(painter, m_picture, QRectF(width() / 2.0 - picture / 2.0, y, picture, picture));
    y += picture + kTileNameGap;
    TextOptions options;
    options.alignment = Qt::AlignHCenter | Qt::AlignTop;
    options.wrap = true;
    paintText(painter,
              QRectF(kTileNameGap, y, nameWidth, nameHeight),
              TextStyle::Subtitle1,
              text(),
              palette.primaryMain,
              options);
}

} // namespace lumivo::ui
