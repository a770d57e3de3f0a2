#pragma once

// "How this was scored": the rule a digit result was scored by and its numbers, as text keys
// with their values. It is read from the same row breakdown and stop the score sums, so it
// cannot tell another story than the point shown.

#include "cards.h"
#include "names_rules.h"
#include "scoring.h"
#include "text_answers.h"

#include <QHash>
#include <QList>
#include <QString>

namespace lumivo::run::rules {

struct ExplanationLine
{
    QString key; // a text key of the "result.scoring" section
    QHash<QString, QString> args;
    bool operator==(const ExplanationLine &) const = default;
};

// The rule first, then one line per answered row (row scoring) or where counting stopped
// (spoken numbers), then the point.
QList<ExplanationLine> explainDigits(DigitScoring scoring, const QList<CellState> &cells);
// Pictures outside school runs: each answered row, in place (+its cells), not (−1) or blank.
QList<ExplanationLine>
explainPictureRows(const DigitAnswers &answers, const QList<int> &places, int rowLength);
// Fictional dates: the +1 and −0.5 sum and its rounding up.
QList<ExplanationLine> explainDates(const QStringList &answers, const QStringList &dates);
// Random words outside school runs: rows of 20 words, scored like digit rows.
QList<ExplanationLine> explainWords(const QStringList &answers, const QStringList &words);
// Names and faces: the correct names and half a point off for each repeat.
QList<ExplanationLine> explainNames(const QStringList &answers, const QStringList &expected);
// Cards: each deck, like rows of 52.
QList<ExplanationLine> explainCards(const QStringList &answers, const QStringList &keys);

} // namespace lumivo::run::rules
