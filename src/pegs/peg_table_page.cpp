#include "peg_table_page.h"

#include "peg_progress.h"
#include "peg_table_view.h"
#include "word_card_overlay.h"

#include "ui/big_button.h"
#include "ui/page_header.h"

#include <QKeyEvent>

namespace lumivo::pegs {

namespace {

// Keeps the card fitted into whatever room the page gives it.
class CardRoom : public QWidget
{
public:
    explicit CardRoom(PegTableCard *card) : m_card(card)
    {
        card->setParent(this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding); // all the room there is
    }

protected:
    void resizeEvent(QResizeEvent *) override { m_card->fitInto(rect()); }

private:
    PegTableCard *m_card;
};

} // namespace

PegTablePage::PegTablePage(app::AppContext &context,
                           const QString &exerciseKey,
                           const QString &part,
                           const TableLayout &layout,
                           QWidget *parent)
    : app::Page(context, parent)
{
    setObjectName(QStringLiteral("pegTablePage"));
    const PegViewer viewer = pegViewer(context.store.state());
    const QString backPath = tableBackPath(exerciseKey, part);
    makeHeader({}, [this, backPath] {
        m_context.router.navigate(backPath);
    })->setTitle(pegName(exerciseKey, viewer, [this](const QString &key) { return t(key); }));

    const QString tableKey = layout.table.tableKey;
    auto *view = new PegTableView(layout, [viewer, tableKey](const QString &id) {
        return pegCount(viewer.student, viewer.mode, tableKey, id);
    });
    m_card = new PegTableCard(view);
    setContent(new CardRoom(m_card));

    const QString drillPath
        = part.isEmpty()
              ? QStringLiteral("/exercises/nail/%1/exercise").arg(exerciseKey)
              : QStringLiteral("/exercises/nail/%1/parts/%2/exercise").arg(exerciseKey, part);
    connect(makeFooterButton(QStringLiteral("doExercise"), QStringLiteral("practiceButton")),
            &ui::BigButton::clicked,
            this,
            [this, drillPath] { m_context.router.navigate(drillPath); });

    m_overlay = new WordCardOverlay(tableKey, layout.table.words, context.translator, this);
    connect(view, &PegTableView::entryClicked, m_overlay, &WordCardOverlay::openAt);
    onKey([this](QKeyEvent *event) {
        if (!m_overlay->isVisible())
            return false;
        switch (event->key()) {
        case Qt::Key_Left:
            m_overlay->step(-1);
            return true;
        case Qt::Key_Right:
            m_overlay->step(+1);
            return true;
        case Qt::Key_Escape:
            m_overlay->close();
            return true;
        default:
            return false;
        }
    });
}

app::Page *makePegTablePage(const app::PageRequest &request, QWidget *parent)
{
    const QString key = request.match.params.value(QStringLiteral("nailExerciseKey"));
    const QString part = request.match.params.value(QStringLiteral("part"));
    const std::optional<TableLayout> layout
        = tableLayout(key, part, pegViewer(request.context.store.state()));
    if (!layout || layout->table.words.isEmpty())
        return nullptr; // an odd link: the "not found" page
    return new PegTablePage(request.context, key, part, *layout, parent);
}

} // namespace lumivo::pegs
