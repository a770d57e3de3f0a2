#pragma once

#include <QWidget>

#include <functional>

class QTimer;

namespace lumivo::run {

// A run's count-down clock: the time left to a target, refreshed every 100 ms, repainting
// itself alone. When the time left reaches 0 it shows it and reports it once.
class ClockView : public QWidget
{
    Q_OBJECT
public:
    using Now = std::function<qint64()>;         // monotonic milliseconds
    using Text = std::function<QString(qint64)>; // the text of the time left

    ClockView(Now now, Text text, QWidget *parent = nullptr);

    // Starts counting down to `targetMs` (on the same clock as `now`).
    void start(qint64 targetMs);
    void stop();
    bool isRunning() const;
    QString text() const { return m_shown; }
    // Refreshes at once (the timer does it every 100 ms).
    void refresh();

    QSize sizeHint() const override;

Q_SIGNALS:
    void reachedZero();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Now m_now;
    Text m_text;
    QTimer *m_timer;
    qint64 m_target = 0;
    QString m_shown;
    bool m_ended = false;
};

} // namespace lumivo::run
