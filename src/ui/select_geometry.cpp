#include "select_geometry.h"

#include "metrics.h"

#include <algorithm>

namespace lumivo::ui {

using namespace metrics;

int selectBoxWidth(int widestText)
{
    return std::max(kSelectWidth, 2 * kSelectPadH + widestText + kSelectValueGap + kSelectChevron);
}

int selectValueWidth(int boxWidth)
{
    return std::max(0, boxWidth - 2 * kSelectPadH - kSelectValueGap - kSelectChevron);
}

ListPlacement placeList(const QRect &box, const QSize &content, const QSize &window)
{
    const int below = window.height() - (box.bottom() + 1 + kListGap) - kListGap;
    const int above = box.top() - kListGap - kListGap;
    const int wanted = content.height();
    const bool down = wanted <= below || (wanted > above && below >= above);
    const int height = std::min(wanted, std::max(0, down ? below : above));
    const int width
        = std::min(window.width(), std::max({kListMinWidth, box.width(), content.width()}));
    const int x = std::clamp(box.left(), 0, std::max(0, window.width() - width));
    const int y = down ? box.bottom() + 1 + kListGap : box.top() - kListGap - height;
    return {QRect(x, y, width, height), height < wanted};
}

} // namespace lumivo::ui
