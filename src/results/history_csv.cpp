#include "history_csv.h"

#include <QDateTime>
#include <QJsonValue>
#include <QSaveFile>
#include <QStringList>

namespace lumivo::results {

namespace {

// Quoted when it holds a separator, a quote or a line break; a leading =, +, - or @ is kept
// from being read as a formula by a spreadsheet.
QString field(const QString &text)
{
    QString value = text;
    if (!value.isEmpty() && QStringLiteral("=+-@").contains(value.front())) {
        bool number = false;
        value.toDouble(&number);
        if (!number)
            value.prepend(QLatin1Char('\''));
    }
    if (value.contains(QLatin1Char(',')) || value.contains(QLatin1Char('"'))
        || value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'))) {
        value.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        return QLatin1Char('"') + value + QLatin1Char('"');
    }
    return value;
}

QString settingText(const RunResult &run, const char *name)
{
    const QJsonValue value = run.settings.value(QLatin1String(name));
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isDouble())
        return QString::number(value.toDouble());
    return value.toString();
}

QString number(double value)
{
    return QString::number(value, 'g', 12);
}

} // namespace

QByteArray historyCsv(const QList<RunResult> &runs)
{
    static const QStringList header{
        QStringLiteral("principal"),    QStringLiteral("mode"),
        QStringLiteral("started"),      QStringLiteral("exercise"),
        QStringLiteral("levelType"),    QStringLiteral("levelIndex"),
        QStringLiteral("levelName"),    QStringLiteral("amount"),
        QStringLiteral("memoTimeMs"),   QStringLiteral("recallTimeMs"),
        QStringLiteral("highlight"),    QStringLiteral("metronome"),
        QStringLiteral("speed"),        QStringLiteral("direction"),
        QStringLiteral("language"),     QStringLiteral("rowLength"),
        QStringLiteral("memoUsedMs"),   QStringLiteral("recallUsedMs"),
        QStringLiteral("correct"),      QStringLiteral("answered"),
        QStringLiteral("total"),        QStringLiteral("point"),
        QStringLiteral("levelPassed"),  QStringLiteral("outcomes"),
        QStringLiteral("splitTimesMs"),
    };
    QByteArray out = header.join(QLatin1Char(',')).toUtf8() + "\r\n";
    out.reserve(out.size() + runs.size() * 160);
    for (const RunResult &run : runs) {
        const QStringList fields{
            run.principal,
            run.mode,
            QDateTime::fromMSecsSinceEpoch(run.startedAtMs)
                .toString(QStringLiteral("yyyy-MM-dd HH:mm")),
            run.exercise,
            run.levelType,
            run.levelIndex >= 0 ? QString::number(run.levelIndex) : QString(),
            run.levelName,
            settingText(run, "amount"),
            QString::number(run.memoLimitMs),
            QString::number(run.recallLimitMs),
            settingText(run, "highlightCount"),
            settingText(run, "metronome"),
            settingText(run, "speed"),
            settingText(run, "direction"),
            settingText(run, "language"),
            settingText(run, "rowLength"),
            QString::number(run.memoUsedMs),
            QString::number(run.recallUsedMs),
            QString::number(run.correct),
            QString::number(run.answered),
            QString::number(run.total),
            number(run.point),
            run.levelPassed ? QStringLiteral("yes") : QStringLiteral("no"),
            run.outcomes,
            splitsText(run.splitMs).replace(QLatin1Char(','), QLatin1Char(' ')),
        };
        QStringList line;
        line.reserve(fields.size());
        for (const QString &f : fields)
            line.append(field(f));
        out += line.join(QLatin1Char(',')).toUtf8();
        out += "\r\n";
    }
    return out;
}

bool writeHistoryCsv(const QString &path, const QList<RunResult> &runs, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(historyCsv(runs)) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace lumivo::results
