#pragma once

#include <QWidget>

class QLineEdit;

namespace lumivo::ui {

// The box around a text field: a border that turns blue 200 with a 3 px ring of blue 100
// at 20 % while the field has the focus.
class FieldFrame : public QWidget
{
    Q_OBJECT
public:
    FieldFrame(QLineEdit *edit, int radius, QWidget *parent = nullptr);

    void setFilled(const QColor &colour);
    bool hasFieldFocus() const { return m_focused; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLineEdit *m_edit;
    int m_radius;
    QColor m_fill;
    bool m_focused = false;
    bool m_ring;
};

// Makes a line edit borderless and transparent, in body1.
void styleBareLineEdit(QLineEdit *edit);

} // namespace lumivo::ui
