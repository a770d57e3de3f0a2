#pragma once

#include "drill_session.h"
#include "peg_pages_model.h"

#include "app/page.h"
#include "app/page_registry.h"

#include <memory>

class QTimer;
class QVBoxLayout;

namespace lumivo::ui {
class BigButton;
class RaisedPanel;
} // namespace lumivo::ui

namespace lumivo::pegs {

class DrillProgressBar;

// A drill of five pegs: their study cards, fifteen questions, a wrong answer's peg card,
// progress recorded on every right answer of a student, and the message at the end.
class PegDrillPage : public app::Page
{
    Q_OBJECT
public:
    PegDrillPage(app::AppContext &context,
                 const QString &exerciseKey,
                 const QString &part,
                 const QJsonObject &routeState = {},
                 QWidget *parent = nullptr);

    const DrillSession &session() const { return *m_session; }
    // What a click on an option, the letter keys or Enter do (also for tests).
    void chooseOption(std::optional<int> option);

private:
    void showScreen();
    void answered();
    bool takeKey(QKeyEvent *event);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void fitPanelHeight(int viewportHeight);

    QString m_exerciseKey;
    QString m_returnPath;
    PegViewer m_viewer;
    DrillTable m_table;
    state::RandomSource m_random;
    std::unique_ptr<DrillSession> m_session;
    DrillProgressBar *m_bar;
    ui::RaisedPanel *m_panel;
    QWidget *m_content = nullptr;
    QWidget *m_viewport = nullptr;
    QVBoxLayout *m_panelColumn;
    QWidget *m_screen = nullptr;
    ui::BigButton *m_next;
    QTimer *m_pause;
};

app::Page *makePegDrillPage(const app::PageRequest &request, QWidget *parent);

} // namespace lumivo::pegs
