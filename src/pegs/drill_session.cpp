#include "drill_session.h"

namespace lumivo::pegs {

DrillSession::DrillSession(PegChoice choice, QList<NailQuestion> queue, state::RandomSource &random)
    : m_pegs(std::move(choice.pegs))
    , m_queue(std::move(queue))
    , m_random(random)
    , m_intro(choice.studyCards ? 0 : int(m_pegs.size())) // no study cards: straight to questions
{
    m_finished = m_queue.isEmpty();
}

DrillSession::Screen DrillSession::screen() const
{
    if (m_finished)
        return Screen::Finished;
    if (m_intro < m_pegs.size())
        return Screen::StudyCard;
    return m_showingPeg ? Screen::PegCard : Screen::Question;
}

const NailWord &DrillSession::cardPeg() const
{
    if (screen() == Screen::StudyCard)
        return m_pegs.at(m_intro);
    return question().nail;
}

void DrillSession::next()
{
    switch (screen()) {
    case Screen::StudyCard:
        ++m_intro;
        break;
    case Screen::PegCard: {
        // The question goes to the back of the queue with its options in a new order; the
        // one that moves up into its place comes next.
        const NailQuestion again = reshuffled(m_queue.takeAt(m_counter), m_random);
        m_queue.append(again);
        m_showingPeg = false;
        clearAnswer();
        break;
    }
    case Screen::Question:
    case Screen::Finished:
        break;
    }
}

void DrillSession::clearAnswer()
{
    m_answered = false;
    m_right = false;
    m_chosen.reset();
    m_typed.clear();
}

bool DrillSession::answer(bool right)
{
    m_answered = true;
    m_right = right;
    // The last right answer ends the drill at once; the rest wait for the pause.
    if (right && m_counter == m_queue.size() - 1)
        m_finished = true;
    return true;
}

bool DrillSession::choose(std::optional<int> option)
{
    if (screen() != Screen::Question || m_answered || question().kind == QuestionKind::Write)
        return false;
    if (option && (*option < 0 || *option >= question().answers.size()))
        return false;
    m_chosen = option;
    return answer(option && question().answers.at(*option) == question().correctAnswer);
}

bool DrillSession::type(const QString &text)
{
    if (screen() != Screen::Question || m_answered || question().kind != QuestionKind::Write)
        return false;
    m_typed = text;
    if (isWrittenRight(text, question().correctAnswer))
        return answer(true);
    return false;
}

bool DrillSession::submit()
{
    if (screen() != Screen::Question || m_answered || question().kind != QuestionKind::Write)
        return false;
    return answer(isWrittenRight(m_typed, question().correctAnswer));
}

void DrillSession::settle()
{
    if (screen() != Screen::Question || !m_answered)
        return;
    if (m_right) {
        ++m_counter;
        clearAnswer();
    } else {
        m_showingPeg = true;
    }
}

} // namespace lumivo::pegs
