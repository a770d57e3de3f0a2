#pragma once

// How a page of a run fits the room its frame gives: the rows of a numbered list and of a
// digit grid take their height from the room so that the whole page shows at once, keeping
// the shapes of the default sizes (square digit cells, the widths in step with the rows),
// never below a legible size and growing in a larger window up to half as large again. When
// even the smallest sizes do not fit, the page keeps them and scrolls; the views keep the
// highlight and the selected cell in view.

#include "face_grid_geometry.h"
#include "grid_geometry.h"
#include "list_geometry.h"
#include "picture_geometry.h"

#include <QSize>

namespace lumivo::run::rules {

// The smallest sizes that stay legible: a list row holds the 15-pixel body text with room
// above and below, a digit cell its digit in the small bold type.
inline constexpr int kSmallestListRow = 20;
inline constexpr int kSmallestDigitCell = 18;
// A larger window grows a page up to this factor of its default sizes.
inline constexpr double kLargestGrowth = 1.5;

// A list whose fullest column has `rows` rows and whose fullest page has `columns` columns,
// in `room`.
ListLayout fitList(const ListLayout &base, int rows, int columns, QSize room);

// A digit grid in rows of `rowLength` whose fullest page has `rows` rows, in `room`.
GridMetrics fitGrid(const GridMetrics &base, int rowLength, int rows, QSize room);

// Pages of pictures and of faces are scaled as a whole, pictures and the room around them
// alike, to the largest size at which the fullest page fits: pictures of images no smaller
// than kSmallestPicture (their answer cells no smaller than holds a digit), faces no smaller
// than kSmallestFace with their names at full size, and faces grown no further than
// kLargestFaceGrowth, for they come at 150 pixels and blur beyond that.
inline constexpr int kSmallestPicture = 48;
inline constexpr int kSmallestPictureCellHeight = 24;
inline constexpr int kSmallestPictureCellWidth = 28;
inline constexpr int kSmallestFace = 96;
inline constexpr double kLargestFaceGrowth = 1.3;

// `count` pictures in rows and pages of `base`, in `room`.
PictureLayout fitPictures(const PictureLayout &base, int count, QSize room);

// `faces` faces with `namesPerFace` name cells each, in `room`.
FaceGridMetrics fitFaces(const FaceGridMetrics &base, int faces, int namesPerFace, QSize room);

} // namespace lumivo::run::rules
