#pragma once

#include <QScrollArea>

namespace lumivo::ui {

// A flexible area taking the remaining height that scrolls vertically, never horizontally,
// with the thin 5 px scroll bar of the theme.
class ScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit ScrollArea(QWidget *parent = nullptr);

    // The scrolled widget; it takes the area's width.
    void setContent(QWidget *content);
    // The scrolled widget centred in the area while it fits, at its top once it is taller
    // than the area; at its own width centred across, or at the area's width (up to its
    // maximum width, centred across).
    void setCentredContent(QWidget *content, bool fullWidth = false);
};

// The style sheet of the thin scroll bar, from the palette.
QString thinScrollBarStyle(Qt::Orientation orientation = Qt::Vertical);

} // namespace lumivo::ui
