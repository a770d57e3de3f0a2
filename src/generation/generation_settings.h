#pragma once

#include "generation_error.h"
#include "problem.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace lumivo::generation {

// "exercise" prepares a run (decoded pictures kept ready); "pdf" a worksheet (pictures
// embedded as data addresses).
enum class GenerationMode { Exercise, Pdf };
std::optional<GenerationMode> generationModeOf(const QString &text);

// The most items one generation makes: far above any count table or worksheet, low enough
// that a wrong number in the settings cannot exhaust memory.
inline constexpr int kMaxAmount = 100000;

struct AmountReading
{
    int amount = 0;
    std::optional<GenerationError> error;
};

// The settings' `amount`. Missing, 0, negative, fractional or not a number: the zero-count
// error, as the settings page shows it. Above kMaxAmount: a BadRequest error.
AmountReading readAmount(const QJsonObject &settings);

inline constexpr int kDefaultRowLength = 5;

// Cells per row of pictures: a school run of random images in "exercise" mode uses the
// settings' `rowLength`; everything else, and a rowLength that is absent, 0 or not a whole
// number above 0, uses 5.
int rowLengthFor(ExerciseKind kind,
                 const QJsonObject &settings,
                 const QString &levelType,
                 GenerationMode mode);

} // namespace lumivo::generation
