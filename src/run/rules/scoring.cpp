#include "scoring.h"

#include <algorithm>

namespace lumivo::run::rules {

namespace {

Score countCells(const QList<CellState> &cells)
{
    Score score;
    for (CellState cell : cells) {
        score.correct += cell == CellState::Correct;
        score.answered += cell != CellState::Empty;
    }
    return score;
}

qsizetype answeredLength(const QList<CellState> &cells)
{
    qsizetype n = cells.size();
    while (n > 0 && cells.at(n - 1) == CellState::Empty)
        --n;
    return n;
}

} // namespace

QList<CellState> checkDigits(const DigitAnswers &answers, const QList<int> &items)
{
    QList<CellState> cells;
    cells.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const std::optional<int> answer = i < answers.size() ? answers.at(i) : std::nullopt;
        if (!answer)
            cells.append(CellState::Empty);
        else
            cells.append(*answer == items.at(i) ? CellState::Correct : CellState::Wrong);
    }
    return cells;
}

QList<RowPoints> rowPoints(const QList<CellState> &cells, int rowLength)
{
    QList<RowPoints> rows;
    const qsizetype length = answeredLength(cells);
    const qsizetype row = std::max(1, rowLength);
    for (qsizetype from = 0; from < length; from += row) {
        const qsizetype size = std::min(row, length - from);
        int correct = 0;
        for (qsizetype i = from; i < from + size; ++i)
            correct += cells.at(i) == CellState::Correct;
        const int mistakes = int(size) - correct;
        rows.append({int(size),
                     mistakes,
                     mistakes == 0   ? correct
                     : mistakes == 1 ? int((size + 1) / 2)
                                     : 0});
    }
    return rows;
}

Score scoreRows(const QList<CellState> &cells, int rowLength)
{
    Score score = countCells(cells);
    int point = 0;
    for (const RowPoints &row : rowPoints(cells, rowLength))
        point += row.points;
    score.point = point;
    return score;
}

QList<RowPoints>
pictureRowPoints(const DigitAnswers &answers, const QList<int> &places, int rowLength)
{
    const QList<CellState> cells = checkDigits(answers, places);
    QList<RowPoints> rows;
    const qsizetype length = answeredLength(cells);
    const qsizetype row = std::max(1, rowLength);
    for (qsizetype from = 0; from < length; from += row) {
        const qsizetype size = std::min(row, length - from);
        int correct = 0;
        int blank = 0;
        for (qsizetype i = from; i < from + size; ++i) {
            correct += cells.at(i) == CellState::Correct;
            blank += cells.at(i) == CellState::Empty;
        }
        const int points = blank == size ? 0 : correct == size ? correct : -1;
        rows.append({int(size), int(size) - correct, points});
    }
    return rows;
}

Score scorePictureRows(const DigitAnswers &answers, const QList<int> &places, int rowLength)
{
    Score score = countCells(checkDigits(answers, places));
    score.total = int(places.size());
    double point = 0;
    for (const RowPoints &row : pictureRowPoints(answers, places, rowLength))
        point += row.points;
    score.point = point;
    return score;
}

Score scoreThrees(const QList<CellState> &cells)
{
    Score score = countCells(cells);
    int point = 0;
    for (qsizetype from = 0; from < cells.size(); from += 3) {
        const qsizetype size = std::min<qsizetype>(3, cells.size() - from);
        bool all = true;
        for (qsizetype i = from; i < from + size; ++i)
            all = all && cells.at(i) == CellState::Correct;
        if (all)
            point += int(size);
    }
    score.point = point;
    return score;
}

Score scoreEach(const QList<CellState> &cells)
{
    Score score = countCells(cells);
    score.point = score.correct;
    return score;
}

qsizetype spokenStop(const QList<CellState> &cells)
{
    return cells.indexOf(CellState::Wrong);
}

Score scoreSpoken(const QList<CellState> &cells)
{
    Score score = countCells(cells);
    const qsizetype stop = spokenStop(cells);
    score.point = int(std::count(
        cells.begin(), stop < 0 ? cells.end() : cells.begin() + stop, CellState::Correct));
    return score;
}

Score scoreDigits(DigitScoring scoring,
                  const DigitAnswers &answers,
                  const QList<int> &items,
                  int amount)
{
    const QList<CellState> cells = checkDigits(answers, items);
    Score score;
    switch (scoring) {
    case DigitScoring::Rows40:
        score = scoreRows(cells, kRandomNumbersRow);
        break;
    case DigitScoring::Rows30:
        score = scoreRows(cells, kBinaryRow);
        break;
    case DigitScoring::Threes:
        score = scoreThrees(cells);
        break;
    case DigitScoring::Each:
        score = scoreEach(cells);
        break;
    case DigitScoring::Spoken:
        score = scoreSpoken(cells);
        break;
    }
    score.total = std::max(0, amount);
    return score;
}

double boardPoint(DigitScoring scoring, const Score &score, bool timer)
{
    return scoring == DigitScoring::Spoken && !timer ? 0 : score.point;
}

bool levelPassed(LevelType levelType, const Score &score)
{
    return levelType == LevelType::Student && score.total > 0 && score.correct == score.total;
}

QString pointText(double point)
{
    return QString::number(point, 'g', 12);
}

} // namespace lumivo::run::rules
