#include "count_tables.h"

#include <initializer_list>
#include <utility>

namespace lumivo::settings {

namespace {

// Minutes → count, and the count of every other time.
int lookUp(qint64 timeMs, std::initializer_list<std::pair<int, int>> rows, int otherwise)
{
    for (const auto &[minutes, count] : rows) {
        if (timeMs == minutes * kMinuteMs)
            return count;
    }
    return otherwise;
}

} // namespace

std::optional<int> countForTime(const QString &key, bool school, qint64 timeMs)
{
    if (key == QLatin1String("randomWords"))
        return school ? lookUp(timeMs, {{1, 50}}, 100) : lookUp(timeMs, {{1, 200}, {5, 200}}, 400);
    if (key == QLatin1String("randomNumbers"))
        return school ? lookUp(timeMs, {{5, 80}}, 40)
                      : lookUp(timeMs, {{1, 400}, {5, 840}, {15, 1680}, {30, 2520}}, 5040);
    if (key == QLatin1String("binaryNumbers"))
        return school ? lookUp(timeMs, {{5, 240}}, 120)
                      : lookUp(timeMs, {{1, 270}, {5, 1800}}, 7200);
    if (key == QLatin1String("randomImages"))
        return school ? lookUp(timeMs, {{1, 300}}, 600) : lookUp(timeMs, {{1, 150}}, 800);
    if (key == QLatin1String("abstractImages"))
        return lookUp(timeMs, {{1, 150}, {5, 550}}, 1200);
    if (key == QLatin1String("namesAndFaces"))
        return lookUp(timeMs, {{1, 27}, {5, 75}}, 117);
    if (key == QLatin1String("randomCards"))
        return lookUp(timeMs, {{10, 624}, {30, 1560}}, 2600);
    return std::nullopt;
}

} // namespace lumivo::settings
