#pragma once

#include <QWidget>

class QLabel;

// A white bubble beside a control while the pointer rests on it: a heading and, under it, a
// longer text, with an arrow pointing at the control. It floats over the window (a child of
// it, so it needs no compositor), ignores the pointer and never takes the keyboard focus.
namespace lumivo::ui {

class TipBubble : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 250;
    static constexpr int kPadding = 12;
    static constexpr int kRadius = 20;
    static constexpr int kArrow = 8;

    explicit TipBubble(QWidget *parent = nullptr);

    void setTexts(const QString &heading, const QString &text);
    // Shows the bubble to the right of `target` (inside the bubble's parent), its arrow at the
    // target's middle.
    void showBeside(const QWidget *target);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_heading;
    QLabel *m_text;
};

// Gives `target` a bubble shown while the pointer rests on it. An empty heading gives none.
void attachTip(QWidget *target, const QString &heading, const QString &text);

} // namespace lumivo::ui
