#pragma once

// Checking and scoring of the digit disciplines: the state of each result cell, row scoring
// (random and binary numbers outside school), scoring in threes (school binary), one point a
// digit (school random numbers), spoken numbers (points until the first wrong digit), and
// whether a level run was passed.

#include "recall_selection.h"
#include "run_settings.h"

#include <QList>
#include <QString>

namespace lumivo::run::rules {

enum class CellState { Empty, Correct, Wrong };

// The counts of a result board. The point is a decimal because some disciplines take off
// halves; the digit scorers give whole numbers.
struct Score
{
    int correct = 0;
    int answered = 0;
    int total = 0;
    double point = 0;
    bool operator==(const Score &) const = default;
};

// One state per item: empty when blank, correct when equal, otherwise wrong. Answers beyond
// the items are ignored.
QList<CellState> checkDigits(const DigitAnswers &answers, const QList<int> &items);

// Rows of `rowLength`, after dropping trailing blank cells: no mistake scores the row's
// correct cells, one mistake (wrong or empty) half the row's cells rounded up, more score 0.
// `total` is left for the caller (it is `amount`).
Score scoreRows(const QList<CellState> &cells, int rowLength);

// One row of row scoring: its cells (the last row may be short), its mistakes (wrong or
// empty) and the points it scores. scoreRows sums these; the result's explanation shows them.
struct RowPoints
{
    int cells = 0;
    int mistakes = 0;
    int points = 0;
    bool operator==(const RowPoints &) const = default;
};
QList<RowPoints> rowPoints(const QList<CellState> &cells, int rowLength);

// Consecutive groups of three: a group all correct scores its cells (3; a short last group
// its size), any other 0.
Score scoreThrees(const QList<CellState> &cells);

// One point a correct digit.
Score scoreEach(const QList<CellState> &cells);

// The correct digits from the first cell to the first wrong one; empty cells are passed over.
Score scoreSpoken(const QList<CellState> &cells);
// Where spoken numbers stop counting: the index of the first wrong cell, or -1 when none is.
qsizetype spokenStop(const QList<CellState> &cells);

// Pictures outside school runs, in rows of `rowLength` (5): after dropping trailing blank
// cells, a row left all blank scores 0, a row with every cell right its cells, any other row
// (a blank cell counts as wrong) −1. `places` are the right places, one a cell; the total is
// the number of cells.
Score scorePictureRows(const DigitAnswers &answers, const QList<int> &places, int rowLength);
// The rows scorePictureRows sums: `mistakes` counts the cells not in place (0 points for a
// row left blank, whose mistakes are its cells).
QList<RowPoints>
pictureRowPoints(const DigitAnswers &answers, const QList<int> &places, int rowLength);

inline constexpr int kRandomNumbersRow = 40;
inline constexpr int kBinaryRow = 30;

// Which scorer a digit result uses, by exercise and school run; the total is `amount`.
enum class DigitScoring { Rows40, Rows30, Threes, Each, Spoken };
Score scoreDigits(DigitScoring scoring,
                  const DigitAnswers &answers,
                  const QList<int> &items,
                  int amount);

// The point the result board shows: spoken numbers show theirs only with `timer` on.
double boardPoint(DigitScoring scoring, const Score &score, bool timer);

// A level run (`levelType` "student") with every item correct; a run with nothing to recall
// passes nothing.
bool levelPassed(LevelType levelType, const Score &score);

// "20", "2.5", "-1.5".
QString pointText(double point);

} // namespace lumivo::run::rules
