#pragma once

#include "ui/styled_label.h"

namespace lumivo::accounts {

// A text that acts as a link: pointer cursor, a click emits clicked().
class LinkLabel : public ui::StyledLabel
{
    Q_OBJECT
public:
    LinkLabel(ui::TextStyle style, const QString &text, QWidget *parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace lumivo::accounts
