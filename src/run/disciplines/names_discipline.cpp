#include "names_discipline.h"

#include "run/frames/scoring_panel.h"
#include "run/views/face_memo_view.h"
#include "run/views/face_recall_view.h"
#include "run/views/face_result_view.h"

namespace lumivo::run {

NamesDiscipline::NamesDiscipline(const RunSetup &setup)
    : m_setup(setup)
    , m_language(rules::nameLanguageOf(setup.settings.value(QStringLiteral("language"))))
    , m_recall(rules::nameRecallOf(m_language, setup.levelType))
    , m_expected(rules::expectedNames(setup.problem.faces, m_language, m_recall))
{}

QStringList NamesDiscipline::recallPictures() const
{
    const generation::TwoSided<generation::Face> &faces = m_setup.problem.faces;
    QStringList pictures;
    pictures.reserve(faces.size());
    for (qsizetype i = 0; i < faces.size(); ++i)
        pictures.append(faces.answerAt(i).img);
    return pictures;
}

PhaseView *NamesDiscipline::memorisation(const RunEnv &env)
{
    Q_UNUSED(env);
    QStringList pictures;
    QStringList captions;
    for (const generation::Face &face : m_setup.problem.faces.showOnProblem) {
        pictures.append(face.img);
        captions.append(rules::memoCaption(face, m_language, m_setup.levelType));
    }
    return new FaceMemoView(pictures, m_setup.pictures, captions);
}

PhaseView *NamesDiscipline::recall(const RunEnv &env)
{
    Q_UNUSED(env);
    return new FaceRecallView(recallPictures(), m_setup.pictures, rules::namesPerFace(m_recall));
}

void NamesDiscipline::takeAnswers(PhaseView *recall)
{
    if (const auto *view = qobject_cast<FaceRecallView *>(recall))
        m_answers = view->answers();
    m_checked = rules::checkNames(m_answers, m_expected);
    m_score = rules::scoreNames(m_answers, m_expected);
}

PhaseView *NamesDiscipline::result(const RunEnv &env)
{
    auto *view = new FaceResultView(
        recallPictures(), m_setup.pictures, rules::namesPerFace(m_recall), m_answers, m_expected);
    view->setScoring(new ScoringPanel(env.translator, rules::explainNames(m_answers, m_expected)));
    return view;
}

} // namespace lumivo::run
