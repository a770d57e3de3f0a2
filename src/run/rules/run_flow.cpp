#include "run_flow.h"

#include "spoken.h"

namespace lumivo::run::rules {

namespace {

Effect effect(EffectKind kind)
{
    return {kind, {}};
}

} // namespace

RunFlowConfig
runFlowConfig(const QString &exerciseKey, const QJsonObject &routeState, const QString &mode)
{
    const QJsonObject settings = routeState.value(QStringLiteral("settings")).toObject();
    const bool school
        = levelTypeOf(routeState.value(QStringLiteral("levelType"))) == LevelType::School;
    const bool spoken = exerciseKey == QLatin1String("spokenNumbers");
    RunFlowConfig config;
    config.school = school;
    config.spokenLeadIn = spoken;
    config.recordsRun = mode == QLatin1String("student");
    config.memoClock = spoken ? ClockPlan{} : memorisationClock(settings, school);
    config.recallClock = recallClock(exerciseKey, settings, school);
    return config;
}

RunFlow::RunFlow(RunFlowConfig config, const RunClock &clock)
    : m_config(config)
    , m_clock(clock)
    , m_memoClock(config.memoClock)
    , m_recallClock(config.recallClock)
{}

Effects RunFlow::start()
{
    Effects out;
    if (m_started)
        return out;
    m_started = true;
    enter(Phase::LeadIn, out);
    return out;
}

int RunFlow::countSteps() const
{
    if (m_phase == Phase::LeadIn)
        return m_config.spokenLeadIn ? kLeadInLetters : kLeadInSeconds;
    return m_phase == Phase::Pause ? kPauseSeconds : 0;
}

QString RunFlow::countText() const
{
    if (!m_started || countSteps() == 0)
        return {};
    if (m_phase == Phase::LeadIn && m_config.spokenLeadIn)
        return leadInText(m_shownStep);
    return QString::number(countSteps() - m_shownStep);
}

const Countdown *RunFlow::clock() const
{
    if (m_phase == Phase::Memorisation && m_memoClock.runs())
        return &m_memoClock;
    if (m_phase == Phase::Recall && m_recallClock.runs())
        return &m_recallClock;
    return nullptr;
}

void RunFlow::enter(Phase phase, Effects &out)
{
    const qint64 now = m_clock.nowMs();
    m_phase = phase;
    m_phaseStart = now;
    m_shownStep = 0;
    out.append(effect(EffectKind::ShowPhase));
    switch (phase) {
    case Phase::LeadIn:
        // The three letters at once, each due on its second: the output starts them on time.
        if (m_config.spokenLeadIn) {
            for (int step = 0; step < kLeadInLetters; ++step)
                out.append({EffectKind::PlayClip, leadInClip(step), now + step * kCountStepMs});
        }
        break;
    case Phase::Memorisation:
        m_memoStart = now;
        m_memoClock.start(now);
        break;
    case Phase::Recall:
        m_recallStart = now;
        m_recallClock.start(now);
        break;
    case Phase::Result:
        if (m_config.recordsRun)
            out.append(effect(EffectKind::RecordRun));
        break;
    case Phase::Pause:
    case Phase::Left:
        break;
    }
}

void RunFlow::endMemorisation(Effects &out)
{
    m_memoTime = m_clock.nowMs() - m_memoStart;
    closeConfirmation(out);
    out.append(effect(EffectKind::StopMetronome));
    out.append(effect(EffectKind::StopPlayback));
    enter(Phase::Pause, out);
}

void RunFlow::finishRecall(Effects &out)
{
    m_recallTime = m_clock.nowMs() - m_recallStart;
    closeConfirmation(out);
    out.append(effect(EffectKind::TakeAnswers));
    enter(Phase::Result, out);
}

void RunFlow::leave(Effects &out)
{
    closeConfirmation(out);
    if (m_phase == Phase::Memorisation)
        out.append(effect(EffectKind::StopPlayback));
    m_phase = Phase::Left;
    out.append(effect(EffectKind::Leave));
}

void RunFlow::ask(Effects &out)
{
    if (m_confirmingIn)
        return;
    m_confirmingIn = m_phase;
    out.append(effect(EffectKind::OpenConfirmation));
}

void RunFlow::closeConfirmation(Effects &out)
{
    if (!m_confirmingIn)
        return;
    m_confirmingIn.reset();
    out.append(effect(EffectKind::CloseConfirmation));
}

void RunFlow::confirmed(Effects &out)
{
    // A dialog opened in a phase that has since ended (its clock ran out) confirms nothing.
    const bool current = m_confirmingIn == m_phase;
    closeConfirmation(out);
    if (!current)
        return;
    switch (m_phase) {
    case Phase::Memorisation:
        endMemorisation(out);
        break;
    case Phase::Pause:
        enter(Phase::Recall, out);
        break;
    case Phase::Recall:
        finishRecall(out);
        break;
    case Phase::Result:
        leave(out);
        break;
    case Phase::LeadIn:
    case Phase::Left:
        break;
    }
}

Effects RunFlow::handle(RunEvent event)
{
    Effects out;
    if (!m_started || m_phase == Phase::Left)
        return out;
    // While the dialog is open it has the keyboard: only its answer and leaving count.
    if (m_confirmingIn && event != RunEvent::ConfirmYes && event != RunEvent::ConfirmNo
        && event != RunEvent::Back && event != RunEvent::MemorisationOver)
        return out;

    switch (event) {
    case RunEvent::Enter:
        if (m_phase == Phase::Memorisation || m_phase == Phase::Recall)
            ask(out);
        else if (m_phase == Phase::Pause)
            enter(Phase::Recall, out);
        break;
    case RunEvent::Finish:
        if (m_config.school)
            break;
        if (m_phase == Phase::Memorisation)
            endMemorisation(out);
        else if (m_phase == Phase::Pause)
            enter(Phase::Recall, out);
        else if (m_phase == Phase::Recall)
            finishRecall(out);
        else if (m_phase == Phase::Result)
            leave(out);
        break;
    case RunEvent::Done:
        if (m_config.school && m_phase != Phase::LeadIn)
            ask(out);
        break;
    case RunEvent::ConfirmYes:
        if (m_confirmingIn)
            confirmed(out);
        break;
    case RunEvent::ConfirmNo:
        closeConfirmation(out);
        break;
    case RunEvent::Back:
        // The lead-in is an empty screen: nothing to press.
        if (m_phase != Phase::LeadIn)
            leave(out);
        break;
    case RunEvent::MemorisationOver:
        if (m_phase == Phase::Memorisation)
            endMemorisation(out);
        break;
    }
    return out;
}

Effects RunFlow::advance()
{
    Effects out;
    if (!m_started)
        return out;
    const qint64 now = m_clock.nowMs();
    const int steps = countSteps();
    if (steps > 0) {
        const int step = int(std::min<qint64>(steps, (now - m_phaseStart) / kCountStepMs));
        if (step >= steps) {
            if (m_phase == Phase::LeadIn) {
                enter(Phase::Memorisation, out);
            } else {
                closeConfirmation(out);
                enter(Phase::Recall, out);
            }
        } else if (step > m_shownStep) {
            m_shownStep = step;
            out.append(effect(EffectKind::ShowCount));
        }
        return out;
    }
    if (m_phase == Phase::Memorisation && m_memoClock.takeExpiry(now))
        endMemorisation(out);
    else if (m_phase == Phase::Recall && m_recallClock.takeExpiry(now))
        finishRecall(out);
    return out;
}

std::optional<qint64> RunFlow::nextDueMs() const
{
    if (!m_started)
        return std::nullopt;
    if (countSteps() > 0)
        return m_phaseStart + (m_shownStep + 1) * kCountStepMs;
    if (const Countdown *c = clock())
        return c->targetMs();
    return std::nullopt;
}

MemoKeyRoute routeMemoKey(MemoKey key, bool highlightOn, int page, int pageCount)
{
    if (key == MemoKey::Enter)
        return MemoKeyRoute::AskFinish;
    if (!highlightOn && key == MemoKey::Left)
        return page > 0 ? MemoKeyRoute::PreviousPage : MemoKeyRoute::Nothing;
    if (!highlightOn && key == MemoKey::Right)
        return page + 1 < pageCount ? MemoKeyRoute::NextPage : MemoKeyRoute::Nothing;
    return MemoKeyRoute::ToView;
}

} // namespace lumivo::run::rules
