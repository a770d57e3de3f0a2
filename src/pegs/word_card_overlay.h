#pragma once

#include "peg_tables.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace lumivo::ui {
class RoundIconButton;
class Translator;
} // namespace lumivo::ui

namespace lumivo::pegs {

// A peg table's entries one at a time, large, over the blurred and tinted page: the entry's
// card between previous and next buttons (no wrap-around), the arrow keys' hints under it,
// and a close button. The page forwards the arrow keys and Escape while it is open.
class WordCardOverlay : public QWidget
{
    Q_OBJECT
public:
    WordCardOverlay(const QString &tableKey,
                    const QList<NailWord> &words,
                    const ui::Translator &translator,
                    QWidget *page);

    void openAt(int index);
    void step(int delta); // -1 previous, +1 next; nothing past either end
    void close();
    int current() const { return m_current; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showCurrent();

    QString m_tableKey;
    QList<NailWord> m_words;
    const ui::Translator &m_translator;
    int m_current = 0;
    QPixmap m_backdrop;
    QWidget *m_cardHolder;
    QWidget *m_card = nullptr;
    ui::RoundIconButton *m_close = nullptr;
    ui::RoundIconButton *m_previous;
    ui::RoundIconButton *m_next;
    QPointer<QWidget> m_focusBefore;
};

} // namespace lumivo::pegs
