#include "split_strip.h"

#include "ui/theme.h"
#include "ui/translator.h"

#include <QLocale>
#include <QPainter>

#include <algorithm>

namespace lumivo::run {

namespace {

constexpr int kWidth = 240;
constexpr int kBarsHeight = 18;
constexpr int kGap = 2;

QString secondsText(int ms)
{
    return QLocale().toString(ms / 1000.0, 'f', 1);
}

} // namespace

SplitStrip::SplitStrip(const ui::Translator &translator, QList<int> splitMs, QWidget *parent)
    : QWidget(parent), m_splitMs(std::move(splitMs)), m_summary(rules::summariseSplits(m_splitMs))
{
    setObjectName(QStringLiteral("splitStrip"));
    const QString median = secondsText(m_summary.medianMs);
    m_caption
        = translator.t(QStringLiteral("progress.splitStrip"), {{QStringLiteral("median"), median}});
    if (m_summary.slowest >= 0)
        setAccessibleName(translator.t(
            QStringLiteral("progress.splitStripName"),
            {{QStringLiteral("median"), median},
             {QStringLiteral("group"), QString::number(m_summary.slowest + 1)},
             {QStringLiteral("slowest"), secondsText(m_splitMs.at(m_summary.slowest))}}));
    setToolTip(accessibleName());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SplitStrip::sizeHint() const
{
    const QFontMetrics caption(ui::Theme::font(ui::TextStyle::Caption));
    return {std::max(kWidth, caption.horizontalAdvance(m_caption)),
            kBarsHeight + kGap + caption.height()};
}

void SplitStrip::paintEvent(QPaintEvent *)
{
    if (m_splitMs.isEmpty())
        return;
    const ui::Palette &palette = ui::Theme::instance().palette;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int slowestMs = std::max(1, m_splitMs.at(m_summary.slowest));
    const qreal slot = qreal(width()) / qreal(m_splitMs.size());
    // Bars keep a gap while there is room for one; many groups close up into a profile.
    const qreal gap = slot >= 4 ? std::min<qreal>(2, slot / 4) : 0;
    for (qsizetype i = 0; i < m_splitMs.size(); ++i) {
        const qreal height = std::max<qreal>(2, qreal(kBarsHeight) * m_splitMs.at(i) / slowestMs);
        const QRectF bar(i * slot + gap / 2, kBarsHeight - height, slot - gap, height);
        painter.fillRect(bar,
                         i == m_summary.slowest ? palette.secondaryMain : palette.primaryLight);
    }
    // The median as a line across the bars.
    const qreal medianY = kBarsHeight - qreal(kBarsHeight) * m_summary.medianMs / slowestMs;
    painter.setPen(QPen(palette.primaryDark, 1, Qt::DashLine));
    painter.drawLine(QPointF(0, medianY), QPointF(width(), medianY));
    painter.setFont(ui::Theme::font(ui::TextStyle::Caption));
    painter.setPen(palette.text);
    painter.drawText(QRect(0, kBarsHeight + kGap, width(), height() - kBarsHeight - kGap),
                     Qt::AlignLeft | Qt::AlignTop,
                     m_caption);
}

} // namespace lumivo::run
