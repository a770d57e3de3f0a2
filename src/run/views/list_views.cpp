#include "list_views.h"

#include "cell_editor.h"
#include "grid_keys.h"
#include "text_list_view.h"

#include "run/rules/list_moves.h"
#include "run/rules/recall_selection.h"
#include "run/rules/text_answers.h"

#include "ui/fitted_page_frame.h"
#include "ui/theme.h"

#include <QVBoxLayout>

namespace lumivo::run {

namespace {

// A list on its own in a view, centred across.
void holdList(QWidget *view, TextListView *list)
{
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list, 0, Qt::AlignHCenter);
}

// The arrows of a recall list: to the first row, the previous, the next.
std::optional<rules::ArrowButtons> stepArrows(bool shown, int position, int count)
{
    if (!shown)
        return std::nullopt;
    return rules::schoolArrows(position, 1, count);
}

} // namespace

// Memorisation

ListMemoView::ListMemoView(const RunEnv &env,
                           const QStringList &items,
                           const ListLook &look,
                           int groupSize,
                           double metronomeSeconds,
                           QWidget *parent)
    : MemoView(env, metronomeSeconds, groupSize > 0, parent)
    , m_look(look)
    , m_groupSize(std::max(0, groupSize))
    , m_list(new TextListView(items, look.trailing, look.layout, m_groupSize))
{
    setObjectName(QStringLiteral("listMemorisation"));
    holdList(this, m_list);
    coupleHighlight(m_list, false);
}

int ListMemoView::highlightStart() const
{
    return m_list->highlightStart();
}

bool ListMemoView::takeKey(QKeyEvent *event)
{
    const std::optional<rules::GridKey> key = gridKeyOf(event);
    if (!key)
        return false;
    moveHighlightTo(rules::listMemoKey(*key,
                                       m_groupSize,
                                       m_list->highlightStart(),
                                       m_list->geometry().count(),
                                       m_look.sideStep)
                        .start);
    return true;
}

bool ListMemoView::nextGroupByBeat()
{
    const rules::GroupMove move
        = rules::listNextGroup(m_groupSize, m_list->highlightStart(), m_list->geometry().count());
    moveHighlightTo(move.start);
    return move.stopMetronome;
}

// Recall

ListRecallView::ListRecallView(const RunEnv &env,
                               int count,
                               const Options &options,
                               QWidget *parent)
    : PhaseView(parent)
    , m_options(options)
    , m_list(new TextListView(QStringList(count),
                              options.look.trailing,
                              options.look.layout,
                              options.highlight.kind == rules::HighlightCount::Kind::Fixed
                                  ? options.highlight.size
                                  : 0))
    , m_editor(nullptr)
{
    Q_UNUSED(env);
    setObjectName(QStringLiteral("listRecall"));
    m_list->answers().setAll(QStringList(count));
    if (options.selectedGround.isValid())
        m_list->setSelectedColours(options.selectedGround, options.selectedGround.darker(120));
    CellEditor::Accept accept;
    if (options.dates)
        accept = rules::acceptsDateText;
    m_editor = new CellEditor(m_list, accept);
    m_editor->setColours(m_list->selectedGround(), m_list->selectedBorder(), QColor(Qt::black));
    m_editor->setFont(ui::Theme::font(m_list->textStyle()));
    connect(m_editor, &CellEditor::edited, this, &ListRecallView::edited);
    connect(m_list, &ui::PaintedGrid::cellClicked, this, [this](int row) { select(row); });
    connect(m_list, &RunGrid::refitted, m_editor, [this] {
        m_editor->setFont(ui::Theme::font(m_list->textStyle()));
        m_editor->setGeometry(m_list->selectedCellRect());
    });
    holdList(this, m_list);
    pageThrough(m_list);
    if (count > 0)
        select(0);
}

void ListRecallView::showEvent(QShowEvent *event)
{
    PhaseView::showEvent(event);
    ui::takeFocus(m_editor);
}

int ListRecallView::selected() const
{
    return m_list->selected();
}

const QStringList &ListRecallView::answers() const
{
    return m_list->answers().all();
}

void ListRecallView::select(int row, bool moveHighlight)
{
    const int before = m_list->selected();
    m_list->setSelected(row);
    const int pageSize = m_list->geometry().layout().pageSize;
    if (moveHighlight) {
        if (const std::optional<int> start
            = rules::highlightForSelection(m_options.highlight, row, pageSize))
            m_list->setHighlightStart(*start);
    }
    const int page = m_list->geometry().pageOf(row);
    const bool turned = page != m_list->page();
    m_list->setPage(page);
    m_editor->place(m_list->selectedCellRect(), m_list->answers().at(row));
    if (turned || m_options.arrows || before < 0)
        Q_EMIT framingChanged();
    Q_EMIT keepInView(m_list->mapToParent(m_list->itemCentre(row)));
}

void ListRecallView::edited(const QString &text)
{
    const int row = m_list->selected();
    m_list->answers().set(row, text);
    // A whole year typed: on to the next row.
    if (m_options.dates && rules::isCompleteYear(text) && row + 1 < m_list->geometry().count())
        select(row + 1);
}

bool ListRecallView::takeKey(QKeyEvent *event)
{
    // Tab keeps the focus in the list: on to the next row (back with Shift).
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        const int row = m_list->selected() + (event->key() == Qt::Key_Tab ? 1 : -1);
        if (row >= 0 && row < m_list->geometry().count())
            select(row);
        return true;
    }
    const std::optional<rules::RecallKey> key = recallKeyOf(event);
    if (!key || *key == rules::RecallKey::Backspace)
        return false; // typed into the cell
    if (*key == rules::RecallKey::Space && !m_options.dates)
        return false; // a space in a word
    const int row = rules::listRecallKey(*key,
                                         m_list->selected(),
                                         m_list->geometry().count(),
                                         m_options.look.sideStep,
                                         m_options.dates);
    if (row != m_list->selected())
        select(row);
    return true;
}

void ListRecallView::pageChosen(int page)
{
    // The selection moves onto the page; that move leaves the highlight where it was.
    const int pageSize = m_list->geometry().layout().pageSize;
    select(rules::selectionAfterPageChange(m_list->selected(), page, pageSize), false);
}

std::optional<rules::ArrowButtons> ListRecallView::arrows() const
{
    return stepArrows(m_options.arrows, m_list->selected(), m_list->geometry().count());
}

void ListRecallView::arrowClicked(SchoolFrame::Arrow which)
{
    const int row = m_list->selected();
    const int count = m_list->geometry().count();
    switch (which) {
    case SchoolFrame::Arrow::BackToStart:
        select(0);
        break;
    case SchoolFrame::Arrow::Previous:
        if (row > 0)
            select(row - 1);
        break;
    case SchoolFrame::Arrow::Next:
        if (row + 1 < count)
            select(row + 1);
        break;
    }
}

// Result

ListResultView::ListResultView(const QStringList &items,
                               const QStringList &answers,
                               const QList<rules::CellState> &states,
                               const ListLook &look,
                               bool arrows,
                               QWidget *parent)
    : PhaseView(parent)
    , m_arrows(arrows)
    , m_list(new TextListView(items, look.trailing, look.layout, 0))
{
    setObjectName(QStringLiteral("listResult"));
    m_list->answers().setAll(answers);
    m_list->setStates(states);
    holdList(this, m_list);
    pageThrough(m_list);
}

std::optional<rules::ArrowButtons> ListResultView::arrows() const
{
    if (!m_arrows)
        return std::nullopt;
    return pageArrows();
}

void ListResultView::arrowClicked(SchoolFrame::Arrow which)
{
    turnPage(which);
}

} // namespace lumivo::run
