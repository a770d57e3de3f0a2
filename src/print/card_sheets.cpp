#include "card_sheets.h"

#include "document_writer.h"
#include "page_frame.h"
#include "pdf_canvas.h"

#include <QImage>

namespace lumivo::print {

namespace {
constexpr qreal kInstructionHeight = 0.84; // cm
constexpr qreal kRowHeight = 0.43;         // cm
constexpr qreal kSuitSize = 0.25;          // cm
constexpr qreal kRankGap = 0.125;          // cm
constexpr qreal kRankWidth = 0.5;          // cm
constexpr qreal kRankBox = 0.4;            // cm
constexpr qreal kNumberWidth = 0.6;        // cm
constexpr qreal kNumberGap = 0.125;        // cm
constexpr qreal kSuitBox = 1.7;            // cm
constexpr qreal kSuitBoxPadding = 0.125;   // cm
constexpr qreal kColumnWidth
    = kSuitSize + kRankGap + kRankWidth + kRankBox + kNumberWidth + kNumberGap + 4 * kSuitBox;

const QList<QImage> &suitPictures()
{
    static const QList<QImage> suits{QImage(QStringLiteral(":/images/spade.png")),
                                     QImage(QStringLiteral(":/images/heart.png")),
                                     QImage(QStringLiteral(":/images/club.png")),
                                     QImage(QStringLiteral(":/images/diamond.png"))};
    return suits;
}

const QStringList &ranks()
{
    static const QStringList all{"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return all;
}

void paintSuit(QPainter &painter, int suit, QPointF topLeft, qreal rowTop)
{
    const qreal size = cm(kSuitSize);
    const QRectF box(topLeft.x(), rowTop + (cm(kRowHeight) - size) / 2, size, size);
    painter.drawImage(box, suitPictures().at(suit));
}

// "Write the number or letter A(ce), J(ack), K(ing)" with the letters larger and red.
void paintInstruction(QPainter &painter, const QRectF &line)
{
    const QList<std::pair<QString, bool>> parts{
        {QStringLiteral("Write the number or letter "), false},
        {QStringLiteral("A"), true},
        {QStringLiteral("(ce), "), false},
        {QStringLiteral("J"), true},
        {QStringLiteral("(ack), "), false},
        {QStringLiteral("K"), true},
        {QStringLiteral("(ing)"), false}};
    qreal x = line.left();
    for (const auto &[text, letter] : parts) {
        const QFont font = worksheetFont(Face::Regular, letter ? 10 : 8);
        const qreal width
            = worksheetMetrics(Face::Regular, letter ? 10 : 8).horizontalAdvance(text);
        painter.setFont(font);
        painter.setPen(letter ? QColor(Qt::red) : QColor(Qt::black));
        painter.drawText(QRectF(x, line.top(), width + 1, line.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         text);
        x += width;
    }
}

void paintColumn(QPainter &painter, qreal left, qreal top)
{
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < ranks().size(); ++rank) {
            const int index = suit * int(ranks().size()) + rank;
            const qreal y = top + index * cm(kRowHeight);
            qreal x = left;
            paintSuit(painter, suit, QPointF(x, 0), y);
            x += cm(kSuitSize) + cm(kRankGap);
            paintText(painter,
                      QRectF(x, y, cm(kRankWidth), cm(kRowHeight)),
                      ranks().at(rank),
                      Face::Regular,
                      8,
                      Qt::AlignLeft | Qt::AlignVCenter);
            x += cm(kRankWidth);
            paintBox(painter, QRectF(x, y, cm(kRankBox), cm(kRowHeight)), 0.0125);
            x += cm(kRankBox);
            paintText(painter,
                      QRectF(x, y, cm(kNumberWidth), cm(kRowHeight)),
                      QString::number(index + 1),
                      Face::Regular,
                      8,
                      Qt::AlignRight | Qt::AlignVCenter);
            x += cm(kNumberWidth) + cm(kNumberGap);
            for (int box = 0; box < 4; ++box) {
                paintBox(painter, QRectF(x, y, cm(kSuitBox), cm(kRowHeight)), 0.0125);
                paintSuit(painter, box, QPointF(x + cm(kSuitBoxPadding), 0), y);
                x += cm(kSuitBox);
            }
        }
    }
}
} // namespace

QString renderRandomCardsSheet(QIODevice *device)
{
    return writeFramedDocument(
        device,
        QStringLiteral("Random Cards"),
        {QStringLiteral("randomCards"), 1},
        false,
        [](QPainter &painter, const QRectF &body, const PlannedPage &) {
            paintInstruction(painter,
                             QRectF(body.topLeft(), QSizeF(body.width(), cm(kInstructionHeight))));
            const qreal top = body.top() + cm(kInstructionHeight);
            paintColumn(painter, body.left(), top);
            paintColumn(painter, body.right() - cm(kColumnWidth), top);
            const qreal rule = cm(0.0125);
            painter.fillRect(QRectF(body.center().x() - rule / 2, top, rule, 52 * cm(kRowHeight)),
                             Qt::black);
        });
}

} // namespace lumivo::print
