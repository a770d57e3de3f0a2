#include "fit_geometry.h"

#include <algorithm>
#include <cmath>

namespace lumivo::run::rules {

namespace {

// Less padding inside a card when the room is tight.
constexpr int kTightListPadding = 4;
constexpr int kTightGridPadding = 2;
constexpr int kTightRowGap = 2;

int grown(int size, double factor)
{
    return int(std::floor(size * factor));
}

int listWidth(const ListLayout &layout, int columns)
{
    const int column
        = 2 * layout.padding + layout.numberWidth + layout.cellWidth + layout.trailingWidth;
    return columns * column + (columns - 1) * layout.columnGap;
}

int gridWidth(const GridMetrics &metrics, int rowLength)
{
    return 2 * metrics.padding + rowLength * (metrics.cell + metrics.gap) - metrics.gap
           + metrics.captionGap + metrics.captionWidth;
}

} // namespace

ListLayout fitList(const ListLayout &base, int rows, int columns, QSize room)
{
    rows = std::max(1, rows);
    columns = std::max(1, columns);
    ListLayout fitted = base;
    const auto rowFor = [&](int padding) {
        return (room.height() - 2 * padding) / rows;
    };
    int row = rowFor(base.padding);
    if (row < base.rowHeight) {
        fitted.padding = std::min(base.padding, kTightListPadding);
        row = std::min(base.rowHeight, rowFor(fitted.padding));
        // Narrower rows, never below legible; the widths stay those of the default.
        fitted.rowHeight = std::max(kSmallestListRow, row);
        return fitted;
    }
    // Room to grow: the widths grow with the rows, as far as the width allows.
    const double factor = std::min({double(row) / base.rowHeight,
                                    double(room.width()) / listWidth(base, columns),
                                    kLargestGrowth});
    if (factor <= 1.0)
        return fitted;
    fitted.rowHeight = grown(base.rowHeight, factor);
    fitted.numberWidth = grown(base.numberWidth, factor);
    fitted.cellWidth = grown(base.cellWidth, factor);
    fitted.trailingWidth = grown(base.trailingWidth, factor);
    fitted.columnGap = grown(base.columnGap, factor);
    return fitted;
}

GridMetrics fitGrid(const GridMetrics &base, int rowLength, int rows, QSize room)
{
    rows = std::max(1, rows);
    rowLength = std::max(1, rowLength);
    const int pitch = base.cell + 2 * base.padding + base.rowGap;
    const double factor = std::min({double(room.height() + base.rowGap) / (rows * pitch),
                                    double(room.width()) / gridWidth(base, rowLength),
                                    kLargestGrowth});
    GridMetrics fitted = base;
    if (factor >= 1.0) {
        fitted.cell = grown(base.cell, factor);
        fitted.gap = grown(base.gap, factor);
        fitted.padding = grown(base.padding, factor);
        fitted.captionGap = grown(base.captionGap, factor);
        fitted.captionWidth = grown(base.captionWidth, factor);
        fitted.rowGap = grown(base.rowGap, factor);
        return fitted;
    }
    // Too tall or too wide: the room between the rows goes first, then the cells shrink.
    const int perRow = (room.height() + kTightRowGap) / rows;
    const int spacing = perRow - base.cell;
    if (spacing >= 2 * kTightGridPadding + kTightRowGap) {
        fitted.rowGap = std::clamp(spacing / 3, kTightRowGap, base.rowGap);
        fitted.padding = std::clamp((spacing - fitted.rowGap) / 2, kTightGridPadding, base.padding);
    } else {
        fitted.rowGap = kTightRowGap;
        fitted.padding = kTightGridPadding;
        fitted.cell = std::max(kSmallestDigitCell, perRow - 2 * kTightGridPadding - kTightRowGap);
    }
    // A narrow room: smaller cells across, never below legible.
    const int across = gridWidth(fitted, rowLength) - rowLength * fitted.cell;
    const int widest = (room.width() - across) / rowLength;
    fitted.cell = std::max(kSmallestDigitCell, std::min(fitted.cell, widest));
    return fitted;
}

} // namespace lumivo::run::rules
