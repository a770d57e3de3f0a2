#pragma once

// Names and faces: which spelling of a name the run's language uses, what memorisation shows
// under a face, whether recall asks first names or full names, and the scoring of the
// answers with its penalty for repeated answers.

#include "run_settings.h"
#include "scoring.h"

#include "generation/problem.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

namespace lumivo::run::rules {

// The stored `language`: "en", "cyrillic", or "mn" for anything else.
enum class NameLanguage { Mn, En, Cyrillic };
NameLanguage nameLanguageOf(const QJsonValue &language);

struct PersonName
{
    QString first;
    QString last;
    bool operator==(const PersonName &) const = default;
};

// The one place that decides which spelling of a face's names a language uses: in "en" both
// names in Latin script (`firstName.en`, `lastName.en`); in "cyrillic" the person's own names
// in Cyrillic (`firstName.cyrillic`, `lastName.cyrillic`); in "mn" the given name from the
// application's list (`firstName.mn`) and no last name, since that list has none.
PersonName nameIn(const generation::Face &face, NameLanguage language);

// The line under a face while memorising: the first name and, when recall asks full names,
// a space and the last name (nothing when there is none).
QString memoCaption(const generation::Face &face, NameLanguage language, LevelType levelType);

// Recall asks first names in "mn" and in a level run in "en"; first and last names otherwise
// (so always in "cyrillic"). What memorisation shows under a face is what recall asks of it.
enum class NameRecall { FirstNames, FullNames };
NameRecall nameRecallOf(NameLanguage language, LevelType levelType);
// The answer cells under each face: the first name, and in full-name mode the last name
// beside it (cells 2 × face and 2 × face + 1).
int namesPerFace(NameRecall recall);

// The name each recall cell asks for, the faces taken in the recall order.
QStringList expectedNames(const generation::TwoSided<generation::Face> &faces,
                          NameLanguage language,
                          NameRecall recall);

// One state per cell: empty when blank, correct when it is the same name (spaces and case
// aside), wrong otherwise.
QList<CellState> checkNames(const QStringList &answers, const QStringList &expected);

// Answers that are not blank and were typed, exactly so, in a cell of a lower index.
int countRepeats(const QStringList &answers);

// One point a correct name, half a point off for every repeat; the total is the cell count.
inline constexpr double kRepeatPenalty = 0.5;
Score scoreNames(const QStringList &answers, const QStringList &expected);

} // namespace lumivo::run::rules
