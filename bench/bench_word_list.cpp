// Random words: moving the selection over a recall page of 100 word cells (each move painted
// at once, the one editor moving with it), and opening the result of 400 words.
//
//   bench_word_list

#include "cpu_time.h"

#include "run/rules/text_answers.h"
#include "run/views/list_views.h"
#include "run/views/text_list_view.h"

#include "audio/recording_audio_player.h"
#include "state/monotonic_clock.h"
#include "ui/theme.h"
#include "ui/translator.h"

#include <QApplication>
#include <QElapsedTimer>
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
    lumivo::ui::Translator translator(QStringLiteral("mn-mn"));
    lumivo::state::ManualClock clock;
    lumivo::audio::RecordingAudioPlayer player(clock);
    const RunEnv env{translator, clock, player};

    // Selection moves: down the whole page and back, with answers in every cell.
    ListRecallView::Options options;
    options.look = {rules::kWordList, {}, rules::kWordList.perColumn};
    options.highlight = rules::HighlightCount::fixed(5);
    QScrollArea area;
    area.resize(lumivo::ui::Theme::kWindowWidth, lumivo::ui::Theme::kWindowHeight);
    auto *recall = new ListRecallView(env, 100, options);
    area.setWidget(recall);
    area.show();
    QCoreApplication::processEvents();
    QList<double> moves;
    int maxPainted = 0;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 99; ++i) {
            QKeyEvent press(
                QEvent::KeyPress, round == 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
            const double before = cpuMs();
            recall->takeKey(&press);
            QCoreApplication::processEvents();
            moves.append(cpuMs() - before);
            maxPainted = std::max(maxPainted, recall->list()->lastPaintedCells());
        }
    }
    const double first = moves.first();
    std::sort(moves.begin(), moves.end());
    std::printf("selection %lld moves on 100 word cells: CPU per move median %.3f ms, "
                "second-largest %.3f ms, max %.3f ms (the first move: %.3f ms); rows painted per "
                "move at most %d\n",
                static_cast<long long>(moves.size()),
                moves.at(moves.size() / 2),
                moves.at(moves.size() - 2),
                moves.last(),
                first,
                maxPainted);

    // The result of 400 words, half of them right: from nothing to its first paint.
    QStringList words;
    QStringList answers;
    for (int i = 0; i < 400; ++i) {
        words.append(QStringLiteral("үг%1").arg(i));
        answers.append(i % 2 ? words.last().toUpper() : QStringLiteral("буруу"));
    }
    QElapsedTimer wall;
    wall.start();
    const double before = cpuMs();
    QScrollArea resultArea;
    resultArea.resize(lumivo::ui::Theme::kWindowWidth, lumivo::ui::Theme::kWindowHeight);
    auto *result = new ListResultView(words,
                                      answers,
                                      rules::checkTexts(answers, words),
                                      {rules::kWordList, {}, rules::kWordList.perColumn},
                                      false);
    resultArea.setWidget(result);
    resultArea.show();
    resultArea.repaint();
    QCoreApplication::processEvents();
    std::printf("result of 400 words: %.1f ms to the first paint (%.1f ms CPU), %d rows painted\n",
                double(wall.nsecsElapsed()) / 1e6,
                cpuMs() - before,
                result->list()->lastPaintedCells());
    return 0;
}
