#pragma once

// Where the rows of a numbered list stand (random words, fictional dates): pages of rows cut
// into columns side by side, each row a number, a cell (the word or the date) and, for dates,
// the event after it. Coordinates are those of one page, in pixels.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace lumivo::run::rules {

struct ListLayout
{
    int pageSize = 100; // rows a page holds
    int perColumn = 20; // rows a column holds
    int numberWidth = 32;
    int cellWidth = 168;
    int trailingWidth = 0; // the event of a date row
    int rowHeight = 32;
    int columnGap = 20;
    int padding = 8; // inside a column's card
    bool operator==(const ListLayout &) const = default;
};

// Random words: pages of 100 in columns of 20. School recall: pages of 50 in columns of 10,
// cells of 200 × 37. Fictional dates: pages of 30 in one column, the event after the date.
inline constexpr ListLayout kWordList{100, 20, 32, 168, 0, 32, 20, 8};
inline constexpr ListLayout kSchoolWordRecall{50, 10, 40, 200, 0, 41, 20, 8};
inline constexpr ListLayout kDateList{30, 30, 48, 100, 660, 36, 20, 8};

class ListGeometry
{
public:
    ListGeometry(int count, ListLayout layout);

    int count() const { return m_count; }
    const ListLayout &layout() const { return m_layout; }
    int pages() const;
    int pageOf(int index) const;
    int firstOnPage(int page) const;
    int countOnPage(int page) const;
    bool onPage(int index, int page) const;

    QSize pageExtent(int page) const;
    // The card of the c-th column of a page.
    QRect columnRect(int page, int column) const;
    // A row of the list on its own page, and its parts; empty outside the list.
    QRect rowRect(int index) const;
    QRect numberRect(int index) const;
    QRect cellRect(int index) const;
    QRect trailingRect(int index) const;
    // The row under a point of a page, or -1.
    int rowAt(int page, QPoint point) const;

private:
    int columnWidth() const;
    int columnsOnPage(int page) const;

    int m_count;
    ListLayout m_layout;
};

} // namespace lumivo::run::rules
