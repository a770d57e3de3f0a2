#include "labeled_input.h"

#include "field_frame.h"
#include "metrics.h"
#include "styled_label.h"
#include "text_painter.h"
#include "theme.h"
#include "translator.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtMath>

namespace lumivo::ui {

using namespace metrics;

LabeledInput::LabeledInput(const Translator &translator, const QString &label, QWidget *parent)
    : QWidget(parent)
    , m_translator(translator)
    , m_label(new StyledLabel(TextStyle::Body1))
    , m_labelRow(new QWidget)
    , m_edit(new QLineEdit)
    , m_error(new StyledLabel(TextStyle::Subtitle2))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *row = new QHBoxLayout(m_labelRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_label);
    row->addStretch();
    column->addWidget(m_labelRow);
    column->addSpacing(kLabelGap);

    styleBareLineEdit(m_edit);
    m_edit->setFixedHeight(qCeil(lineHeight(TextStyle::Body1)));
    m_field = new FieldFrame(m_edit, kFieldRadius);
    auto *fieldLayout = new QHBoxLayout(m_field);
    // 1 px border plus the field padding of 10 x 12.
    fieldLayout->setContentsMargins(kFieldPadH + 1, kFieldPadV + 1, kFieldPadH + 1, kFieldPadV + 1);
    fieldLayout->addWidget(m_edit);
    column->addWidget(m_field);

    m_error->setColour(Theme::instance().palette.errorText);
    m_error->setWordWrap(true);
    // The error's line is kept free while there is no error, so that nothing around the
    // field moves as texts come and go.
    m_error->setContentsMargins(0, kErrorGap, 0, 0);
    m_error->setMinimumHeight(kErrorGap + qCeil(lineHeight(TextStyle::Subtitle2)));
    column->addWidget(m_error);
    column->addStretch(); // a taller box leaves its room below the field

    setLabel(label);
    connect(&translator, &Translator::languageChanged, this, &LabeledInput::retranslate);
    setFocusProxy(m_edit);
}

QString LabeledInput::text() const
{
    return m_edit->text();
}

void LabeledInput::setText(const QString &text)
{
    m_edit->setText(text);
}

void LabeledInput::setLabel(const QString &label)
{
    m_label->setText(capitalizeFirst(label));
    m_edit->setAccessibleName(m_label->text());
    m_labelRow->setVisible(!label.isEmpty() || m_right);
}

void LabeledInput::setRightElement(QWidget *element)
{
    if (m_right == element)
        return;
    if (m_right)
        m_right->deleteLater();
    m_right = element;
    if (element) {
        static_cast<QHBoxLayout *>(m_labelRow->layout())->addWidget(element);
        // It stands in the label row, over the field: Tab reaches it before the field.
        QWidget::setTabOrder(element, lineEdit());
    }
    m_labelRow->setVisible(!m_label->text().isEmpty() || m_right);
}

void LabeledInput::setError(const QString &errorKey)
{
    if (m_errorKey == errorKey)
        return;
    m_errorKey = errorKey;
    retranslate();
}

QString LabeledInput::errorText() const
{
    return m_errorKey.isEmpty() ? QString() : m_translator.t(m_errorKey);
}

void LabeledInput::retranslate()
{
    m_error->setText(errorText());
    m_edit->setAccessibleDescription(errorText()); // read out with the field
}

} // namespace lumivo::ui
