#pragma once

#include "generation/picture_cache.h"
#include "run/rules/picture_geometry.h"
#include "run/rules/recall_selection.h"
#include "run/rules/scoring.h"
#include "run_grid.h"

#include "ui/painted_grid.h"

#include <QHash>
#include <QPixmap>
#include <QStringList>

namespace lumivo::run {

// One page of a picture grid, painted (random and abstract images): the pictures row after
// row and, while recalling, a one-character cell under each for its place in the memorised
// row. The same grid serves the three phases: memorising (with, in school runs, a warm glow
// around the picture at the highlight start), recalling (the answers, the selected cell) and
// the result (the answers in their state colours, the right places while the pointer is over
// it).
class PictureGridView : public RunGrid, private ui::GridSource
{
    Q_OBJECT
public:
    PictureGridView(QStringList addresses,
                    rules::PictureLayout layout,
                    generation::SharedPictures pictures,
                    QWidget *parent = nullptr);

    const rules::PictureGeometry &geometry() const { return m_geometry; }
    // Outside school runs the pictures take their size from the room (the layout given is
    // the one wanted); the school frame scales its page itself.
    void fitTo(QSize room) override;
    // The glowing picture (-1: none).
    void setGlow(int index);
    int glow() const { return m_glow; }
    void setRowWord(const QString &word) { m_rowWord = word; }

    GridAnswers<std::optional<int>> &answers() { return m_answers; }
    // The result: states and the right places.
    void setResult(const QList<rules::CellState> &states, const QList<int> &places);

    int pageCount() const override { return m_geometry.pages(); }
    int pageOf(int index) const override { return m_geometry.pageOf(index); }
    int firstOnPage(int page) const override { return m_geometry.firstOnPage(page); }
    QPoint itemCentre(int index) const override { return m_geometry.slotRect(index).center(); }

private:
    bool isOnPage(int index, int page) const override { return m_geometry.onPage(index, page); }
    bool showsResult() const override { return !m_states.isEmpty(); }

    QSize gridSize() const override;
    int cellCount() const override;
    QRect cellRect(int index) const override;
    QList<int> cellsIn(const QRect &area) const override;
    int cellAt(const QPoint &point) const override;
    void paintCell(QPainter &painter, int index, const QRect &rect) const override;
    void paintBackground(QPainter &painter, const QRect &area) const override;

    const QPixmap &pictureOf(int index) const;
    // Scales the pictures of the page after the shown one while nothing else is to be done,
    // so that turning to it paints at once.
    void prepareNextPage();

    QStringList m_addresses;
    rules::PictureLayout m_wanted;
    rules::PictureGeometry m_geometry;
    generation::SharedPictures m_pictures;
    mutable QHash<QString, QPixmap> m_scaled;
    QString m_rowWord = QStringLiteral("Row");
    int m_glow = -1;
    GridAnswers<std::optional<int>> m_answers;
    QList<rules::CellState> m_states;
    QList<int> m_places;
};

} // namespace lumivo::run
