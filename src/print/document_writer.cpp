#include "document_writer.h"

#include "page_frame.h"
#include "pdf_canvas.h"

namespace lumivo::print {

QString writeFramedDocument(QIODevice *device,
                            const QString &title,
                            const DocumentInput &input,
                            bool landscape,
                            const BodyPainter &paintBody)
{
    PdfCanvas canvas(device, title);
    for (const PlannedPage &page : planDocument(input)) {
        QPainter &painter = canvas.newPage(landscape);
        const QRectF body = paintPageFrame(painter, canvas.pageSize(), {title, page});
        paintBody(painter, body, page);
    }
    return canvas.finish() ? QString() : QStringLiteral("the PDF could not be written");
}

} // namespace lumivo::print
