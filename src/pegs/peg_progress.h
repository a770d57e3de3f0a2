#pragma once

#include "peg_tables.h"
#include "state/actions.h"

#include <QJsonObject>

#include <optional>

namespace lumivo::pegs {

// How well a student knows one peg, 0 to 6 (6: mastered). A teacher knows every peg; any
// other mode reads the student's own counts.
int pegCount(const QJsonObject &student,
             state::Mode mode,
             const QString &tableKey,
             const QString &pegId);
bool isMastered(int count);

// The position of the first peg of `words` not yet mastered, none when all are.
std::optional<int> firstUnmastered(const QJsonObject &student,
                                   state::Mode mode,
                                   const QString &tableKey,
                                   const QList<NailWord> &words);

} // namespace lumivo::pegs
