#pragma once

#include <QRect>
#include <QSize>

// Where a select box's parts go: the box's width for its options, and the open list's place
// over the window. Pure, so that the rules are tested without a window.
namespace lumivo::ui {

// The width of a box whose widest option text is `widestText` px: the text whole, with the
// side padding and the chevron, never under the box's least width.
int selectBoxWidth(int widestText);
// The room for the value's text in a box `boxWidth` wide.
int selectValueWidth(int boxWidth);

struct ListPlacement
{
    QRect rect;           // the list, frame included, in the window's coordinates
    bool scrolls = false; // the options do not all fit
};

// The list of a box at `box` in a window of `window` size, `content` being its options' size
// frame included: below the box when it fits there, else above it when it fits there, else on
// the side with more room, scrolling. At least as wide as the box and the least list width;
// never past the window's edges.
ListPlacement placeList(const QRect &box, const QSize &content, const QSize &window);

} // namespace lumivo::ui
