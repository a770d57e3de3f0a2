#pragma once

// Pages of a grid and their coupling with the highlight: the page follows the highlight
// start, choosing a page moves the start to its first item, and the school frame's compact
// pager shows at most seven buttons with "..." for the rest. Pages count from 0 here; the
// views number them from 1.

#include <QList>

namespace lumivo::run::rules {

// At least one page, so that an empty grid still shows "1 / 1".
int pageCount(int itemCount, int pageSize);
// The page of an item. The page follows the highlight start: stepping one page at a time
// until the start lies on the page ends on this one.
int pageOf(int index, int pageSize);

struct PageChoice
{
    int page = 0;
    int highlightStart = 0;
    bool operator==(const PageChoice &) const = default;
};
// The page list: shows the chosen page and, when it is another, starts the highlight on its
// first item.
PageChoice choosePage(int currentPage, int chosenPage, int highlightStart, int pageSize, int pages);

// One button of the compact pager: a page, or the "..." between.
struct PagerSlot
{
    int page = -1; // -1 for "..."
    bool isGap() const { return page < 0; }
    bool operator==(const PagerSlot &) const = default;
};
QList<PagerSlot> compactPager(int currentPage, int pages);
inline constexpr int kCompactPagerAll = 7;

} // namespace lumivo::run::rules
