#include "face_pages_view.h"

#include <QVBoxLayout>

namespace lumivo::run {

FacePagesView::FacePagesView(FaceGridView *grid, QWidget *parent) : PhaseView(parent), m_grid(grid)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid, 0, Qt::AlignHCenter);
}

int FacePagesView::pageCount() const
{
    return m_grid->geometry().pages();
}

int FacePagesView::currentPage() const
{
    return m_grid->page();
}

void FacePagesView::fitTo(QSize room)
{
    m_grid->fitTo(roomForGrid(room, m_grid));
}

void FacePagesView::choosePage(int page)
{
    page = std::clamp(page, 0, pageCount() - 1);
    if (page == m_grid->page())
        return;
    m_grid->setPage(page);
    Q_EMIT framingChanged();
}

} // namespace lumivo::run
