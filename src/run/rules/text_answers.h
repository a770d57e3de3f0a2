#pragma once

// Typed answers (words, dates, names): when an answer is blank, how two texts compare, the
// state of each result cell, and the scorers of the text disciplines.

#include "scoring.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lumivo::run::rules {

// The longest answer a text cell keeps; anything longer is cut (a pasted page, say).
inline constexpr int kMaxAnswerLength = 100;

// Missing, or nothing left once every space is removed.
bool isBlank(const QString &answer);
// Both sides trimmed and lower-cased, then compared exactly ("Apple " = "apple").
bool sameText(const QString &answer, const QString &item);
// Names: every space removed and both lower-cased ("Anna Maria" = "annamaria").
bool sameName(const QString &answer, const QString &item);

// One state per item: empty when blank, correct when `same` says so, wrong otherwise;
// answers beyond the items are ignored.
using SameAnswer = bool (*)(const QString &answer, const QString &item);
QList<CellState>
checkAnswers(const QStringList &answers, const QStringList &items, SameAnswer same);
// By the text comparison.
QList<CellState> checkTexts(const QStringList &answers, const QStringList &items);

// Random words outside school runs: rows of 20 scored like digit rows.
inline constexpr int kWordRow = 20;
Score scoreWords(const QStringList &answers, const QStringList &words);
// Random words in school runs: one point a correct word.
Score scoreWordsEach(const QStringList &answers, const QStringList &words);

// Fictional dates: for each answered row, +1 when it equals the row's date exactly, −0.5
// otherwise; the point is the sum rounded up; total is the number of rows.
Score scoreDates(const QStringList &answers, const QStringList &dates);
// What scoreDates adds up: the answered rows right and wrong, and their sum before rounding.
struct DateTally
{
    int right = 0;
    int wrong = 0;
    double sum = 0;
};
DateTally dateTally(const QStringList &answers, const QStringList &dates);

// A date cell is right when it equals the row's date exactly.
QList<CellState> checkDates(const QStringList &answers, const QStringList &dates);

// A date cell takes a change only when the new text is empty or all digits, at most 4.
bool acceptsDateText(const QString &text);
// A complete year moves the selection on: 1000 to 2099.
bool isCompleteYear(const QString &text);

} // namespace lumivo::run::rules
