#pragma once

#include "content.h"
#include "problem.h"
#include "shuffle.h"

#include "state/random_source.h"

namespace lumivo::generation {

// The pure steps that turn drawn or received material into a Problem. Each takes the one
// random source, so a seeded run arranges the same way again.

// `amount` whole numbers in [low, high].
QList<int> drawDigits(int amount, int low, int high, state::RandomSource &random);

// Entries in the given order on the problem side, shuffled on the answer side.
template<class Entry>
TwoSided<Entry> withShuffledAnswers(QList<Entry> entries, state::RandomSource &random)
{
    TwoSided<Entry> sides;
    sides.answerOrder = shuffledIndices(entries.size(), random);
    sides.showOnProblem = std::move(entries);
    return sides;
}

// Consecutive rows of `rowLength` pictures (the last may be shorter), the k-th cell of a row
// at position k; each row's answer side is its own cells shuffled. A length below 1 is 1.
QList<TwoSided<ImageCell>>
arrangeRows(const QStringList &pictures, int rowLength, state::RandomSource &random);

// Years for fictional dates come from eleven groups, 1000-1098, 1100-1198, ... 2000-2098
// (no year ends in 99), a = ceil(n / 11) from each group, shuffled. That gives at most
// 11 × 99 = 1,089 distinct years. A longer list of events (only worksheets ask for one) is
// dated in blocks of 1,089: each block is dated afresh by the same rule, so years are distinct
// within a block, every year serves at most once per block and still no year ends in 99.
inline constexpr int kYearGroups = 11;
inline constexpr int kYearsPerGroup = 99;
inline constexpr int kDistinctYears = kYearGroups * kYearsPerGroup;
QList<int> yearsFor(int count, state::RandomSource &random);

// The i-th event gets the i-th year of yearsFor(n).
TwoSided<DatedEvent> dateEvents(const QStringList &events, state::RandomSource &random);

// `count` names from `names`: a shuffled copy, and when that runs out (more persons than
// names, which no run asks for) a fresh shuffle of the whole list again, and so on. Names are
// therefore distinct within every block of names.size() persons. Empty when `names` is.
QStringList drawGivenNames(int count, const QStringList &names, state::RandomSource &random);

// Faces in the order of the persons, pictures at 150 × 150 from the picture server, the
// `mn` first names drawn from `givenNames`; the answer side shuffled.
TwoSided<Face> buildFaces(const QList<PersonAnswer> &persons,
                          const QString &resourceServer,
                          const QStringList &givenNames,
                          state::RandomSource &random);

} // namespace lumivo::generation
