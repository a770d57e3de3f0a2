#include "round_avatar.h"

#include "assets.h"
#include "focusable.h"
#include "icons.h"
#include "remote_picture.h"
#include "theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace lumivo::ui {

namespace {
constexpr int kBadgeSize = 22;
constexpr int kBadgeInset = 6;
constexpr int kInitialFontSize = 32;
} // namespace

RoundAvatar::RoundAvatar(const state::Avatar &avatar, int diameter, QWidget *parent)
    : QWidget(parent), m_avatar(avatar), m_diameter(diameter)
{
    setFixedSize(diameter, diameter);
    if (avatar.kind == state::Avatar::Address) {
        fetchRemotePicture(avatar.picture, this, [this](const QPixmap &picture) {
            m_remote = picture;
            update();
        });
    }
}

void RoundAvatar::setRing(int width)
{
    if (width != m_ring) {
        m_ring = width;
        update();
    }
}

void RoundAvatar::setClickable(bool clickable)
{
    m_clickable = clickable;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (clickable)
        makeFocusable(this, m_diameter / 2.0, [this] { Q_EMIT clicked(); });
    else
        setFocusPolicy(Qt::NoFocus);
    update();
}

void RoundAvatar::paintEvent(QPaintEvent *)
{
    const auto &palette = Theme::instance().palette;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF outer(0, 0, m_diameter, m_diameter);
    painter.setPen(Qt::NoPen);
    if (m_ring > 0) {
        painter.setBrush(palette.white);
        painter.drawEllipse(outer);
    }
    const QRectF disc = outer.adjusted(m_ring, m_ring, -m_ring, -m_ring);
    QPainterPath circle;
    circle.addEllipse(disc);

    QPixmap picture;
    if (m_avatar.kind == state::Avatar::ListPicture) {
        // Decoded at the disc's size, not the picture's own.
        const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        picture = scaledPicture(m_avatar.picture, (disc.size() * dpr).toSize());
    } else if (m_avatar.kind == state::Avatar::Address)
        picture = m_remote;

    if (!picture.isNull()) {
        painter.save();
        painter.setClipPath(circle);
        // Cover the disc, keeping the picture's proportions.
        const QSizeF scaled
            = QSizeF(picture.size()).scaled(disc.size(), Qt::KeepAspectRatioByExpanding);
        painter.drawPixmap(QRectF(disc.center().x() - scaled.width() / 2,
                                  disc.center().y() - scaled.height() / 2,
                                  scaled.width(),
                                  scaled.height()),
                           picture,
                           picture.rect());
        painter.restore();
    } else {
        painter.fillPath(circle, palette.grey200);
        QFont font = Theme::font(TextStyle::H3);
        font.setPixelSize(kInitialFontSize);
        painter.setFont(font);
        painter.setPen(palette.grey400);
        painter.drawText(disc, Qt::AlignCenter, m_avatar.initial);
    }

    if (m_clickable) {
        // A small white disc with a chevron: the avatar opens the profile.
        const QRectF badge(
            m_diameter - kBadgeSize, m_diameter - kBadgeSize, kBadgeSize, kBadgeSize);
        painter.setPen(QPen(palette.grey200, 1));
        painter.setBrush(palette.white);
        painter.drawEllipse(badge.adjusted(0.5, 0.5, -0.5, -0.5));
        paintIcon(painter,
                  IconKind::ChevronRight,
                  badge.adjusted(kBadgeInset, kBadgeInset, -kBadgeInset, -kBadgeInset),
                  palette.primaryMain);
    }
}

void RoundAvatar::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_clickable && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

} // namespace lumivo::ui
