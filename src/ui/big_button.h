#pragma once

#include "busy_control.h"

#include <QAbstractButton>
#include <QColor>

#include <optional>

namespace lumivo::ui {

class SpinDriver;

// The orange action button: 24 px corners, white text in the button style, the level-2
// shadow and a 4 px lower lip. While busy it shows the progress ("42%") when given and a
// spinning circle-notch at twice the icon size, and ignores clicks.
class BigButton : public QAbstractButton, public BusyControl
{
    Q_OBJECT
public:
    explicit BigButton(const QString &title = {}, QWidget *parent = nullptr);

    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);
    bool isBusy() const override { return m_busy; }
    void setBusy(bool busy) override;
    std::optional<int> progress() const { return m_progress; }
    void setProgress(std::optional<int> percent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    void changeEvent(QEvent *event) override;

private:
    QString busyText() const;

    QColor m_colour;
    bool m_busy = false;
    std::optional<int> m_progress;
    SpinDriver *m_spin;
};

} // namespace lumivo::ui
