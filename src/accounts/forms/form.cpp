#include "form.h"

#include "ui/labeled_input.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace lumivo::accounts {

Form::Form(QObject *parent)
    : QObject(parent)
{
}

void Form::addField(ui::LabeledInput *input, FieldRule rule)
{
    m_fields.append({input, input->lineEdit(), std::move(rule), false});
    QLineEdit *edit = input->lineEdit();
    // Leaving is the focus moving on, not Enter (which ends editing without leaving) nor the
    // window losing focus.
    edit->installEventFilter(this);
    // Every change re-checks the fields already shown (a repeat field follows its original).
    connect(edit, &QLineEdit::textChanged, this, [this] {
        for (Field &field : m_fields)
            refresh(field);
    });
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusOut || !m_revealOnLeave)
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    for (Field &field : m_fields) {
        // A page being closed takes the focus from a field whose input is already going: it
        // no longer reads as an input then, and is left alone.
        if (field.edit == watched && qobject_cast<ui::LabeledInput *>(static_cast<QObject *>(field.input))) {
            field.shown = true;
            refresh(field);
        }
    }
    return false;
}

void Form::refresh(Field &field)
{
    field.input->setError(field.shown ? field.rule(field.input->text()) : QString());
}

bool Form::trySubmit()
{
    for (Field &field : m_fields) {
        field.shown = true;
        refresh(field);
    }
    return isValid();
}

bool Form::isValid() const
{
    for (const Field &field : m_fields) {
        if (!field.rule(field.input->text()).isEmpty())
            return false;
    }
    return true;
}

} // namespace lumivo::accounts
