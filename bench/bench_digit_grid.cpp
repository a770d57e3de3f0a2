// Moving the highlight group over a 1,000-digit page of random numbers, each move painted at
// once: the CPU time per move and the cells each paint touched. Then typing the digits of a
// 1,000-cell recall page by key events: the CPU time per digit and the cells each paint
// touched.
//
//   bench_digit_grid

#include "cpu_time.h"

#include "run/rules/highlight.h"
#include "run/views/digit_grid_view.h"
#include "run/views/digit_recall_view.h"

#include "audio/recording_audio_player.h"
#include "state/monotonic_clock.h"
#include "ui/translator.h"

#include "ui/theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>

#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    lumivo::ui::loadFonts();
    using namespace lumivo::run;
    QList<int> digits;
    for (int i = 0; i < 1000; ++i)
        digits.append((i * 7) % 10);
    for (const char *setting : {"2", "6x6..4"}) {
        const auto highlight = rules::HighlightCount::fromSetting(QString::fromLatin1(setting));
        QScrollArea area;
        area.resize(lumivo::ui::Theme::kWindowWidth, lumivo::ui::Theme::kWindowHeight);
        auto *grid = new DigitGridView(digits, {rules::kRandomNumbersGrid, {}, highlight, {}});
        area.setWidget(grid);
        area.show();
        QCoreApplication::processEvents();
        area.repaint();
        QList<double> costs;
        int maxPainted = 0;
        int start = 0;
        for (;;) {
            const rules::GroupMove move = rules::nextGroup(highlight, start, int(digits.size()));
            if (move.start == start)
                break;
            const double before = cpuMs();
            grid->setHighlightStart(move.start);
            QCoreApplication::processEvents(); // paints the pending region, as the event loop does
            costs.append(cpuMs() - before);
            maxPainted = std::max(maxPainted, grid->lastPaintedCells());
            start = move.start;
        }
        std::sort(costs.begin(), costs.end());
        std::printf("highlight %-7s %4lld moves: CPU per move median %.3f ms, max %.3f ms; "
                    "cells painted per move at most %d\n",
                    setting,
                    static_cast<long long>(costs.size()),
                    costs.at(costs.size() / 2),
                    costs.last(),
                    maxPainted);
    }
    // Recall: every digit typed into a page of 1,000 cells, painted at once.
    lumivo::ui::Translator translator(QStringLiteral("en-us"));
    lumivo::state::ManualClock clock;
    lumivo::audio::RecordingAudioPlayer player(clock);
    const RunEnv env{translator, clock, player};
    DigitRecallView::Options options;
    options.grid = {rules::kRandomNumbersGrid, {}, rules::HighlightCount::sixSixFour(), {}};
    QScrollArea area;
    area.resize(lumivo::ui::Theme::kWindowWidth, lumivo::ui::Theme::kWindowHeight);
    auto *recall = new DigitRecallView(env, 1000, options);
    area.setWidget(recall);
    area.show();
    QCoreApplication::processEvents();
    area.repaint();
    QList<double> costs;
    int maxPainted = 0;
    for (int i = 0; i < 1000; ++i) {
        const QChar digit = QChar(u'0' + (i * 7) % 10);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + digit.digitValue(), Qt::NoModifier, digit);
        const double before = cpuMs();
        recall->takeKey(&press);
        QCoreApplication::processEvents();
        costs.append(cpuMs() - before);
        maxPainted = std::max(maxPainted, recall->grid()->lastPaintedCells());
    }
    std::sort(costs.begin(), costs.end());
    std::printf("recall  typing  %4lld digits: CPU per digit median %.3f ms, max %.3f ms; "
                "cells painted per digit at most %d\n",
                static_cast<long long>(costs.size()),
                costs.at(costs.size() / 2),
                costs.last(),
                maxPainted);
    return 0;
}
