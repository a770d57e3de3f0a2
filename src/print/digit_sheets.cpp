#include "digit_sheets.h"

#include "document_writer.h"
#include "label_fit.h"
#include "page_frame.h"

#include <algorithm>

namespace lumivo::print {

namespace {

struct DigitLayout
{
    QString title;
    int perRow;
    int rowsPerPage;
    qreal cellWidth;   // cm, memorisation and sample cells
    qreal boxWidth;    // cm, recall boxes
    qreal labelIndent; // cm, before "Row R"
};

const DigitLayout kNumbers{QStringLiteral("Random Numbers"), 40, 25, 0.425, 0.425, 0.5};
const DigitLayout kBinary{QStringLiteral("Binary Numbers"), 30, 25, 0.56, 0.55, 0.25};
constexpr qreal kRowHeight = 0.75;     // cm
constexpr qreal kLabelWidth = 2;       // cm
constexpr qreal kMinLabelIndent = 0.1; // cm

QString rowLabel(int row)
{
    return QStringLiteral("Row %1").arg(row);
}

enum class Cells { Digits, Boxes };

// One page of rows: each row's cells (digits or empty boxes), then its label.
void paintRows(QPainter &painter,
               const QRectF &body,
               const DigitLayout &layout,
               const QList<QList<int>> &rows,
               int firstRowNumber,
               Cells cells,
               const LabelFit &label)
{
    const qreal height = cm(kRowHeight);
    const qreal width = cm(cells == Cells::Digits ? layout.cellWidth : layout.boxWidth);
    for (int r = 0; r < rows.size(); ++r) {
        const qreal top = body.top() + r * height;
        qreal x = body.left();
        for (const int digit : rows.at(r)) {
            const QRectF cell(x, top, width, height);
            if (cells == Cells::Digits)
                paintText(painter, cell, QString::number(digit), Face::Regular, 10);
            else
                paintBox(painter, cell, 0.0125);
            x += width;
        }
        const QRectF cell(body.left() + layout.perRow * width, top, cm(kLabelWidth), height);
        paintText(painter,
                  cell.adjusted(label.indent, 0, 0, 0),
                  rowLabel(firstRowNumber + r),
                  Face::Regular,
                  label.points,
                  Qt::AlignLeft | Qt::AlignVCenter);
    }
}

QList<QList<int>> rowsOfPage(const QList<int> &digits, const DigitLayout &layout, int page)
{
    QList<QList<int>> rows;
    const int perPage = layout.perRow * layout.rowsPerPage;
    const QList<int> slice = digits.mid(page * perPage, perPage);
    for (int at = 0; at < slice.size(); at += layout.perRow)
        rows.append(slice.mid(at, layout.perRow));
    return rows;
}

QList<QList<int>> sampleRows(const DigitLayout &layout, bool binary)
{
    QList<QList<int>> rows;
    for (int r = 0; r < layout.rowsPerPage; ++r) {
        QList<int> row;
        for (int i = 0; i < layout.perRow; ++i)
            row.append(binary ? (r % 2 == 0 ? 1 : 0) : i % 10); // first, third, ... rows of 1
        rows.append(row);
    }
    return rows;
}

} // namespace

QString renderDigitDocument(QIODevice *device, bool binary, const QList<int> &digits)
{
    const DigitLayout &layout = binary ? kBinary : kNumbers;
    const DocumentInput input{binary ? QStringLiteral("binaryNumbers")
                                     : QStringLiteral("randomNumbers"),
                              int(digits.size())};
    // One place for the labels of the whole document, the widest one deciding.
    const int lastRow
        = std::max<int>(layout.rowsPerPage, (digits.size() + layout.perRow - 1) / layout.perRow);
    const LabelFit label
        = fitLabel(worksheetMetrics(Face::Regular, 10).horizontalAdvance(rowLabel(lastRow)),
                   10,
                   cm(kLabelWidth),
                   cm(layout.labelIndent),
                   cm(kMinLabelIndent));
    return writeFramedDocument(
        device,
        layout.title,
        input,
        false,
        [&](QPainter &painter, const QRectF &body, const PlannedPage &page) {
            if (page.type == PageType::Sample) {
                paintRows(
                    painter, body, layout, sampleRows(layout, binary), 1, Cells::Digits, label);
                return;
            }
            paintRows(painter,
                      body,
                      layout,
                      rowsOfPage(digits, layout, page.index),
                      page.index * layout.rowsPerPage + 1,
                      page.type == PageType::Recall ? Cells::Boxes : Cells::Digits,
                      label);
        });
}

} // namespace lumivo::print
