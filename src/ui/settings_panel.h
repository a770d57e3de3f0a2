#pragma once

#include "raised_panel.h"

class QVBoxLayout;

namespace lumivo::ui {

class SettingRow;
class StyledLabel;
class Translator;

// The settings of an exercise: a raised panel whose first line is the centred title
// "Exercise settings" (subtitle1), followed by its rows.
class SettingsPanel : public RaisedPanel
{
    Q_OBJECT
public:
    explicit SettingsPanel(const Translator &translator, QWidget *parent = nullptr);

    SettingRow *addRow(const QString &title, QWidget *control);

private:
    const Translator &m_translator;
    StyledLabel *m_title;
    QVBoxLayout *m_rows;
};

} // namespace lumivo::ui
