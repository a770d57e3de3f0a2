#pragma once

#include "face_pages_view.h"

#include "run/rules/name_cells.h"

namespace lumivo::run {

class CellEditor;

// Recalling names: the faces in the recall order, one text cell under each in first-name
// mode, a first-name and a last-name cell side by side in full-name mode. The cell editor
// stands on the selected cell; Tab moves the selection on (from the last cell back to the
// first), a click selects a cell, the page follows the selection and choosing a page selects
// its first cell. Arrows do nothing here.
class FaceRecallView : public FacePagesView
{
    Q_OBJECT
public:
    FaceRecallView(const QStringList &pictures,
                   const generation::SharedPictures &decoded,
                   int namesPerFace,
                   QWidget *parent = nullptr);

    // One answer per cell, as typed (cut to the longest answer kept).
    const QStringList &answers() const { return m_cells.answers(); }
    int selected() const { return m_cells.selected(); }
    CellEditor *editor() const { return m_editor; }

    bool takeKey(QKeyEvent *event) override;
    void choosePage(int page) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Shows the selection: its page, its mark, the editor on it, kept in view.
    void showSelection();

    rules::NameCells m_cells;
    CellEditor *m_editor;
};

} // namespace lumivo::run
