#include "images_discipline.h"

#include "run/frames/scoring_panel.h"

#include "run/rules/spoken.h"

namespace lumivo::run {

namespace {
constexpr int kPicture = 100;
constexpr int kSchoolPicture = 80;
constexpr int kSchoolRowLength = 4;
constexpr int kCaptionWidth = 70;
} // namespace

ImagesDiscipline::ImagesDiscipline(const RunSetup &setup) : m_setup(setup)
{
    // The rows are as long as the problem made them (5, or the school setting's 4 or 5).
    const int firstRow
        = setup.problem.imageRows.isEmpty() ? 0 : int(setup.problem.imageRows.first().size());
    m_rowLength = firstRow > 0 ? firstRow : (setup.school() ? kSchoolRowLength : 5);
    const rules::HighlightCount highlight = rules::HighlightCount::fromSetting(
        setup.settings.value(QStringLiteral("highlightCount")));
    // School runs move one picture's glow at a time unless the setting says more.
    m_groupSize = !setup.school()                                        ? 0
                  : highlight.kind == rules::HighlightCount::Kind::Fixed ? highlight.size
                                                                         : 1;
    m_score.total = int(places().size());
}

QStringList ImagesDiscipline::clips() const
{
    return m_groupSize > 0 ? QStringList{rules::kTickClip} : QStringList{};
}

PictureLook ImagesDiscipline::look(bool withCells) const
{
    rules::PictureLayout layout;
    layout.rowLength = m_rowLength;
    if (m_setup.school()) {
        layout.picture = kSchoolPicture;
        layout.gap = 20;
        layout.cellWidth = layout.cellHeight = withCells ? 29 : 0;
        layout.captionWidth = kCaptionWidth;
    } else {
        layout.picture = kPicture;
        layout.cellHeight = withCells ? 28 : 0;
    }
    return {layout, m_setup.pictures};
}

QStringList ImagesDiscipline::memorisedAddresses() const
{
    QStringList addresses;
    for (const auto &row : m_setup.problem.imageRows) {
        for (const generation::ImageCell &cell : row.showOnProblem)
            addresses.append(cell.img);
    }
    return addresses;
}

QStringList ImagesDiscipline::recallAddresses() const
{
    QStringList addresses;
    for (const auto &row : m_setup.problem.imageRows) {
        for (qsizetype i = 0; i < row.answerOrder.size(); ++i)
            addresses.append(row.answerAt(i).img);
    }
    return addresses;
}

QList<int> ImagesDiscipline::places() const
{
    QList<int> places;
    for (const auto &row : m_setup.problem.imageRows) {
        for (qsizetype i = 0; i < row.answerOrder.size(); ++i)
            places.append(row.answerAt(i).position);
    }
    return places;
}

PhaseView *ImagesDiscipline::memorisation(const RunEnv &env)
{
    return new PictureMemoView(
        env,
        memorisedAddresses(),
        look(false),
        m_groupSize,
        rules::readNumber(m_setup.settings.value(QStringLiteral("metronome"))).value_or(0));
}

PhaseView *ImagesDiscipline::recall(const RunEnv &env)
{
    return new PictureRecallView(env, recallAddresses(), look(true), m_setup.school());
}

void ImagesDiscipline::takeAnswers(PhaseView *recall)
{
    if (const auto *view = qobject_cast<PictureRecallView *>(recall))
        m_answers = view->answers();
    const QList<int> right = places();
    m_checked = rules::checkDigits(m_answers, right);
    if (m_setup.school()) {
        m_score = rules::scoreEach(m_checked);
        m_score.total = int(right.size());
    } else {
        m_score = rules::scorePictureRows(m_answers, right, m_rowLength);
    }
}

PhaseView *ImagesDiscipline::result(const RunEnv &env)
{
    auto *view = new PictureResultView(
        env, recallAddresses(), look(true), m_answers, places(), m_setup.school());
    if (!m_setup.school())
        view->setScoring(new ScoringPanel(env.translator, rules::explainPictureRows(m_answers, places(), m_rowLength)));
    return view;
}

} // namespace lumivo::run
