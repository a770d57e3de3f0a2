#include "face_memo_view.h"

namespace lumivo::run {

FaceMemoView::FaceMemoView(const QStringList &pictures,
                           const generation::SharedPictures &decoded,
                           const QStringList &captions,
                           QWidget *parent)
    : FacePagesView(new FaceGridView(pictures, decoded, 1), parent)
{
    setObjectName(QStringLiteral("faceMemo"));
    m_grid->setCaptions(captions);
}

} // namespace lumivo::run
