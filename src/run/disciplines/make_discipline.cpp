#include "cards_discipline.h"
#include "digit_discipline.h"
#include "images_discipline.h"
#include "list_disciplines.h"
#include "names_discipline.h"

namespace lumivo::run {

std::unique_ptr<Discipline> makeDiscipline(const RunSetup &setup)
{
    switch (setup.problem.kind) {
    case generation::ExerciseKind::RandomNumbers:
    case generation::ExerciseKind::BinaryNumbers:
    case generation::ExerciseKind::SpokenNumbers:
        return std::make_unique<DigitDiscipline>(setup);
    case generation::ExerciseKind::NamesAndFaces:
        return std::make_unique<NamesDiscipline>(setup);
    case generation::ExerciseKind::RandomWords:
        return std::make_unique<WordsDiscipline>(setup);
    case generation::ExerciseKind::FictionalDates:
        return std::make_unique<DatesDiscipline>(setup);
    case generation::ExerciseKind::RandomImages:
    case generation::ExerciseKind::AbstractImages:
        return std::make_unique<ImagesDiscipline>(setup);
    case generation::ExerciseKind::SpeedCards:
    case generation::ExerciseKind::RandomCards:
        return std::make_unique<CardsDiscipline>(setup);
    }
    return nullptr;
}

} // namespace lumivo::run
