#pragma once

#include <QWidget>

class QLineEdit;

namespace lumivo::ui {

class StyledLabel;

// A small number field with its unit after it ("30 sec"): a 1 px grey 200 border, 4 px
// corners, 120 px wide unless given, grey 200 when disabled. The text is cut with an
// ellipsis when it does not fit and the field is not being edited.
class UnitInput : public QWidget
{
    Q_OBJECT
public:
    explicit UnitInput(const QString &unit = {}, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }
    QString text() const;
    void setText(const QString &text);
    void setUnit(const QString &unit);
    void setInputWidth(int width);

protected:
    void changeEvent(QEvent *event) override;

private:
    QLineEdit *m_edit;
    StyledLabel *m_unit;
    class FieldFrame *m_frame;
};

} // namespace lumivo::ui
