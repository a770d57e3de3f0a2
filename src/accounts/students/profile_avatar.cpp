#include "profile_avatar.h"

#include "ui/assets.h"
#include "ui/theme.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>

namespace lumivo::accounts {

namespace {
constexpr int kInitialFontSize = 32;
} // namespace

ProfileAvatar::ProfileAvatar(const catalogue::AvatarModel &avatar, int diameter, QWidget *parent)
    : QWidget(parent), m_avatar(avatar)
{
    setFixedSize(diameter, diameter);
    const QUrl address(avatar.picture);
    if (avatar.kind == catalogue::AvatarModel::Address
        && (address.scheme() == QLatin1String("https")
            || address.scheme() == QLatin1String("http"))) {
        auto *network = new QNetworkAccessManager(this);
        QNetworkReply *reply = network->get(QNetworkRequest(address));
        connect(reply, &QNetworkReply::finished, this, [this, reply] {
            QPixmap picture;
            if (reply->error() == QNetworkReply::NoError)
                picture.loadFromData(reply->readAll());
            m_remote = picture;
            reply->deleteLater();
            update();
        });
    }
}

void ProfileAvatar::paintEvent(QPaintEvent *)
{
    const auto &palette = ui::Theme::instance().palette;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF outer(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.white);
    painter.drawEllipse(outer);
    const QRectF disc = outer.adjusted(kBorder, kBorder, -kBorder, -kBorder);
    QPainterPath circle;
    circle.addEllipse(disc);

    QPixmap picture;
    if (m_avatar.kind == catalogue::AvatarModel::ListPicture)
        picture = ui::loadPicture(m_avatar.picture);
    else if (m_avatar.kind == catalogue::AvatarModel::Address)
        picture = m_remote;
    if (!picture.isNull()) {
        painter.setClipPath(circle);
        const QSizeF scaled
            = QSizeF(picture.size()).scaled(disc.size(), Qt::KeepAspectRatioByExpanding);
        painter.drawPixmap(QRectF(disc.center().x() - scaled.width() / 2,
                                  disc.center().y() - scaled.height() / 2,
                                  scaled.width(),
                                  scaled.height()),
                           picture,
                           picture.rect());
        return;
    }
    painter.fillPath(circle, palette.grey200);
    QFont font = ui::Theme::font(ui::TextStyle::H3);
    font.setPixelSize(kInitialFontSize);
    painter.setFont(font);
    painter.setPen(palette.grey400);
    painter.drawText(disc, Qt::AlignCenter, m_avatar.initial);
}

} // namespace lumivo::accounts
