#pragma once

// The answers and the selection of a names recall: one text cell per name asked, Tab moving
// the selection on (from the last cell back to the first), the page following the selection.

#include <QString>
#include <QStringList>

namespace lumivo::run::rules {

class NameCells
{
public:
    // `cellsPerPage` cells to a page (the name cells of 9 faces).
    NameCells(int count, int cellsPerPage);

    int count() const { return int(m_answers.size()); }
    // -1 only when there are no cells.
    int selected() const { return m_selected; }
    int selectedPage() const;
    const QStringList &answers() const { return m_answers; }

    // A click on a cell; false outside the cells or when it is selected already.
    bool select(int cell);
    // Tab.
    void selectNext();
    // The page list: the page's first cell.
    void selectPage(int page);
    // What the editor of the selected cell holds, cut to the longest answer kept.
    void setAnswer(const QString &text);

private:
    QStringList m_answers;
    int m_cellsPerPage;
    int m_selected;
};

} // namespace lumivo::run::rules
