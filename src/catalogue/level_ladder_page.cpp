#include "level_ladder_page.h"

#include "level_ladder.h"
#include "rung_tile.h"

#include "ui/accessibility.h"
#include "ui/centred_flow_layout.h"
#include "ui/focus_grid.h"
#include "ui/scroll_area.h"

namespace lumivo::catalogue {

namespace {
constexpr int kRungGap = 24;
// Room for a rung grown under the pointer.
constexpr int kRowMargin = 12;
} // namespace

LevelLadderPage::LevelLadderPage(app::AppContext &context,
                                 const MainExercise &exercise,
                                 QWidget *parent)
    : app::Page(context, parent)
{
    makeHeader(exercise.nameKey(), app::routes::exercises);
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("ladder"));
    auto *flow = new ui::CentredFlowLayout(row, kRungGap, kRungGap);
    flow->setContentsMargins(kRowMargin, kRowMargin, kRowMargin, kRowMargin);
    const TranslateWith translate
        = [this](const QString &key, const QHash<QString, QString> &args) {
              return t(key, args);
          };
    const QString settingsPath = app::routes::mainExerciseSettings.pathWith({exercise.key});
    const QString formatsPath = app::routes::mainExerciseFormats.pathWith({exercise.key});
    for (const Rung &rung : ladderRungs(context.store.state(), exercise, translate)) {
        auto *tile = new RungTile(rung.picture, rung.title, rung.active);
        const bool competition = rung.kind == Rung::Kind::Competition;
        tile->setObjectName(competition ? QStringLiteral("competition")
                            : rung.kind == Rung::Kind::Athlete
                                ? QStringLiteral("athlete")
                                : QStringLiteral("level%1").arg(rung.levelIndex + 1));
        if (!rung.active)
            ui::setAccessibleClosed(tile, t(QStringLiteral("exercise.levelClosed")));
        const QString path = competition ? formatsPath : settingsPath;
        const QJsonObject state = rung.routeState;
        connect(tile, &RungTile::clicked, this, [this, path, state] {
            m_context.router.navigate(path, state);
        });
        flow->addWidget(tile);
    }
    new ui::FocusGrid(row);
    // The rungs wrap at the page's width, centred in its height.
    auto *scroll = new ui::ScrollArea;
    scroll->setCentredContent(row, true);
    setContent(scroll);
}

} // namespace lumivo::catalogue
