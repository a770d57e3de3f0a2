#pragma once

#include <QWidget>

namespace lumivo::ui {

class StyledLabel;

// One setting: the title (body1) on the left and its control on the right, vertically
// centred, at least 20 px apart, 20 px above the row.
class SettingRow : public QWidget
{
    Q_OBJECT
public:
    SettingRow(const QString &title, QWidget *control, QWidget *parent = nullptr);
    void setTitle(const QString &title);
    QWidget *control() const { return m_control; }

private:
    void nameControl(const QString &title);

    StyledLabel *m_title;
    QWidget *m_control;
};

} // namespace lumivo::ui
