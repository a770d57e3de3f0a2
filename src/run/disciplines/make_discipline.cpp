#include "digit_discipline.h"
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
    case generation::ExerciseKind::RandomImages:
    case generation::ExerciseKind::AbstractImages:
    case generation::ExerciseKind::SpeedCards:
    case generation::ExerciseKind::RandomCards:
    case generation::ExerciseKind::FictionalDates:
        break;
    }
    return nullptr;
}

} // namespace lumivo::run
