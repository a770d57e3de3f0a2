#pragma once

#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

// The worksheets of random words (landscape columns of numbered cells) and fictional dates
// (numbered rows of a date and an event, and answer columns).
namespace lumivo::print {

// Writes the whole PDF document to `device`; returns an empty text, or what went wrong.
QString renderWordDocument(QIODevice *device, const QStringList &words);

struct DatedEvent
{
    QString date;
    QString event;
};

// `problem` in the order memorised; `answer` the same entries in the recall order.
QString renderDateDocument(QIODevice *device,
                           const QList<DatedEvent> &problem,
                           const QList<DatedEvent> &answer);

} // namespace lumivo::print
