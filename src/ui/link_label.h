#pragma once

#include "styled_label.h"

#include <functional>

namespace lumivo::ui {

// A text that acts as a link: the link colour, a pointer cursor, and a click emits clicked().
class LinkLabel : public StyledLabel
{
    Q_OBJECT
public:
    LinkLabel(TextStyle style, const QString &text, QWidget *parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// The link colour of the pages.
QColor linkColour();

} // namespace lumivo::ui
