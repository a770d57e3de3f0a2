#pragma once

#include <QIODevice>
#include <QImage>
#include <QList>
#include <QString>

#include "document_plan.h"

// The worksheets of random images and abstract images: rows of pictures to memorise, the
// shuffled rows to number, and the answers.
namespace lumivo::print {

// The pictures of a document by number. A source that is still being filled makes the
// painter wait for each picture in turn, so pages are drawn while later pictures load.
class PictureSource
{
public:
    virtual ~PictureSource() = default;
    // The picture numbered `index`; null when it cannot be had (the document is then dropped).
    virtual QImage picture(int index) = 0;
};

// Pictures all at hand.
class PictureList final : public PictureSource
{
public:
    explicit PictureList(QList<QImage> images) : m_images(std::move(images)) {}
    QImage picture(int index) override { return m_images.value(index); }

private:
    QList<QImage> m_images;
};

struct PictureEntry
{
    int picture = -1; // its number in the source; drawn pictures sharing one are embedded once
    int position = 0; // 1-based place in its row when memorised
};
using PictureRows = QList<QList<PictureEntry>>;

// `problem` as memorised; `answer` the same rows with each row's entries in the recall order.
// Return an empty text, or what went wrong.
QString renderRandomImagesDocument(QIODevice *device,
                                   const PictureRows &problem,
                                   const PictureRows &answer,
                                   PictureSource &pictures);
QString renderAbstractImagesDocument(QIODevice *device,
                                     const PictureRows &problem,
                                     const PictureRows &answer,
                                     PictureSource &pictures);

// Names and faces: a face with its names in English, Cyrillic letters and Mongolian.
struct FaceEntry
{
    int picture = -1;
    QString firstEnglish, lastEnglish;
    QString firstCyrillic, lastCyrillic;
    QString firstMongolian;
};

QString renderNamesAndFacesDocument(QIODevice *device,
                                    const QList<FaceEntry> &problem,
                                    const QList<FaceEntry> &answer,
                                    NameLanguage names,
                                    PictureSource &pictures);

} // namespace lumivo::print
