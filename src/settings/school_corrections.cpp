#include "school_corrections.h"

#include "count_tables.h"
#include "settings_form.h"

namespace lumivo::settings {

namespace {

const QString kHighlight = QStringLiteral("highlightCount");
const QString kTime = QStringLiteral("memoGivenTime");
const QString kAmount = QStringLiteral("amount");
const QString kLine = QStringLiteral("line");
const QString kRowLength = QStringLiteral("rowLength");

bool isOneOf(const QJsonValue &value, std::initializer_list<double> numbers)
{
    if (!value.isDouble())
        return false;
    for (double n : numbers) {
        if (value.toDouble() == n)
            return true;
    }
    return false;
}

bool isSchoolTime(const QJsonValue &time)
{
    return isOneOf(time, {double(kMinuteMs), double(5 * kMinuteMs)});
}

// The count from the school table for the record's time, when it differs from the stored one.
void countFromTable(const QString &key, const QJsonObject &record, QList<Correction> &out)
{
    const std::optional<int> count
        = countForTime(key, true, qint64(record.value(kTime).toDouble()));
    if (count && !sameSetting(record.value(kAmount), *count))
        out.append({kAmount, *count});
}

// For the numbers exercises: a time that is not a school time becomes one minute with the
// count that goes with it, else the count follows the time.
void schoolTimeAndCount(const QString &key, const QJsonObject &record, QList<Correction> &out)
{
    if (!isSchoolTime(record.value(kTime))) {
        out.append({kTime, double(kMinuteMs)});
        const int count = countForTime(key, true, kMinuteMs).value_or(0);
        if (!sameSetting(record.value(kAmount), count))
            out.append({kAmount, count});
        return;
    }
    countFromTable(key, record, out);
}

QList<Correction> binaryNumbers(const QJsonObject &record)
{
    QList<Correction> out;
    if (!isOneOf(record.value(kLine), {3, 6}))
        out.append({kLine, 3});
    if (!isOneOf(record.value(kHighlight), {3, 6}))
        out.append({kHighlight, 3});
    schoolTimeAndCount(QStringLiteral("binaryNumbers"), record, out);
    return out;
}

QList<Correction> randomNumbers(const QJsonObject &record)
{
    QList<Correction> out;
    schoolTimeAndCount(QStringLiteral("randomNumbers"), record, out);
    // The pattern and any other value than 2 or 4 (of whatever type) become 2.
    if (!isOneOf(record.value(kHighlight), {2, 4}))
        out.append({kHighlight, 2});
    return out;
}

} // namespace

QList<Correction> schoolCorrectionsOnOpening(const QString &key, const QJsonObject &record)
{
    if (key == QLatin1String("binaryNumbers"))
        return binaryNumbers(record);
    if (key == QLatin1String("randomNumbers"))
        return randomNumbers(record);
    QList<Correction> out;
    if (key == QLatin1String("randomWords")) {
        const QJsonValue highlight = record.value(kHighlight);
        if (!isOneOf(highlight, {1, 2, 3, 4, 5}))
            out.append({kHighlight, 1});
    } else if (key == QLatin1String("randomImages")) {
        if (!sameSetting(record.value(kHighlight), 1))
            out.append({kHighlight, 1});
        if (!record.value(kRowLength).isDouble())
            out.append({kRowLength, 4});
    } else {
        return out;
    }
    QJsonObject corrected = applyCorrections(record, out);
    if (!isSchoolTime(corrected.value(kTime))) {
        out.append({kTime, double(5 * kMinuteMs)});
        corrected.insert(kTime, double(5 * kMinuteMs));
    }
    countFromTable(key, corrected, out);
    return out;
}

QList<Correction> schoolCorrectionsWhileOpen(const QString &key, const QJsonObject &record)
{
    if (key == QLatin1String("binaryNumbers"))
        return binaryNumbers(record);
    if (key == QLatin1String("randomNumbers"))
        return randomNumbers(record);
    return {};
}

QJsonObject applyCorrections(QJsonObject record, const QList<Correction> &corrections)
{
    for (const Correction &c : corrections)
        record.insert(c.field, c.value);
    return record;
}

} // namespace lumivo::settings
