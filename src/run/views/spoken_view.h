#pragma once

#include "phase_view.h"

#include "run/rules/spoken.h"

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
    const rules::SpokenPlayback &playback() const { return m_playback; }

    std::optional<qint64> nextDueMs() const override { return m_playback.nextDueMs(); }
    void advance() override;
    void halt() override;

private:
    // Hands the output every digit up to the next one still to sound.
    void scheduleAhead();

    const RunEnv &m_env;
    rules::SpokenPlayback m_playback;
    DigitGridView *m_grid;
    int m_scheduled = 0;
    bool m_halted = false;
};

} // namespace lumivo::run
