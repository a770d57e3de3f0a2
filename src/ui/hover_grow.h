#pragma once

#include <QObject>
#include <QPointer>

class QVariantAnimation;
class QWidget;

namespace lumivo::ui {

class HoverLens;

// Shows a widget at 110 % while the pointer is over it, the change animated over 0.3 s.
// The widget keeps its place in the layout and stays interactive: the grown picture is a
// lens drawn above the page that lets the pointer through, so nothing around it clips it.
class HoverGrow : public QObject
{
    Q_OBJECT
public:
    explicit HoverGrow(QWidget *target);
    ~HoverGrow() override;

    qreal scale() const { return m_scale; }
    // Moves to the hovered or resting look (also used by snapshots and tests).
    void setHovered(bool hovered, bool animated = true);
    // Repaints the grown picture after the widget changed its look while grown.
    void refresh();
    // A disabled HoverGrow rests at 100 %.
    void setEnabled(bool enabled);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setScale(qreal scale);

    QWidget *m_target;
    QPointer<HoverLens> m_lens;
    QVariantAnimation *m_animation;
    qreal m_scale = 1.0;
    bool m_hovered = false; // where it is heading
    bool m_enabled = true;
    friend class HoverLens;
};

} // namespace lumivo::ui
