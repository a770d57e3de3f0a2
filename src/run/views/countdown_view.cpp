#include "countdown_view.h"

#include "ui/theme.h"

#include <QPainter>
#include <QTimer>

namespace lumivo::run {

namespace {
constexpr int kDigitPx = 150;
}

CountdownView::CountdownView(const QStringList &steps, int stepMs, QWidget *parent)
    : QWidget(parent), m_steps(steps), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("countdown"));
    m_timer->setInterval(stepMs);
    connect(m_timer, &QTimer::timeout, this, &CountdownView::advance);
}

QStringList CountdownView::countingDown(int from)
{
    QStringList steps;
    for (int n = from; n >= 1; --n)
        steps.append(QString::number(n));
    return steps;
}

QString CountdownView::shownText() const
{
    return m_index >= 0 && m_index < m_steps.size() ? m_steps.at(m_index) : QString();
}

void CountdownView::start()
{
    if (m_started)
        return;
    m_started = true;
    m_index = -1;
    advance();
    m_timer->start();
}

void CountdownView::stop()
{
    m_timer->stop();
}

void CountdownView::advance()
{
    ++m_index;
    if (m_index >= m_steps.size()) {
        // One step after the last text: done, once.
        m_timer->stop();
        update();
        Q_EMIT finished();
        return;
    }
    update();
    Q_EMIT stepShown(m_index, m_steps.at(m_index));
}

void CountdownView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    start();
}

void CountdownView::paintEvent(QPaintEvent *)
{
    const QString text = shownText();
    if (text.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = ui::Theme::font(ui::TextStyle::H1);
    font.setPixelSize(kDigitPx);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(ui::Theme::instance().palette.primaryMain);
    painter.drawText(rect(), Qt::AlignCenter, text);
}

} // namespace lumivo::run
