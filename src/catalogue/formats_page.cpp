#include "formats_page.h"

#include "competition_formats.h"
#include "exercise_catalog.h"
#include "format_list.h"

#include "state/views.h"
#include "ui/page_header.h"
#include "ui/pill_button.h"
#include "ui/raised_panel.h"
#include "ui/scroll_area.h"
#include "ui/styled_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lumivo::catalogue {

namespace {
constexpr int kColumnWidth = 380;
constexpr int kGap = 16;
constexpr int kEntryGap = 4;
} // namespace

FormatsPage::FormatsPage(app::AppContext &context, const MainExercise &exercise, QWidget *parent)
    : app::Page(context, parent)
{
    const QString ladder = app::routes::mainExercise.pathWith({exercise.key});
    ui::PageHeader *header
        = makeHeader(QString(), [this, ladder] { m_context.router.navigate(ladder); });
    header->setTitle(t(exercise.nameKey()) + QStringLiteral(" (")
                     + t(QStringLiteral("exercise.competition")) + QLatin1Char(')'));

    const TranslateWith translate
        = [this](const QString &key, const QHash<QString, QString> &args) {
              return t(key, args);
          };
    const QString language = state::GeneralView(context.store.state()).language();
    const QList<FormatEntry> entries
        = formatEntries(CompetitionFormats::ofExercise(exercise.key), language, translate);
    const QString settingsPath = app::routes::mainExerciseSettings.pathWith({exercise.key});

    auto *row = new QWidget;
    auto *columns = new QHBoxLayout(row);
    columns->setContentsMargins(kGap, kGap, kGap, kGap);
    columns->setSpacing(kGap);
    columns->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    int number = 0;
    for (const QString &standard : kStandards) {
        ui::RaisedPanel *panel = nullptr;
        for (const FormatEntry &entry : entries) {
            if (entry.standard != standard)
                continue;
            if (!panel) {
                panel = makePanel(kColumnWidth);
                panel->setObjectName(standard);
                panel->column(kGap)->addWidget(new ui::StyledLabel(
                    ui::TextStyle::H4, t(QStringLiteral("exercise.standard.") + standard)));
                columns->addWidget(panel, 0, Qt::AlignTop);
            }
            auto *button = new ui::PillButton(entry.title, ui::PillButton::Variant::Outlined);
            button->setObjectName(QStringLiteral("format%1").arg(++number));
            const QJsonObject state = entry.routeState;
            connect(button, &ui::PillButton::clicked, this, [this, settingsPath, state] {
                m_context.router.navigate(settingsPath, state);
            });
            auto *details = new ui::StyledLabel(ui::TextStyle::Caption, entry.details);
            QVBoxLayout *column = panel->column();
            column->addWidget(button, 0, Qt::AlignLeft);
            column->addWidget(details);
            column->addSpacing(kEntryGap);
        }
    }
    auto *scroll = new ui::ScrollArea;
    scroll->setCentredContent(row, true);
    setContent(scroll);
}

} // namespace lumivo::catalogue
