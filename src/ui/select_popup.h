#pragma once

#include <QWidget>

namespace lumivo::ui {

class ScrollArea;
class SelectBox;
class SelectOptionsView;

// The open list of a SelectBox: a layer over the whole window that closes on a click
// outside the list, holding the list itself (white, grey 200 border, 8 px corners, 4 px
// padding, at least 120 px wide, as high as its options where the window has the room, else
// scrolling).
class SelectPopup : public QWidget
{
    Q_OBJECT
public:
    explicit SelectPopup(SelectBox *box);

    void open();
    int highlighted() const;
    void setHighlighted(int index);
    QWidget *list() const { return m_list; }
    // The rectangle of an option in the popup's coordinates (for tests and scrolling).
    QRect optionRect(int index) const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class SelectOptionsView;
    bool handleKey(class QKeyEvent *event);
    void choose(int index);
    void place();

    SelectBox *m_box;
    QWidget *m_list;
    ScrollArea *m_scroll;
    SelectOptionsView *m_view;
    int m_keyHandler = 0;
};

} // namespace lumivo::ui
