#include "clocks.h"

#include "spoken.h"

namespace lumivo::run::rules {

namespace {

constexpr qint64 min(qint64 minutes)
{
    return minutes * kMinuteMs;
}

struct TableRow
{
    qint64 memoMs;
    qint64 recallMs;
};

qint64 lookUp(std::initializer_list<TableRow> rows, qint64 otherwise, qint64 memoMs)
{
    for (const TableRow &row : rows) {
        if (row.memoMs == memoMs)
            return row.recallMs;
    }
    return otherwise;
}

ClockPlan plan(qint64 limitMs, bool school, bool timer)
{
    if (school && limitMs == 0)
        limitMs = kSchoolDefaultLimitMs;
    return {limitMs, limitMs > 0 && (school || timer)};
}

int amountOf(const QJsonObject &settings)
{
    const std::optional<double> n = readNumber(settings.value(QStringLiteral("amount")));
    return n && *n > 0 && *n < 1e9 ? int(*n) : 0;
}

QString twoDigits(qint64 n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// "HH:" when there are hours, then "MM:SS".
QString hoursMinutesSeconds(qint64 seconds)
{
    const qint64 hours = seconds / 3600;
    const QString rest = twoDigits(seconds / 60 % 60) + QLatin1Char(':') + twoDigits(seconds % 60);
    return hours > 0 ? twoDigits(hours) + QLatin1Char(':') + rest : rest;
}

} // namespace

qint64 recallTableMs(const QString &exerciseKey, qint64 memoGivenMs, int amount)
{
    const auto is = [&](const char *key) {
        return exerciseKey == QLatin1String(key);
    };
    if (is("abstractImages") || is("namesAndFaces") || is("randomWords"))
        return lookUp({{min(1), min(5)}, {min(5), min(20)}}, min(35), memoGivenMs);
    if (is("binaryNumbers"))
        return lookUp({{min(1), min(5)}, {min(5), min(20)}}, min(90), memoGivenMs);
    if (is("fictionalDates"))
        return min(20);
    if (is("randomImages"))
        return lookUp({{min(1), min(5)}}, min(15), memoGivenMs);
    if (is("randomNumbers"))
        return lookUp({{min(1), min(5)}, {min(5), min(20)}, {min(15), min(35)}, {min(30), min(60)}},
                      min(150),
                      memoGivenMs);
    if (is("speedCards"))
        return min(5);
    if (is("spokenNumbers"))
        return amount <= 100 ? min(5) : amount <= 200 ? min(10) : amount <= 300 ? min(15) : min(35);
    return lookUp({{min(10), min(30)}, {min(30), min(60)}}, min(150), memoGivenMs);
}

qint64 recallLimitMs(const QString &exerciseKey, const QJsonObject &settings)
{
    const std::optional<double> own = readNumber(settings.value(QStringLiteral("recallGivenTime")));
    if (own && *own >= 1000 && *own < 1e10)
        return qint64(*own);
    const qint64 memoMs = minuteRule(settings.value(QStringLiteral("memoGivenTime")));
    return recallTableMs(exerciseKey, memoMs, amountOf(settings));
}

ClockPlan memorisationClock(const QJsonObject &settings, bool school)
{
    return plan(
        minuteRule(settings.value(QStringLiteral("memoGivenTime"))), school, timerOn(settings));
}

ClockPlan recallClock(const QString &exerciseKey, const QJsonObject &settings, bool school)
{
    return plan(recallLimitMs(exerciseKey, settings), school, timerOn(settings));
}

ShownLimits shownLimits(const QString &exerciseKey, const QJsonObject &settings)
{
    if (!timerOn(settings))
        return {};
    const qint64 memoMs = minuteRule(settings.value(QStringLiteral("memoGivenTime")));
    const int amount = amountOf(settings);
    const qint64 recall = recallLimitMs(exerciseKey, settings);
    if (exerciseKey == QLatin1String("spokenNumbers"))
        return {shownPlaybackLimitMs(amount, spokenSpeedMs(settings)), recall};
    return {memoMs, recall};
}

qint64 shownUsedTime(qint64 usedMs, qint64 limitMs)
{
    return limitMs > 0 && usedMs > limitMs ? limitMs : usedMs;
}

QString clockText(qint64 leftMs)
{
    if (leftMs <= 0)
        return QStringLiteral("0");
    return hoursMinutesSeconds(leftMs / 1000);
}

QString durationText(qint64 elapsedMs)
{
    if (elapsedMs <= 0)
        return QStringLiteral("-");
    return hoursMinutesSeconds(elapsedMs / 1000) + QLatin1Char('.')
           + QString::number(elapsedMs % 1000).rightJustified(3, QLatin1Char('0'));
}

void Countdown::start(qint64 nowMs)
{
    if (m_plan.runs && !m_target)
        m_target = nowMs + m_plan.limitMs;
}

qint64 Countdown::leftMs(qint64 nowMs) const
{
    if (!m_target)
        return m_plan.runs ? m_plan.limitMs : 0;
    return std::max<qint64>(0, *m_target - nowMs);
}

bool Countdown::takeExpiry(qint64 nowMs)
{
    if (!m_target || m_expired || nowMs < *m_target)
        return false;
    m_expired = true;
    return true;
}

} // namespace lumivo::run::rules
