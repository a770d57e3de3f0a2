#pragma once

#include "peg_tables.h"

#include <QWidget>

namespace lumivo::ui {
class Translator;
}

namespace lumivo::pegs {

// One peg as a card of two halves: what the peg stands for (number, card or shapes) on the
// left, the peg's picture and word on the right, each half under its title.
class PegCard : public QWidget
{
    Q_OBJECT
public:
    PegCard(const QString &tableKey,
            const NailWord &word,
            const ui::Translator &translator,
            QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The number a number peg stands for as an integer ("00" shows 0, "07" shows 7).
QString numberShown(const QString &number);

} // namespace lumivo::pegs
