#pragma once

#include "phase_view.h"

#include "run/rules/spoken.h"

namespace lumivo::ui {
class NoticeStrip;
} // namespace lumivo::ui

namespace lumivo::run {

class DigitGridView;

// Spoken numbers while memorising: the digits are heard, never shown. An empty grid of one
// cell per digit fills the cell of the digit heard last; each clip is handed to the sound
// output one step ahead of its time, so that it starts on the dot; one interval after the
// last digit memorisation ends by itself.
class SpokenView : public PhaseView
{
    Q_OBJECT
public:
    SpokenView(const RunEnv &env,
               const QList<int> &digits,
               int speedMs,
               const QString &voice,
               QWidget *parent = nullptr);

    DigitGridView *grid() const { return m_grid; }
    ui::NoticeStrip *soundNotice() const { return m_notice; }
    const rules::SpokenPlayback &playback() const { return m_playback; }

    // The digits are heard, not paged through: no page list.
    int pageCount() const override { return 0; }
    // The grid takes the room the notice leaves it.
    void fitTo(QSize room) override;
    std::optional<qint64> nextDueMs() const override { return m_playback.nextDueMs(); }
    void advance() override;
    void halt() override;

private:
    // Hands the output every digit up to the next one still to sound.
    void scheduleAhead();
    // Without sound the digits pass in silence: the user is told so, not only the log.
    void showSoundNotice();
    // Fits the grid to the room given last, less the notice while it shows.
    void fitGrid();
    int noticeRoom(int width) const;

    const RunEnv &m_env;
    rules::SpokenPlayback m_playback;
    DigitGridView *m_grid;
    ui::NoticeStrip *m_notice;
    QSize m_room;
    int m_scheduled = 0;
    bool m_halted = false;
};

} // namespace lumivo::run
