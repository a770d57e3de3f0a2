#include "school_frame.h"

#include "ui/fitted_page_frame.h"
#include "ui/pill_button.h"
#include "ui/round_icon_button.h"
#include "ui/styled_label.h"
#include "ui/theme.h"
#include "ui/translator.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lumivo::run {

namespace {
constexpr int kRoundButton = 44;
constexpr int kGap = 12;
constexpr int kDoneRadius = 30;
constexpr qreal kDisabledOpacity = 0.4;
// The label before the clock, the same in every phase and language.
const QString kClockLabel = QStringLiteral("Цээжлэх");
const QString kDone = QStringLiteral("Болсон");
} // namespace

SchoolFrame::SchoolFrame(const ui::Translator &translator,
                         const QString &exerciseKey,
                         ClockView::Now now,
                         ClockView::Text clockText,
                         QWidget *parent)
    : QWidget(parent)
{
    const ui::Palette &palette = ui::Theme::instance().palette;
    setObjectName(QStringLiteral("schoolFrame"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new ui::FittedPageFrame;
    layout->addWidget(m_frame);

    auto *header = new QWidget;
    m_headerRow = new QHBoxLayout(header);
    m_headerRow->setContentsMargins(kGap * 3, 0, kGap * 3, 0);
    m_headerRow->setSpacing(kGap * 2);
    auto *back = new ui::RoundIconButton(ui::IconKind::ChevronLeft);
    back->setObjectName(QStringLiteral("backButton"));
    back->setAccessibleName(translator.t(QStringLiteral("back")));
    back->setDiameter(kRoundButton);
    back->setColours(palette.white, palette.primaryMain);
    back->setShadow(true);
    connect(back, &ui::RoundIconButton::clicked, this, &SchoolFrame::backRequested);
    m_headerRow->addWidget(back);
    m_headerRow->addStretch();
    auto *name = new ui::StyledLabel(ui::TextStyle::H3,
                                     translator.t(QStringLiteral("exercise.") + exerciseKey));
    name->setObjectName(QStringLiteral("exerciseName"));
    m_headerRow->addWidget(name);
    m_clockLabel = new ui::StyledLabel(ui::TextStyle::Subtitle1, kClockLabel);
    m_clockLabel->hide();
    m_headerRow->addWidget(m_clockLabel);
    m_clock = new ClockView(std::move(now), std::move(clockText));
    m_clock->hide();
    m_headerRow->addWidget(m_clock);
    m_headerRow->addStretch();
    // Balances the back button, so that the middle stays in the middle.
    m_headerRow->addSpacing(kRoundButton);
    m_frame->setHeader(header);

    auto *footer = new QWidget;
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kGap);
    row->addStretch();
    m_pager = new CompactPager;
    m_pager->hide();
    connect(m_pager, &CompactPager::pageChosen, this, &SchoolFrame::pageChosen);
    row->addWidget(m_pager);
    const ui::IconKind icons[3]
        = {ui::IconKind::ChevronDoubleLeft, ui::IconKind::ChevronLeft, ui::IconKind::ChevronRight};
    const char *names[3] = {"backToStart", "previous", "next"};
    for (int i = 0; i < 3; ++i) {
        auto *arrow = new ui::RoundIconButton(icons[i]);
        arrow->setObjectName(QLatin1String(names[i]));
        arrow->setAccessibleName(
            translator.t(QStringLiteral("settings.") + QLatin1String(names[i])));
        arrow->setDiameter(kRoundButton);
        arrow->setColours(palette.white, palette.primaryMain);
        arrow->hide();
        connect(arrow, &ui::RoundIconButton::clicked, this, [this, i] {
            Q_EMIT arrowClicked(Arrow(i));
        });
        row->addWidget(arrow);
        m_arrows[i] = arrow;
    }
    m_done = new ui::PillButton(kDone);
    m_done->setObjectName(QStringLiteral("doneButton"));
    m_done->setColours(palette.blue200, palette.white);
    m_done->setShape(m_done->sizeHint().height() / 2 + kGap, kDoneRadius);
    connect(m_done, &ui::PillButton::clicked, this, &SchoolFrame::doneRequested);
    row->addWidget(m_done);
    row->addStretch();
    m_frame->setFooter(footer);
}

void SchoolFrame::setContent(QWidget *content)
{
    m_frame->setContent(content);
}

void SchoolFrame::setResultBoard(QWidget *board)
{
    if (m_board) {
        m_headerRow->removeWidget(m_board);
        m_board->deleteLater();
    }
    m_board = board;
    // After the name, before the clock.
    m_headerRow->insertWidget(m_headerRow->indexOf(m_clockLabel), board);
}

void SchoolFrame::showClock(qint64 targetMs)
{
    m_clockLabel->show();
    m_clock->show();
    m_clock->start(targetMs);
}

void SchoolFrame::setArrows(bool backToStart, bool previous, bool next)
{
    const bool enabled[3] = {backToStart, previous, next};
    for (int i = 0; i < 3; ++i) {
        ui::RoundIconButton *arrow = m_arrows[i];
        arrow->show();
        arrow->setEnabled(enabled[i]);
        auto *faint = qobject_cast<QGraphicsOpacityEffect *>(arrow->graphicsEffect());
        if (!faint) {
            faint = new QGraphicsOpacityEffect(arrow);
            arrow->setGraphicsEffect(faint);
        }
        faint->setOpacity(enabled[i] ? 1.0 : kDisabledOpacity);
    }
}

ui::RoundIconButton *SchoolFrame::arrow(Arrow which) const
{
    return m_arrows[int(which)];
}

void SchoolFrame::setPages(int count, int current)
{
    m_pager->setPages(count, current);
}

} // namespace lumivo::run
