#include "run_settings.h"

#include <cmath>

namespace lumivo::run::rules {

namespace {

// Larger values are no time anyone sets; keeping them out keeps the arithmetic in range.
constexpr double kLargestMs = 1e13;

std::optional<int> wholePositive(const QJsonValue &value)
{
    const std::optional<double> n = readNumber(value);
    if (!n || *n < 1 || *n > 1e6 || std::floor(*n) != *n)
        return std::nullopt;
    return int(*n);
}

} // namespace

std::optional<double> readNumber(const QJsonValue &value)
{
    double n = 0;
    if (value.isDouble()) {
        n = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        n = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(n))
        return std::nullopt;
    return n;
}

qint64 minuteRule(const QJsonValue &givenTime)
{
    const std::optional<double> n = readNumber(givenTime);
    if (!n || std::abs(*n) > kLargestMs)
        return 0;
    if (*n > 0 && *n < double(kMinuteMs))
        return std::llround(*n * double(kMinuteMs));
    return std::llround(*n);
}

bool timerOn(const QJsonObject &settings)
{
    const QJsonValue timer = settings.value(QStringLiteral("timer"));
    return timer.isBool() && timer.toBool();
}

LevelType levelTypeOf(const QJsonValue &value)
{
    const QString text = value.toString();
    if (text == QLatin1String("student"))
        return LevelType::Student;
    if (text == QLatin1String("school"))
        return LevelType::School;
    return LevelType::Player;
}

HighlightCount HighlightCount::fromSetting(const QJsonValue &value)
{
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        if (text == kSixSixFour)
            return sixSixFour();
        if (text == kThreeThreeTwoTwo)
            return threeThreeTwoTwo();
    }
    const std::optional<int> n = wholePositive(value);
    return n ? fixed(*n) : none();
}

LineRule LineRule::fromSetting(const QJsonValue &value)
{
    if (value.isString() && value.toString().trimmed() == kSixSixFour)
        return {Kind::SixSixFour, 0};
    const std::optional<int> n = wholePositive(value);
    if (!n)
        return {};
    if (*n == 3)
        return {Kind::Threes, 0};
    if (*n == 6)
        return {Kind::AfterSixth, 0};
    return {Kind::Every, *n};
}

bool LineRule::lineAfter(int index, int rowLength) const
{
    if (index < 0 || rowLength <= 0)
        return false;
    const int next = index + 1;
    const int inRow = next % rowLength;
    switch (kind) {
    case Kind::None:
        return false;
    case Kind::Threes:
        return inRow != 0 && inRow % 3 == 0;
    case Kind::AfterSixth:
        // One line a row, after its sixth cell: not after every sixth.
        return inRow == 6;
    case Kind::SixSixFour:
        return inRow != 0 && inRow % 6 == 0;
    case Kind::Every:
        return every > 0 && next % every == 0 && inRow != 0;
    }
    return false;
}

} // namespace lumivo::run::rules
