#pragma once

#include "memo_view.h"
#include "phase_view.h"

#include "generation/picture_cache.h"
#include "run/rules/picture_geometry.h"
#include "run/rules/recall_selection.h"
#include "run/rules/scoring.h"

#include <QStringList>

namespace lumivo::run {

class PictureGridView;

// What a picture grid needs besides its pictures: its layout and the decoded pictures.
struct PictureLook
{
    rules::PictureLayout layout;
    generation::SharedPictures pictures;
};

// Memorising pictures. Outside school runs there is no group: Left and Right turn pages (the
// run page does). In school runs the picture at the highlight start glows and moves by
// `groupSize` with the keys, the arrows and the metronome.
class PictureMemoView : public MemoView
{
    Q_OBJECT
public:
    PictureMemoView(const RunEnv &env,
                    const QStringList &addresses,
                    const PictureLook &look,
                    int groupSize, // 0 outside school runs
                    double metronomeSeconds,
                    QWidget *parent = nullptr);

    PictureGridView *grid() const { return m_grid; }
    int highlightStart() const { return m_start; }

    bool takeKey(QKeyEvent *event) override;
    bool highlightOn() const override { return m_groupSize > 0; }
    std::optional<rules::ArrowButtons> arrows() const override;
    void arrowClicked(SchoolFrame::Arrow which) override;

protected:
    bool nextGroupByBeat() override;
    void pageChosen(int page) override;

private:
    void moveTo(int start);

    int m_groupSize;
    int m_start = 0;
    PictureGridView *m_grid;
};

// Recalling places: a cell under each picture of the reordered rows, 1 to the row length,
// each place once a row. In school runs Down and Right go to the next cell, Up and Left to the
// previous, the arrows too, and the selected cell's picture glows.
class PictureRecallView : public PhaseView
{
    Q_OBJECT
public:
    PictureRecallView(const RunEnv &env,
                      const QStringList &addresses,
                      const PictureLook &look,
                      bool school,
                      QWidget *parent = nullptr);

    PictureGridView *grid() const { return m_grid; }
    const rules::DigitAnswers &answers() const { return m_cells.answers(); }
    int selected() const { return m_cells.selected(); }

    bool takeKey(QKeyEvent *event) override;
    std::optional<rules::ArrowButtons> arrows() const override;
    void arrowClicked(SchoolFrame::Arrow which) override;

protected:
    void pageChosen(int page) override;

private:
    void show(int before);

    bool m_school;
    rules::DigitCells m_cells;
    PictureGridView *m_grid;
};

// The result: each cell in its state colour, the right places under the pointer.
class PictureResultView : public PhaseView
{
    Q_OBJECT
public:
    PictureResultView(const RunEnv &env,
                      const QStringList &addresses,
                      const PictureLook &look,
                      const rules::DigitAnswers &answers,
                      const QList<int> &places,
                      bool arrows,
                      QWidget *parent = nullptr);

    PictureGridView *grid() const { return m_grid; }

    std::optional<rules::ArrowButtons> arrows() const override;
    void arrowClicked(SchoolFrame::Arrow which) override;

private:
    bool m_arrows;
    PictureGridView *m_grid;
};

} // namespace lumivo::run
