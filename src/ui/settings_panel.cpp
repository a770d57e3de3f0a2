#include "settings_panel.h"

#include "setting_row.h"
#include "styled_label.h"
#include "translator.h"

#include <QVBoxLayout>

namespace lumivo::ui {

SettingsPanel::SettingsPanel(const Translator &translator, QWidget *parent)
    : RaisedPanel(parent), m_translator(translator), m_title(new StyledLabel(TextStyle::Subtitle1))
{
    m_rows = column();
    m_title->setAlignment(Qt::AlignCenter);
    m_rows->addWidget(m_title);
    auto retranslate = [this] {
        m_title->setText(m_translator.t(QStringLiteral("exercise.exerciseSettings")));
    };
    retranslate();
    connect(&translator, &Translator::languageChanged, this, retranslate);
}

SettingRow *SettingsPanel::addRow(const QString &title, QWidget *control)
{
    auto *row = new SettingRow(title, control);
    m_rows->addWidget(row);
    return row;
}

} // namespace lumivo::ui
