#pragma once

#include <QIODevice>
#include <QImage>
#include <QList>
#include <QString>

#include "document_plan.h"

// The worksheets of random images and abstract images: rows of pictures to memorise, the
// shuffled rows to number, and the answers.
namespace lumivo::print {

struct PictureEntry
{
    QImage image;     // decoded once; drawn pictures sharing it are embedded once
    int position = 0; // 1-based place in its row when memorised
};
using PictureRows = QList<QList<PictureEntry>>;

// `problem` as memorised; `answer` the same rows with each row's entries in the recall order.
// Return an empty text, or what went wrong.
QString renderRandomImagesDocument(QIODevice *device,
                                   const PictureRows &problem,
                                   const PictureRows &answer);
QString renderAbstractImagesDocument(QIODevice *device,
                                     const PictureRows &problem,
                                     const PictureRows &answer);

// Names and faces: a face with its names in English, Cyrillic letters and Mongolian.
struct FaceEntry
{
    QImage image;
    QString firstEnglish, lastEnglish;
    QString firstCyrillic, lastCyrillic;
    QString firstMongolian;
};

QString renderNamesAndFacesDocument(QIODevice *device,
                                    const QList<FaceEntry> &problem,
                                    const QList<FaceEntry> &answer,
                                    NameLanguage names);

} // namespace lumivo::print
