#pragma once

#include "face_pages_view.h"

namespace lumivo::run {

// Memorising names and faces: pages of 9 faces, each with its name in bold below it.
class FaceMemoView : public FacePagesView
{
    Q_OBJECT
public:
    // The faces' picture addresses and captions, in the order shown.
    FaceMemoView(const QStringList &pictures,
                 const generation::SharedPictures &decoded,
                 const QStringList &captions,
                 QWidget *parent = nullptr);
};

} // namespace lumivo::run
