#pragma once

#include "catalogue/exercises_model.h"

#include <QPixmap>
#include <QWidget>

namespace lumivo::accounts {

// The principal's avatar on the profile page: a circle with a white border holding the
// avatar picture, the account's picture, or the initial on grey.
class ProfileAvatar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kBorder = 3;

    ProfileAvatar(const catalogue::AvatarModel &avatar, int diameter, QWidget *parent = nullptr);
    const catalogue::AvatarModel &avatar() const { return m_avatar; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    catalogue::AvatarModel m_avatar;
    QPixmap m_remote;
};

} // namespace lumivo::accounts
