#include "text_painter.h"

#include "metrics.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include <memory>
#include <vector>

namespace lumivo::ui {

qreal lineHeight(TextStyle style)
{
    const TextStyleSpec styleDef = Theme::styleSpec(style);
    if (styleDef.lineHeight > 0)
        return styleDef.pixelSize * styleDef.lineHeight;
    return QFontMetricsF(Theme::font(style)).height();
}

namespace {

constexpr qreal kUnboundedWidth = 1e6;

// Lays out `text` paragraph by paragraph; lines are positioned at multiples of the line
// height with the glyphs centred in their line box. Horizontal alignment is applied within
// `lineWidth`; without wrapping a longer line simply runs on.
class BlockLayout
{
public:
    BlockLayout(TextStyle style,
                const QString &text,
                qreal lineWidth,
                bool wrap,
                Qt::Alignment alignment,
                qreal scale = 1.0)
    {
        const qreal lineBox = lineHeight(style) * scale;
        QFont font = Theme::font(style);
        if (scale != 1.0)
            font.setPixelSize(std::max(1, qRound(font.pixelSize() * scale)));
        QTextOption option(alignment & Qt::AlignHorizontal_Mask);
        option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        qreal y = 0;
        const QStringList paragraphs = text.split(QLatin1Char('\n'));
        for (const QString &paragraph : paragraphs) {
            auto layout = std::make_unique<QTextLayout>(paragraph, font);
            layout->setTextOption(option);
            layout->beginLayout();
            while (true) {
                QTextLine line = layout->createLine();
                if (!line.isValid())
                    break;
                line.setLineWidth(std::max<qreal>(lineWidth, 0));
                const qreal glyphHeight = line.ascent() + line.descent();
                line.setPosition(QPointF(0, y + (lineBox - glyphHeight) / 2));
                m_width = std::max(m_width, line.naturalTextWidth());
                y += lineBox;
            }
            layout->endLayout();
            m_layouts.push_back(std::move(layout));
        }
        m_height = y;
    }

    qreal naturalWidth() const { return m_width; }
    qreal height() const { return m_height; }

    void draw(QPainter &painter, const QPointF &origin)
    {
        for (auto &layout : m_layouts)
            layout->draw(&painter, origin);
    }

private:
    std::vector<std::unique_ptr<QTextLayout>> m_layouts;
    qreal m_width = 0;
    qreal m_height = 0;
};

} // namespace

QSizeF textSize(TextStyle style, const QString &text, qreal maxWidth, qreal scale)
{
    const QString shown = Theme::transformText(style, text);
    const bool wrap = maxWidth >= 0;
    BlockLayout layout(style, shown, wrap ? maxWidth : kUnboundedWidth, wrap, Qt::AlignLeft, scale);
    return {layout.naturalWidth(), layout.height()};
}

QSize textSizeHint(TextStyle style, const QString &text, int maxWidth)
{
    const QSizeF size = textSize(style, text, maxWidth);
    return {qCeil(size.width()), qCeil(size.height())};
}

void paintText(QPainter &painter,
               const QRectF &box,
               TextStyle style,
               const QString &text,
               const QColor &colour,
               const TextOptions &options)
{
    QString shown = Theme::transformText(style, text);
    if (shown.isEmpty())
        return;
    if (options.elide && !options.wrap) {
        QFont font = Theme::font(style);
        if (options.scale != 1.0)
            font.setPixelSize(std::max(1, qRound(font.pixelSize() * options.scale)));
        const QFontMetricsF metrics(font);
        shown = metrics.elidedText(shown, Qt::ElideRight, box.width());
    }
    BlockLayout layout(style, shown, box.width(), options.wrap, options.alignment, options.scale);

    qreal y = box.top();
    if (options.alignment & Qt::AlignVCenter)
        y += (box.height() - layout.height()) / 2;
    else if (options.alignment & Qt::AlignBottom)
        y += box.height() - layout.height();
    const QPointF origin(box.left(), y);

    painter.save();
    if (Theme::styleSpec(style).textShadow) {
        painter.setPen(
            metrics::withAlpha(Theme::instance().palette.black, metrics::kTextShadowOpacity));
        layout.draw(painter, origin + QPointF(0, metrics::kTextShadowOffsetY));
    }
    painter.setPen(colour);
    layout.draw(painter, origin);
    painter.restore();
}

TextOptions wholeTextOptions(TextStyle style,
                             const QString &text,
                             const QSizeF &box,
                             qreal minScale,
                             Qt::Alignment alignment)
{
    // A line shrunk by more than this reads worse than two lines at a size near the style's.
    constexpr qreal kOneLineShrink = 0.9;
    TextOptions options;
    options.alignment = alignment;
    if (textSize(style, text).width() <= box.width())
        return options;
    // Whole pixel sizes, as the fonts are drawn.
    const int size = Theme::font(style).pixelSize();
    const auto scaleOf = [size](int pixels) {
        return qreal(pixels) / size;
    };
    for (int pixels = size - 1; pixels >= qCeil(size * kOneLineShrink); --pixels) {
        if (textSize(style, text, -1, scaleOf(pixels)).width() <= box.width()) {
            options.scale = scaleOf(pixels);
            return options;
        }
    }
    options.wrap = true;
    for (int pixels = size; pixels >= qCeil(size * minScale); --pixels) {
        if (textSize(style, text, box.width(), scaleOf(pixels)).height() <= box.height() + 0.5) {
            options.scale = scaleOf(pixels);
            return options;
        }
    }
    options.wrap = false;
    options.elide = true;
    options.scale = minScale;
    return options;
}

QString capitalizeFirst(const QString &text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1);
}

} // namespace lumivo::ui
