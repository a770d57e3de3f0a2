#pragma once

#include <QWidget>

class QVBoxLayout;

namespace lumivo::ui {

// A 3 px strip of the teeth picture on top of a grey 50 block holding the content.
class TeethStrip : public QWidget
{
    Q_OBJECT
public:
    explicit TeethStrip(QWidget *parent = nullptr);
    QVBoxLayout *column(int spacing = 0);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace lumivo::ui
