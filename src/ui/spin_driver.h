#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

namespace lumivo::ui {

// Repaints a widget about 60 times a second while something on it spins, and only then.
class SpinDriver : public QObject
{
    Q_OBJECT
public:
    explicit SpinDriver(QWidget *target);

    void setRunning(bool running);
    bool isRunning() const { return m_timer.isActive(); }
    qint64 elapsedMs() const;

private:
    QWidget *m_target;
    QTimer m_timer;
    QElapsedTimer m_clock;
};

} // namespace lumivo::ui
