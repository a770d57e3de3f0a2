#include "score_explanation.h"

namespace lumivo::run::rules {

namespace {

QString number(double value)
{
    return pointText(value);
}

ExplanationLine totalLine(double point)
{
    return {QStringLiteral("result.scoring.total"), {{QStringLiteral("point"), number(point)}}};
}

// One line per row or deck: full, half (one mistake) or zero.
double
appendRows(QList<ExplanationLine> &lines, const QList<RowPoints> &rows, const QString &prefix)
{
    double point = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const RowPoints &row = rows.at(i);
        const QString kind = row.mistakes == 0   ? QStringLiteral("Full")
                             : row.mistakes == 1 ? QStringLiteral("Half")
                                                 : QStringLiteral("Zero");
        lines.append({prefix + kind,
                      {{QStringLiteral("row"), number(double(i + 1))},
                       {QStringLiteral("cells"), number(row.cells)},
                       {QStringLiteral("mistakes"), number(row.mistakes)},
                       {QStringLiteral("points"), number(row.points)}}});
        point += row.points;
    }
    return point;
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
        lines.append(
            {QStringLiteral("result.scoring.rows"), {{QStringLiteral("row"), number(length)}}});
        point = appendRows(lines, rowPoints(cells, length), QStringLiteral("result.scoring.row"));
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
    lines.append(totalLine(point));
    return lines;
}

QList<ExplanationLine>
explainPictureRows(const DigitAnswers &answers, const QList<int> &places, int rowLength)
{
    QList<ExplanationLine> lines{{QStringLiteral("result.scoring.pictures"), {}}};
    const QList<RowPoints> rows = pictureRowPoints(answers, places, rowLength);
    double point = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const RowPoints &row = rows.at(i);
        const QString key = row.points > 0   ? QStringLiteral("result.scoring.pictureRowFull")
                            : row.points < 0 ? QStringLiteral("result.scoring.pictureRowWrong")
                                             : QStringLiteral("result.scoring.pictureRowBlank");
        lines.append({key,
                      {{QStringLiteral("row"), number(double(i + 1))},
                       {QStringLiteral("points"), number(row.points)}}});
        point += row.points;
    }
    lines.append(totalLine(point));
    return lines;
}

QList<ExplanationLine> explainDates(const QStringList &answers, const QStringList &dates)
{
    const DateTally tally = dateTally(answers, dates);
    const double point = scoreDates(answers, dates).point;
    return {{QStringLiteral("result.scoring.dates"), {}},
            {QStringLiteral("result.scoring.datesSum"),
             {{QStringLiteral("right"), number(tally.right)},
              {QStringLiteral("wrong"), number(tally.wrong)},
              {QStringLiteral("sum"), number(tally.sum)},
              {QStringLiteral("point"), number(point)}}},
            totalLine(point)};
}

QList<ExplanationLine> explainWords(const QStringList &answers, const QStringList &words)
{
    QList<ExplanationLine> lines{
        {QStringLiteral("result.scoring.words"), {{QStringLiteral("row"), number(kWordRow)}}}};
    lines.append(totalLine(appendRows(lines,
                                      rowPoints(checkTexts(answers, words), kWordRow),
                                      QStringLiteral("result.scoring.row"))));
    return lines;
}

QList<ExplanationLine> explainNames(const QStringList &answers, const QStringList &expected)
{
    const Score score = scoreNames(answers, expected);
    const int repeats = countRepeats(answers.mid(0, expected.size()));
    return {{QStringLiteral("result.scoring.names"), {}},
            {QStringLiteral("result.scoring.namesSum"),
             {{QStringLiteral("correct"), number(score.correct)},
              {QStringLiteral("repeats"), number(repeats)},
              {QStringLiteral("point"), number(score.point)}}},
            totalLine(score.point)};
}

QList<ExplanationLine> explainCards(const QStringList &answers, const QStringList &keys)
{
    QList<ExplanationLine> lines{{QStringLiteral("result.scoring.cards"), {}}};
    lines.append(totalLine(
        appendRows(lines, deckPoints(answers, keys), QStringLiteral("result.scoring.deck"))));
    return lines;
}

} // namespace lumivo::run::rules
