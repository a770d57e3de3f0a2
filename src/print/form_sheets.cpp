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
} // namespace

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
