#pragma once

#include "exercises_model.h"

#include <QPixmap>
#include <QWidget>

namespace lumivo::catalogue {

// The principal's round avatar with a small white badge at its lower right.
class RoundAvatar : public QWidget
{
    Q_OBJECT
public:
    explicit RoundAvatar(const AvatarModel &avatar, int diameter, QWidget *parent = nullptr);
    // A picture fetched from an address, once it has arrived.
    void setRemotePicture(const QPixmap &picture);

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    AvatarModel m_avatar;
    int m_diameter;
    QPixmap m_remote;
};

} // namespace lumivo::catalogue
