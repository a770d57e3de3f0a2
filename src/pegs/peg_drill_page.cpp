#include "peg_drill_page.h"

#include "drill_views.h"
#include "peg_card.h"

#include "ui/big_button.h"
#include "ui/page_header.h"
#include "ui/raised_panel.h"
#include "ui/scroll_area.h"

#include <QJsonArray>
#include <QKeyEvent>
#include <QLineEdit>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace lumivo::pegs {

namespace {
constexpr int kPauseMs = 1000;
constexpr int kGap = 20;
constexpr int kPanelWidth = 600;
constexpr int kPanelHeight = 500;
// The least the panel gives up to keep "Next" in view in a low window; every screen fits it.
constexpr int kPanelLowHeight = 420;
} // namespace

PegDrillPage::PegDrillPage(app::AppContext &context,
                           const QString &exerciseKey,
                           const QString &part,
                           const QJsonObject &routeState,
                           QWidget *parent)
    : app::Page(context, parent)
    , m_exerciseKey(exerciseKey)
    , m_viewer(pegViewer(context.store.state()))
    , m_bar(new DrillProgressBar)
    , m_panel(new ui::RaisedPanel)
    , m_next(new ui::BigButton(context.translator.t(QStringLiteral("settings.next"))))
    , m_pause(new QTimer(this))
{
    setObjectName(QStringLiteral("pegDrillPage"));
    m_returnPath = part.isEmpty() ? QStringLiteral("/exercises/nail/") + exerciseKey
                                  : QStringLiteral("/exercises/nail/%1/parts").arg(exerciseKey);
    // Opened with the pegs to drill (the weakest of the student's runs): back to where it came.
    QStringList given;
    for (const QJsonValue &id : routeState.value(QStringLiteral("pegs")).toArray())
        given.append(id.toString());
    if (!given.isEmpty() && routeState.value(QStringLiteral("returnPath")).isString())
        m_returnPath = routeState.value(QStringLiteral("returnPath")).toString();
    const QString back = m_returnPath;
    makeHeader({}, [this, back] {
        m_context.router.navigate(back);
    })->setTitle(pegName(exerciseKey, m_viewer, [this](const QString &key) { return t(key); }));

    m_table = drillTable(exerciseKey, part, m_viewer.schoolStudent, m_viewer.language);
    PegChoice choice
        = given.isEmpty()
              ? choosePegs(m_table, exerciseKey, m_viewer.student, m_viewer.mode, m_random)
              : givenPegs(m_table, given, m_viewer.mode);
    if (choice.pegs.isEmpty())
        choice = choosePegs(m_table, exerciseKey, m_viewer.student, m_viewer.mode, m_random);
    QList<NailQuestion> queue = buildQueue(choice.pegs, exerciseKey, m_random);
    m_session = std::make_unique<DrillSession>(std::move(choice), std::move(queue), m_random);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kGap, 0, kGap, kGap);
    column->setSpacing(kGap);
    column->addStretch(1);
    column->addWidget(m_bar);
    m_panel->setNoPadding(true);
    m_panel->setObjectName(QStringLiteral("drillPanel"));
    m_panel->setMinimumSize(kPanelWidth, kPanelHeight);
    m_panelColumn = m_panel->column();
    column->addWidget(m_panel, 0, Qt::AlignHCenter);
    m_next->setObjectName(QStringLiteral("nextButton"));
    column->addWidget(m_next, 0, Qt::AlignHCenter);
    column->addStretch(1);
    // A window too low for the panel scrolls rather than stacking the button over it.
    auto *scroll = new ui::ScrollArea;
    scroll->setCentredContent(content, true);
    setContent(scroll);
    m_content = content;
    m_viewport = scroll->viewport();
    m_viewport->installEventFilter(this);
    connect(m_next, &ui::BigButton::clicked, this, [this] {
        m_session->next();
        showScreen();
    });

    m_pause->setSingleShot(true);
    m_pause->setInterval(kPauseMs);
    connect(m_pause, &QTimer::timeout, this, [this] {
        m_session->settle();
        showScreen();
    });
    onKey([this](QKeyEvent *event) { return takeKey(event); });
    showScreen();
}

bool PegDrillPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_viewport && event->type() == QEvent::Resize)
        fitPanelHeight(static_cast<QResizeEvent *>(event)->size().height());
    return app::Page::eventFilter(watched, event);
}

// The panel keeps its full height where the window allows it and shrinks (down to a floor)
// where the window is low, so the "Next" button stays on screen; below the floor it scrolls.
void PegDrillPage::fitPanelHeight(int viewportHeight)
{
    const int panelNow = std::max(m_panel->minimumHeight(), m_panel->minimumSizeHint().height());
    const int around = m_content->minimumSizeHint().height() - panelNow;
    m_panel->setMinimumHeight(std::clamp(viewportHeight - around, kPanelLowHeight, kPanelHeight));
}

void PegDrillPage::showScreen()
{
    delete m_screen;
    m_screen = nullptr;
    const DrillSession &session = *m_session;
    m_bar->setFraction(session.finished() ? 1.0
                                          : qreal(session.counter()) / kDrillPegs / kDrillPasses);
    const DrillSession::Screen screen = session.screen();
    m_next->setVisible(screen == DrillSession::Screen::StudyCard
                       || screen == DrillSession::Screen::PegCard);
    switch (screen) {
    case DrillSession::Screen::StudyCard:
    case DrillSession::Screen::PegCard:
        m_screen = new PegCard(m_table.tableKey, session.cardPeg(), m_context.translator);
        break;
    case DrillSession::Screen::Question:
        if (session.question().kind == QuestionKind::Write) {
            auto *view = new WriteQuestionView(session.question(), m_context.translator);
            connect(view, &WriteQuestionView::typed, this, [this](const QString &text) {
                if (m_session->type(text))
                    answered();
            });
            connect(view, &WriteQuestionView::submitted, this, [this] {
                if (m_session->submit())
                    answered();
            });
            m_screen = view;
            QTimer::singleShot(0, view->field(), qOverload<>(&QWidget::setFocus));
        } else {
            auto *view = new ChoiceQuestionView(session.question());
            connect(view, &ChoiceQuestionView::chosen, this, &PegDrillPage::chooseOption);
            m_screen = view;
        }
        break;
    case DrillSession::Screen::Finished:
        break;
    }
    if (m_screen) {
        m_screen->setContentsMargins(0, kGap, 0, kGap);
        m_panelColumn->addWidget(m_screen);
    }
}

void PegDrillPage::chooseOption(std::optional<int> option)
{
    if (m_session->choose(option))
        answered();
}

void PegDrillPage::answered()
{
    const DrillSession &session = *m_session;
    const NailQuestion &question = session.question();
    if (auto *choice = qobject_cast<ChoiceQuestionView *>(m_screen))
        choice->showAnswer(session.chosenOption());
    if (auto *write = qobject_cast<WriteQuestionView *>(m_screen))
        write->showAnswer(session.answeredRight());
    if (session.answeredRight() && m_viewer.mode == state::Mode::Student) {
        m_context.store.dispatch(
            state::actions::changeNailProgress(m_viewer.userId, question.nail.id, m_exerciseKey));
    }
    if (session.finished()) {
        m_bar->setFraction(1.0);
        showMessage(
            state::MessageType::Success, t(QStringLiteral("pegSystem.congra")), m_returnPath);
        return;
    }
    m_pause->start(); // stopped with the page: a drill left now neither advances nor shows a card
}

bool PegDrillPage::takeKey(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    switch (m_session->screen()) {
    case DrillSession::Screen::StudyCard:
    case DrillSession::Screen::PegCard:
        if (enter || event->key() == Qt::Key_Right) {
            if (!event->isAutoRepeat()) {
                m_session->next();
                showScreen();
            }
            return true;
        }
        return false;
    case DrillSession::Screen::Question:
        if (m_session->question().kind == QuestionKind::Write)
            return false; // the answer field takes its own keys
        if (enter) {
            chooseOption(std::nullopt); // gives the question up
            return true;
        }
        if (const std::optional<int> option
            = optionOfKey(event->text(), answersArePictures(m_session->question().kind))) {
            chooseOption(option);
            return true;
        }
        return false;
    case DrillSession::Screen::Finished:
        return false;
    }
    return false;
}

app::Page *makePegDrillPage(const app::PageRequest &request, QWidget *parent)
{
    const QString key = request.match.params.value(QStringLiteral("nailExerciseKey"));
    const QString part = request.match.params.value(QStringLiteral("part"));
    if (!tableLayout(key, part, pegViewer(request.context.store.state()))
        || kindsFor(key).isEmpty())
        return nullptr; // an odd link: the "not found" page
    return new PegDrillPage(request.context, key, part, request.location.state, parent);
}

} // namespace lumivo::pegs
