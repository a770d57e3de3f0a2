#pragma once

// Where the faces of a names-and-faces page lie: pages of 9 faces in rows of 3, each face its
// picture with its names centred below, hit-testing of a point to a face or a name cell.
// Coordinates are those of one page, in pixels, from its top left corner.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace lumivo::run::rules {

inline constexpr int kFacesPerRow = 3;
inline constexpr int kFacesPerPage = 9;

struct FaceGridMetrics
{
    int picture = 200;    // square
    int slotWidth = 300;  // a face's column, its picture and names centred in it
    int nameGap = 10;     // between the picture and the names
    int nameHeight = 36;  // the caption line, the recall cells and the result tiles
    int rowGap = 40;      // between rows of faces
    int singleName = 200; // the one name cell of first-name mode
    int pairName = 124;   // each of the two cells of full-name mode
    int pairGap = 4;      // between the two; 0 joins them
    bool operator==(const FaceGridMetrics &) const = default;
};

class FaceGridGeometry
{
public:
    // `namesPerFace` is 1 or 2: the name cells under each face.
    FaceGridGeometry(int faces, int namesPerFace, FaceGridMetrics metrics = {});

    int faces() const { return m_faces; }
    int namesPerFace() const { return m_namesPerFace; }
    const FaceGridMetrics &metrics() const { return m_metrics; }
    int cells() const { return m_faces * m_namesPerFace; }
    int cellsPerPage() const { return kFacesPerPage * m_namesPerFace; }
    int pages() const;
    int firstOnPage(int page) const;
    int countOnPage(int page) const;
    bool onPage(int face, int page) const;
    int pageOfCell(int cell) const;

    QSize pageExtent(int page) const;
    // A face on its own page: its column (picture and names), its picture, the line under it.
    QRect slotRect(int face) const;
    QRect pictureRect(int face) const;
    QRect captionRect(int face) const;
    // A name cell (face × namesPerFace + part) on its face's page; empty outside the grid.
    QRect nameRect(int cell) const;
    // The face or the name cell under a point of a page, or -1.
    int faceAt(int page, QPoint point) const;
    int nameAt(int page, QPoint point) const;

private:
    int rowPitch() const;

    int m_faces;
    int m_namesPerFace;
    FaceGridMetrics m_metrics;
};

} // namespace lumivo::run::rules
