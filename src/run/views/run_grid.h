#pragma once

#include "ui/painted_grid.h"

#include <QList>

namespace lumivo::run {

// What the painted grids of a run share (digits, numbered lists, pictures): the page shown,
// the selected cell, and the result's show-correct hover: while the pointer is over a result
// the cells show what was to be recalled. Only the cells whose look changed are repainted.
class RunGrid : public ui::PaintedGrid
{
    Q_OBJECT
public:
    int page() const { return m_page; }
    void setPage(int page);
    int selected() const { return m_selected; }
    void setSelected(int index);
    bool showsCorrect() const { return m_showCorrect; }
    void setShowCorrect(bool show);

Q_SIGNALS:
    // Another page is shown.
    void pageShown(int page);

protected:
    using ui::PaintedGrid::PaintedGrid;

    virtual int pageCount() const = 0;
    virtual bool isOnPage(int index, int page) const = 0;
    // A result is shown: the hover means something.
    virtual bool showsResult() const = 0;

    // Repaints the cells of the list that stand on the page shown.
    void changedOnPage(const QList<int> &indices);

    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int m_page = 0;
    int m_selected = -1;
    bool m_showCorrect = false;
};

} // namespace lumivo::run
