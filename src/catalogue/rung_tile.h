#pragma once

#include <QAbstractButton>

namespace lumivo::ui {
class HoverGrow;
}

namespace lumivo::catalogue {

// A rung of the level ladder: 100 px wide, a light blue disc of 60 px holding the rung's
// picture (or a white lock while the rung is closed) and the title under it in primary main.
// It grows slightly under the pointer; a closed rung ignores clicks and keys.
class RungTile : public QAbstractButton
{
    Q_OBJECT
public:
    RungTile(const QString &picture, const QString &title, bool active, QWidget *parent = nullptr);

    bool isActive() const { return m_active; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QString m_picture;
    bool m_active;
    ui::HoverGrow *m_grow;
};

} // namespace lumivo::catalogue
