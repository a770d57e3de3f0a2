#include "picture_sheets.h"

#include "document_writer.h"
#include "page_frame.h"
#include "pdf_canvas.h"

#include <algorithm>

namespace lumivo::print {

namespace {

constexpr qreal kStrip = 0.5; // cm, under each picture: empty, or "Seq:" to write in

struct CellLayout
{
    qreal width, height, padding; // cm
    qreal sideMargin;             // cm, rows centred inside it
    bool rowLabels;
};

const CellLayout kRandomImages{3.2, 2.52, 0.15, 0.5, true};
const CellLayout kAbstractImages{3.6, 2.6, 0.05, 1.0, false};
constexpr qreal kLabelWidth = 2; // cm

// The picture fitted, proportions kept, into `box`.
void paintFitted(QPainter &painter, const QRectF &box, const QImage &image)
{
    if (image.isNull() || box.isEmpty())
        return;
    const QSizeF size = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size),
                      image);
}

QList<QList<PictureEntry>> rowsOfPage(const PictureRows &rows, int page)
{
    return rows.mid(page * kImageRowsPerPage, kImageRowsPerPage);
}

// Memorisation, recall and (random images) answer pages: rows of cells, centred.
void paintPictureRows(QPainter &painter,
                      const QRectF &body,
                      const CellLayout &layout,
                      const PictureRows &rows,
                      const PlannedPage &page,
                      PictureSource &pictures)
{
    const QRectF area = body.adjusted(cm(layout.sideMargin), 0, -cm(layout.sideMargin), 0);
    const QList<QList<PictureEntry>> shown = rowsOfPage(rows, page.index);
    for (int r = 0; r < shown.size(); ++r) {
        const QList<PictureEntry> &row = shown.at(r);
        const qreal rowWidth
            = row.size() * cm(layout.width) + (layout.rowLabels ? cm(kLabelWidth) : 0);
        qreal x = area.center().x() - rowWidth / 2;
        const qreal top = area.top() + r * cm(layout.height);
        for (const PictureEntry &entry : row) {
            const QRectF cell(x, top, cm(layout.width), cm(layout.height));
            const QRectF inner = cell.adjusted(
                cm(layout.padding), cm(layout.padding), -cm(layout.padding), -cm(layout.padding));
            if (page.type == PageType::Answer) {
                paintText(painter, inner, QString::number(entry.position), Face::Regular, 30);
            } else {
                const QRectF strip(
                    inner.left(), inner.bottom() - cm(kStrip), inner.width(), cm(kStrip));
                paintFitted(
                    painter, inner.adjusted(0, 0, 0, -cm(kStrip)), pictures.picture(entry.picture));
                if (page.type == PageType::Recall)
                    paintText(painter,
                              strip,
                              QStringLiteral("Seq:"),
                              Face::Regular,
                              8,
                              Qt::AlignLeft | Qt::AlignVCenter);
            }
            x += cm(layout.width);
        }
        if (layout.rowLabels)
            paintText(painter,
                      QRectF(x + cm(0.15), top, cm(kLabelWidth) - cm(0.15), cm(layout.height)),
                      QStringLiteral("Row %1").arg(page.index * kImageRowsPerPage + r + 1),
                      Face::Regular,
                      10,
                      Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// An abstract answer page: one block per recall page of its group of six, flowing left to
// right: each row's positions, its number on that page, and the page under them.
void paintAbstractAnswers(QPainter &painter,
                          const QRectF &body,
                          const PictureRows &answer,
                          const PlannedPage &page)
{
    constexpr qreal kBlockWidth = 9, kBlockGap = 0.5, kCellWidth = 1.2, kCellHeight = 0.7;
    constexpr qreal kIndent = 1, kRowLabel = 1.7, kRowLabelIndent = 0.4, kPageLine = 0.5;
    const int recallPages = (int(answer.size()) + kImageRowsPerPage - 1) / kImageRowsPerPage;
    const int first = page.index * kRecallPagesPerAbstractAnswer;
    const int last = std::min(recallPages, first + kRecallPagesPerAbstractAnswer);
    const int perLine = std::max(1, int(body.width() / cm(kBlockWidth)));
    qreal lineTop = body.top();
    qreal lineHeight = 0;
    for (int recall = first; recall < last; ++recall) {
        const int slot = (recall - first) % perLine;
        if (slot == 0 && recall != first) {
            lineTop += lineHeight;
            lineHeight = 0;
        }
        const QList<QList<PictureEntry>> rows = rowsOfPage(answer, recall);
        const qreal left = body.left() + slot * cm(kBlockWidth);
        qreal y = lineTop + cm(kBlockGap);
        for (int r = 0; r < rows.size(); ++r, y += cm(kCellHeight)) {
            qreal x = left + cm(kIndent);
            for (const PictureEntry &entry : rows.at(r)) {
                paintText(painter,
                          QRectF(x, y, cm(kCellWidth), cm(kCellHeight)),
                          QString::number(entry.position),
                          Face::Regular,
                          10);
                x += cm(kCellWidth);
            }
            paintText(
                painter,
                QRectF(
                    x + cm(kRowLabelIndent), y, cm(kRowLabel - kRowLabelIndent), cm(kCellHeight)),
                QStringLiteral("Row %1").arg(r + 1),
                Face::Regular,
                9,
                Qt::AlignLeft | Qt::AlignVCenter);
        }
        paintText(painter,
                  QRectF(left, y, cm(kBlockWidth), cm(kPageLine)),
                  QStringLiteral("page %1").arg(recall + 1),
                  Face::Regular,
                  9);
        const qreal height = y + cm(kPageLine) + cm(kBlockGap) - lineTop;
        lineHeight = std::max(lineHeight, height);
    }
}

constexpr qreal kFaceWidth = 5.54, kFaceHeight = 4.83, kFacePadding = 0.15; // cm
constexpr int kFacesPerRow = 5;

QString caption(const FaceEntry &face, NameLanguage names, int run)
{
    if (names == NameLanguage::Mongolian)
        return face.firstMongolian;
    return run == 0 ? face.firstEnglish + QLatin1Char(' ') + face.lastEnglish
                    : face.firstCyrillic + QLatin1Char(' ') + face.lastCyrillic;
}

void paintFaces(QPainter &painter,
                const QRectF &body,
                const QList<FaceEntry> &faces,
                NameLanguage names,
                const PlannedPage &page,
                PictureSource &pictures)
{
    const QList<FaceEntry> shown = faces.mid(page.index * kFacesPerPage, kFacesPerPage);
    const qreal captionHeight = worksheetMetrics(Face::Regular, 8).height();
    for (int i = 0; i < shown.size(); ++i) {
        const QRectF cell(body.left() + (i % kFacesPerRow) * cm(kFaceWidth),
                          body.top() + (i / kFacesPerRow) * cm(kFaceHeight),
                          cm(kFaceWidth),
                          cm(kFaceHeight));
        const QRectF inner = cell.adjusted(
            cm(kFacePadding), cm(kFacePadding), -cm(kFacePadding), -cm(kFacePadding));
        if (page.type == PageType::Recall) {
            // Writing lines 1 cm under the face: one, or two side by side 0.3 cm apart.
            const qreal thickness = cm(0.025);
            const qreal lineY = inner.bottom() - thickness;
            paintFitted(painter,
                        inner.adjusted(0, 0, 0, -cm(1) - thickness),
                        pictures.picture(shown.at(i).picture));
            if (names == NameLanguage::EnglishAndCyrillic) {
                const qreal half = (inner.width() - cm(0.3)) / 2;
                painter.fillRect(QRectF(inner.left(), lineY, half, thickness), Qt::black);
                painter.fillRect(QRectF(inner.right() - half, lineY, half, thickness), Qt::black);
            } else {
                painter.fillRect(QRectF(inner.left(), lineY, inner.width(), thickness), Qt::black);
            }
            continue;
        }
        const QRectF face = inner.adjusted(0, 0, 0, -cm(0.3) - captionHeight);
        paintFitted(painter, face, pictures.picture(shown.at(i).picture));
        paintText(painter,
                  QRectF(inner.left(), face.bottom() + cm(0.3), inner.width(), captionHeight),
                  caption(shown.at(i), names, page.run),
                  Face::Regular,
                  8);
    }
}

} // namespace

QString renderNamesAndFacesDocument(QIODevice *device,
                                    const QList<FaceEntry> &problem,
                                    const QList<FaceEntry> &answer,
                                    NameLanguage names,
                                    PictureSource &pictures)
{
    return writeFramedDocument(device,
                               QStringLiteral("Names And Faces"),
                               {QStringLiteral("namesAndFaces"), int(problem.size()), 0, names},
                               true,
                               [&](QPainter &painter, const QRectF &body, const PlannedPage &page) {
                                   paintFaces(painter,
                                              body,
                                              page.type == PageType::Memorization ? problem
                                                                                  : answer,
                                              names,
                                              page,
                                              pictures);
                               });
}

QString renderRandomImagesDocument(QIODevice *device,
                                   const PictureRows &problem,
                                   const PictureRows &answer,
                                   PictureSource &pictures)
{
    return writeFramedDocument(device,
                               QStringLiteral("Random Images"),
                               {QStringLiteral("randomImages"), 0, int(problem.size())},
                               false,
                               [&](QPainter &painter, const QRectF &body, const PlannedPage &page) {
                                   paintPictureRows(painter,
                                                    body,
                                                    kRandomImages,
                                                    page.type == PageType::Memorization ? problem
                                                                                        : answer,
                                                    page,
                                                    pictures);
                               });
}

QString renderAbstractImagesDocument(QIODevice *device,
                                     const PictureRows &problem,
                                     const PictureRows &answer,
                                     PictureSource &pictures)
{
    return writeFramedDocument(device,
                               QStringLiteral("Abstract Images"),
                               {QStringLiteral("abstractImages"), 0, int(problem.size())},
                               false,
                               [&](QPainter &painter, const QRectF &body, const PlannedPage &page) {
                                   if (page.type == PageType::Answer)
                                       paintAbstractAnswers(painter, body, answer, page);
                                   else
                                       paintPictureRows(
                                           painter,
                                           body,
                                           kAbstractImages,
                                           page.type == PageType::Memorization ? problem : answer,
                                           page,
                                           pictures);
                               });
}

} // namespace lumivo::print
