#include "run_page.h"

#include "generation/picture_cache.h"
#include "generation/problem.h"
#include "ui/raised_panel.h"
#include "ui/styled_label.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVBoxLayout>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace lumivo::run {

namespace {
constexpr int kPanelWidth = 720;
constexpr int kLineGap = 6;
} // namespace

RunPage::RunPage(app::AppContext &context,
                 const QString &exerciseKey,
                 const QJsonObject &routeState,
                 QWidget *parent)
    : app::Page(context, parent)
{
    // Back to the settings page the run came from; from an old link, to the exercise's own.
    makeHeader(QStringLiteral("exercise.") + exerciseKey, [this, exerciseKey] {
        if (m_context.router.canGoBack())
            m_context.router.back();
        else
            m_context.router.navigate(app::routes::mainExerciseSettings.pathWith({exerciseKey}));
    });
    const generation::Parsed<generation::Problem> problem
        = generation::Problem::fromJson(routeState.value(QStringLiteral("problem")));
    if (!problem.ok()) {
        // Opened without a problem it can run: say so, and leave the way back open.
        m_unreadable = true;
        ui::RaisedPanel *panel = makePanel(kPanelWidth);
        panel->setObjectName(QStringLiteral("runUnreadable"));
        auto *column = new QVBoxLayout(panel);
        column->setContentsMargins(0, 0, 0, 0);
        auto *label
            = new ui::StyledLabel(ui::TextStyle::Body1, t(QStringLiteral("error.runUnreadable")));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
        setCentredContent(panel);
        return;
    }
    if (problem.ok() && !problem.value->pictureSet.isEmpty()) {
        const generation::SharedPictures pictures
            = generation::PictureShelf::take(problem.value->pictureSet);
        m_pictureCount = pictures ? pictures->size() : 0;
        m_pictures = pictures;
    }
    ui::RaisedPanel *panel = makePanel(kPanelWidth);
    panel->setObjectName(QStringLiteral("runSummary"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kLineGap);
    QStringList lines = describe(exerciseKey, routeState);
    lines.append(QStringLiteral("pictures ready: %1").arg(m_pictureCount));
    for (const QString &line : std::as_const(lines)) {
        auto *label = new ui::StyledLabel(ui::TextStyle::Body1, line);
        label->setWordWrap(true);
        column->addWidget(label);
    }
    setCentredContent(panel);
}

RunPage::~RunPage()
{
    m_pictures.reset();
#ifdef __GLIBC__
    // A run's pictures are many small blocks that the allocator would otherwise keep: give
    // them back, so that the memory of a long run goes when the run does.
    malloc_trim(0);
#endif
}

qsizetype RunPage::pictureCount() const
{
    return m_pictureCount;
}

QStringList RunPage::describe(const QString &exerciseKey, const QJsonObject &routeState)
{
    QStringList lines;
    lines.append(QStringLiteral("exercise: %1").arg(exerciseKey));
    for (const char *field : {"levelType", "levelIndex", "levelName"}) {
        const QJsonValue value = routeState.value(QLatin1String(field));
        if (!value.isUndefined())
            lines.append(
                QStringLiteral("%1: %2").arg(QLatin1String(field), value.toVariant().toString()));
    }
    const QJsonObject settings = routeState.value(QStringLiteral("settings")).toObject();
    QStringList fields;
    for (auto it = settings.begin(); it != settings.end(); ++it)
        fields.append(it.key() + QStringLiteral(" = ") + it.value().toVariant().toString());
    lines.append(QStringLiteral("settings: ") + fields.join(QStringLiteral(", ")));
    const generation::Parsed<generation::Problem> problem
        = generation::Problem::fromJson(routeState.value(QStringLiteral("problem")));
    lines.append(problem.ok() ? QStringLiteral("problem: %1 items").arg(problem.value->itemCount())
                              : QStringLiteral("problem: unreadable (%1)").arg(problem.error));
    return lines;
}

void registerPages(app::PageRegistry &pages)
{
    pages.add(app::routes::mainExerciseRun,
              [](const app::PageRequest &request, QWidget *parent) -> app::Page * {
                  return new RunPage(request.context,
                                     request.match.params.value(QStringLiteral("mainExerciseKey")),
                                     request.location.state,
                                     parent);
              });
}

} // namespace lumivo::run
