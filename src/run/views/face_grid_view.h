#pragma once

#include "generation/picture_cache.h"
#include "run/rules/face_grid_geometry.h"
#include "run/rules/scoring.h"
#include "ui/painted_grid.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QStringList>

namespace lumivo::run {

// One page of faces, painted: each face's picture (a neutral box when it is absent) and,
// under it, by phase: its name in bold while memorising; its name cells with the answers and
// the selected cell while recalling; its name tiles in their result colours at the end,
// showing the names to recall while the pointer is over the grid. The same grid serves the
// three phases; a change repaints only the faces it touches.
class FaceGridView : public ui::PaintedGrid, private ui::GridSource
{
    Q_OBJECT
public:
    // `pictures` are the faces' picture addresses in the order shown, `decoded` the pictures
    // by address (null: every face a placeholder); `namesPerFace` is 1 or 2.
    FaceGridView(QStringList pictures,
                 generation::SharedPictures decoded,
                 int namesPerFace,
                 const rules::FaceGridMetrics &metrics = {},
                 QWidget *parent = nullptr);

    const rules::FaceGridGeometry &geometry() const { return m_geometry; }
    // Sizes the faces to the room the frame gives (the metrics given are the ones wanted).
    void fitTo(QSize room);
    int page() const { return m_page; }
    void setPage(int page);

    // Memorisation: one line under each face.
    void setCaptions(const QStringList &captions);
    QString caption(int face) const { return m_captions.value(face); }

    // Recall: the name cells show these answers, and the selected cell (-1: none) is marked.
    void setAnswers(const QStringList &answers);
    void setAnswer(int cell, const QString &answer);
    void setSelected(int cell);
    int selected() const { return m_selected; }

    // Result: the answers in their states' colours; the names to recall while the pointer is
    // over the grid.
    void setResult(const QStringList &answers,
                   const QStringList &expected,
                   const QList<rules::CellState> &states);
    bool showsCorrect() const { return m_showCorrect; }
    void setShowCorrect(bool show);

    // What a name cell shows now.
    QString nameText(int cell) const;
    // A name cell in the grid's coordinates; empty when it is not on the page shown.
    QRect nameCellRect(int cell) const;

Q_SIGNALS:
    // A click on a name cell of the page shown (recall).
    void nameClicked(int cell);
    // fitTo() gave the faces other places: whatever stands over a cell moves with it.
    void refitted();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum class Phase { Memorisation, Recall, Result };

    // GridSource, for the page shown: a cell is a face with its names.
    QSize gridSize() const override;
    int cellCount() const override;
    QRect cellRect(int face) const override;
    QList<int> cellsIn(const QRect &area) const override;
    int cellAt(const QPoint &point) const override;
    void paintCell(QPainter &painter, int face, const QRect &rect) const override;

    void paintPicture(QPainter &painter, int face) const;
    void paintName(QPainter &painter, int cell) const;
    void cellChanged(int cell);

    QStringList m_pictures;
    generation::SharedPictures m_decoded;
    rules::FaceGridMetrics m_wanted;
    rules::FaceGridGeometry m_geometry;
    bool m_joined; // the two name tiles of a face touch
    int m_page = 0;
    Phase m_phase = Phase::Memorisation;
    QStringList m_captions;
    QStringList m_answers;
    QStringList m_expected;
    QList<rules::CellState> m_states;
    int m_selected = -1;
    bool m_showCorrect = false;
    // The pictures of the page shown, scaled to their boxes once.
    mutable QHash<int, QPixmap> m_scaled;
};

} // namespace lumivo::run
