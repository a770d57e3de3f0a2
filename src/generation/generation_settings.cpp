#include "generation_settings.h"

#include <cmath>

namespace lumivo::generation {

namespace {
// A finite whole number, or nothing (texts, fractions, booleans, null, missing).
std::optional<double> wholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || number != std::floor(number))
        return std::nullopt;
    return number;
}
} // namespace

std::optional<GenerationMode> generationModeOf(const QString &text)
{
    if (text == QLatin1String("exercise"))
        return GenerationMode::Exercise;
    if (text == QLatin1String("pdf"))
        return GenerationMode::Pdf;
    return std::nullopt;
}

AmountReading readAmount(const QJsonObject &settings)
{
    const std::optional<double> amount = wholeNumber(settings.value(QLatin1String("amount")));
    if (!amount || *amount < 1)
        return {0, GenerationError::zeroCount()};
    if (*amount > kMaxAmount) {
        return {0,
                GenerationError{
                    GenerationError::Kind::BadRequest,
                    QStringLiteral("At most %1 items can be generated at once").arg(kMaxAmount),
                    {}}};
    }
    return {int(*amount), std::nullopt};
}

int rowLengthFor(ExerciseKind kind,
                 const QJsonObject &settings,
                 const QString &levelType,
                 GenerationMode mode)
{
    if (kind != ExerciseKind::RandomImages || mode != GenerationMode::Exercise
        || levelType != QLatin1String("school"))
        return kDefaultRowLength;
    const std::optional<double> length = wholeNumber(settings.value(QLatin1String("rowLength")));
    // A row longer than any problem is one row: the cap only keeps the number an int.
    return length && *length >= 1 ? int(std::min<double>(*length, kMaxAmount)) : kDefaultRowLength;
}

} // namespace lumivo::generation
