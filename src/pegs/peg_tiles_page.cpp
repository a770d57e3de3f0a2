#include "peg_tiles_page.h"

#include "weak_pegs_page.h"

#include "app/page_registry.h"
#include "state/store.h"
#include "ui/accessibility.h"
#include "ui/big_button.h"
#include "ui/centred_flow_layout.h"
#include "ui/exercise_tile.h"
#include "ui/focus_grid.h"
#include "ui/page_header.h"
#include "ui/scroll_area.h"

#include <QTimer>

namespace lumivo::pegs {

namespace {
constexpr int kTileGap = 28;
constexpr int kGridMargin = 16; // room for a tile grown under the pointer
constexpr int kMaxGridWidth = 1200;

Translate translatorOf(app::AppContext &context)
{
    return [&context](const QString &key) {
        return context.translator.t(key);
    };
}
} // namespace

PegTilesPage::PegTilesPage(app::AppContext &context,
                           const QString &title,
                           const QString &backPath,
                           const QList<PegTile> &tiles,
                           QWidget *parent)
    : app::Page(context, parent)
{
    makeHeader({}, [this, backPath] { m_context.router.navigate(backPath); })->setTitle(title);
    const bool school = pegViewer(context.store.state()).schoolStudent;
    auto *grid = new QWidget;
    grid->setObjectName(QStringLiteral("pegTiles"));
    grid->setMaximumWidth(kMaxGridWidth);
    auto *flow = new ui::CentredFlowLayout(grid, kTileGap, kTileGap);
    flow->setContentsMargins(kGridMargin, kGridMargin, kGridMargin, kGridMargin);
    for (const PegTile &model : tiles) {
        auto *tile = new ui::ExerciseTile(model.picture, model.name);
        tile->setObjectName(model.key);
        tile->setSchool(school);
        tile->setActive(model.active);
        describeClosed(tile);
        const QString path = model.path;
        connect(tile, &ui::ExerciseTile::clicked, this, [this, tile, path] {
            if (tile->isActive())
                m_context.router.navigate(path);
        });
        flow->addWidget(tile);
    }
    new ui::FocusGrid(grid);
    auto *scroll = new ui::ScrollArea;
    scroll->setCentredContent(grid, true);
    setContent(scroll);
}

void PegTilesPage::describeClosed(ui::ExerciseTile *tile)
{
    ui::setAccessibleClosed(
        tile, tile->isActive() ? QString() : t(QStringLiteral("exercise.levelClosed")));
}

void PegTilesPage::setActive(const QList<PegTile> &tiles)
{
    for (const PegTile &model : tiles) {
        if (auto *tile = findChild<ui::ExerciseTile *>(model.key)) {
            tile->setActive(model.active);
            describeClosed(tile);
        }
    }
}

void PegTilesPage::addWeakPegsButton()
{
    connect(makeFooterButton(QStringLiteral("pegSystem.weakPegsLink"),
                             QStringLiteral("weakPegsButton")),
            &QAbstractButton::clicked,
            this,
            [this] { m_context.router.navigate(weakPegsPath(results::PegSystem::Numbers)); });
}

app::Page *makePegListPage(const app::PageRequest &request, QWidget *parent)
{
    app::AppContext &context = request.context;
    const PegViewer viewer = pegViewer(context.store.state());
    const Translate translate = translatorOf(context);
    auto *page = new PegTilesPage(context,
                                  sectionTitle(viewer, translate),
                                  app::routes::exercises.path(),
                                  listTiles(viewer, translate),
                                  parent);
    page->addWeakPegsButton();
    if (viewer.schoolStudent && viewer.inEnglish()) {
        // A school student reads the English pegs part by part: straight on to the parts.
        QTimer::singleShot(0, page, [&context] {
            context.router.navigate(QStringLiteral("/exercises/nail/nailNumbers/parts"));
        });
    }
    return page;
}

app::Page *makePegGroupPage(const app::PageRequest &request, QWidget *parent)
{
    app::AppContext &context = request.context;
    const PegViewer viewer = pegViewer(context.store.state());
    const Translate translate = translatorOf(context);
    const QList<PegTile> tiles
        = groupTiles(request.match.params.value(QStringLiteral("exerciseKey")), viewer, translate);
    if (tiles.isEmpty())
        return nullptr; // an odd link: the "not found" page
    return new PegTilesPage(
        context, sectionTitle(viewer, translate), app::routes::pegs.path(), tiles, parent);
}

app::Page *makePegPartsPage(const app::PageRequest &request, QWidget *parent)
{
    app::AppContext &context = request.context;
    if (request.match.params.value(QStringLiteral("nailExerciseKey")) != kNailNumbers)
        return nullptr; // only the number pegs have parts
    const PegViewer viewer = pegViewer(context.store.state());
    auto *page = new PegTilesPage(context,
                                  sectionTitle(viewer, translatorOf(context)),
                                  app::routes::exercises.path(),
                                  partTiles(viewer),
                                  parent);
    // Progress may arrive while the page is up (a student's record refreshed from the server).
    QObject::connect(
        &context.store, &state::Store::changed, page, [page, &context](state::SliceMask slices) {
            if (slices & state::sliceBit(state::SliceId::Students))
                page->setActive(partTiles(pegViewer(context.store.state())));
        });
    return page;
}

} // namespace lumivo::pegs
