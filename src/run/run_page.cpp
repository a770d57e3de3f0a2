#include "run_page.h"

#include "frames/level_passed_dialog.h"
#include "frames/result_board.h"
#include "frames/run_frame.h"
#include "frames/school_frame.h"
#include "views/count_view.h"
#include "views/split_strip.h"

#include "app/routes.h"
#include "audio/mixing_audio_player.h"
#include "catalogue/competition_formats.h"
#include "generation/arrangement.h"
#include "generation/picture_cache.h"
#include "run/rules/run_record.h"
#include "state/views.h"
#include "ui/confirm_dialog.h"
#include "ui/focusable.h"
#include "ui/link_label.h"
#include "ui/page_frame.h"
#include "ui/pill_button.h"
#include "ui/raised_panel.h"
#include "ui/scroll_area.h"
#include "ui/styled_label.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace lumivo::run {

namespace {
constexpr int kPanelWidth = 720;
constexpr int kScrollMs = 250;
constexpr int kBoardGap = 20;
constexpr int kInstantPadH = 32;
constexpr int kInstantRadius = 40;

rules::MemoKey memoKeyOf(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return rules::MemoKey::Enter;
    case Qt::Key_Left:
        return rules::MemoKey::Left;
    case Qt::Key_Right:
        return rules::MemoKey::Right;
    default:
        return rules::MemoKey::Other;
    }
}

bool isModifierOnly(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

// The competition format a run is of; nullptr for any other run.
const catalogue::CompetitionFormat *formatOfRun(const QJsonObject &routeState)
{
    return catalogue::CompetitionFormats::byId(routeState.value(QStringLiteral("settings"))
                                                   .toObject()
                                                   .value(QStringLiteral("formatId"))
                                                   .toString());
}

} // namespace

RunPage::RunPage(app::AppContext &context,
                 const QString &exerciseKey,
                 const QJsonObject &routeState,
                 RunServices services,
                 QWidget *parent)
    : app::Page(context, parent)
    , m_exerciseKey(exerciseKey)
    , m_routeState(routeState)
    , m_startedAt(context.clock.now())
{
    setObjectName(QStringLiteral("runPage"));
    const generation::Parsed<generation::Problem> problem
        = generation::Problem::fromJson(routeState.value(QStringLiteral("problem")));
    const std::optional<generation::ExerciseKind> kind = generation::exerciseKindOf(exerciseKey);
    if (!problem.ok() || !kind || problem.value->kind != *kind) {
        // Opened without a problem it can run: say so, and leave the way back open.
        m_unreadable = true;
        showProblemMissing(QStringLiteral("error.runUnreadable"));
        return;
    }
    RunSetup setup;
    if (!problem.value->pictureSet.isEmpty()) {
        setup.pictures = generation::PictureShelf::take(problem.value->pictureSet);
        m_pictureCount = setup.pictures ? setup.pictures->size() : 0;
        m_pictures = setup.pictures;
    }
    setup.exerciseKey = exerciseKey;
    setup.settings = routeState.value(QStringLiteral("settings")).toObject();
    setup.levelType = rules::levelTypeOf(routeState.value(QStringLiteral("levelType")));
    setup.problem = *problem.value;
    m_discipline = makeDiscipline(setup);
    if (!m_discipline) {
        showProblemMissing(QStringLiteral("error.runNotReady"));
        return;
    }

    if (!services.clock) {
        m_ownClock = std::make_unique<state::SteadyClock>();
        services.clock = m_ownClock.get();
    }
    m_clock = services.clock;
    m_player = services.player ? services.player : new audio::MixingAudioPlayer(*m_clock, this);
    m_env = std::make_unique<RunEnv>(RunEnv{context.translator, *m_clock, *m_player});
    m_flow = std::make_unique<rules::RunFlow>(
        rules::runFlowConfig(exerciseKey,
                             routeState,
                             state::modeName(state::GeneralView(context.store.state()).mode())),
        *m_clock);

    // A run takes the whole window: its frames draw their own grounds.
    frame()->hide();
    m_stage = new QVBoxLayout(this);
    m_stage->setContentsMargins(0, 0, 0, 0);

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &RunPage::timeMoved);

    m_confirm = new ui::ConfirmDialog(context.translator, this);
    m_confirm->setObjectName(QStringLiteral("finishConfirmation"));
    m_confirm->setTitle(t(QStringLiteral("confirm")));
    m_confirm->setText(t(QStringLiteral("exercise.confirmFinish")));
    connect(m_confirm, &ui::ConfirmDialog::confirmed, this, [this] {
        perform(m_flow->handle(rules::RunEvent::ConfirmYes));
    });
    connect(m_confirm, &ui::ConfirmDialog::cancelled, this, [this] {
        perform(m_flow->handle(rules::RunEvent::ConfirmNo));
    });
    onKey([this](QKeyEvent *event) { return takeKey(event); });
}

RunPage::~RunPage()
{
    if (m_view)
        m_view->halt();
    // The views and the discipline hold the pictures too: all of it goes before the trim.
    delete m_staged;
    m_discipline.reset();
    m_pictures.reset();
#ifdef __GLIBC__
    // A run's pictures are many small blocks that the allocator would otherwise keep: give
    // them back, so that the memory of a long run goes when the run does.
    malloc_trim(0);
#endif
}

void RunPage::showProblemMissing(const QString &textKey)
{
    // Back to the settings page the run came from; from an old link, to the exercise's own.
    makeHeader(QStringLiteral("exercise.") + m_exerciseKey, [this] { leave(); });
    ui::RaisedPanel *panel = makePanel(kPanelWidth);
    panel->setObjectName(QStringLiteral("runUnreadable"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    auto *label = new ui::StyledLabel(ui::TextStyle::Body1, t(textKey));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    setCentredContent(panel);
}

void RunPage::pageShown()
{
    if (!m_flow)
        return;
    const QStringList clips = m_discipline->clips();
    if (!clips.isEmpty())
        m_player->preload(clips);
    perform(m_flow->start());
}

qsizetype RunPage::pictureCount() const
{
    return m_pictureCount;
}

CountView *RunPage::countView() const
{
    return m_count;
}

RunFrame *RunPage::runFrame() const
{
    return m_runFrame;
}

SchoolFrame *RunPage::schoolFrame() const
{
    return m_schoolFrame;
}

LevelPassedDialog *RunPage::levelPassedDialog() const
{
    return m_levelPassed;
}

rules::Phase RunPage::phase() const
{
    return m_flow ? m_flow->phase() : rules::Phase::Left;
}

void RunPage::timeMoved()
{
    if (!m_flow)
        return;
    perform(m_flow->advance());
    if (m_view && m_flow->phase() != rules::Phase::Left)
        m_view->advance();
    arm();
}

void RunPage::arm()
{
    if (!m_flow || m_flow->phase() == rules::Phase::Left) {
        m_timer->stop();
        return;
    }
    std::optional<qint64> due = m_flow->nextDueMs();
    if (m_view) {
        if (const std::optional<qint64> viewDue = m_view->nextDueMs())
            due = due ? std::min(*due, *viewDue) : viewDue;
    }
    if (!due) {
        m_timer->stop();
        return;
    }
    m_timer->start(int(std::clamp<qint64>(*due - m_clock->nowMs(), 1, 24 * 3600 * 1000)));
}

void RunPage::perform(const rules::Effects &effects)
{
    for (const rules::Effect &effect : effects) {
        switch (effect.kind) {
        case rules::EffectKind::ShowPhase:
            showPhase();
            break;
        case rules::EffectKind::ShowCount:
            if (m_count)
                m_count->setText(m_flow->countText());
            break;
        case rules::EffectKind::PlayClip:
            m_player->playAt(effect.clip, effect.dueMs);
            break;
        case rules::EffectKind::StopMetronome:
        case rules::EffectKind::StopPlayback:
            if (m_view)
                m_view->halt();
            break;
        case rules::EffectKind::TakeAnswers:
            m_discipline->takeAnswers(m_view);
            break;
        case rules::EffectKind::OpenConfirmation:
            m_confirm->open();
            break;
        case rules::EffectKind::CloseConfirmation:
            m_confirm->close();
            break;
        case rules::EffectKind::RecordRun:
            recordRun();
            break;
        case rules::EffectKind::Leave:
            leave();
            break;
        }
    }
    arm();
}

void RunPage::showPhase()
{
    if (m_view) {
        m_view->halt();
        if (QList<int> splits = m_view->splitMs(); !splits.isEmpty()) {
            m_splitMs = std::move(splits);
            m_splitStarts = m_view->splitStarts();
        }
    }
    m_view = nullptr;
    m_count = nullptr;
    m_runFrame = nullptr;
    m_schoolFrame = nullptr;
    switch (m_flow->phase()) {
    case rules::Phase::LeadIn:
        showCount();
        m_count->setGround(ui::Theme::instance().palette.windowBackground);
        setStage(m_count);
        break;
    case rules::Phase::Memorisation:
        frameView(m_discipline->memorisation(*m_env), nullptr);
        break;
    case rules::Phase::Pause:
        showCount();
        frameView(nullptr, m_count);
        break;
    case rules::Phase::Recall:
        frameView(m_discipline->recall(*m_env), nullptr);
        break;
    case rules::Phase::Result: {
        PhaseView *view = m_discipline->result(*m_env);
        const rules::Score score = m_discipline->score();
        const rules::RunFlowConfig &config = m_flow->config();
        const auto ranFor = [](const rules::ClockPlan &plan) {
            return plan.runs ? plan.limitMs : 0;
        };
        // The school board shows no limits, yet its clocks always run: a used time is still
        // capped at the limit, as the clock stops up to a refresh late.
        const rules::ShownLimits limits
            = config.school
                  ? rules::ShownLimits{ranFor(config.memoClock), ranFor(config.recallClock)}
                  : rules::shownLimits(m_exerciseKey,
                                       m_routeState.value(QStringLiteral("settings")).toObject());
        BoardFigures figures;
        figures.memoUsedMs = m_flow->memoTimeMs();
        figures.memoLimitMs = limits.memoMs;
        figures.recallUsedMs = m_flow->recallTimeMs();
        figures.recallLimitMs = limits.recallMs;
        figures.correct = score.correct;
        figures.answered = score.answered;
        figures.total = score.total;
        figures.point = m_discipline->boardPoint();
        QWidget *board = nullptr;
        if (m_flow->config().school) {
            auto *school = new SchoolResultBoard(m_context.translator);
            school->setFigures(figures);
            board = school;
        } else {
            auto *wide = new ResultBoard(m_context.translator);
            wide->setFigures(figures);
            board = wide;
        }
        board->setObjectName(QStringLiteral("resultBoard"));
        board = withTrials(withWeakPegsLink(withBest(board,
                                                     recordHistory(score, limits, figures.point),
                                                     view ? view->scoring() : nullptr)),
                           figures.point);
        frameView(view, board);
        checkLevelPassed();
        break;
    }
    case rules::Phase::Left:
        break;
    }
}

void RunPage::setStage(QWidget *widget)
{
    if (m_staged) {
        // Out of the tree at once: nothing finds or paints the phase that ended.
        m_staged->hide();
        m_stage->removeWidget(m_staged);
        m_staged->setParent(nullptr);
        m_staged->deleteLater();
    }
    m_staged = widget;
    m_stage->addWidget(widget);
    widget->show();
}

void RunPage::showCount()
{
    m_count = new CountView;
    m_count->setText(m_flow->countText());
}

// The frame of a phase around the discipline's view and, above it (the result board) or in
// its place (the pause's count-down), one more part.
void RunPage::frameView(PhaseView *view, QWidget *extra)
{
    m_view = view;
    const ClockView::Now now = [clock = m_clock] {
        return clock->nowMs();
    };
    const bool school = m_flow->config().school;
    QWidget *content = view;
    if (!school && view && extra) {
        content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(kBoardGap);
        column->addWidget(extra, 0, Qt::AlignHCenter);
        column->addWidget(view, 0, Qt::AlignHCenter);
    } else if (!view) {
        content = extra;
    }
    if (school) {
        m_schoolFrame = new SchoolFrame(m_context.translator, m_exerciseKey, now, rules::clockText);
        m_schoolFrame->setContent(content);
        if (view && extra)
            m_schoolFrame->setResultBoard(extra);
        connect(m_schoolFrame, &SchoolFrame::backRequested, this, [this] {
            perform(m_flow->handle(rules::RunEvent::Back));
        });
        connect(m_schoolFrame, &SchoolFrame::doneRequested, this, [this] {
            perform(m_flow->handle(rules::RunEvent::Done));
        });
        connect(m_schoolFrame, &SchoolFrame::arrowClicked, this, [this](SchoolFrame::Arrow which) {
            if (m_view)
                m_view->arrowClicked(which);
        });
        connect(m_schoolFrame, &SchoolFrame::pageChosen, this, [this](int page) {
            if (m_view)
                m_view->choosePage(page);
        });
        setStage(m_schoolFrame);
    } else {
        m_runFrame = new RunFrame(m_context.translator, now, rules::clockText);
        m_runFrame->setContent(content);
        if (QWidget *footer = view ? view->makeFooter(m_context.translator) : nullptr)
            m_runFrame->setFooter(footer);
        if (m_flow->phase() == rules::Phase::Pause) {
            auto *instant = new ui::PillButton(t(QStringLiteral("exercise.instantMemory")));
            instant->setObjectName(QStringLiteral("instantMemoryButton"));
            const ui::Palette &palette = ui::Theme::instance().palette;
            instant->setColours(palette.blue400, palette.white);
            instant->setShape(kInstantPadH, kInstantRadius);
            connect(instant, &ui::PillButton::clicked, this, [this] {
                perform(m_flow->handle(rules::RunEvent::Finish));
            });
            m_runFrame->setFooter(instant);
        }
        connect(m_runFrame, &RunFrame::backRequested, this, [this] {
            perform(m_flow->handle(rules::RunEvent::Back));
        });
        connect(m_runFrame, &RunFrame::finishRequested, this, [this] {
            perform(m_flow->handle(rules::RunEvent::Finish));
        });
        connect(m_runFrame, &RunFrame::metronomeToggled, this, [this] {
            if (m_view)
                m_view->toggleMetronome();
        });
        connect(m_runFrame, &RunFrame::pageChosen, this, [this](int page) {
            if (m_view)
                m_view->choosePage(page);
        });
        if (view) {
            m_above = extra;
            connect(m_runFrame, &RunFrame::roomChanged, this, [this](QSize room) {
                fitView(room, m_above);
            });
            // The board's height is known once it is laid out at its width (its labels may
            // wrap); the view is fitted again then.
            if (extra)
                extra->installEventFilter(this);
        }
        setStage(m_runFrame);
    }
    if (const rules::Countdown *clock = m_flow->clock(); clock && clock->targetMs()) {
        if (m_runFrame)
            m_runFrame->showClock(*clock->targetMs());
        else
            m_schoolFrame->showClock(*clock->targetMs());
    }
    if (view) {
        connect(view, &PhaseView::framingChanged, this, &RunPage::updateFrame);
        connect(view, &PhaseView::scheduleChanged, this, &RunPage::arm);
        connect(view, &PhaseView::keepInView, this, &RunPage::keepInView);
        connect(view, &PhaseView::finishRequested, this, [this] {
            perform(m_flow->handle(rules::RunEvent::Finish));
        });
        connect(view, &PhaseView::memorisationOver, this, [this] {
            perform(m_flow->handle(rules::RunEvent::MemorisationOver));
        });
    }
    updateFrame();
}

void RunPage::updateFrame()
{
    if (!m_view)
        return;
    if (m_runFrame) {
        m_runFrame->setMetronome(m_view->hasMetronome(), m_view->metronomeRunning());
        m_runFrame->setPages(m_view->pageCount(), m_view->currentPage());
    } else if (m_schoolFrame) {
        m_schoolFrame->setPages(m_view->pageCount(), m_view->currentPage());
        if (const std::optional<rules::ArrowButtons> arrows = m_view->arrows())
            m_schoolFrame->setArrows(arrows->toStart, arrows->previous, arrows->next);
    }
}

void RunPage::fitView(QSize room, QWidget *above)
{
    if (!m_view)
        return;
    if (above)
        room.rheight() -= std::max(above->height(), above->sizeHint().height()) + kBoardGap;
    m_view->fitTo(room);
}

bool RunPage::eventFilter(QObject *watched, QEvent *event)
{
    // The frame is looked at last: while the page's children are being destroyed the filter
    // still sees their events, and the frame may be half gone.
    if (watched == m_above && event->type() == QEvent::Resize && m_runFrame)
        fitView(m_runFrame->room(), m_above);
    return app::Page::eventFilter(watched, event);
}

void RunPage::keepInView(QPoint point)
{
    if (!m_runFrame || !m_view)
        return;
    ui::ScrollArea *scroll = m_runFrame->scrollArea();
    QWidget *scrolled = scroll->widget();
    if (!scrolled || !m_view->isVisible())
        return;
    const QPoint at = m_view->mapTo(scrolled, point);
    QScrollBar *bar = scroll->verticalScrollBar();
    const int target
        = std::clamp(at.y() - scroll->viewport()->height() / 2, bar->minimum(), bar->maximum());
    // One glide at a time: an earlier one still under way would end at its own target and
    // take the new selection out of sight again.
    if (m_glide)
        m_glide->stop();
    if (target == bar->value())
        return;
    m_glide = new QPropertyAnimation(bar, "value", bar);
    m_glide->setDuration(kScrollMs);
    m_glide->setEasingCurve(QEasingCurve::OutCubic);
    m_glide->setEndValue(target);
    m_glide->start(QAbstractAnimation::DeleteWhenStopped);
}

bool RunPage::takeKey(QKeyEvent *event)
{
    if (!m_flow || m_confirm->isOpen() || (m_levelPassed && m_levelPassed->isOpen()))
        return false;
    const rules::Phase phase = m_flow->phase();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter) {
        // The result has no Enter of its own: a focused button (back, Finish) takes it.
        if (phase == rules::Phase::Result && ui::focusTakesEnter())
            return false;
        if (!event->isAutoRepeat())
            perform(m_flow->handle(rules::RunEvent::Enter));
        return true;
    }
    if (!m_view || isModifierOnly(event))
        return phase == rules::Phase::LeadIn || phase == rules::Phase::Pause;
    if (phase == rules::Phase::Memorisation) {
        switch (rules::routeMemoKey(
            memoKeyOf(event), m_view->highlightOn(), m_view->currentPage(), m_view->pageCount())) {
        case rules::MemoKeyRoute::AskFinish:
            return true;
        case rules::MemoKeyRoute::PreviousPage:
            m_view->choosePage(m_view->currentPage() - 1);
            return true;
        case rules::MemoKeyRoute::NextPage:
            m_view->choosePage(m_view->currentPage() + 1);
            return true;
        case rules::MemoKeyRoute::Nothing:
            return true;
        case rules::MemoKeyRoute::ToView:
            m_view->stopMetronome();
            m_view->takeKey(event);
            // Space and the arrows never scroll the page.
            return true;
        }
    }
    if (phase == rules::Phase::Recall)
        return m_view->takeKey(event) || event->key() == Qt::Key_Up || event->key() == Qt::Key_Down
               || event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    if (phase == rules::Phase::Result && m_runFrame)
        return scrollByKey(event);
    return false;
}

bool RunPage::scrollByKey(QKeyEvent *event)
{
    static constexpr std::pair<int, QAbstractSlider::SliderAction> kScrollKeys[] = {
        {Qt::Key_Up, QAbstractSlider::SliderSingleStepSub},
        {Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd},
        {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub},
        {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
        {Qt::Key_Home, QAbstractSlider::SliderToMinimum},
        {Qt::Key_End, QAbstractSlider::SliderToMaximum},
    };
    for (const auto &[key, action] : kScrollKeys) {
        if (event->key() == key) {
            m_runFrame->scrollArea()->verticalScrollBar()->triggerAction(action);
            return true;
        }
    }
    return false;
}

void RunPage::recordRun()
{
    const QString mode = state::modeName(state::GeneralView(m_context.store.state()).mode());
    rules::RunOutcome outcome;
    outcome.score = m_discipline->score();
    outcome.point = m_discipline->boardPoint();
    outcome.levelType = rules::levelTypeOf(m_routeState.value(QStringLiteral("levelType")));
    outcome.levelIndex = m_routeState.value(QStringLiteral("levelIndex")).toInt(-1);
    const std::optional<rules::RunRecord> record
        = rules::runRecord(mode,
                           state::UserView(m_context.store.state()).id(),
                           m_exerciseKey,
                           m_flow->memoTimeMs(),
                           m_flow->recallTimeMs(),
                           outcome,
                           m_context.clock);
    if (!record)
        return;
    // Nothing waits for the log; a failure is reported like any other server failure.
    const net::ErrorReporter &errors = m_context.errors;
    m_context.api.run(net::Operation::SoftwareLog,
                      record->softwareLogVariables,
                      &m_context.api,
                      [&errors](const net::ApiResult &result) {
                          if (result.error)
                              errors.report(*result.error);
                      });
    m_context.store.dispatch(record->saveTime);
}

// Every run that reaches its result is kept in the history, in every mode; the answer says
// how it stands against the best of its format.
results::BestVerdict
RunPage::recordHistory(const rules::Score &score, const rules::ShownLimits &limits, double point)
{
    const state::AppState &state = m_context.store.state();
    rules::FinishedRun run;
    run.mode = state::modeName(state::GeneralView(state).mode());
    run.principal = state::UserView(state).id();
    run.exerciseKey = m_exerciseKey;
    run.routeState = m_routeState;
    run.startedAt = m_startedAt;
    run.limits = limits;
    run.memoUsedMs = m_flow->memoTimeMs();
    run.recallUsedMs = m_flow->recallTimeMs();
    run.score = score;
    run.point = point;
    run.outcomes = m_discipline->itemOutcomes();
    run.splitMs = m_splitMs;
    // The pegs of a group share its time (see itemShares): the memorised items are the
    // highlight's items, in the same order.
    results::PegRecall recall = m_discipline->pegRecall();
    recall.itemMs = results::itemShares(m_splitStarts, m_splitMs, int(recall.items.size()));
    return m_context.results.record(rules::historyRecord(run),
                                    results::pegRunTallies(m_exerciseKey, recall));
}

// The board with the personal best beside it ("New personal best!" or the best so far, none
// on a format's first run), the way to the exercise's progress and how the run was scored.
QWidget *RunPage::withBest(QWidget *board, const results::BestVerdict &verdict, QWidget *scoring)
{
    const ui::Palette &palette = ui::Theme::instance().palette;
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("resultBoardWithBest"));
    auto *layout = new QBoxLayout(
        m_flow->config().school ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(board, 0, Qt::AlignCenter);
    auto *line = new QHBoxLayout;
    line->setSpacing(24);
    if (verdict.best) {
        auto *best = new ui::StyledLabel(ui::TextStyle::Subtitle1);
        best->setObjectName(QStringLiteral("personalBest"));
        if (verdict.newBest) {
            best->setText(t(QStringLiteral("progress.newBest")));
            best->setColour(palette.successDark);
        } else {
            best->setText(t(QStringLiteral("progress.bestSoFar"),
                            {{QStringLiteral("point"), rules::pointText(*verdict.best)}}));
            best->setColour(palette.primaryMain);
        }
        line->addWidget(best);
    }
    // A button, not a link: it takes the keyboard's focus like "Finish".
    auto *progress
        = new ui::PillButton(t(QStringLiteral("progress.open")), ui::PillButton::Variant::Outlined);
    progress->setObjectName(QStringLiteral("progressButton"));
    connect(progress, &ui::PillButton::clicked, this, [this] {
        m_context.router.navigate(QStringLiteral("/progress/") + m_exerciseKey);
    });
    line->addWidget(progress);
    // The split times stand with the other figures of the run; no highlight, no strip.
    if (!m_splitMs.isEmpty())
        line->addWidget(new SplitStrip(m_context.translator, m_splitMs), 0, Qt::AlignVCenter);
    if (scoring) {
        line->addWidget(scoring);
        scoring->show();
    }
    layout->addLayout(line);
    layout->setAlignment(line, Qt::AlignCenter);
    return column;
}

// A trial of a spoken-numbers format says where it stands in its series and the best trial so
// far, and leads on to the next trial. Each trial is kept in the history under the format, so
// the format's best is its best trial.
QWidget *RunPage::withTrials(QWidget *board, double point)
{
    const catalogue::CompetitionFormat *format = formatOfRun(m_routeState);
    const rules::TrialStep step = rules::trialStep(m_routeState, format ? format->runCount() : 0);
    if (!step.inSeries())
        return board;
    const auto trialArgs = [](int trial, int trials) {
        return QHash<QString, QString>{{QStringLiteral("trial"), QString::number(trial)},
                                       {QStringLiteral("trials"), QString::number(trials)}};
    };
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("resultBoardWithTrials"));
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *where = new ui::StyledLabel(ui::TextStyle::Subtitle1);
    where->setObjectName(QStringLiteral("trialLine"));
    where->setText(t(QStringLiteral("exercise.trialOf"), trialArgs(step.trial, step.trials))
                   + QStringLiteral(" · ")
                   + t(QStringLiteral("exercise.trialBest"),
                       {{QStringLiteral("point"), rules::pointText(step.best(point))}}));
    where->setColour(ui::Theme::instance().palette.primaryMain);
    layout->addWidget(where, 0, Qt::AlignCenter);
    layout->addWidget(board, 0, Qt::AlignCenter);
    if (step.hasNext()) {
        auto *next = new ui::PillButton(
            t(QStringLiteral("exercise.nextTrial"), trialArgs(step.trial + 1, step.trials)));
        next->setObjectName(QStringLiteral("nextTrialButton"));
        connect(next, &ui::PillButton::clicked, this, [this, step, point] {
            startNextTrial(step, point);
        });
        layout->addWidget(next, 0, Qt::AlignCenter);
    }
    return column;
}

void RunPage::startNextTrial(const rules::TrialStep &step, double point)
{
    const catalogue::CompetitionFormat *format = formatOfRun(m_routeState);
    if (!format)
        return;
    // Trials are 1-based, the format's settings take the 0-based index: step.trial is the next.
    const QJsonObject settings = format->runSettings(step.trial);
    generation::Problem problem;
    problem.kind = generation::ExerciseKind::SpokenNumbers;
    problem.digits = generation::drawDigits(
        settings.value(QStringLiteral("amount")).toInt(), 0, 9, m_context.random);
    // In place of this trial: going back leaves the series, as from any run.
    m_context.router.replace(
        app::routes::mainExerciseRun.pathWith({m_exerciseKey}),
        rules::nextTrialState(m_routeState, step, point, settings, problem.toJson()));
}

// A run of a peg system leads on to the weak pegs its misses count in.
QWidget *RunPage::withWeakPegsLink(QWidget *board)
{
    const std::optional<results::PegSystem> system = results::pegSystemOfExercise(m_exerciseKey);
    if (!system)
        return board;
    const QString path = QStringLiteral("/exercises/nail/weak/") + results::pegSystemKey(*system);
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("resultBoardWithWeakPegs"));
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(board, 0, Qt::AlignCenter);
    layout->addWidget(makeLink(t(QStringLiteral("pegSystem.weakPegsLink")),
                               QStringLiteral("weakPegsLink"),
                               [this, path] { m_context.router.navigate(path); }),
                      0,
                      Qt::AlignCenter);
    return column;
}

void RunPage::checkLevelPassed()
{
    const rules::LevelType levelType
        = rules::levelTypeOf(m_routeState.value(QStringLiteral("levelType")));
    const rules::Score score = m_discipline->score();
    if (!rules::levelPassed(levelType, score))
        return;
    const int levelIndex = m_routeState.value(QStringLiteral("levelIndex")).toInt(-1);
    m_levelPassed = new LevelPassedDialog(
        m_routeState.value(QStringLiteral("levelName")).toString(), levelIndex, this);
    m_levelPassed->setObjectName(QStringLiteral("levelPassed"));
    m_levelPassed->open();
    const QString mode = state::modeName(state::GeneralView(m_context.store.state()).mode());
    if (const std::optional<state::Action> passed
        = rules::passedLevelRecord(mode,
                                   state::UserView(m_context.store.state()).id(),
                                   m_exerciseKey,
                                   levelType,
                                   levelIndex,
                                   score))
        m_context.store.dispatch(*passed);
}

void RunPage::leave()
{
    if (m_timer)
        m_timer->stop();
    if (m_view)
        m_view->halt();
    if (m_context.router.canGoBack())
        m_context.router.back();
    else
        m_context.router.navigate(app::routes::mainExerciseSettings.pathWith({m_exerciseKey}));
}

app::PageFactory runPageFactory(RunServices services)
{
    return [services](const app::PageRequest &request, QWidget *parent) -> app::Page * {
        return new RunPage(request.context,
                           request.match.params.value(QStringLiteral("mainExerciseKey")),
                           request.location.state,
                           services,
                           parent);
    };
}

void registerPages(app::PageRegistry &pages)
{
    pages.add(app::routes::mainExerciseRun, runPageFactory({}));
}

} // namespace lumivo::run
