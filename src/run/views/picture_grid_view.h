#pragma once

#include "generation/picture_cache.h"
#include "run/rules/picture_geometry.h"
#include "run/rules/recall_selection.h"
#include "run/rules/scoring.h"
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
class PictureGridView : public ui::PaintedGrid, private ui::GridSource
{
    Q_OBJECT
public:
    PictureGridView(QStringList addresses,
                    rules::PictureLayout layout,
                    generation::SharedPictures pictures,
                    QWidget *parent = nullptr);

    const rules::PictureGeometry &geometry() const { return m_geometry; }
    int page() const { return m_page; }
    void setPage(int page);
    // The glowing picture (-1: none).
    void setGlow(int index);
    int glow() const { return m_glow; }
    void setRowWord(const QString &word) { m_rowWord = word; }

    void setAnswers(const rules::DigitAnswers &answers);
    void setAnswer(int index, std::optional<int> answer);
    void setSelected(int index);
    int selected() const { return m_selected; }
    // The result: states and the right places.
    void setResult(const QList<rules::CellState> &states, const QList<int> &places);
    void setShowCorrect(bool show);

    QPoint slotCentre(int index) const { return m_geometry.slotRect(index).center(); }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QSize gridSize() const override;
    int cellCount() const override;
    QRect cellRect(int index) const override;
    QList<int> cellsIn(const QRect &area) const override;
    int cellAt(const QPoint &point) const override;
    void paintCell(QPainter &painter, int index, const QRect &rect) const override;
    void paintBackground(QPainter &painter, const QRect &area) const override;

    void changedOnPage(const QList<int> &indices);
    const QPixmap &pictureOf(int index) const;

    QStringList m_addresses;
    rules::PictureGeometry m_geometry;
    generation::SharedPictures m_pictures;
    mutable QHash<QString, QPixmap> m_scaled;
    QString m_rowWord = QStringLiteral("Row");
    int m_page = 0;
    int m_glow = -1;
    bool m_recall = false;
    rules::DigitAnswers m_answers;
    int m_selected = -1;
    QList<rules::CellState> m_states;
    QList<int> m_places;
    bool m_showCorrect = false;
};

} // namespace lumivo::run
