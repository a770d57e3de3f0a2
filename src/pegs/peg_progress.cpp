#include "peg_progress.h"

#include "state/reducers.h"
#include "state/views.h"

namespace lumivo::pegs {

int pegCount(const QJsonObject &student,
             state::Mode mode,
             const QString &tableKey,
             const QString &pegId)
{
    if (mode == state::Mode::Teacher)
        return state::kNailMasteryCount;
    return state::nailCount(student, progressKeyOf(tableKey), pegId);
}

bool isMastered(int count)
{
    return count >= state::kNailMasteryCount;
}

std::optional<int> firstUnmastered(const QJsonObject &student,
                                   state::Mode mode,
                                   const QString &tableKey,
                                   const QList<NailWord> &words)
{
    for (int i = 0; i < words.size(); ++i) {
        if (!isMastered(pegCount(student, mode, tableKey, words.at(i).id)))
            return i;
    }
    return std::nullopt;
}

} // namespace lumivo::pegs
