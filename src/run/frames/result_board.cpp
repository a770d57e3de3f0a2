#include "result_board.h"

#include "run/rules/clocks.h"
#include "run/rules/scoring.h"
#include "ui/text_painter.h"
#include "ui/theme.h"
#include "ui/translator.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace lumivo::run {

namespace {

constexpr int kRadius = 12;
constexpr int kPadV = 12;
constexpr int kPadH = 16;
constexpr int kHeadingGap = 6;
constexpr int kValueGap = 6;
constexpr int kHalves = 7;          // three full columns and a half one
constexpr int kPreferredHalf = 150; // a full column is 300 px unless its values need more
constexpr int kDashWidth = 1;
constexpr qreal kDashLength = 4;
constexpr ui::TextStyle kHeadingStyle = ui::TextStyle::Subtitle2;
constexpr ui::TextStyle kValueStyle = ui::TextStyle::H4;

constexpr int kSchoolPadV = 8;
constexpr int kSchoolPadH = 16;
constexpr int kSchoolGap = 20;
constexpr ui::TextStyle kSchoolStyle = ui::TextStyle::Subtitle2;

// The time a board shows: a used time beyond a non-zero limit shows as the limit.
QString usedTimeText(qint64 usedMs, qint64 limitMs)
{
    return rules::durationText(rules::shownUsedTime(usedMs, limitMs));
}

qreal rowWidth(ui::TextStyle style, const QList<BoardText> &texts, qreal gap)
{
    qreal width = 0;
    for (const BoardText &text : texts)
        width += ui::textSize(style, text.text).width();
    return width + gap * std::max<qsizetype>(0, texts.size() - 1);
}

QString rowText(const QList<BoardText> &texts)
{
    QStringList parts;
    for (const BoardText &text : texts)
        parts.append(text.text);
    return parts.join(QLatin1Char(' '));
}

// The texts side by side, `gap` apart, the row centred in `box`.
void paintRow(QPainter &painter,
              const QRectF &box,
              ui::TextStyle style,
              const QList<BoardText> &texts,
              qreal gap)
{
    qreal x = box.left() + (box.width() - rowWidth(style, texts, gap)) / 2;
    ui::TextOptions options;
    options.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    for (const BoardText &text : texts) {
        const qreal width = ui::textSize(style, text.text).width();
        ui::paintText(painter,
                      QRectF(x, box.top(), width, box.height()),
                      style,
                      text.text,
                      text.colour,
                      options);
        x += width + gap;
    }
}

void paintGround(QPainter &painter, const QRectF &rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, kRadius, kRadius);
    painter.fillPath(path, ui::Theme::instance().palette.white);
}

QString exerciseText(const ui::Translator &translator, const char *key)
{
    return translator.t(QStringLiteral("exercise.") + QLatin1String(key));
}

} // namespace

ResultBoard::ResultBoard(const ui::Translator &translator, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("resultBoard"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    const auto joined = [&translator](std::initializer_list<const char *> keys) {
        QStringList texts;
        for (const char *key : keys)
            texts.append(exerciseText(translator, key));
        return texts.join(QStringLiteral(" / "));
    };
    m_columns = {
        {joined({"memoTime", "memoGivenTime"}), {}, 2},
        {joined({"recallTime", "recallGivenTime"}), {}, 2},
        {joined({"correct", "answered", "total"}), {}, 2},
        {joined({"point"}), {}, 1},
    };
    setFigures({});
}

void ResultBoard::setFigures(const BoardFigures &figures)
{
    const ui::Palette &palette = ui::Theme::instance().palette;
    const BoardText slash{QStringLiteral("/"), palette.text};
    const auto times = [&](qint64 usedMs, qint64 limitMs) {
        return QList<BoardText>{{usedTimeText(usedMs, limitMs), palette.text},
                                slash,
                                {rules::durationText(limitMs), palette.text}};
    };
    m_columns[0].values = times(figures.memoUsedMs, figures.memoLimitMs);
    m_columns[1].values = times(figures.recallUsedMs, figures.recallLimitMs);
    m_columns[2].values = {{QString::number(figures.correct), palette.successDark},
                           slash,
                           {QString::number(figures.answered), palette.warningMain},
                           slash,
                           {QString::number(figures.total), palette.text}};
    m_columns[3].values = {{rules::pointText(figures.point), palette.successDark}};
    updateGeometry();
    update();
}

QStringList ResultBoard::headings() const
{
    QStringList headings;
    for (const Column &column : m_columns)
        headings.append(column.heading);
    return headings;
}

QStringList ResultBoard::columnTexts() const
{
    QStringList texts;
    for (const Column &column : m_columns)
        texts.append(rowText(column.values));
    return texts;
}

// The narrowest board: every column wide enough for its values, the headings wrapped. Its
// height is the least the board takes, at its preferred width; the layout asks the height for
// the width it gives.
QSize ResultBoard::minimumSizeHint() const
{
    return {valuesWidth(), sizeHint().height()};
}

QSize ResultBoard::sizeHint() const
{
    const int width = std::max(valuesWidth(), kHalves * kPreferredHalf);
    return {width, heightForWidth(width)};
}

int ResultBoard::valuesWidth() const
{
    int half = 0;
    for (const Column &column : m_columns) {
        const qreal needed = rowWidth(kValueStyle, column.values, kValueGap) + 2 * kPadH;
        half = std::max(half, qCeil(needed / column.halves));
    }
    return kHalves * half;
}

int ResultBoard::heightForWidth(int width) const
{
    return 2 * kPadV + qCeil(headingsHeight(width)) + kHeadingGap
           + qCeil(ui::lineHeight(kValueStyle));
}

// The tallest heading at a board width: the values of every column stand on one line.
qreal ResultBoard::headingsHeight(qreal width) const
{
    qreal height = 0;
    for (const Column &column : m_columns) {
        const qreal inner = std::max(0.0, width * column.halves / kHalves - 2 * kPadH);
        height = std::max(height, ui::textSize(kHeadingStyle, column.heading, inner).height());
    }
    return height;
}

QList<QRectF> ResultBoard::columnRects() const
{
    QList<QRectF> rects;
    qreal left = 0;
    for (const Column &column : m_columns) {
        const qreal columnWidth = qreal(width()) * column.halves / kHalves;
        rects.append(QRectF(left, 0, columnWidth, height()));
        left += columnWidth;
    }
    return rects;
}

void ResultBoard::paintEvent(QPaintEvent *)
{
    const ui::Palette &palette = ui::Theme::instance().palette;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintGround(painter, rect());
    QPen dash(palette.grey300, kDashWidth, Qt::DashLine);
    dash.setDashPattern({kDashLength, kDashLength});
    ui::TextOptions heading;
    heading.alignment = Qt::AlignCenter;
    heading.wrap = true;
    const qreal headings = headingsHeight(width());
    const qreal valueHeight = ui::lineHeight(kValueStyle);
    // A board given more height than it needs keeps its lines in the middle.
    const qreal top = std::max(0, height() - heightForWidth(width())) / 2.0 + kPadV;
    const QList<QRectF> rects = columnRects();
    for (qsizetype i = 0; i < rects.size(); ++i) {
        const QRectF inner = rects.at(i).adjusted(kPadH, kPadV, -kPadH, -kPadV);
        if (i > 0) {
            painter.setPen(dash);
            const qreal x = std::round(rects.at(i).left()) + kDashWidth / 2.0;
            painter.drawLine(QPointF(x, inner.top()), QPointF(x, inner.bottom()));
        }
        const Column &column = m_columns.at(i);
        ui::paintText(painter,
                      QRectF(inner.left(), top, inner.width(), headings),
                      kHeadingStyle,
                      column.heading,
                      palette.grey700,
                      heading);
        const QRectF values(inner.left(), top + headings + kHeadingGap, inner.width(), valueHeight);
        paintRow(painter, values, kValueStyle, column.values, kValueGap);
    }
}

SchoolResultBoard::SchoolResultBoard(const ui::Translator &translator, QWidget *parent)
    : QWidget(parent)
    , m_memoName(exerciseText(translator, "memoTime"))
    , m_recallName(exerciseText(translator, "recallTime"))
    , m_pointName(exerciseText(translator, "point"))
{
    setObjectName(QStringLiteral("schoolResultBoard"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFigures({});
}

void SchoolResultBoard::setFigures(const BoardFigures &figures)
{
    const QColor colour = ui::Theme::instance().palette.text;
    const QString colon = QStringLiteral(": ");
    m_parts = {
        {m_memoName + colon + usedTimeText(figures.memoUsedMs, figures.memoLimitMs), colour},
        {m_recallName + colon + usedTimeText(figures.recallUsedMs, figures.recallLimitMs), colour},
        {m_pointName + colon + rules::pointText(figures.point), colour},
    };
    updateGeometry();
    update();
}

QString SchoolResultBoard::text() const
{
    return rowText(m_parts);
}

QSize SchoolResultBoard::sizeHint() const
{
    return {qCeil(rowWidth(kSchoolStyle, m_parts, kSchoolGap)) + 2 * kSchoolPadH,
            qCeil(ui::lineHeight(kSchoolStyle)) + 2 * kSchoolPadV};
}

void SchoolResultBoard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintGround(painter, rect());
    paintRow(painter,
             QRectF(rect()).adjusted(kSchoolPadH, kSchoolPadV, -kSchoolPadH, -kSchoolPadV),
             kSchoolStyle,
             m_parts,
             kSchoolGap);
}

} // namespace lumivo::run
