#include "face_grid_geometry.h"

#include "paging.h"

#include <algorithm>

namespace lumivo::run::rules {

FaceGridGeometry::FaceGridGeometry(int faces, int namesPerFace, FaceGridMetrics metrics)
    : m_faces(std::max(0, faces))
    , m_namesPerFace(std::clamp(namesPerFace, 1, 2))
    , m_metrics(metrics)
{}

int FaceGridGeometry::pages() const
{
    return pageCount(m_faces, kFacesPerPage);
}

int FaceGridGeometry::firstOnPage(int page) const
{
    return std::clamp(page, 0, pages() - 1) * kFacesPerPage;
}

int FaceGridGeometry::countOnPage(int page) const
{
    return std::clamp(m_faces - firstOnPage(page), 0, kFacesPerPage);
}

bool FaceGridGeometry::onPage(int face, int page) const
{
    return face >= 0 && face < m_faces && pageOf(face, kFacesPerPage) == page;
}

int FaceGridGeometry::pageOfCell(int cell) const
{
    return pageOf(cell, cellsPerPage());
}

int FaceGridGeometry::rowPitch() const
{
    return m_metrics.picture + m_metrics.nameGap + m_metrics.nameHeight + m_metrics.rowGap;
}

QSize FaceGridGeometry::pageExtent(int page) const
{
    const int rows = (countOnPage(page) + kFacesPerRow - 1) / kFacesPerRow;
    const int height = rows > 0 ? rows * rowPitch() - m_metrics.rowGap : 0;
    return {kFacesPerRow * m_metrics.slotWidth, height};
}

QRect FaceGridGeometry::slotRect(int face) const
{
    if (face < 0 || face >= m_faces)
        return {};
    const int onPage = face % kFacesPerPage;
    return {(onPage % kFacesPerRow) * m_metrics.slotWidth,
            (onPage / kFacesPerRow) * rowPitch(),
            m_metrics.slotWidth,
            rowPitch() - m_metrics.rowGap};
}

QRect FaceGridGeometry::pictureRect(int face) const
{
    const QRect slot = slotRect(face);
    if (slot.isEmpty())
        return {};
    return {slot.x() + (slot.width() - m_metrics.picture) / 2,
            slot.y(),
            m_metrics.picture,
            m_metrics.picture};
}

QRect FaceGridGeometry::captionRect(int face) const
{
    const QRect slot = slotRect(face);
    if (slot.isEmpty())
        return {};
    return {slot.x(), slot.bottom() + 1 - m_metrics.nameHeight, slot.width(), m_metrics.nameHeight};
}

QRect FaceGridGeometry::nameRect(int cell) const
{
    if (cell < 0 || cell >= cells())
        return {};
    const QRect line = captionRect(cell / m_namesPerFace);
    if (m_namesPerFace == 1)
        return {line.x() + (line.width() - m_metrics.singleName) / 2,
                line.y(),
                m_metrics.singleName,
                line.height()};
    const int pair = 2 * m_metrics.pairName + m_metrics.pairGap;
    const int left = line.x() + (line.width() - pair) / 2;
    const int part = cell % 2;
    return {left + part * (m_metrics.pairName + m_metrics.pairGap),
            line.y(),
            m_metrics.pairName,
            line.height()};
}

int FaceGridGeometry::faceAt(int page, QPoint point) const
{
    const int first = firstOnPage(page);
    for (int face = first; face < first + countOnPage(page); ++face) {
        if (slotRect(face).contains(point))
            return face;
    }
    return -1;
}

int FaceGridGeometry::nameAt(int page, QPoint point) const
{
    const int face = faceAt(page, point);
    if (face < 0)
        return -1;
    for (int part = 0; part < m_namesPerFace; ++part) {
        const int cell = face * m_namesPerFace + part;
        if (nameRect(cell).contains(point))
            return cell;
    }
    return -1;
}

} // namespace lumivo::run::rules
