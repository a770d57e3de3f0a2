#include "clock_view.h"

#include "ui/text_painter.h"
#include "ui/theme.h"

#include <QPainter>
#include <QTimer>

namespace lumivo::run {

namespace {
constexpr int kRefreshMs = 100;
constexpr int kWidth = 72;
} // namespace

ClockView::ClockView(Now now, Text text, QWidget *parent)
    : QWidget(parent), m_now(std::move(now)), m_text(std::move(text)), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("clock"));
    m_timer->setInterval(kRefreshMs);
    connect(m_timer, &QTimer::timeout, this, &ClockView::refresh);
}

void ClockView::start(qint64 targetMs)
{
    m_target = targetMs;
    m_ended = false;
    m_timer->start();
    refresh();
}

void ClockView::stop()
{
    m_timer->stop();
}

bool ClockView::isRunning() const
{
    return m_timer->isActive();
}

void ClockView::refresh()
{
    if (m_ended)
        return;
    const qint64 left = std::max<qint64>(0, m_target - m_now());
    const QString shown = m_text(left);
    if (shown != m_shown) {
        m_shown = shown;
        update();
    }
    if (left == 0) {
        // Once only, however the refreshes and the user's own end of the phase interleave.
        m_ended = true;
        m_timer->stop();
        Q_EMIT reachedZero();
    }
}

QSize ClockView::sizeHint() const
{
    return {kWidth, int(std::ceil(ui::lineHeight(ui::TextStyle::Subtitle1)))};
}

void ClockView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    ui::TextOptions centred;
    centred.alignment = Qt::AlignCenter;
    ui::paintText(painter,
                  QRectF(rect()),
                  ui::TextStyle::Subtitle1,
                  m_shown,
                  ui::Theme::instance().palette.primaryMain,
                  centred);
}

} // namespace lumivo::run
