#include "text_sheets.h"

#include "document_writer.h"
#include "page_frame.h"
#include "pdf_canvas.h"

namespace lumivo::print {

namespace {

constexpr int kWordsPerColumn = 20;
constexpr qreal kWordCellWidth = 5.54;   // cm
constexpr qreal kWordCellHeight = 0.725; // cm

void paintWordPage(QPainter &painter,
                   const QRectF &body,
                   const QStringList &words,
                   const PlannedPage &page)
{
    const QStringList shown = words.mid(page.index * kWordsPerPage, kWordsPerPage);
    for (int i = 0; i < shown.size(); ++i) {
        const int column = i / kWordsPerColumn;
        const int row = i % kWordsPerColumn;
        const QRectF cell(body.left() + column * cm(kWordCellWidth),
                          body.top() + row * cm(kWordCellHeight),
                          cm(kWordCellWidth),
                          cm(kWordCellHeight));
        paintBox(painter, cell, 0.0125);
        const QString number = QString::number(page.index * kWordsPerPage + i + 1);
        const QRectF numberBox = cell.adjusted(cm(0.25), 0, 0, 0);
        paintText(painter, numberBox, number, Face::Regular, 10, Qt::AlignLeft | Qt::AlignVCenter);
        if (page.type == PageType::Memorization) {
            const qreal numberWidth = worksheetMetrics(Face::Regular, 10).horizontalAdvance(number);
            paintText(painter,
                      numberBox.adjusted(numberWidth + cm(0.5), 0, 0, 0),
                      shown.at(i),
                      Face::Regular,
                      10,
                      Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
}

constexpr qreal kDateRow = 0.5675;    // cm
constexpr qreal kHeadingRow = 0.5;    // cm
constexpr qreal kNumberColumn = 2;    // cm
constexpr qreal kDateColumn = 2;      // cm
constexpr qreal kDateSideSpace = 0.5; // cm, on both sides of the date column
constexpr int kDateAnswerColumns = kDatesPerAnswerPage / kDatesPerPage;

struct DateColumns
{
    QRectF number, date, event; // of one row at the given top
};

DateColumns dateColumns(qreal left, qreal width, qreal top, qreal height)
{
    const qreal dateLeft = left + cm(kNumberColumn) + cm(kDateSideSpace);
    const qreal eventLeft = dateLeft + cm(kDateColumn) + cm(kDateSideSpace);
    return {QRectF(left, top, cm(kNumberColumn), height),
            QRectF(dateLeft, top, cm(kDateColumn), height),
            QRectF(eventLeft, top, left + width - eventLeft, height)};
}

void paintDateHeading(QPainter &painter, const DateColumns &columns, bool withEvent)
{
    paintText(painter,
              columns.number,
              QStringLiteral("Number"),
              Face::Bold,
              10,
              Qt::AlignRight | Qt::AlignVCenter);
    paintText(painter, columns.date, QStringLiteral("Date"), Face::Bold, 10);
    if (withEvent)
        paintText(painter,
                  columns.event,
                  QStringLiteral("Event"),
                  Face::Bold,
                  10,
                  Qt::AlignLeft | Qt::AlignVCenter);
}

// Memorisation and recall pages: 40 numbered rows of a date (or its box) and an event.
void paintDateRows(QPainter &painter,
                   const QRectF &body,
                   const QList<DatedEvent> &entries,
                   const PlannedPage &page)
{
    const QList<DatedEvent> shown = entries.mid(page.index * kDatesPerPage, kDatesPerPage);
    paintDateHeading(
        painter, dateColumns(body.left(), body.width(), body.top(), cm(kHeadingRow)), true);
    for (int i = 0; i < shown.size(); ++i) {
        const DateColumns row = dateColumns(body.left(),
                                            body.width(),
                                            body.top() + cm(kHeadingRow) + i * cm(kDateRow),
                                            cm(kDateRow));
        paintText(painter,
                  row.number,
                  QString::number(page.index * kDatesPerPage + i + 1),
                  Face::Regular,
                  10,
                  Qt::AlignRight | Qt::AlignVCenter);
        if (page.type == PageType::Recall)
            paintBox(painter, row.date, 0.0125);
        else
            paintText(painter, row.date, shown.at(i).date, Face::Regular, 10);
        paintText(painter,
                  row.event,
                  shown.at(i).event.trimmed(),
                  Face::Regular,
                  10,
                  Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// Answer pages: up to four columns of 40 numbers and dates, spread across the width.
void paintDateAnswers(QPainter &painter,
                      const QRectF &body,
                      const QList<DatedEvent> &entries,
                      const PlannedPage &page)
{
    const QList<DatedEvent> shown
        = entries.mid(page.index * kDatesPerAnswerPage, kDatesPerAnswerPage);
    const qreal columnWidth = body.width() / kDateAnswerColumns;
    for (int column = 0; column * kDatesPerPage < shown.size(); ++column) {
        const qreal left = body.left() + column * columnWidth;
        paintDateHeading(
            painter, dateColumns(left, columnWidth, body.top(), cm(kHeadingRow)), false);
        const QList<DatedEvent> part = shown.mid(column * kDatesPerPage, kDatesPerPage);
        for (int i = 0; i < part.size(); ++i) {
            const DateColumns row = dateColumns(
                left, columnWidth, body.top() + cm(kHeadingRow) + i * cm(kDateRow), cm(kDateRow));
            const int number = page.index * kDatesPerAnswerPage + column * kDatesPerPage + i + 1;
            paintText(painter,
                      row.number,
                      QString::number(number),
                      Face::Regular,
                      10,
                      Qt::AlignRight | Qt::AlignVCenter);
            paintText(painter, row.date, part.at(i).date, Face::Regular, 10);
        }
    }
}

} // namespace

QString renderWordDocument(QIODevice *device, const QStringList &words)
{
    return writeFramedDocument(device,
                               QStringLiteral("Random Words"),
                               {QStringLiteral("randomWords"), int(words.size())},
                               true,
                               [&](QPainter &painter, const QRectF &body, const PlannedPage &page) {
                                   paintWordPage(painter, body, words, page);
                               });
}

QString renderDateDocument(QIODevice *device,
                           const QList<DatedEvent> &problem,
                           const QList<DatedEvent> &answer)
{
    return writeFramedDocument(device,
                               QStringLiteral("Fictional Dates"),
                               {QStringLiteral("fictionalDates"), int(problem.size())},
                               false,
                               [&](QPainter &painter, const QRectF &body, const PlannedPage &page) {
                                   switch (page.type) {
                                   case PageType::Memorization:
                                       paintDateRows(painter, body, problem, page);
                                       break;
                                   case PageType::Recall:
                                       paintDateRows(painter, body, answer, page);
                                       break;
                                   default:
                                       paintDateAnswers(painter, body, answer, page);
                                       break;
                                   }
                               });
}

} // namespace lumivo::print
