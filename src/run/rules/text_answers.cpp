#include "text_answers.h"

#include <cmath>

namespace lumivo::run::rules {

namespace {

QString withoutSpaces(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!c.isSpace())
            out.append(c);
    }
    return out;
}

} // namespace

bool isBlank(const QString &answer)
{
    for (QChar c : answer) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

bool sameText(const QString &answer, const QString &item)
{
    return answer.trimmed().toLower() == item.trimmed().toLower();
}

bool sameName(const QString &answer, const QString &item)
{
    return withoutSpaces(answer).toLower() == withoutSpaces(item).toLower();
}

QList<CellState> checkAnswers(const QStringList &answers, const QStringList &items, SameAnswer same)
{
    QList<CellState> cells;
    cells.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString answer = answers.value(i);
        if (isBlank(answer))
            cells.append(CellState::Empty);
        else
            cells.append(same(answer, items.at(i)) ? CellState::Correct : CellState::Wrong);
    }
    return cells;
}

QList<CellState> checkTexts(const QStringList &answers, const QStringList &items)
{
    return checkAnswers(answers, items, sameText);
}

Score scoreWords(const QStringList &answers, const QStringList &words)
{
    Score score = scoreRows(checkTexts(answers, words), kWordRow);
    score.total = int(words.size());
    return score;
}

Score scoreWordsEach(const QStringList &answers, const QStringList &words)
{
    Score score = scoreEach(checkTexts(answers, words));
    score.total = int(words.size());
    return score;
}

QList<CellState> checkDates(const QStringList &answers, const QStringList &dates)
{
    return checkAnswers(
        answers, dates, [](const QString &answer, const QString &date) { return answer == date; });
}


DateTally dateTally(const QStringList &answers, const QStringList &dates)
{
    DateTally tally;
    for (qsizetype i = 0; i < dates.size(); ++i) {
        const QString answer = answers.value(i);
        if (isBlank(answer))
            continue;
        if (answer == dates.at(i))
            ++tally.right;
        else
            ++tally.wrong;
    }
    tally.sum = tally.right - 0.5 * tally.wrong;
    return tally;
}

Score scoreDates(const QStringList &answers, const QStringList &dates)
{
    const DateTally tally = dateTally(answers, dates);
    Score score;
    score.total = int(dates.size());
    score.correct = tally.right;
    score.answered = tally.right + tally.wrong;
    score.point = std::ceil(tally.sum);
    if (score.point == 0)
        score.point = 0; // no "-0"
    return score;
}

bool acceptsDateText(const QString &text)
{
    if (text.size() > 4)
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool isCompleteYear(const QString &text)
{
    bool ok = false;
    const int year = text.toInt(&ok);
    return ok && text.size() == 4 && year >= 1000 && year <= 2099;
}

} // namespace lumivo::run::rules
