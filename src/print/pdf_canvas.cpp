#include "pdf_canvas.h"

#include <QFileDevice>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>

namespace lumivo::print {

QFont worksheetFont(Face face, qreal points)
{
    QFont font(QStringLiteral("Nunito"));
    font.setPointSizeF(points);
    font.setWeight(face == Face::Bold ? QFont::Bold : QFont::Normal);
    font.setHintingPreference(QFont::PreferNoHinting); // print metrics, not screen ones
    return font;
}

QFontMetricsF worksheetMetrics(Face face, qreal points)
{
    // A device of 72 dots an inch, like the PDF pages: one dot is one point.
    static const QImage pointDevice = [] {
        QImage device(1, 1, QImage::Format_Mono);
        device.setDotsPerMeterX(qRound(72 / 0.0254));
        device.setDotsPerMeterY(qRound(72 / 0.0254));
        return device;
    }();
    return QFontMetricsF(worksheetFont(face, points), &pointDevice);
}

PdfCanvas::PdfCanvas(QIODevice *device, const QString &title) : m_device(device), m_writer(device)
{
    m_writer.setResolution(72); // one device unit is one point
    m_writer.setTitle(title);
    m_writer.setCreator(QStringLiteral("Lumivo Memory"));
    m_writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

PdfCanvas::~PdfCanvas() = default;

QPainter &PdfCanvas::newPage(bool landscape)
{
    if (m_painter && landscape != m_landscape)
        m_writer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!m_painter) {
        m_writer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        m_painter = std::make_unique<QPainter>(&m_writer);
        m_painter->setRenderHint(QPainter::Antialiasing);
        m_painter->setRenderHint(QPainter::LosslessImageRendering);
    } else {
        m_writer.newPage();
    }
    m_landscape = landscape;
    return *m_painter;
}

QSizeF PdfCanvas::pageSize() const
{
    const QSizeF a4(cm(21.0), cm(29.7));
    return m_landscape ? a4.transposed() : a4;
}

bool PdfCanvas::finish()
{
    if (!m_device->isWritable())
        return false;
    if (!m_painter)
        newPage();
    const bool ended = m_painter->end();
    const auto *file = qobject_cast<const QFileDevice *>(m_device);
    return ended && (!file || file->error() == QFileDevice::NoError);
}

} // namespace lumivo::print
