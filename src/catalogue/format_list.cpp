#include "format_list.h"

namespace lumivo::catalogue {

namespace {

QString minutes(qint64 ms)
{
    return QString::number(double(ms) / 60000.0, 'g', 4);
}

} // namespace

QList<FormatEntry> formatEntries(const QList<CompetitionFormat> &formats,
                                 const QString &language,
                                 const TranslateWith &translate)
{
    QList<FormatEntry> entries;
    for (const CompetitionFormat &f : formats) {
        for (int run = 0; run < f.runCount(); ++run) {
            FormatEntry entry;
            entry.standard = f.standard;
            entry.title = f.name(language);
            if (f.trials.isEmpty()) {
                entry.details = translate(QStringLiteral("exercise.formatTimes"),
                                          {{QStringLiteral("memo"), minutes(f.memoGivenMs)},
                                           {QStringLiteral("recall"), minutes(f.recallGivenMs)},
                                           {QStringLiteral("amount"), QString::number(f.amount)}});
            } else {
                const FormatTrial &trial = f.trials.at(run);
                entry.title
                    += QStringLiteral(" · ")
                       + translate(QStringLiteral("exercise.formatTrial"),
                                   {{QStringLiteral("trial"), QString::number(run + 1)},
                                    {QStringLiteral("trials"), QString::number(f.trials.size())}});
                entry.details
                    = translate(QStringLiteral("exercise.formatSpoken"),
                                {{QStringLiteral("amount"), QString::number(trial.amount)},
                                 {QStringLiteral("recall"), minutes(trial.recallGivenMs)}});
            }
            // The settings page's title reads "<exercise> (<this name>)".
            entry.routeState = {{QStringLiteral("levelType"), QStringLiteral("competition")},
                                {QStringLiteral("levelName"), entry.title},
                                {QStringLiteral("formatId"), f.id},
                                {QStringLiteral("levelSettings"), f.runSettings(run)}};
            entries.append(entry);
        }
    }
    return entries;
}

} // namespace lumivo::catalogue
