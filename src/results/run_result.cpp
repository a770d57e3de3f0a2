#include "run_result.h"

#include <QJsonDocument>
#include <QStringList>

namespace lumivo::results {

namespace {
const QStringList &formatSettingNames()
{
    static const QStringList names{QStringLiteral("amount"),
                                   QStringLiteral("memoGivenTime"),
                                   QStringLiteral("timer"),
                                   QStringLiteral("highlightCount"),
                                   QStringLiteral("metronome"),
                                   QStringLiteral("speed"),
                                   QStringLiteral("direction"),
                                   QStringLiteral("answerDirection"),
                                   QStringLiteral("language"),
                                   QStringLiteral("rowLength"),
                                   QStringLiteral("formatId"),
                                   QStringLiteral("formatTrial")};
    return names;
}

QString valueText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble());
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}
} // namespace

QJsonObject formatSettings(const QJsonObject &settings)
{
    QJsonObject kept;
    for (const QString &name : formatSettingNames()) {
        if (settings.contains(name))
            kept.insert(name, settings.value(name));
    }
    return kept;
}

QString formatKey(const RunResult &run)
{
    if (!run.levelType.isEmpty() && run.levelIndex >= 0)
        return QStringLiteral("level:%1:%2").arg(run.levelType).arg(run.levelIndex);
    // A competition format is compared by its id: its values are fixed by the table, and a
    // spoken-numbers run (all its trials, the best kept) is one result of the format.
    const QString formatId = run.settings.value(QStringLiteral("formatId")).toString();
    if (!formatId.isEmpty())
        return QStringLiteral("format:") + formatId;
    return QStringLiteral("free:%1:%2:%3:%4")
        .arg(valueText(run.settings.value(QStringLiteral("amount"))))
        .arg(run.memoLimitMs)
        .arg(run.recallLimitMs)
        .arg(valueText(run.settings.value(QStringLiteral("highlightCount"))));
}

OutcomeCounts countOutcomes(const QString &outcomes)
{
    OutcomeCounts counts;
    for (const QChar c : outcomes) {
        if (c == QLatin1Char('R'))
            ++counts.right;
        else if (c == QLatin1Char('W'))
            ++counts.wrong;
        else
            ++counts.blank;
    }
    return counts;
}

QString splitsText(const QList<int> &splits)
{
    QStringList parts;
    parts.reserve(splits.size());
    for (const int ms : splits)
        parts.append(QString::number(ms));
    return parts.join(QLatin1Char(','));
}

QList<int> splitsFromText(const QString &text)
{
    QList<int> splits;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int ms = part.toInt(&ok);
        if (ok)
            splits.append(ms);
    }
    return splits;
}

} // namespace lumivo::results
