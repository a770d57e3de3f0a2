#pragma once

#include "face_pages_view.h"

namespace lumivo::run {

// The result of names and faces: the faces in the recall order, each with its name tiles
// (the two of full-name mode joined) in their state's colours, the answers shown, or the
// names to recall while the pointer is over the grid.
class FaceResultView : public FacePagesView
{
    Q_OBJECT
public:
    // `answers` and `expected` hold one name per cell, `namesPerFace` cells to a face.
    FaceResultView(const QStringList &pictures,
                   const generation::SharedPictures &decoded,
                   int namesPerFace,
                   const QStringList &answers,
                   const QStringList &expected,
                   QWidget *parent = nullptr);
};

} // namespace lumivo::run
