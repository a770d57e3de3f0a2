#pragma once

#include "ui/painted_grid.h"

#include <QList>
#include <QPoint>

namespace lumivo::run {

// What the painted grids of a run share (digits, numbered lists, pictures): the page shown,
// the selected item, the highlight start, the answers of recall, and the result's
// show-correct hover: while the pointer is over a result the cells show what was to be
// recalled. Only the cells whose look changed are repainted. Items are what a run counts
// (a digit, a row, a picture, a name); cellOf() says which painted cell shows an item.
class RunGrid : public ui::PaintedGrid
{
    Q_OBJECT
public:
    virtual int pageCount() const = 0;
    virtual int pageOf(int item) const = 0;
    virtual int firstOnPage(int page) const = 0;
    // The middle of an item, in the grid's coordinates (for keeping it in view).
    virtual QPoint itemCentre(int item) const = 0;

    int page() const { return m_page; }
    void setPage(int page);
    int selected() const { return m_selected; }
    void setSelected(int item);
    int highlightStart() const { return m_start; }
    void setHighlightStart(int start);
    bool showsCorrect() const { return m_showCorrect; }
    void setShowCorrect(bool show);

    // Repaints the items of the list that stand on the page shown.
    void changedOnPage(const QList<int> &items);

    // Sizes the page to the room the frame gives (see rules/fit_geometry.h); a grid with
    // sizes of its own keeps them.
    virtual void fitTo(QSize room) { Q_UNUSED(room); }

Q_SIGNALS:
    // Another page is shown.
    void pageShown(int page);
    // fitTo() gave the cells other places.
    void refitted();

protected:
    using ui::PaintedGrid::PaintedGrid;

    virtual bool isOnPage(int item, int page) const = 0;
    // A result is shown: the hover means something.
    virtual bool showsResult() const = 0;
    // The items whose look changes when the highlight start moves; none without a group.
    virtual QList<int> highlightChange(int from, int to) const
    {
        Q_UNUSED(from);
        Q_UNUSED(to);
        return {};
    }
    // The painted cell that shows an item.
    virtual int cellOf(int item) const { return item; }

    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int m_page = 0;
    int m_selected = -1;
    int m_start = 0;
    bool m_showCorrect = false;
};

// The answers a grid shows while recalling and in the result, one value an item: set whole
// (the grid repaints) or one at a time (only that item's cell repaints). Until answers are
// set the grid shows what is memorised.
template<typename Value>
class GridAnswers
{
public:
    GridAnswers(RunGrid &grid, int count) : m_grid(grid), m_count(count) {}

    bool shown() const { return m_shown; }
    const QList<Value> &all() const { return m_values; }
    Value at(int item) const { return m_values.value(item); }

    void setAll(const QList<Value> &values)
    {
        m_shown = true;
        m_values = values;
        m_values.resize(m_count);
        m_grid.update();
    }
    void set(int item, const Value &value)
    {
        if (item < 0 || item >= m_count)
            return;
        m_shown = true;
        m_values.resize(m_count);
        if (m_values.at(item) == value)
            return;
        m_values[item] = value;
        m_grid.changedOnPage({item});
    }

private:
    RunGrid &m_grid;
    int m_count;
    bool m_shown = false;
    QList<Value> m_values;
};

} // namespace lumivo::run
