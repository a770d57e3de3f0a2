#include "face_result_view.h"

#include "run/rules/names_rules.h"

namespace lumivo::run {

namespace {
rules::FaceGridMetrics joinedTiles()
{
    rules::FaceGridMetrics metrics;
    metrics.pairName = 125;
    metrics.pairGap = 0;
    return metrics;
}
} // namespace

FaceResultView::FaceResultView(const QStringList &pictures,
                               const generation::SharedPictures &decoded,
                               int namesPerFace,
                               const QStringList &answers,
                               const QStringList &expected,
                               QWidget *parent)
    : FacePagesView(new FaceGridView(pictures, decoded, namesPerFace, joinedTiles()), parent)
{
    setObjectName(QStringLiteral("faceResult"));
    m_grid->setResult(answers, expected, rules::checkNames(answers, expected));
}

} // namespace lumivo::run
