#pragma once

#include "key_hint.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace lumivo::ui {

class RoundIconButton;
class Translator;

// The keys of a page, explained: covers its parent (the whole page) over a navy backdrop,
// with the key hints side by side on a translucent panel in the middle and a round close
// button 20 px from the top right corner. Escape closes it too. Hidden until opened.
class KeyHelpOverlay : public QWidget
{
    Q_OBJECT
public:
    KeyHelpOverlay(const Translator &translator,
                   const QList<KeyHint::Kind> &hints,
                   QWidget *parent);

    void open();
    void close();
    bool isOpen() const { return isVisible(); }
    RoundIconButton *closeButton() const { return m_close; }

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    RoundIconButton *m_close;
    QPointer<QWidget> m_focusBefore; // gets the focus back on close
};

} // namespace lumivo::ui
