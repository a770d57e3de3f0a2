#include "run_frame.h"

#include "page_list.h"

#include "ui/decoration.h"
#include "ui/metrics.h"
#include "ui/pill_button.h"
#include "ui/round_icon_button.h"
#include "ui/scroll_area.h"
#include "ui/theme.h"
#include "ui/translator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lumivo::run {

namespace {
constexpr int kSideBarWidth = 80;
constexpr int kSideBarPad = 16;
constexpr int kSideBarGap = 20;
constexpr int kPartGap = 20;
constexpr int kIconScale = 2;
constexpr int kNormalIcon = 16;
constexpr int kFinishPadH = 32;
constexpr int kFinishRadius = 40;
constexpr int kBottomRoom = 20;

// A plain widget filled with one colour.
class Ground : public QWidget
{
public:
    // It paints its own colour: the focus rings of the buttons on it go on it, not beneath.
    explicit Ground(QColor colour) : m_colour(colour) { ui::markSurface(this); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_colour); }

private:
    QColor m_colour;
};

} // namespace

RunFrame::RunFrame(const ui::Translator &translator,
                   ClockView::Now now,
                   ClockView::Text clockText,
                   QWidget *parent)
    : QWidget(parent)
{
    const ui::Palette &palette = ui::Theme::instance().palette;
    setObjectName(QStringLiteral("runFrame"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_sideBar = new Ground(palette.grey50);
    m_sideBar->setObjectName(QStringLiteral("sideBar"));
    m_sideBar->setFixedWidth(kSideBarWidth);
    auto *side = new QVBoxLayout(m_sideBar);
    side->setContentsMargins(0, kSideBarPad, 0, kSideBarPad);
    side->setSpacing(kSideBarGap);
    m_back = new ui::RoundIconButton(ui::IconKind::ChevronLeft);
    m_back->setObjectName(QStringLiteral("backButton"));
    m_back->setAccessibleName(translator.t(QStringLiteral("back")));
    m_back->setColours(palette.white, palette.primaryMain);
    m_back->setShadow(true);
    connect(m_back, &ui::RoundIconButton::clicked, this, &RunFrame::backRequested);
    side->addWidget(m_back, 0, Qt::AlignHCenter);
    m_clock = new ClockView(std::move(now), std::move(clockText));
    m_clock->hide();
    side->addWidget(m_clock, 0, Qt::AlignHCenter);
    m_metronome = new ui::RoundIconButton(ui::IconKind::CirclePause);
    m_metronome->setObjectName(QStringLiteral("metronomeButton"));
    m_metronome->setAccessibleName(translator.t(QStringLiteral("settings.metronome")));
    m_metronome->setColours(palette.white, palette.blue300);
    m_metronome->setIconSize(kIconScale * kNormalIcon);
    m_metronome->hide();
    connect(m_metronome, &ui::RoundIconButton::clicked, this, &RunFrame::metronomeToggled);
    side->addWidget(m_metronome, 0, Qt::AlignHCenter);
    m_pages = new PageList;
    m_pages->hide();
    connect(m_pages, &PageList::pageChosen, this, &RunFrame::pageChosen);
    side->addWidget(m_pages, 1);
    side->addStretch();
    row->addWidget(m_sideBar);

    auto *main = new Ground(palette.grey100);
    m_main = new QVBoxLayout(main);
    m_main->setContentsMargins(0, kPartGap, 0, kBottomRoom);
    m_main->setSpacing(kPartGap);
    m_scroll = new ui::ScrollArea;
    m_main->addWidget(m_scroll, 1);
    m_scroll->viewport()->installEventFilter(this);
    m_finish = new ui::PillButton(translator.t(QStringLiteral("finish")));
    m_finish->setObjectName(QStringLiteral("finishButton"));
    m_finish->setColours(palette.blue400, palette.white);
    m_finish->setShape(kFinishPadH, kFinishRadius);
    connect(m_finish, &ui::PillButton::clicked, this, &RunFrame::finishRequested);
    m_footer = m_finish;
    m_main->addWidget(m_finish, 0, Qt::AlignHCenter);
    row->addWidget(main, 1);
}

QSize RunFrame::room() const
{
    return m_scroll->viewport()->size();
}

bool RunFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        Q_EMIT roomChanged(room());
    return QWidget::eventFilter(watched, event);
}

void RunFrame::setContent(QWidget *content)
{
    m_scroll->setCentredContent(content);
}

void RunFrame::setFooter(QWidget *footer)
{
    if (m_footer == footer)
        return;
    m_main->removeWidget(m_footer);
    m_footer->hide();
    m_footer = footer;
    m_main->addWidget(footer, 0, Qt::AlignHCenter);
    footer->show();
}

void RunFrame::showClock(qint64 targetMs)
{
    m_clock->show();
    m_clock->start(targetMs);
}

void RunFrame::setMetronome(bool present, bool running)
{
    m_metronome->setVisible(present);
    m_metronome->setIcon(running ? ui::IconKind::CirclePause : ui::IconKind::CirclePlay);
}

void RunFrame::setPages(int count, int current)
{
    m_pages->setVisible(count > 0);
    m_pages->setPages(std::max(1, count), current);
}

} // namespace lumivo::run
