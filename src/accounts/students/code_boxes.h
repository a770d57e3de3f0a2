#pragma once

#include "student_model.h"

#include <QWidget>

namespace lumivo::accounts {

// Draws the six boxes of a StudentCodeEntry: 56 x 64 px, rounded, the box at the cursor with
// the accent border. It takes no input itself.
class CodeBoxes : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kBoxWidth = 56;
    static constexpr int kBoxHeight = 64;
    static constexpr int kGap = 8;
    static constexpr int kRadius = 8;

    explicit CodeBoxes(QWidget *parent = nullptr);

    void setEntry(const StudentCodeEntry &entry);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StudentCodeEntry m_entry;
};

} // namespace lumivo::accounts
