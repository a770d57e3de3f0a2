#pragma once

#include "document_plan.h"
#include "pdf_canvas.h"

#include <QPainter>
#include <QRectF>

// The frame of a worksheet page: the header with the logo, the council line, the title and
// page type (and on recall pages the name line, the A1/A2 boxes and the score circle), the
// body, and the page line at the foot.
namespace lumivo::print {

struct FrameTexts
{
    QString title; // "Random Numbers"
    PlannedPage page;
};

struct HeaderStyle
{
    qreal logoWidth = 100;       // points
    qreal scoreBoxHeight = 0.70; // cm, the A1 and A2 boxes
};

// A competition format's name and times, printed after the title line of every page painted
// on this thread while the scope lives. A worksheet is painted start to end on one thread, so
// the scope around it reaches every sheet kind (framed pages and forms) through paintHeader.
class TitleNoteScope
{
public:
    explicit TitleNoteScope(const QString &note);
    ~TitleNoteScope();
    TitleNoteScope(const TitleNoteScope &) = delete;
    TitleNoteScope &operator=(const TitleNoteScope &) = delete;

private:
    QString m_previous;
};
QString currentTitleNote();

// The header alone, in `header` (2 cm high): the logo and the council line over `titleLine`,
// and on a recall sheet the name line, the A1/A2 boxes and the score circle.
void paintHeader(QPainter &painter,
                 const QRectF &header,
                 const HeaderStyle &style,
                 const QString &titleLine,
                 bool recall);

// Paints the frame on a page of `pageSize` points; returns the body's rectangle.
QRectF paintPageFrame(QPainter &painter, const QSizeF &pageSize, const FrameTexts &texts);

// Text in `box`, aligned as `flags` say.
void paintText(QPainter &painter,
               const QRectF &box,
               const QString &text,
               Face face,
               qreal points,
               int flags = Qt::AlignCenter);

// A rectangle outlined in black with a border `width` centimetres wide, inside `box`.
void paintBox(QPainter &painter, const QRectF &box, qreal widthCm);

} // namespace lumivo::print
