#include "form_sheets.h"

#include "document_plan.h"
#include "page_frame.h"
#include "pdf_canvas.h"

#include <algorithm>

namespace lumivo::print {

namespace {
constexpr qreal kBoxWidth = 0.56;  // cm
constexpr qreal kRowHeight = 0.75; // cm
constexpr qreal kLabelWidth = 2;   // cm

// One form in `area`: the header, and 1 cm under it the rows of answer boxes.
void paintSpokenForm(QPainter &painter, const QRectF &area, int firstRow, int rows, int digits)
{
    const QRectF inner = area.adjusted(cm(1), cm(1), -cm(1), -cm(1));
    paintHeader(painter,
                QRectF(inner.topLeft(), QSizeF(inner.width(), cm(2))),
                HeaderStyle{50, 0.75},
                QStringLiteral("Spoken Numbers - Recall"),
                true);
    const qreal top = inner.top() + cm(2) + cm(1);
    for (int r = 0; r < rows; ++r) {
        const int row = firstRow + r; // from 0 over the whole count
        const int boxes = std::min(kSpokenDigitsPerRow, digits - row * kSpokenDigitsPerRow);
        const qreal y = top + r * cm(kRowHeight);
        for (int b = 0; b < boxes; ++b)
            paintBox(painter,
                     QRectF(inner.left() + b * cm(kBoxWidth), y, cm(kBoxWidth), cm(kRowHeight)),
                     0.0125);
        const QRectF label(
            inner.left() + boxes * cm(kBoxWidth), y, cm(kLabelWidth), cm(kRowHeight));
        paintText(painter,
                  label.adjusted(cm(0.25), 0, 0, 0),
                  QStringLiteral("Row %1").arg(row + 1),
                  Face::Regular,
                  10,
                  Qt::AlignLeft | Qt::AlignVCenter);
    }
}
// The speed-cards form: boxes 0.75 cm high with 0.025 cm borders, Regular 10 labels and
// Regular 6 captions under the small boxes.
constexpr qreal kTimingBox = 0.75; // cm
constexpr qreal kCaption = 0.3;    // cm, the caption line under a box
constexpr qreal kBlockGap = 2;     // cm between attempt blocks

struct FormLine
{
    QPainter &painter;
    qreal left, right, top;
    qreal x = left;

    qreal label(const QString &text, qreal after = 0)
    {
        const qreal width = worksheetMetrics(Face::Regular, 10).horizontalAdvance(text);
        paintText(painter,
                  QRectF(x, top, width + 1, cm(kTimingBox)),
                  text,
                  Face::Regular,
                  10,
                  Qt::AlignLeft | Qt::AlignVCenter);
        x += width + cm(after);
        return x;
    }
    void boxes(int count, qreal widthCm, const QString &caption)
    {
        const qreal start = x;
        for (int i = 0; i < count; ++i, x += cm(widthCm))
            paintBox(painter, QRectF(x, top, cm(widthCm), cm(kTimingBox)), 0.025);
        if (!caption.isEmpty())
            paintText(painter,
                      QRectF(start, top + cm(kTimingBox), x - start, cm(kCaption)),
                      caption,
                      Face::Regular,
                      6);
    }
    void dots(int count)
    {
        const qreal size = cm(0.1), room = cm(0.3);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        const qreal middle = top + cm(kTimingBox) / 2;
        for (int i = 0; i < count; ++i) {
            const qreal y = count == 1 ? middle : middle + (i == 0 ? -cm(0.15) : cm(0.15));
            painter.drawEllipse(QPointF(x + room / 2, y), size / 2, size / 2);
        }
        x += room;
    }
    void rule() // a writing line from here to the right edge, level with the box feet
    {
        const qreal thickness = cm(0.025);
        painter.fillRect(QRectF(x, top + cm(kTimingBox) - thickness, right - x, thickness),
                         Qt::black);
    }
};

qreal paintAttempt(QPainter &painter, qreal left, qreal right, qreal top, int attempt)
{
    const QColor colour = attempt == 1 ? QColor(0, 128, 0) : QColor(Qt::red);
    const qreal heading = worksheetMetrics(Face::Bold, 10).height();
    painter.setFont(worksheetFont(Face::Bold, 10));
    painter.setPen(colour);
    painter.drawText(QRectF(left, top, right - left, heading),
                     Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("ATTEMPT %1").arg(attempt));
    qreal y = top + heading + cm(0.5);

    FormLine name{painter, left, right, y};
    name.label(QStringLiteral("NAME OF COMPETITOR:"), 0.25);
    const qreal idWidth = 2, idGap = 0.5;
    const qreal nameWidth = (right - name.x) / cm(1) - idGap - idWidth;
    name.boxes(1, nameWidth, {});
    name.x += cm(idGap);
    name.boxes(1, idWidth, QStringLiteral("ID"));
    y += cm(kTimingBox) + cm(kCaption);

    FormLine timer{painter, left, right, y};
    timer.label(QStringLiteral("TIMER READING:"), 0.25);
    timer.boxes(2, kTimingBox, QStringLiteral("MINUTES"));
    timer.dots(2);
    timer.boxes(2, kTimingBox, QStringLiteral("SECONDS"));
    timer.dots(1);
    timer.boxes(3, kTimingBox, QStringLiteral("MILLISECONDS"));
    timer.x += cm(1);
    timer.label(QStringLiteral("ARBITER:"));
    timer.rule();
    y += cm(kTimingBox) + cm(kCaption) + cm(0.25);

    FormLine count{painter, left, right, y};
    count.label(QStringLiteral("NUMBER OF CARDS CORRECTLY RECALLED:"), 0.25);
    count.boxes(1, 2, {});
    count.x += cm(1);
    count.label(QStringLiteral("COMPETITOR:"));
    count.rule();
    return y + cm(kTimingBox);
}
} // namespace

QString renderSpeedCardsForm(QIODevice *device)
{
    PdfCanvas canvas(device, QStringLiteral("Speed Cards"));
    QPainter &painter = canvas.newPage();
    const qreal left = cm(1), right = canvas.pageSize().width() - cm(1);
    qreal top = cm(2);
    for (const int attempt : {1, 2, 1, 2})
        top = paintAttempt(painter, left, right, top, attempt) + cm(kBlockGap);
    return canvas.finish() ? QString() : QStringLiteral("the PDF could not be written");
}

QString renderSpokenForm(QIODevice *device, int digits)
{
    if (digits <= 0)
        return QStringLiteral("no digits to write a form for");
    PdfCanvas canvas(device, QStringLiteral("Spoken Numbers"));
    const int rows = spokenRows(digits);
    const QList<PlannedPage> pages = planDocument({QStringLiteral("spokenNumbers"), digits});
    for (const PlannedPage &page : pages) {
        QPainter &painter = canvas.newPage();
        const int firstRow = page.index * kSpokenRowsPerPage;
        const int pageRows = std::min(kSpokenRowsPerPage, rows - firstRow);
        // Identical copies share the page's height equally; a form that goes on over pages
        // is one copy, page after page.
        const int copies = pages.size() > 1 ? 1 : spokenCopies(pageRows);
        const qreal share = canvas.pageSize().height() / copies;
        for (int copy = 0; copy < copies; ++copy)
            paintSpokenForm(painter,
                            QRectF(0, copy * share, canvas.pageSize().width(), share),
                            firstRow,
                            pageRows,
                            digits);
    }
    return canvas.finish() ? QString() : QStringLiteral("the PDF could not be written");
}

} // namespace lumivo::print
