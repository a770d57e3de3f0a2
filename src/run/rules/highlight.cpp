#include "highlight.h"

#include <algorithm>

namespace lumivo::run::rules {

using Kind = HighlightCount::Kind;

namespace {

int placeInPatternRow(int start)
{
    return ((start % kPatternRow) + kPatternRow) % kPatternRow;
}

} // namespace

int groupSize(const HighlightCount &highlight, int start)
{
    switch (highlight.kind) {
    case Kind::None:
        return 0;
    case Kind::Fixed:
        return highlight.size;
    case Kind::SixSixFour:
        return placeInPatternRow(start) == kPatternLastGroup ? 4 : 6;
    case Kind::ThreeThreeTwoTwo:
        return ((start % 52) + 52) % 52 > 47 ? 2 : 3;
    }
    return 0;
}

bool inGroup(const HighlightCount &highlight, int start, int index)
{
    return index >= start && index < start + groupSize(highlight, start);
}

QList<int> changedCells(const HighlightCount &highlight, int oldStart, int newStart, int count)
{
    QList<int> cells;
    const int oldEnd = oldStart + groupSize(highlight, oldStart);
    const int newEnd = newStart + groupSize(highlight, newStart);
    const int from = std::max(0, std::min(oldStart, newStart));
    const int to = std::min(count, std::max(oldEnd, newEnd));
    for (int i = from; i < to; ++i) {
        if (inGroup(highlight, oldStart, i) != inGroup(highlight, newStart, i))
            cells.append(i);
    }
    return cells;
}

int forwardStep(const HighlightCount &highlight, int start)
{
    return std::max(1, groupSize(highlight, start));
}

int backwardStep(const HighlightCount &highlight, int start)
{
    if (highlight.kind == Kind::SixSixFour)
        return placeInPatternRow(start) == 0 ? 4 : 6;
    return std::max(1, groupSize(highlight, start));
}

GroupMove nextGroup(const HighlightCount &highlight, int start, int count)
{
    const int x = forwardStep(highlight, start);
    const int y = forwardStep(highlight, start + x);
    GroupMove move{start, start + x + y >= count};
    if (start + x < count)
        move.start = start + x;
    return move;
}

GroupMove
moveByKey(GridKey key, const HighlightCount &highlight, int start, int count, int rowLength)
{
    switch (key) {
    case GridKey::Space:
        return {0, false};
    case GridKey::Down:
        return {start + rowLength < count ? start + rowLength : start, false};
    case GridKey::Up:
        return {start - rowLength >= 0 ? start - rowLength : start, false};
    case GridKey::Left: {
        const int back = start - backwardStep(highlight, start);
        return {back >= 0 ? back : start, false};
    }
    case GridKey::Right:
        return nextGroup(highlight, start, count);
    }
    return {start, false};
}

ArrowButtons schoolArrows(int start, int stepSize, int count)
{
    return {start != 0, start - stepSize >= 0, start + stepSize < count};
}

int SchoolGroups::groupCount() const
{
    return (digitCount + groupSize - 1) / groupSize;
}

int SchoolGroups::digitsIn(int group) const
{
    if (group < 0 || group >= groupCount())
        return 0;
    return std::min(groupSize, digitCount - firstDigit(group));
}

ArrowButtons SchoolGroups::arrows(int group) const
{
    return {group != 0, group > 0, group + 1 < groupCount()};
}

SchoolGroups schoolGroups(const HighlightCount &highlight, int digitCount)
{
    // The school settings offer 2 and 4; anything else still cuts into usable groups.
    const int size = highlight.kind == Kind::Fixed ? highlight.size : 1;
    return {std::max(1, size), std::max(0, digitCount)};
}

} // namespace lumivo::run::rules
