#include "rung_tile.h"

#include "ui/focusable.h"
#include "ui/hover_grow.h"
#include "ui/icons.h"
#include "ui/metrics.h"
#include "ui/picture_view.h"
#include "ui/text_painter.h"
#include "ui/theme.h"

#include <QPainter>

namespace lumivo::catalogue {

namespace {
constexpr int kWidth = 100;
constexpr int kDisc = 60;
constexpr int kPictureInset = 0; // the pictures carry their own margin
constexpr qreal kOpenDiscOpacity = 0.30;
constexpr int kLock = 24;
constexpr int kTitleGap = 8;
} // namespace

RungTile::RungTile(const QString &picture, const QString &title, bool active, QWidget *parent)
    : QAbstractButton(parent), m_picture(picture), m_active(active)
{
    setText(title);
    setAccessibleName(title);
    setEnabled(true);
    setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFixedSize(sizeHint());
    m_grow = new ui::HoverGrow(this);
    // A closed rung takes the focus too, so that it can say it is closed; it does nothing.
    ui::makeFocusable(this, ui::Theme::kPanelRadius, [this] {
        if (m_active)
            click();
    });
}

QSize RungTile::sizeHint() const
{
    const qreal line = ui::lineHeight(ui::TextStyle::Subtitle1);
    return {kWidth, kDisc + kTitleGap + int(std::ceil(line * 2))};
}

bool RungTile::hitButton(const QPoint &pos) const
{
    return m_active && rect().contains(pos);
}

void RungTile::paintEvent(QPaintEvent *)
{
    const ui::Palette &palette = ui::Theme::instance().palette;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc((width() - kDisc) / 2.0, 0, kDisc, kDisc);
    painter.setPen(Qt::NoPen);
    // A closed rung's disc is a shade deeper, so that its white lock shows.
    painter.setBrush(m_active ? ui::metrics::withAlpha(palette.blue100, kOpenDiscOpacity)
                              : palette.blue100);
    painter.drawEllipse(disc);
    if (m_active) {
        ui::paintPicture(
            painter,
            m_picture,
            disc.adjusted(kPictureInset, kPictureInset, -kPictureInset, -kPictureInset));
    } else {
        const QRectF lock(
            disc.center().x() - kLock / 2.0, disc.center().y() - kLock / 2.0, kLock, kLock);
        ui::paintIcon(painter, ui::IconKind::Lock, lock, palette.white);
    }
    ui::TextOptions centred;
    centred.alignment = Qt::AlignHCenter | Qt::AlignTop;
    centred.wrap = true;
    ui::paintText(painter,
                  QRectF(0, kDisc + kTitleGap, width(), height() - kDisc - kTitleGap),
                  ui::TextStyle::Subtitle1,
                  text(),
                  palette.primaryMain,
                  centred);
}

} // namespace lumivo::catalogue
