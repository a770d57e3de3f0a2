#pragma once

#include "peg_pages_model.h"

#include <QAbstractScrollArea>

#include <functional>

class QTextLayout;
class QTextLine;

namespace lumivo::pegs {

// The word font of the table (15 px bold), a text's width in it, and the lines a word is laid
// out in at a width, as the table draws it.
QFont pegWordFont();
qreal pegWordWidth(const QString &text);
QList<QTextLine> pegWordLines(QTextLayout &layout, qreal width);

// The entries of a peg table in columns, painted at a scale: each row its picture, word,
// number label and progress mark (six bars, or a check with the entry faded once mastered).
// Scrolls vertically only; a click on an entry (not its mark) reports the entry. By keyboard
// the arrows, Home and End move a current entry (ringed), and Enter or Space report it.
class PegTableView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    // `countOf(id)`: the progress count of a peg, read on every paint.
    PegTableView(const TableLayout &layout,
                 std::function<int(const QString &id)> countOf,
                 QWidget *parent = nullptr);

    // The size of all columns at scale 1.
    QSize naturalSize() const { return m_natural; }
    void setScale(qreal scale);
    qreal scale() const { return m_scale; }
    // Where an entry stands at scale 1, in the content (for tests and the overlay).
    QRectF entryRect(int index) const { return m_entries.value(index).row; }
    QRectF wordRect(int index) const { return m_entries.value(index).word; }
    int columnWidth() const { return m_layout.columnWidth; }
    int entryCount() const { return int(m_entries.size()); }
    int currentEntry() const { return m_current; }

Q_SIGNALS:
    void entryClicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void setCurrent(int index);
    struct Entry
    {
        QRectF row;  // the whole row
        QRectF word; // the word's box
        bool lastColumn = false;
    };
    void layOut();
    void updateScrollRange();
    int entryAt(QPoint viewportPoint) const;

    TableLayout m_layout;
    std::function<int(const QString &id)> m_countOf;
    RowGeometry m_row;
    QList<Entry> m_entries;
    QSize m_natural;
    qreal m_scale = 1.0;
    int m_current = -1;
    bool m_ring = false;
};

// The white card that holds the table, with its lip and shadow; scaled down with it.
class PegTableCard : public QWidget
{
    Q_OBJECT
public:
    explicit PegTableCard(PegTableView *view, QWidget *parent = nullptr);
    // Fits the card into `room` (scaled down, never up) and centres it there.
    void fitInto(const QRect &room);
    PegTableView *view() const { return m_view; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PegTableView *m_view;
};

} // namespace lumivo::pegs
