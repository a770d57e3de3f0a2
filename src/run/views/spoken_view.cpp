#include "spoken_view.h"

#include "digit_grid_view.h"

#include "audio/audio_player.h"
#include "ui/notice_strip.h"
#include "ui/translator.h"

#include <QVBoxLayout>

#include <algorithm>

namespace lumivo::run {

namespace {
constexpr int kNoticeGap = 16;
} // namespace

SpokenView::SpokenView(
    const RunEnv &env, const QList<int> &digits, int speedMs, const QString &voice, QWidget *parent)
    : PhaseView(parent)
    , m_env(env)
    , m_playback(digits, speedMs, voice, env.clock)
    , m_grid(new DigitGridView(digits, DigitGridLook{rules::kSpokenGrid, {}, {}, {}}))
{
    setObjectName(QStringLiteral("spokenPlayback"));
    m_grid->setRowWord(env.translator.t(QStringLiteral("row")));
    m_grid->setDigitsShown(false);
    // The notice stands over the grid, as wide as the grid.
    auto *column = new QWidget;
    auto *stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(kNoticeGap);
    m_notice = new ui::NoticeStrip(env.translator.t(QStringLiteral("settings.noSoundOutput")));
    m_notice->setObjectName(QStringLiteral("noSoundNotice"));
    m_notice->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    stack->addWidget(m_notice);
    stack->addWidget(m_grid);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(column, 0, Qt::AlignHCenter);
    showSoundNotice();
    // The view comes with the phase: the first digit is due one interval from now.
    m_playback.start();
    scheduleAhead();
}

void SpokenView::scheduleAhead()
{
    for (; m_scheduled <= m_playback.played(); ++m_scheduled) {
        const std::optional<rules::SpokenPlayback::Sound> sound = m_playback.soundOf(m_scheduled);
        if (!sound)
            break;
        if (!sound->clip.isEmpty())
            m_env.player.playAt(sound->clip, sound->dueMs);
    }
}

void SpokenView::showSoundNotice()
{
    // Also when the output stops in the middle of the playback.
    const bool shown = !m_env.player.isAvailable();
    if (shown == m_notice->isVisibleTo(this))
        return;
    m_notice->setVisible(shown);
    fitGrid();
}

void SpokenView::fitTo(QSize room)
{
    m_room = room;
    fitGrid();
}

int SpokenView::noticeRoom(int width) const
{
    if (!m_notice->isVisibleTo(this))
        return 0;
    const int high = m_notice->hasHeightForWidth() ? m_notice->heightForWidth(width) : -1;
    return std::max(high, m_notice->sizeHint().height()) + kNoticeGap;
}

void SpokenView::fitGrid()
{
    if (!m_room.isValid())
        return;
    const int width = m_room.width();
    m_grid->fitTo({width, m_room.height() - noticeRoom(width)});
    // The notice is as wide as the grid: narrower, its text may take another line.
    const int narrower = noticeRoom(m_grid->sizeHint().width());
    if (narrower > noticeRoom(width))
        m_grid->fitTo({width, m_room.height() - narrower});
}

void SpokenView::advance()
{
    if (m_halted)
        return;
    showSoundNotice();
    const rules::SpokenPlayback::Step step = m_playback.poll();
    m_grid->setFilledCell(m_playback.lastPlayed());
    if (step.ended) {
        Q_EMIT memorisationOver();
        return;
    }
    scheduleAhead();
    Q_EMIT scheduleChanged();
}

void SpokenView::halt()
{
    if (m_halted)
        return;
    m_halted = true;
    m_playback.stop();
    // The digit that sounds plays to its end; the next one, already handed over, does not.
    m_env.player.dropScheduled();
    Q_EMIT scheduleChanged();
}

} // namespace lumivo::run
