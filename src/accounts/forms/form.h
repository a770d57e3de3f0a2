#pragma once

#include "form_rules.h"

#include <QList>
#include <QObject>

namespace lumivo::ui {
class LabeledInput;
}

namespace lumivo::accounts {

// Validation of a page's fields: a field's text shows once the field has been left or a
// submit has been tried, and then follows every change.
class Form : public QObject
{
    Q_OBJECT
public:
    explicit Form(QObject *parent = nullptr);

    void addField(ui::LabeledInput *field, FieldRule rule);
    // Marks every field as tried and shows their texts; true when all are valid.
    bool trySubmit();
    bool isValid() const;
    // Whether leaving a field shows its text (true by default); when false a field's text
    // shows only once a submit has been tried.
    void setRevealOnLeave(bool reveal) { m_revealOnLeave = reveal; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Field
    {
        ui::LabeledInput *input;
        QObject *edit; // the input's line edit, told apart by address only
        FieldRule rule;
        bool shown = false;
    };
    void refresh(Field &field);

    QList<Field> m_fields;
    bool m_revealOnLeave = true;
};

} // namespace lumivo::accounts
