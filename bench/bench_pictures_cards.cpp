// Pictures and cards: turning a page of 25 decoded pictures, picking cards from the pile, and
// opening the result of 624 random cards (twelve decks).
//
//   bench_pictures_cards

#include "cpu_time.h"

#include "run/rules/cards.h"
#include "run/views/card_views.h"
#include "run/views/picture_grid_view.h"

#include "ui/theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>
#include <cstdio>

namespace {

double wallMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Pictures as the generator leaves them: decoded, larger than they are shown.
lumivo::generation::SharedPictures makePictures(int count, QStringList *addresses)
{
    auto cache = std::make_shared<lumivo::generation::PictureCache>();
    for (int i = 0; i < count; ++i) {
        QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor::fromHsv((i * 37) % 360, 120, 230));
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 8));
        painter.drawEllipse(40 + i % 50, 60, 180, 160);
        painter.end();
        const QString address = QStringLiteral("/pictures/%1.png").arg(i);
        cache->insert(address, image);
        addresses->append(address);
    }
    return cache;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    lumivo::ui::loadFonts();
    using namespace lumivo::run;

    // Page turns over 10 pages of 25 pictures, each painted at once, the event loop running
    // between turns (the view scales the next page's pictures then); the second round has
    // every page's pictures scaled already.
    QStringList addresses;
    const auto pictures = makePictures(250, &addresses);
    rules::PictureLayout layout;
    layout.cellHeight = 28;
    QScrollArea area;
    area.resize(lumivo::ui::Theme::kWindowWidth, lumivo::ui::Theme::kWindowHeight);
    auto *grid = new PictureGridView(addresses, layout, pictures);
    area.setWidget(grid);
    area.show();
    QCoreApplication::processEvents();
    QList<double> first;
    QList<double> again;
    for (int round = 0; round < 2; ++round) {
        for (int page = 1; page <= 10; ++page) {
            QElapsedTimer timer;
            timer.start();
            grid->setPage(page % 10);
            grid->repaint();
            (round == 0 ? first : again).append(wallMs(timer));
            QCoreApplication::processEvents(); // the pause between turns
        }
    }
    std::sort(first.begin(), first.end());
    std::sort(again.begin(), again.end());
    std::printf("page of 25 pictures: first round median %.2f ms, max %.2f ms; second round median "
                "%.2f ms, max %.2f ms\n",
                first.at(first.size() / 2),
                first.last(),
                again.at(again.size() / 2),
                again.last());

    // Picking: a whole deck taken from the pile, card by card, each change painted at once;
    // once straight after the page opens, once after half a second of looking at it (the
    // view composes the slot pictures ahead in that idle time).
    for (const bool looked : {false, true}) {
        CardRecallView recall(52, false, rules::FillOrder::FromFirst);
        recall.resize(1280, 720);
        recall.show();
        QCoreApplication::processEvents();
        if (looked) {
            QElapsedTimer idle;
            idle.start();
            while (idle.elapsed() < 500)
                QCoreApplication::processEvents();
        }
        QList<double> picks;
        for (const QString &key : rules::pickPileKeys()) {
            const double before = cpuMs();
            recall.pickCard(key);
            QCoreApplication::processEvents(); // paints what changed, as the event loop does
            picks.append(cpuMs() - before);
        }
        std::sort(picks.begin(), picks.end());
        std::printf("picking 52 cards %s: CPU per pick median %.2f ms, max %.2f ms\n",
                    looked ? "after a look at the page" : "at once",
                    picks.at(picks.size() / 2),
                    picks.last());
    }

    // The result of 624 random cards, from nothing to its first paint.
    QStringList keys;
    QStringList answers;
    const QStringList pile = rules::pickPileKeys();
    for (int i = 0; i < 624; ++i) {
        keys.append(pile.at((i * 7) % 52));
        answers.append(i % 9 ? keys.last() : pile.at((i * 7 + 1) % 52));
    }
    QElapsedTimer timer;
    timer.start();
    QScrollArea resultArea;
    resultArea.resize(lumivo::ui::Theme::kWindowWidth, lumivo::ui::Theme::kWindowHeight);
    resultArea.setWidget(new CardResultView(answers, keys, false));
    resultArea.show();
    resultArea.repaint();
    QCoreApplication::processEvents();
    std::printf("result of 624 cards: %.1f ms to the first paint\n", wallMs(timer));
    return 0;
}
