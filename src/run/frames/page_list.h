#pragma once

#include <QList>
#include <QWidget>

namespace lumivo::ui {
class LinkLabel;
class ScrollArea;
} // namespace lumivo::ui

namespace lumivo::run {

class PageButton;

// The run frame's page list: a scrolling column of round page buttons numbered from 1, the
// current one filled and kept in the middle of the column (only when there is more than one
// page), and under it the line "2 / 5", which brings the current page back into view.
class PageList : public QWidget
{
    Q_OBJECT
public:
    explicit PageList(QWidget *parent = nullptr);

    void setPages(int count, int current);
    int count() const { return m_count; }
    int current() const { return m_current; }
    QString line() const;

Q_SIGNALS:
    void pageChosen(int page);

private:
    void centreCurrent();

    ui::ScrollArea *m_scroll;
    QWidget *m_column;
    QList<PageButton *> m_buttons;
    ui::LinkLabel *m_line;
    int m_count = 0;
    int m_current = 0;
};

// A round numbered page button; `current` fills it.
class PageButton : public QWidget
{
    Q_OBJECT
public:
    PageButton(int page, int diameter, QWidget *parent = nullptr);
    void setCurrent(bool current);
    bool isCurrent() const { return m_current; }
    int page() const { return m_page; }
    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

Q_SIGNALS:
    void clicked(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_page;
    int m_diameter;
    bool m_current = false;
};

} // namespace lumivo::run
