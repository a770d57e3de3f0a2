#pragma once

#include "app/page.h"
#include "app/page_registry.h"
#include "results/personal_best.h"
#include "run/disciplines/discipline.h"
#include "run/rules/clocks.h"
#include "run/rules/run_flow.h"
#include "run/rules/trials.h"

#include <QDateTime>
#include <QJsonObject>
#include <QPointer>

#include <memory>

class QPropertyAnimation;
class QTimer;
class QVBoxLayout;

namespace lumivo::audio {
class AudioPlayer;
}
namespace lumivo::ui {
class ConfirmDialog;
}

namespace lumivo::run {

class CountView;
class LevelPassedDialog;
class RunFrame;
class SchoolFrame;

// The clock and sound output of a run; the page makes its own (the process's steady clock,
// the mixed output) for those not given. Tests give a stepped clock and a recording player.
struct RunServices
{
    const rules::RunClock *clock = nullptr;
    audio::AudioPlayer *player = nullptr;
};

// /exercises/main/<key>/exercise: one run of a generated problem, from the lead-in to the
// result. The phases follow RunFlow; the discipline gives the view of each phase, which
// stands in the run frame (the school frame in school runs). One single-shot timer serves
// the count-downs, the clocks reaching 0, the metronome and the spoken digits.
class RunPage : public app::Page
{
    Q_OBJECT
public:
    RunPage(app::AppContext &context,
            const QString &exerciseKey,
            const QJsonObject &routeState,
            RunServices services = {},
            QWidget *parent = nullptr);
    ~RunPage() override;

    void pageShown() override;

    // The route state held no problem that can be run (an old link, a hand-made state).
    bool isUnreadable() const { return m_unreadable; }
    qsizetype pictureCount() const;

    rules::Phase phase() const;
    const rules::RunFlow *flow() const { return m_flow.get(); }
    const Discipline *discipline() const { return m_discipline.get(); }
    PhaseView *phaseView() const { return m_view; }
    CountView *countView() const;
    RunFrame *runFrame() const;
    SchoolFrame *schoolFrame() const;
    ui::ConfirmDialog *confirmation() const { return m_confirm; }
    LevelPassedDialog *levelPassedDialog() const;

    // Lets the run's time pass: count-downs, clocks, beats and digits that are due. The timer
    // calls it; a test that steps the clock calls it after.
    void timeMoved();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showProblemMissing(const QString &textKey);
    void perform(const rules::Effects &effects);
    void showPhase();
    void setStage(QWidget *widget);
    void showCount();
    void frameView(PhaseView *view, QWidget *extra);
    void updateFrame();
    void keepInView(QPoint point);
    // The view takes its sizes from the room the run frame gives it, less the board above.
    void fitView(QSize room, QWidget *above);
    // A result that does not fit the window scrolls by Up, Down, the page keys, Home and End.
    bool scrollByKey(QKeyEvent *event);
    bool takeKey(QKeyEvent *event);
    void recordRun();
    results::BestVerdict
    recordHistory(const rules::Score &score, const rules::ShownLimits &limits, double point);
    QWidget *withBest(QWidget *board, const results::BestVerdict &verdict, QWidget *scoring);
    QWidget *withWeakPegsLink(QWidget *board);
    QWidget *withTrials(QWidget *board, double point);
    void startNextTrial(const rules::TrialStep &step, double point);
    void checkLevelPassed();
    void leave();
    void arm();

    QString m_exerciseKey;
    QJsonObject m_routeState;
    QDateTime m_startedAt;
    QList<int> m_splitMs;     // taken from the memorisation view as it goes
    QList<int> m_splitStarts; // the first item of each of those groups
    std::unique_ptr<rules::RunClock> m_ownClock;
    const rules::RunClock *m_clock = nullptr;
    audio::AudioPlayer *m_player = nullptr;
    std::unique_ptr<RunEnv> m_env;
    std::unique_ptr<Discipline> m_discipline;
    std::unique_ptr<rules::RunFlow> m_flow;
    QVBoxLayout *m_stage = nullptr;
    QPointer<QWidget> m_staged;
    QTimer *m_timer = nullptr;
    QPointer<PhaseView> m_view;
    QPointer<PhaseView> m_recallView;
    QPointer<QWidget> m_above;            // the result board over the view
    QPointer<QPropertyAnimation> m_glide; // the scroll to what is kept in view
    QPointer<CountView> m_count;
    QPointer<RunFrame> m_runFrame;
    QPointer<SchoolFrame> m_schoolFrame;
    ui::ConfirmDialog *m_confirm = nullptr;
    QPointer<LevelPassedDialog> m_levelPassed;
    std::shared_ptr<const void> m_pictures;
    qsizetype m_pictureCount = 0;
    bool m_unreadable = false;
};

// The run page with the given services (tests give stand-ins).
app::PageFactory runPageFactory(RunServices services);
void registerPages(app::PageRegistry &pages);

} // namespace lumivo::run
