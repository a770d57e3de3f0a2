#include "round_avatar.h"

#include "ui/assets.h"
#include "ui/icons.h"
#include "ui/shadow_painter.h"
#include "ui/theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace lumivo::catalogue {

namespace {
constexpr int kBadgeSize = 22;
constexpr int kInitialFontSize = 32;
} // namespace

RoundAvatar::RoundAvatar(const AvatarModel &avatar, int diameter, QWidget *parent)
    : QWidget(parent)
    , m_avatar(avatar)
    , m_diameter(diameter)
{
    setFixedSize(diameter, diameter);
    setCursor(Qt::PointingHandCursor);
}

void RoundAvatar::setRemotePicture(const QPixmap &picture)
{
    m_remote = picture;
    update();
}

void RoundAvatar::paintEvent(QPaintEvent *)
{
    const auto &palette = ui::Theme::instance().palette;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF disc(0, 0, m_diameter, m_diameter);
    QPainterPath circle;
    circle.addEllipse(disc);

    QPixmap picture;
    if (m_avatar.kind == AvatarModel::ListPicture)
        picture = ui::loadPicture(m_avatar.picture);
    else if (m_avatar.kind == AvatarModel::Address)
        picture = m_remote;

    if (!picture.isNull()) {
        painter.save();
        painter.setClipPath(circle);
        // Cover the disc, keeping the picture's proportions.
        const QSizeF scaled = QSizeF(picture.size()).scaled(disc.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(disc.center().x() - scaled.width() / 2,
                            disc.center().y() - scaled.height() / 2, scaled.width(), scaled.height());
        painter.drawPixmap(target, picture, picture.rect());
        painter.restore();
    } else {
        painter.fillPath(circle, palette.grey200);
        QFont font = ui::Theme::font(ui::TextStyle::H3);
        font.setPixelSize(kInitialFontSize);
        painter.setFont(font);
        painter.setPen(palette.grey400);
        painter.drawText(disc, Qt::AlignCenter, m_avatar.initial);
    }

    // The badge: a small white disc with a chevron, telling that the avatar opens the profile.
    const QRectF badge(m_diameter - kBadgeSize, m_diameter - kBadgeSize, kBadgeSize, kBadgeSize);
    painter.setPen(QPen(palette.grey200, 1));
    painter.setBrush(palette.white);
    painter.drawEllipse(badge.adjusted(0.5, 0.5, -0.5, -0.5));
    ui::paintIcon(painter, ui::IconKind::ChevronRight, badge.adjusted(6, 6, -6, -6), palette.primaryMain);
}

void RoundAvatar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

} // namespace lumivo::catalogue
