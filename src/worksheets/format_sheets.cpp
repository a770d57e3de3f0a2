#include "format_sheets.h"

#include "print/document_plan.h"

#include <QStringList>

#include <algorithm>

namespace lumivo::worksheets {

namespace {

QString minutes(qint64 ms)
{
    return QString::number(double(ms) / 60000.0, 'g', 4) + QStringLiteral(" min");
}

} // namespace

QString formatTitleNote(const catalogue::CompetitionFormat &format)
{
    // Short enough to share the title line with the sheet's title and the recall page's
    // score boxes.
    const QString standard = format.standard.left(1).toUpper() + format.standard.mid(1);
    if (format.trials.isEmpty())
        return QStringLiteral("%1: %2, recall %3")
            .arg(standard, minutes(format.memoGivenMs), minutes(format.recallGivenMs));
    QStringList digits;
    QStringList recalls;
    for (const catalogue::FormatTrial &trial : format.trials) {
        digits.append(QString::number(trial.amount));
        recalls.append(QString::number(double(trial.recallGivenMs) / 60000.0, 'g', 4));
    }
    return QStringLiteral("%1: %2 digits, recall %3 min")
        .arg(standard, digits.join(QLatin1Char('/')), recalls.join(QLatin1Char('/')));
}

print::ExamChoice formatExamChoice(const catalogue::CompetitionFormat &format)
{
    print::ExamChoice choice;
    choice.key = format.exerciseKey;
    choice.titleNote = formatTitleNote(format);
    if (!format.trials.isEmpty()) {
        for (const catalogue::FormatTrial &trial : format.trials)
            choice.digits = std::max(choice.digits, trial.amount);
        return choice;
    }
    // Cards print one fixed sheet; everything else as many pages as the amount fills.
    const int perPage = print::requestedAmount(format.exerciseKey, 1, 0);
    const int pages = perPage > 1 ? (format.amount + perPage - 1) / perPage : 1;
    const int most = format.exerciseKey == QLatin1String("fictionalDates") ? print::kMaxDatePages
                                                                           : print::kMaxPages;
    choice.pages = std::clamp(pages, 1, most);
    return choice;
}

} // namespace lumivo::worksheets
