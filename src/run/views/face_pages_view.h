#pragma once

#include "face_grid_view.h"
#include "phase_view.h"

namespace lumivo::run {

// A phase of names and faces: one page of its face grid at a time, the page list turning
// the pages (there is no highlight group, so Left and Right turn them while memorising).
class FacePagesView : public PhaseView
{
    Q_OBJECT
public:
    // Takes the grid.
    explicit FacePagesView(FaceGridView *grid, QWidget *parent = nullptr);

    FaceGridView *grid() const { return m_grid; }

    int pageCount() const override;
    int currentPage() const override;
    void choosePage(int page) override;
    void fitTo(QSize room) override;

protected:
    FaceGridView *m_grid;
};

} // namespace lumivo::run
