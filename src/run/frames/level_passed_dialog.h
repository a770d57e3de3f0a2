#pragma once

#include "ui/app_dialog.h"

namespace lumivo::ui {
class BigButton;
} // namespace lumivo::ui

namespace lumivo::run {

// Told when a student's run passes a level: "БАЯР ХҮРГЭЕ", the line naming the level, the
// badge with the level's picture in it and "Хаах", which closes the dialog. The texts are
// the same in every language.
class LevelPassedDialog : public ui::AppDialog
{
    Q_OBJECT
public:
    // `levelIndex` counts from 0; the picture of level 1 or 9 stands in for one out of range.
    LevelPassedDialog(const QString &levelName, int levelIndex, QWidget *anchor);

    ui::BigButton *closeButton() const { return m_close; }
    // The asset of the level's picture: "/images/general/level4.png".
    QString levelPicture() const { return m_levelPicture; }

private:
    QString m_levelPicture;
    ui::BigButton *m_close;
};

} // namespace lumivo::run
