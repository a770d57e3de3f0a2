#include "form.h"

#include "ui/labeled_input.h"

#include <QEvent>
#include <QLineEdit>

namespace lumivo::accounts {

Form::Form(QObject *parent)
    : QObject(parent)
{
}

void Form::addField(ui::LabeledInput *input, FieldRule rule)
{
    m_fields.append({input, std::move(rule), false});
    const qsizetype index = m_fields.size() - 1;
    QLineEdit *edit = input->lineEdit();
    connect(edit, &QLineEdit::editingFinished, this, [this, index] {
        if (!m_revealOnLeave)
            return;
        m_fields[index].shown = true;
        refresh(m_fields[index]);
    });
    // Every change re-checks the fields already shown (a repeat field follows its original).
    connect(edit, &QLineEdit::textChanged, this, [this] {
        for (Field &field : m_fields)
            refresh(field);
    });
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
