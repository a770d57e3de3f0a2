#include "confirm_dialog.h"

#include "metrics.h"
#include "pill_button.h"
#include "raised_panel.h"
#include "styled_label.h"
#include "translator.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lumivo::ui {

using namespace metrics;

ConfirmDialog::ConfirmDialog(const Translator &translator, QWidget *anchor)
    : AppDialog(anchor)
    , m_translator(translator)
    , m_title(new StyledLabel(TextStyle::H3))
    , m_text(new StyledLabel(TextStyle::Body1))
    , m_yes(new PillButton({}, PillButton::Variant::Contained))
    , m_no(new PillButton({}, PillButton::Variant::Outlined))
{
    auto *panel = new RaisedPanel;
    panel->setRadius(kDialogRadius);
    auto *column = panel->column();
    m_title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_title->setWordWrap(true);
    column->addWidget(m_title);
    column->addSpacing(kConfirmTextGap);
    m_text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_text->setWordWrap(true);
    column->addWidget(m_text);
    column->addSpacing(kConfirmButtonsGap);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(kConfirmButtonSpacing);
    buttons->addStretch();
    buttons->addWidget(m_yes);
    buttons->addWidget(m_no);
    buttons->addStretch();
    column->addLayout(buttons);
    setContent(panel);

    setDefaultFocus(m_yes);
    connect(m_yes, &PillButton::clicked, this, &ConfirmDialog::confirmed);
    connect(m_no, &PillButton::clicked, this, &ConfirmDialog::cancelled);
    connect(&translator, &Translator::languageChanged, this, &ConfirmDialog::retranslate);
    retranslate();
}

void ConfirmDialog::setTitle(const QString &title)
{
    m_title->setText(title.toUpper());
    setAccessibleName(title);
}

void ConfirmDialog::setText(const QString &text)
{
    m_text->setText(text);
    setAccessibleDescription(text);
}

void ConfirmDialog::retranslate()
{
    m_yes->setText(m_translator.t(QStringLiteral("yes")));
    m_no->setText(m_translator.t(QStringLiteral("no")));
}

} // namespace lumivo::ui
