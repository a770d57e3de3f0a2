#pragma once

// Where the cells of a painted digit grid lie: rows as cards with the "Row NN" caption at
// their right, pages of whole rows, hit-testing of a point to a cell. Coordinates are those
// of one page, in pixels, from its top left corner.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace lumivo::run::rules {

struct GridMetrics
{
    int cell = 22;         // square cells
    int gap = 2;           // between cells of a row
    int padding = 8;       // inside a row card
    int captionGap = 12;   // between the last cell and the caption
    int captionWidth = 60; // "Row 01"
    int rowGap = 8;        // between row cards
    bool operator==(const GridMetrics &) const = default;
};

// Random numbers outside school: rows of 40, pages of 1000. Binary: 30 and 630. School
// binary: 12 and 60 in large cells. School random-number recall: 8 and 80. Spoken: 30, one
// page.
struct DigitGridShape
{
    int rowLength = 40;
    int pageSize = 1000; // 0: one page holds everything
};
inline constexpr DigitGridShape kRandomNumbersGrid{40, 1000};
inline constexpr DigitGridShape kBinaryGrid{30, 630};
inline constexpr DigitGridShape kSchoolBinaryGrid{12, 60};
inline constexpr DigitGridShape kSchoolNumbersRecallGrid{8, 80};
inline constexpr DigitGridShape kSpokenGrid{30, 0};

class DigitGridGeometry
{
public:
    DigitGridGeometry(int count, DigitGridShape shape, GridMetrics metrics = {});

    int count() const { return m_count; }
    int rowLength() const { return m_shape.rowLength; }
    // The rows and pages asked for (a page size of 0 still means one page for everything).
    const DigitGridShape &shape() const { return m_shape; }
    const GridMetrics &metrics() const { return m_metrics; }
    int pageSize() const; // the items a page holds
    int pages() const;
    int firstOnPage(int page) const;
    int countOnPage(int page) const;
    int rowsOnPage(int page) const;
    bool onPage(int index, int page) const;

    QSize pageExtent(int page) const;
    // The card of the r-th row of a page, and its caption.
    QRect rowRect(int rowOnPage) const;
    QRect captionRect(int rowOnPage) const;
    // A cell of the grid, on its own page; an empty rect for an index outside the grid.
    QRect cellRect(int index) const;
    // The cell under a point of a page, or -1.
    int cellAt(int page, QPoint point) const;

    // "01" … "09", "10": the grid's row number (from 1, across pages) of a row of a page.
    int rowNumber(int page, int rowOnPage) const;
    static QString rowNumberText(int rowNumber);

private:
    int rowPitch() const { return m_metrics.cell + 2 * m_metrics.padding + m_metrics.rowGap; }
    int cellPitch() const { return m_metrics.cell + m_metrics.gap; }

    int m_count;
    DigitGridShape m_shape;
    GridMetrics m_metrics;
};

} // namespace lumivo::run::rules
