#include "settings_page.h"

#include "count_tables.h"
#include "field_rules.h"
#include "school_corrections.h"

#include "app/routes.h"
#include "audio/sound_output.h"
#include "catalogue/competition_formats.h"
#include "catalogue/exercise_catalog.h"
#include "generation/problem_generator.h"
#include "state/views.h"
#include "ui/big_button.h"
#include "ui/key_help_overlay.h"
#include "ui/notice_strip.h"
#include "ui/page_header.h"
#include "ui/pill_button.h"
#include "ui/round_icon_button.h"
#include "ui/select_box.h"
#include "ui/settings_panel.h"
#include "ui/theme.h"
#include "ui/unit_input.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QVBoxLayout>

namespace lumivo::settings {

Q_LOGGING_CATEGORY(lcSettings, "lumivo.settings")

namespace {

constexpr int kSoundNoticeWidth = 420;

// Keeps a field's text as it was when an edit is refused, cursor included.
void refuseEdit(QLineEdit *edit, const QString &previous)
{
    const int cursor = std::max(0, edit->cursorPosition() - 1);
    edit->setText(previous);
    edit->setCursorPosition(std::min(cursor, int(previous.size())));
}

} // namespace

SettingsPage::SettingsPage(app::AppContext &context,
                           const QString &exerciseKey,
                           const QJsonObject &routeState,
                           QWidget *parent)
    : app::Page(context, parent), m_request(PageRequest::fromRouteState(exerciseKey, routeState))
{
    const ui::Palette &palette = ui::Theme::instance().palette;
    ui::PageHeader *header = makeHeader(QString(), [this] { m_context.router.back(); });
    header->setTitle(title());
    auto *keys = new ui::RoundIconButton(ui::IconKind::Keyboard);
    keys->setObjectName(QStringLiteral("keyHelpButton"));
    keys->setAccessibleName(t(QStringLiteral("settings.keyHelp")));
    keys->setColours(palette.blue50, palette.primaryMain);
    header->setRight(withFormatsButton(keys));

    m_panel = new ui::SettingsPanel(context.translator);
    m_panel->setObjectName(QStringLiteral("settingsPanel"));
    buildForm();
    if (exerciseKey == QLatin1String("spokenNumbers") && !audio::SoundOutput::hasDevice()) {
        // Told before the run, not found out in silence; the run tries the output again.
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(ui::Theme::spacing(4));
        column->addWidget(m_panel, 0, Qt::AlignHCenter);
        auto *notice = new ui::NoticeStrip(t(QStringLiteral("settings.noSoundOutput")));
        notice->setObjectName(QStringLiteral("noSoundNotice"));
        notice->setFixedWidth(kSoundNoticeWidth);
        column->addWidget(notice, 0, Qt::AlignHCenter);
        setCentredContent(content);
    } else {
        setCentredContent(m_panel);
    }

    m_start = makeFooterButton(QStringLiteral("exercise.start"), QStringLiteral("startButton"));
    connect(m_start, &ui::BigButton::clicked, this, &SettingsPage::start);

    const QList<ui::KeyHint::Kind> hints
        = exerciseKey == QLatin1String("spokenNumbers")
              ? QList<ui::KeyHint::Kind>{ui::KeyHint::Kind::Arrow}
              : QList<ui::KeyHint::Kind>{ui::KeyHint::Kind::Space, ui::KeyHint::Kind::Arrow};
    m_keyHelp = new ui::KeyHelpOverlay(context.translator, hints, this);
    connect(keys, &ui::RoundIconButton::clicked, m_keyHelp, &ui::KeyHelpOverlay::open);

    m_generator = new generation::ProblemGenerator(
        context.api, context.random, {generation::resourceServerOf(context.api), nullptr}, this);
    connect(m_generator,
            &generation::ProblemGenerator::loadingPercentChanged,
            this,
            [this](int percent) {
                m_start->setProgress(percent > 0 ? std::optional<int>(percent) : std::nullopt);
            });

    connect(&context.store, &state::Store::changed, this, [this](state::SliceMask changed) {
        if (!(changed & state::sliceBit(state::SliceId::MainExercise)))
            return;
        if (m_request.context == Context::School)
            correctForSchool(false);
        refresh();
    });
}

QWidget *SettingsPage::withFormatsButton(QWidget *keys)
{
    // An exercise without a ladder has no "Competition" rung: its formats open from here.
    const catalogue::MainExercise *exercise
        = catalogue::ExerciseCatalog::mainExercise(m_request.exerciseKey);
    // Only as the athlete: a school run keeps to its class's settings, as on the ladders.
    if (!exercise || exercise->hasLevels() || m_request.context != Context::Player
        || catalogue::CompetitionFormats::ofExercise(exercise->key).isEmpty())
        return keys;
    auto *formats = new ui::PillButton(t(QStringLiteral("exercise.competition")),
                                       ui::PillButton::Variant::Outlined);
    formats->setObjectName(QStringLiteral("formatsButton"));
    connect(formats, &ui::PillButton::clicked, this, [this] {
        m_context.router.navigate(
            app::routes::mainExerciseFormats.pathWith({m_request.exerciseKey}));
    });
    auto *right = new QWidget;
    auto *row = new QHBoxLayout(right);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(ui::Theme::spacing(3));
    row->addWidget(formats, 0, Qt::AlignVCenter);
    row->addWidget(keys, 0, Qt::AlignVCenter);
    return right;
}

void SettingsPage::pageShown()
{
    if (m_request.context == Context::School)
        correctForSchool(true);
}

QString SettingsPage::title() const
{
    const QString name = t(QStringLiteral("exercise.") + m_request.exerciseKey);
    const QString school = t(QStringLiteral("school"));
    const bool isSchool = m_request.context == Context::School
                          || m_request.levelName == QLatin1String("School")
                          || m_request.levelName == school;
    const QString level = isSchool ? school : m_request.levelName;
    return level.isEmpty() ? name : name + QStringLiteral(" (") + level + QLatin1Char(')');
}

QJsonObject SettingsPage::storedRecord() const
{
    return state::settingsRecord(m_context.store.state(), m_request.exerciseKey);
}

void SettingsPage::buildForm()
{
    const QJsonObject record = storedRecord();
    const Translate translate = [this](const QString &key) {
        return t(key);
    };
    for (const FormRow &row : formRows(m_request, record, translate)) {
        BoundRow bound;
        bound.row = row;
        switch (row.kind) {
        case RowKind::Menu:
            bound.control = makeMenu(row, bound);
            break;
        case RowKind::Decimal:
            bound.control = makeDecimalField(row, bound);
            break;
        case RowKind::TypedCount:
        case RowKind::ShownCount:
            bound.control = makeCountField(row, bound);
            break;
        }
        bound.control->setObjectName(row.field);
        m_panel->addRow(t(row.titleKey), bound.control);
        bound.show(row, record);
        m_rows.append(bound);
    }
}

QWidget *SettingsPage::makeMenu(const FormRow &row, BoundRow &bound)
{
    auto *box = new ui::SelectBox;
    QList<ui::SelectOption> options;
    for (const Choice &choice : row.choices)
        options.append({choice.value.toVariant(), choice.label});
    box->setOptions(options);
    const QString field = row.field;
    connect(box, &ui::SelectBox::activated, this, [this, field](const QVariant &value) {
        change(field, QJsonValue::fromVariant(value));
    });
    bound.show = [box](const FormRow &shown, const QJsonObject &record) {
        box->setCurrentIndex(choiceIndex(shown, record.value(shown.field)));
    };
    return box;
}

QWidget *SettingsPage::makeDecimalField(const FormRow &row, BoundRow &bound)
{
    auto *input = new ui::UnitInput(row.unit);
    QLineEdit *edit = input->lineEdit();
    const QString field = row.field;
    connect(edit, &QLineEdit::textEdited, this, [this, edit, field](const QString &proposed) {
        const QString previous = edit->property("lumivoShown").toString();
        const std::optional<DecimalEdit> taken = editDecimal(proposed);
        if (!taken) {
            refuseEdit(edit, previous);
            return;
        }
        edit->setProperty("lumivoShown", taken->text);
        if (taken->text != proposed)
            edit->setText(taken->text);
        if (taken->value)
            change(field, *taken->value);
    });
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, field] {
        if (const std::optional<DecimalEdit> settled = leaveDecimal(edit->text())) {
            edit->setText(settled->text);
            edit->setProperty("lumivoShown", settled->text);
            change(field, *settled->value);
        }
    });
    bound.show = [edit](const FormRow &shown, const QJsonObject &record) {
        if (edit->hasFocus())
            return; // the text being typed is the field's own until it is left
        const QJsonValue value = record.value(shown.field);
        const QString text = value.isDouble() ? decimalText(value.toDouble()) : QStringLiteral("0");
        edit->setText(text);
        edit->setProperty("lumivoShown", text);
    };
    return input;
}

QWidget *SettingsPage::makeCountField(const FormRow &row, BoundRow &bound)
{
    auto *input = new ui::UnitInput;
    input->setEnabled(row.enabled);
    QLineEdit *edit = input->lineEdit();
    if (row.kind == RowKind::TypedCount) {
        const QString field = row.field;
        connect(edit, &QLineEdit::textEdited, this, [this, edit, field](const QString &proposed) {
            const std::optional<int> count = editTypedCount(proposed);
            if (!count) {
                refuseEdit(edit, edit->property("lumivoShown").toString());
                return;
            }
            const QString shown = QString::number(*count);
            edit->setText(shown);
            edit->setProperty("lumivoShown", shown);
            change(field, *count);
        });
    }
    bound.show = [edit](const FormRow &shown, const QJsonObject &) {
        if (edit->hasFocus() && edit->isEnabled())
            return;
        edit->setText(shown.shownText);
        edit->setProperty("lumivoShown", shown.shownText);
    };
    return input;
}

void SettingsPage::refresh()
{
    const QJsonObject record = storedRecord();
    const Translate translate = [this](const QString &key) {
        return t(key);
    };
    const QList<FormRow> rows = formRows(m_request, record, translate);
    // The rows depend on the context only; their shown counts follow the record.
    for (qsizetype i = 0; i < m_rows.size() && i < rows.size(); ++i) {
        m_rows[i].row = rows.at(i);
        m_rows[i].show(rows.at(i), record);
    }
}

void SettingsPage::change(const QString &field, const QJsonValue &value)
{
    const std::optional<QString> action = settingsAction(m_request.exerciseKey, field);
    if (!action) {
        qCWarning(lcSettings) << "No action sets" << field << "of" << m_request.exerciseKey;
        return;
    }
    m_context.store.dispatch(state::Action{*action, value});
    // A new time limit brings the count that goes with it.
    if (field == QLatin1String("memoGivenTime") && value.isDouble()) {
        const bool school = m_request.context == Context::School;
        if (const std::optional<int> count
            = countForTime(m_request.exerciseKey, school, qint64(value.toDouble())))
            change(QStringLiteral("amount"), *count);
    }
}

void SettingsPage::correctForSchool(bool opening)
{
    if (m_correcting)
        return;
    m_correcting = true;
    const QJsonObject record = storedRecord();
    const QList<Correction> corrections
        = opening ? schoolCorrectionsOnOpening(m_request.exerciseKey, record)
                  : schoolCorrectionsWhileOpen(m_request.exerciseKey, record);
    for (const Correction &c : corrections) {
        if (const std::optional<QString> action = settingsAction(m_request.exerciseKey, c.field))
            m_context.store.dispatch(state::Action{*action, c.value});
    }
    m_correcting = false;
    if (!corrections.isEmpty())
        refresh();
}

void SettingsPage::start()
{
    if (m_generator->busy())
        return;
    generation::GenerationRequest request;
    request.settings = m_request.levelSettings.value_or(storedRecord());
    request.exerciseKey = m_request.exerciseKey;
    request.mode = generation::GenerationMode::Exercise;
    request.levelType = levelTypeText(m_request.context);
    request.schoolWords = state::UserView(m_context.store.state()).isSchool();
    if (!m_generator->generate(request, this, [this](const generation::GenerationOutcome &outcome) {
            finishGeneration(outcome);
        }))
        return;
    m_start->setBusy(true);
}

void SettingsPage::finishGeneration(const generation::GenerationOutcome &outcome)
{
    m_start->setBusy(false);
    m_start->setProgress(std::nullopt);
    if (!outcome.ok()) {
        const generation::GenerationError &error = *outcome.error;
        using Kind = generation::GenerationError::Kind;
        switch (error.kind) {
        case Kind::Canceled:
            return; // the page has been left
        case Kind::ZeroCount:
            showError(error.text);
            return;
        case Kind::Service:
            if (error.apiError) {
                reportFailure(*error.apiError);
                return;
            }
            break;
        default:
            break;
        }
        qCWarning(lcSettings) << "The problem could not be made:" << error.text;
        showError(t(QStringLiteral("error.generationFailed")));
        return;
    }
    // The run gets the stored record with the generator's settings laid over it.
    QJsonObject settings = storedRecord();
    const QJsonObject used = m_request.levelSettings.value_or(QJsonObject());
    for (auto it = used.begin(); it != used.end(); ++it)
        settings.insert(it.key(), it.value());
    QJsonObject state{{QStringLiteral("levelType"), m_request.levelType},
                      {QStringLiteral("levelName"), m_request.levelName},
                      {QStringLiteral("settings"), settings},
                      {QStringLiteral("problem"), outcome.problem->toJson()}};
    if (m_request.levelIndex)
        state.insert(QStringLiteral("levelIndex"), *m_request.levelIndex);
    m_context.router.navigate(app::routes::mainExerciseRun.pathWith({m_request.exerciseKey}),
                              state);
}

} // namespace lumivo::settings
