#pragma once

#include <QList>
#include <QWidget>

class QVariantAnimation;

namespace lumivo::accounts {

// The five avatars in a row, each in an 80 px slot: the chosen one at full size, the others
// at 60 % of it; a click chooses one and the sizes change with a short animation.
class AvatarChoice : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSlot = 80;
    static constexpr qreal kRestingScale = 0.6;
    static constexpr int kAnimationMs = 200;

    explicit AvatarChoice(int chosen, QWidget *parent = nullptr);

    int chosen() const { return m_chosen; }
    void choose(int index);
    // The drawn scale of one avatar (1 for the chosen one once the animation has ended).
    qreal scaleOf(int index) const { return m_scales.value(index); }
    QRect slotRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void chosenChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_chosen;
    QList<qreal> m_scales;
    QList<qreal> m_from;
    QVariantAnimation *m_animation;
};

} // namespace lumivo::accounts
