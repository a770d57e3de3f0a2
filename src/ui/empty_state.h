#pragma once

#include "icons.h"

#include <QWidget>

namespace lumivo::ui {

class StyledLabel;

// A centred icon at three times its size in grey 700 and, 12 px under it, a text in a
// 400 px box.
class EmptyState : public QWidget
{
    Q_OBJECT
public:
    EmptyState(IconKind icon, const QString &text, QWidget *parent = nullptr);
    void setText(const QString &text);
    void setIcon(IconKind icon);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    IconKind m_icon;
    StyledLabel *m_label;
};

} // namespace lumivo::ui
