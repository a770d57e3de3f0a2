#pragma once

#include "state/views.h"

#include <QPixmap>
#include <QWidget>

namespace lumivo::ui {

// A principal's round avatar: the picture of the avatar list, the account's own picture
// fetched from its address (the initial shows until it arrives), or the initial on grey.
// Optionally a white ring around it (the profile) and a small badge at its lower right that
// tells it can be clicked (the exercises page).
class RoundAvatar : public QWidget
{
    Q_OBJECT
public:
    RoundAvatar(const state::Avatar &avatar, int diameter, QWidget *parent = nullptr);

    const state::Avatar &avatar() const { return m_avatar; }
    void setRing(int width);
    // A badge with a chevron; the avatar then shows a pointer and emits clicked().
    void setClickable(bool clickable);
    bool isClickable() const { return m_clickable; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    state::Avatar m_avatar;
    int m_diameter;
    int m_ring = 0;
    bool m_clickable = false;
    QPixmap m_remote;
};

} // namespace lumivo::ui
