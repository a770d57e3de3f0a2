#pragma once

#include "memo_view.h"
#include "phase_view.h"

#include "run/rules/list_geometry.h"
#include "run/rules/run_settings.h"
#include "run/rules/scoring.h"

#include <QStringList>

namespace lumivo::run {

class CellEditor;
class TextListView;

// What a numbered list shows and how its keys step: random words (columns of 20, a column
// sideways) and fictional dates (pages of 30, a page sideways, the event after the date).
struct ListLook
{
    rules::ListLayout layout;
    QStringList trailing; // the events of dates
    int sideStep = 20;
};

// Memorising a list: the group of `highlightCount` rows moved by keys and the metronome, the
// page following it, the page list choosing pages.
class ListMemoView : public MemoView
{
    Q_OBJECT
public:
    ListMemoView(const RunEnv &env,
                 const QStringList &items,
                 const ListLook &look,
                 int groupSize,
                 double metronomeSeconds,
                 QWidget *parent = nullptr);

    TextListView *list() const { return m_list; }
    int highlightStart() const;

    bool takeKey(QKeyEvent *event) override;
    bool highlightOn() const override { return m_groupSize > 0; }

protected:
    bool nextGroupByBeat() override;

private:
    ListLook m_look;
    int m_groupSize;
    TextListView *m_list;
};

// Recalling a list: one text cell a row, the one editor on the selected row, keys moving the
// selection, the page following it and, for words, the highlight group following it.
class ListRecallView : public PhaseView
{
    Q_OBJECT
public:
    struct Options
    {
        ListLook look;
        rules::HighlightCount highlight; // words: the group follows the selection
        bool dates = false;              // digits only, at most 4; a full year moves on
        bool arrows = false;             // the school frame's
        QColor selectedGround;           // when set, instead of the usual blue
    };
    ListRecallView(const RunEnv &env, int count, const Options &options, QWidget *parent = nullptr);

    TextListView *list() const { return m_list; }
    CellEditor *editor() const { return m_editor; }
    const QStringList &answers() const;
    int selected() const;

    bool takeKey(QKeyEvent *event) override;
    std::optional<rules::ArrowButtons> arrows() const override;
    void arrowClicked(SchoolFrame::Arrow which) override;

protected:
    void showEvent(QShowEvent *event) override;
    void pageChosen(int page) override;

private:
    void select(int row, bool moveHighlight = true);
    void edited(const QString &text);

    Options m_options;
    TextListView *m_list;
    CellEditor *m_editor;
};

// The result of a list: the answers in their state colours, the items under the pointer.
class ListResultView : public PhaseView
{
    Q_OBJECT
public:
    ListResultView(const QStringList &items,
                   const QStringList &answers,
                   const QList<rules::CellState> &states,
                   const ListLook &look,
                   bool arrows,
                   QWidget *parent = nullptr);

    TextListView *list() const { return m_list; }

    std::optional<rules::ArrowButtons> arrows() const override;
    void arrowClicked(SchoolFrame::Arrow which) override;

private:
    bool m_arrows;
    TextListView *m_list;
};

} // namespace lumivo::run
