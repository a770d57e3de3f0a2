#include "exercises_page.h"

#include "state/views.h"
#include "ui/accessibility.h"
#include "ui/centred_flow_layout.h"
#include "ui/exercise_tile.h"
#include "ui/focus_grid.h"
#include "ui/page_header.h"
#include "ui/pill_button.h"
#include "ui/round_avatar.h"
#include "ui/scroll_area.h"
#include "ui/styled_label.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lumivo::catalogue {

namespace {
constexpr int kAvatarSize = 70;
constexpr int kTileGap = 24;
constexpr int kGridMargin = 16;
} // namespace

ExercisesPage::ExercisesPage(app::AppContext &context, QWidget *parent) : app::Page(context, parent)
{
    build();
}

void ExercisesPage::pageShown()
{
    state::Store &store = m_context.store;
    const state::UserView user(store.state());
    if (state::GeneralView(store.state()).mode() == state::Mode::Student) {
        const std::optional<QJsonObject> listed = state::listedStudent(store.state(), user.id());
        if (listed && *listed != user.record()) {
            store.dispatch(state::actions::changeUser(*listed));
            build(); // the page shows the record it has just taken
        }
    }
    net::verifySignIn(m_context.api, store);
}

void ExercisesPage::build()
{
    m_model = buildExercisesPage(m_context.store.state(),
                                 m_context.clock.today(),
                                 [this](const QString &key) { return t(key); });

    ui::PageHeader *header = nullptr;
    if (m_model.showBackButton) {
        header = makeHeader({}, [this] {
            m_context.store.dispatch(state::actions::logout());
            m_context.router.navigate(app::routes::students);
        });
    } else {
        header = makeHeader({});
    }
    header->setMiddle(buildHeaderMiddle());
    auto *progress
        = new ui::PillButton(t(QStringLiteral("progress.open")), ui::PillButton::Variant::Outlined);
    progress->setObjectName(QStringLiteral("progressButton"));
    connect(progress, &ui::PillButton::clicked, this, [this] {
        m_context.router.navigate(app::routes::progress);
    });
    header->setRight(progress);

    auto *grid = new QWidget;
    auto *flow = new ui::CentredFlowLayout(grid, kTileGap, kTileGap);
    // Room around the tiles for a tile grown under the pointer.
    flow->setContentsMargins(kGridMargin, kGridMargin, kGridMargin, kGridMargin);
    // Tiles without a practice bar keep its room when others have one: pictures stay level.
    const bool anyBar = std::any_of(m_model.tiles.cbegin(),
                                    m_model.tiles.cend(),
                                    [](const auto &t) { return t.minutesToday.has_value(); });
    for (const ExerciseTileModel &tileModel : m_model.tiles) {
        auto *tile = new ui::ExerciseTile(tileModel.picture, tileModel.name);
        tile->setBarRoom(anyBar);
        tile->setObjectName(tileModel.id);
        tile->setSchool(m_model.schoolPrincipal);
        tile->setPracticeMinutes(tileModel.minutesToday);
        if (tile->showsPracticeBar())
            ui::setAccessibleValue(
                tile,
                t(QStringLiteral("exercise.practisedToday"),
                  {{QStringLiteral("minutes"), QString::number(int(*tileModel.minutesToday))},
                   {QStringLiteral("goal"), QString::number(int(ui::kPracticeGoalMinutes))}}));
        connect(tile, &ui::ExerciseTile::clicked, this, [this, tileModel] { openTile(tileModel); });
        flow->addWidget(tile);
    }
    new ui::FocusGrid(grid);
    auto *scroll = new ui::ScrollArea;
    scroll->setCentredContent(grid, true);
    setContent(scroll);
}

QWidget *ExercisesPage::buildHeaderMiddle()
{
    const auto &palette = ui::Theme::instance().palette;
    auto *middle = new QWidget;
    auto *column = new QVBoxLayout(middle);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    auto *avatar = new ui::RoundAvatar(m_model.avatar, kAvatarSize);
    avatar->setObjectName(QStringLiteral("avatar"));
    avatar->setClickable(true);
    avatar->setAccessibleName(t(QStringLiteral("auth.profile")));
    connect(avatar, &ui::RoundAvatar::clicked, this, [this] {
        m_context.router.navigate(app::routes::profile);
    });
    column->addWidget(avatar, 0, Qt::AlignHCenter);

    auto *greeting = new QWidget;
    auto *row = new QHBoxLayout(greeting);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *welcome
        = new ui::StyledLabel(ui::TextStyle::Subtitle1, t(QStringLiteral("exercise.welcome")));
    auto *name = new ui::StyledLabel(ui::TextStyle::Subtitle1, m_model.fullName);
    name->setColour(palette.secondaryMain);
    name->setObjectName(QStringLiteral("fullName"));
    row->addWidget(welcome);
    row->addWidget(name);
    column->addWidget(greeting, 0, Qt::AlignHCenter);
    return middle;
}

void ExercisesPage::openTile(const ExerciseTileModel &tile)
{
    // Targets are relative to the exercises page.
    m_context.router.navigate(app::resolvePath(app::routes::exercises.path(), tile.target),
                              tile.routeState);
}

} // namespace lumivo::catalogue
