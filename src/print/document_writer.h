#pragma once

#include "document_plan.h"

#include <QIODevice>
#include <QPainter>

#include <functional>

// Every framed worksheet is written the same way: its plan's pages in order, each in the page
// frame, its body painted by the document.
namespace lumivo::print {

using BodyPainter = std::function<void(QPainter &, const QRectF &body, const PlannedPage &)>;

// Returns an empty text, or what went wrong.
QString writeFramedDocument(QIODevice *device,
                            const QString &title,
                            const DocumentInput &input,
                            bool landscape,
                            const BodyPainter &paintBody);

} // namespace lumivo::print
