#include "spin_driver.h"

#include <QWidget>

namespace lumivo::ui {

namespace {
constexpr int kFrameMs = 16;
}

SpinDriver::SpinDriver(QWidget *target) : QObject(target), m_target(target)
{
    m_timer.setInterval(kFrameMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_target->isVisible())
            m_target->update();
    });
}

void SpinDriver::setRunning(bool running)
{
    if (running == m_timer.isActive())
        return;
    if (running) {
        m_clock.start();
        m_timer.start();
    } else {
        m_timer.stop();
    }
    m_target->update();
}

qint64 SpinDriver::elapsedMs() const
{
    return m_clock.isValid() ? m_clock.elapsed() : 0;
}

} // namespace lumivo::ui
