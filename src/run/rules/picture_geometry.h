#pragma once

// Where pictures stand in a picture grid (random and abstract images): rows of pictures, a
// page of five rows, under each picture its answer cell while recalling, a "Row NN" caption
// after each row in school runs. Indices run over all pictures, row after row.

#include <QRect>
#include <QSize>

namespace lumivo::run::rules {

struct PictureLayout
{
    int rowLength = 5;
    int rowsPerPage = 5;
    int picture = 100;  // square
    int gap = 24;       // between pictures, and between rows
    int cellHeight = 0; // the answer cell under a picture; 0 while memorising
    int cellWidth = 32;
    int captionWidth = 0; // "Row 01" in school runs
    bool operator==(const PictureLayout &) const = default;
};

class PictureGeometry
{
public:
    PictureGeometry(int count, PictureLayout layout);

    int count() const { return m_count; }
    const PictureLayout &layout() const { return m_layout; }
    int pageSize() const { return m_layout.rowLength * m_layout.rowsPerPage; }
    int pages() const;
    int pageOf(int index) const;
    int firstOnPage(int page) const;
    int countOnPage(int page) const;
    bool onPage(int index, int page) const;

    QSize pageExtent(int page) const;
    // The picture and its cell (with the room around them) of an index on its page.
    QRect slotRect(int index) const;
    QRect pictureRect(int index) const;
    QRect cellRect(int index) const;
    QRect captionRect(int rowOnPage) const;
    int indexAt(int page, QPoint point) const;

private:
    int rowPitch() const;

    int m_count;
    PictureLayout m_layout;
};

} // namespace lumivo::run::rules
