#include "face_recall_view.h"

#include "cell_editor.h"

#include <QKeyEvent>

namespace lumivo::run {

FaceRecallView::FaceRecallView(const QStringList &pictures,
                               const generation::SharedPictures &decoded,
                               int namesPerFace,
                               QWidget *parent)
    : FacePagesView(new FaceGridView(pictures, decoded, namesPerFace), parent)
    , m_cells(m_grid->geometry().cells(), m_grid->geometry().cellsPerPage())
    , m_editor(new CellEditor(m_grid))
{
    setObjectName(QStringLiteral("faceRecall"));
    m_grid->setAnswers(m_cells.answers());
    connect(m_editor, &CellEditor::edited, this, [this](const QString &text) {
        m_cells.setAnswer(text);
        m_grid->setAnswer(m_cells.selected(), m_cells.answers().value(m_cells.selected()));
    });
    connect(m_grid, &FaceGridView::refitted, this, &FaceRecallView::showSelection);
    connect(m_grid, &FaceGridView::nameClicked, this, [this](int cell) {
        if (m_cells.select(cell))
            showSelection();
    });
    showSelection();
}

bool FaceRecallView::takeKey(QKeyEvent *event)
{
    const Qt::KeyboardModifiers chords = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (event->key() != Qt::Key_Tab || (event->modifiers() & chords))
        return false;
    m_cells.selectNext();
    showSelection();
    return true;
}

void FaceRecallView::choosePage(int page)
{
    page = std::clamp(page, 0, pageCount() - 1);
    if (page == m_grid->page())
        return;
    m_cells.selectPage(page);
    showSelection();
}

void FaceRecallView::showEvent(QShowEvent *event)
{
    FacePagesView::showEvent(event);
    // The editor takes the focus once the view is on screen.
    showSelection();
}

void FaceRecallView::showSelection()
{
    const int selected = m_cells.selected();
    if (selected < 0)
        return;
    const int page = m_cells.selectedPage();
    if (page != m_grid->page()) {
        m_grid->setPage(page);
        Q_EMIT framingChanged();
    }
    m_grid->setSelected(selected);
    const QRect cell = m_grid->nameCellRect(selected);
    m_editor->place(cell, m_cells.answers().at(selected));
    Q_EMIT keepInView(m_grid->mapToParent(cell.center()));
}

} // namespace lumivo::run
