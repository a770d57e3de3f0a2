#pragma once

// "How this was scored": the rule a digit result was scored by and its numbers, as text keys
// with their values. It is read from the same row breakdown and stop the score sums, so it
// cannot tell another story than the point shown.

#include "scoring.h"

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

} // namespace lumivo::run::rules
