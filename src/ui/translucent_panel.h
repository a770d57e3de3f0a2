#pragma once

#include <QWidget>

class QVBoxLayout;

namespace lumivo::ui {

// White at 40 % with a 1 px white border, 16 px corners; 24 px padding above and below,
// 40 px at the sides.
class TranslucentPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TranslucentPanel(QWidget *parent = nullptr);
    QVBoxLayout *column(int spacing = 0);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace lumivo::ui
