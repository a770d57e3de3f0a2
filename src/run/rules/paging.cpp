#include "paging.h"

#include <algorithm>

namespace lumivo::run::rules {

int pageCount(int itemCount, int pageSize)
{
    if (pageSize <= 0 || itemCount <= 0)
        return 1;
    return (itemCount + pageSize - 1) / pageSize;
}

int pageOf(int index, int pageSize)
{
    return pageSize <= 0 || index <= 0 ? 0 : index / pageSize;
}

PageChoice choosePage(int currentPage, int chosenPage, int highlightStart, int pageSize, int pages)
{
    const int page = std::clamp(chosenPage, 0, std::max(0, pages - 1));
    if (page == currentPage)
        return {page, highlightStart};
    return {page, page * std::max(0, pageSize)};
}

QList<PagerSlot> compactPager(int currentPage, int pages)
{
    QList<PagerSlot> slots;
    if (pages <= kCompactPagerAll) {
        for (int p = 0; p < pages; ++p)
            slots.append(PagerSlot{p});
        return slots;
    }
    // The current page and its neighbours, kept off the first and the last page, which
    // always show.
    const int last = pages - 1;
    const int current = std::clamp(currentPage, 0, last);
    const int from = std::max(1, current - 1);
    const int to = std::min(last - 1, current + 1);
    slots.append(PagerSlot{0});
    if (from > 1)
        slots.append(PagerSlot{});
    for (int p = from; p <= to; ++p)
        slots.append(PagerSlot{p});
    if (to < last - 1)
        slots.append(PagerSlot{});
    slots.append(PagerSlot{last});
    return slots;
}

} // namespace lumivo::run::rules
