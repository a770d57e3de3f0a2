#include "score_explanation.h"

namespace lumivo::run::rules {

namespace {

QString number(double value)
{
    return pointText(value);
}

} // namespace

QList<ExplanationLine> explainDigits(DigitScoring scoring, const QList<CellState> &cells)
{
    QList<ExplanationLine> lines;
    double point = 0;
    switch (scoring) {
    case DigitScoring::Rows40:
    case DigitScoring::Rows30: {
        const int length = scoring == DigitScoring::Rows40 ? kRandomNumbersRow : kBinaryRow;
        lines.append({QStringLiteral("result.scoring.rows"), {{QStringLiteral("row"), number(length)}}});
        const QList<RowPoints> rows = rowPoints(cells, length);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const RowPoints &row = rows.at(i);
            const QString key = row.mistakes == 0   ? QStringLiteral("result.scoring.rowFull")
                                : row.mistakes == 1 ? QStringLiteral("result.scoring.rowHalf")
                                                    : QStringLiteral("result.scoring.rowZero");
            lines.append({key,
                          {{QStringLiteral("row"), number(double(i + 1))},
                           {QStringLiteral("cells"), number(row.cells)},
                           {QStringLiteral("mistakes"), number(row.mistakes)},
                           {QStringLiteral("points"), number(row.points)}}});
            point += row.points;
        }
        break;
    }
    case DigitScoring::Spoken: {
        lines.append({QStringLiteral("result.scoring.spoken"), {}});
        point = scoreSpoken(cells).point;
        const qsizetype stop = spokenStop(cells);
        if (stop >= 0)
            lines.append({QStringLiteral("result.scoring.spokenStop"),
                          {{QStringLiteral("digit"), number(double(stop + 1))},
                           {QStringLiteral("points"), number(point)}}});
        else
            lines.append({QStringLiteral("result.scoring.spokenClean"),
                          {{QStringLiteral("points"), number(point)}}});
        break;
    }
    case DigitScoring::Threes:
        lines.append({QStringLiteral("result.scoring.threes"), {}});
        point = scoreThrees(cells).point;
        break;
    case DigitScoring::Each:
        lines.append({QStringLiteral("result.scoring.each"), {}});
        point = scoreEach(cells).point;
        break;
    }
    lines.append({QStringLiteral("result.scoring.total"), {{QStringLiteral("point"), number(point)}}});
    return lines;
}

} // namespace lumivo::run::rules
