#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

#include <memory>

// A4 pages drawn in points (1/72 inch) with the worksheet fonts, onto a PDF file.
namespace lumivo::print {

// Centimetres in points.
constexpr qreal cm(qreal centimetres)
{
    return centimetres * 72.0 / 2.54;
}

enum class Face { Regular, Bold };

// The worksheet font at `points`. Its family is registered by ui::loadFonts().
QFont worksheetFont(Face face, qreal points);

// Measures of worksheet text in points, as the pages lay it out. Plain font metrics measure
// for the screen's resolution and come out a third too large.
QFontMetricsF worksheetMetrics(Face face, qreal points);

class PdfCanvas
{
public:
    // Writes to `device`, which must stay open while the canvas lives.
    explicit PdfCanvas(QIODevice *device, const QString &title);
    ~PdfCanvas();

    // Starts the next page (the first call starts the first) and returns its painter, whose
    // unit is the point and whose origin is the page's top left corner.
    QPainter &newPage(bool landscape = false);
    QSizeF pageSize() const; // of the current page, in points
    bool finish();           // ends the document; false when it could not be written whole

private:
    QIODevice *m_device;
    QPdfWriter m_writer;
    std::unique_ptr<QPainter> m_painter;
    bool m_landscape = false;
};

} // namespace lumivo::print
