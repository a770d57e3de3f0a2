#include "fit_geometry.h"

#include <algorithm>
#include <cmath>
#include <functional>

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

bool fitsInto(QSize extent, QSize room)
{
    return extent.width() <= room.width() && extent.height() <= room.height();
}

// The largest scale, in whole hundredths between `smallest` and `largest`, at which the
// extent fits the room; the smallest when none does (the page then scrolls). The extent grows
// with the scale, so halving the steps finds it.
double largestScale(const std::function<QSize(double)> &extentAt,
                    QSize room,
                    double smallest,
                    double largest)
{
    int low = int(std::ceil(smallest * 100 - 1e-9));
    int high = std::max(low, int(std::floor(largest * 100 + 1e-9)));
    if (!fitsInto(extentAt(low / 100.0), room))
        return low / 100.0;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (fitsInto(extentAt(middle / 100.0), room))
            low = middle;
        else
            high = middle - 1;
    }
    return low / 100.0;
}

int scaled(int size, double scale)
{
    return int(std::lround(size * scale));
}

PictureLayout scaledPictures(const PictureLayout &base, double scale)
{
    PictureLayout layout = base;
    layout.picture = scaled(base.picture, scale);
    layout.gap = scaled(base.gap, scale);
    if (base.cellHeight > 0) {
        layout.cellHeight = std::max(kSmallestPictureCellHeight, scaled(base.cellHeight, scale));
        layout.cellWidth = std::max(kSmallestPictureCellWidth, scaled(base.cellWidth, scale));
    }
    return layout;
}

// The names keep their size; a face's column is never narrower than its names need.
FaceGridMetrics scaledFaces(const FaceGridMetrics &base, double scale)
{
    constexpr int kNameMargin = 12;
    FaceGridMetrics metrics = base;
    metrics.picture = scaled(base.picture, scale);
    metrics.rowGap = scaled(base.rowGap, scale);
    const int names = std::max(base.singleName, 2 * base.pairName + base.pairGap);
    metrics.slotWidth = std::max(scaled(base.slotWidth, scale),
                                 std::max(metrics.picture, names) + 2 * kNameMargin);
    return metrics;
}

} // namespace

PictureLayout fitPictures(const PictureLayout &base, int count, QSize room)
{
    const double smallest = std::min(1.0, double(kSmallestPicture) / std::max(1, base.picture));
    const double scale = largestScale(
        [&](double at) { return PictureGeometry(count, scaledPictures(base, at)).pageExtent(0); },
        room,
        smallest,
        kLargestGrowth);
    return scaledPictures(base, scale);
}

FaceGridMetrics fitFaces(const FaceGridMetrics &base, int faces, int namesPerFace, QSize room)
{
    const double smallest = std::min(1.0, double(kSmallestFace) / std::max(1, base.picture));
    const double scale = largestScale(
        [&](double at) {
            return FaceGridGeometry(faces, namesPerFace, scaledFaces(base, at)).pageExtent(0);
        },
        room,
        smallest,
        kLargestFaceGrowth);
    return scaledFaces(base, scale);
}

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
