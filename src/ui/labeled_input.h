#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;

namespace lumivo::ui {

class StyledLabel;
class Translator;
class FieldFrame;

// A form field: the label (first letter upper-cased) with an optional element at the far
// end of its line, the text field under it (8 px corners, grey 200 border; a blue ring when
// focused) and, 4 px under the field, the translated error in error main.
class LabeledInput : public QWidget
{
    Q_OBJECT
public:
    LabeledInput(const Translator &translator,
                 const QString &label = {},
                 QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }
    QString text() const;
    void setText(const QString &text);
    void setLabel(const QString &label);
    void setRightElement(QWidget *element);
    // A translation key; empty clears the error.
    void setError(const QString &errorKey);
    QString error() const { return m_errorKey; }
    QString errorText() const;

private:
    void retranslate();

    const Translator &m_translator;
    QString m_errorKey;
    StyledLabel *m_label;
    QWidget *m_labelRow;
    QPointer<QWidget> m_right;
    FieldFrame *m_field;
    QLineEdit *m_edit;
    StyledLabel *m_error;
};

} // namespace lumivo::ui
