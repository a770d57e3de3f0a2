#pragma once

#include "drill_rules.h"

namespace lumivo::pegs {

// One drill from its study cards to its last right answer, without widgets or timers: the
// page shows what it says and calls `settle()` when the pause after an answer is over.
class DrillSession
{
public:
    DrillSession(PegChoice choice, QList<NailQuestion> queue, state::RandomSource &random);

    enum class Screen { StudyCard, Question, PegCard, Finished };
    Screen screen() const;

    const QList<NailWord> &pegs() const { return m_pegs; }
    const QList<NailQuestion> &queue() const { return m_queue; }
    int counter() const { return m_counter; }
    int introCounter() const { return m_intro; }
    bool finished() const { return m_finished; }
    // The peg of the study card or of the peg card on show.
    const NailWord &cardPeg() const;
    const NailQuestion &question() const { return m_queue.at(m_counter); }

    // The answer given to the question on show, if any.
    bool answered() const { return m_answered; }
    bool answeredRight() const { return m_right; }
    std::optional<int> chosenOption() const { return m_chosen; }
    const QString &typed() const { return m_typed; }

    // Study cards and peg cards: on to what comes next.
    void next();
    // Multiple choice: an option (0–3), or none to give the question up. A question takes
    // its first answer only; returns whether this call answered it.
    bool choose(std::optional<int> option);
    // "write": the text typed so far; answers at once when it is right.
    bool type(const QString &text);
    // "write": answers with the text as typed (Enter or "Skip").
    bool submit();
    // The pause after an answer is over: on to the next question (or the end) after a right
    // answer, to the peg's card after a wrong one.
    void settle();

private:
    bool answer(bool right);
    void clearAnswer(); // the question on show starts unanswered

    QList<NailWord> m_pegs;
    QList<NailQuestion> m_queue;
    state::RandomSource &m_random;
    int m_counter = 0;
    int m_intro = 0;
    bool m_showingPeg = false;
    bool m_finished = false;
    bool m_answered = false;
    bool m_right = false;
    std::optional<int> m_chosen;
    QString m_typed;
};

} // namespace lumivo::pegs
