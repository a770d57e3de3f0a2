#include "discipline.h"

#include "run/rules/run_record.h"

namespace lumivo::run {

QString Discipline::itemOutcomes() const
{
    return rules::outcomeLetters(m_checked);
}

} // namespace lumivo::run
