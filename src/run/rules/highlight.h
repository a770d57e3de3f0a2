#pragma once

// The highlight group of digit grids: its size at a start, the sideways steps (fixed sizes
// and the "6x6..4" pattern of rows of 40), next-group with the metronome's stop at the last
// group, the keys of the memorisation grids and the school views' arrow buttons and groups.

#include "run_settings.h"

#include <QList>

namespace lumivo::run::rules {

// Rows of the "6x6..4" pattern: six groups of 6 and one of 4.
inline constexpr int kPatternRow = 40;
inline constexpr int kPatternLastGroup = 36;

// How many items the group starting at `start` holds; 0 without a group.
int groupSize(const HighlightCount &highlight, int start);
bool inGroup(const HighlightCount &highlight, int start, int index);
// The cells whose highlighted state differs between two starts: only these need repainting.
QList<int> changedCells(const HighlightCount &highlight, int oldStart, int newStart, int count);

// Sideways steps of digit grids; a fixed size steps by itself, no group by one cell.
int forwardStep(const HighlightCount &highlight, int start);
int backwardStep(const HighlightCount &highlight, int start);

struct GroupMove
{
    int start = 0;
    bool stopMetronome = false;
    bool operator==(const GroupMove &) const = default;
};
// Moves on by one group while one is left, and stops the metronome when the group it lands
// on (or stays on) is the last.
GroupMove nextGroup(const HighlightCount &highlight, int start, int count);

enum class GridKey { Space, Up, Down, Left, Right };
// A key of a digit memorisation grid (also the school binary grid). Right is next-group.
GroupMove
moveByKey(GridKey key, const HighlightCount &highlight, int start, int count, int rowLength);

// The school frame's three arrow buttons for a highlight start.
struct ArrowButtons
{
    bool toStart = false;
    bool previous = false;
    bool next = false;
    bool operator==(const ArrowButtons &) const = default;
};
ArrowButtons schoolArrows(int start, int stepSize, int count);

// School random numbers: the digits cut into groups of `groupSize` from the first, and the
// overview's ⌊8 / size⌋ groups a line.
struct SchoolGroups
{
    int groupSize = 1;
    int digitCount = 0;

    int groupCount() const;
    int firstDigit(int group) const { return group * groupSize; }
    int digitsIn(int group) const;
    int groupsPerLine() const { return std::max(1, 8 / groupSize); }
    int next(int group) const { return std::min(group + 1, std::max(0, groupCount() - 1)); }
    int previous(int group) const { return std::max(group - 1, 0); }
    ArrowButtons arrows(int group) const;
};
SchoolGroups schoolGroups(const HighlightCount &highlight, int digitCount);

} // namespace lumivo::run::rules
