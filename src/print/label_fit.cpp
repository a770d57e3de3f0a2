#include "label_fit.h"

#include <algorithm>

namespace lumivo::print {

LabelFit fitLabel(qreal width, qreal points, qreal cellWidth, qreal indent, qreal minIndent)
{
    if (width <= cellWidth - indent)
        return {indent, points};
    if (width <= cellWidth - minIndent)
        return {cellWidth - width, points};
    // Text width grows with its size.
    return {minIndent, points * std::max<qreal>(0, cellWidth - minIndent) / width};
}

} // namespace lumivo::print
