// The peg table of the abstract pegs (133 rows with pictures): from nothing to its first
// paint, and re-fitting the card when the window narrows and widens.
//
//   bench_peg_table           the program already up (another table shown first)
//   bench_peg_table --cold    the very first page of a fresh process

#include "pegs/peg_pages_model.h"
#include "pegs/peg_table_view.h"

#include "ui/theme.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

using namespace lumivo;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::Theme::instance();
    pegs::PegViewer viewer{QStringLiteral("mn-mn"), state::Mode::Student, false, {}, {}};
    // The program is up and has shown other pages before this one: its fonts, styles and
    // shared pictures are loaded. Warm those with the card table (other pictures), so the
    // first round measures this page with its own table and pictures still cold.
    const auto showTable = [&viewer](const QString &key, QWidget &room) {
        const std::optional<pegs::TableLayout> layout = pegs::tableLayout(key, {}, viewer);
        room.resize(ui::Theme::kWindowWidth, ui::Theme::kWindowHeight);
        auto *card = new pegs::PegTableCard(
            new pegs::PegTableView(*layout, [](const QString &) { return 2; }), &room);
        card->fitInto(room.rect().adjusted(0, 130, 0, -100));
        room.show();
        room.repaint();
        QCoreApplication::processEvents();
        return card;
    };
    if (!QCoreApplication::arguments().contains(QStringLiteral("--cold"))) {
        QWidget warm;
        showTable(pegs::kNailCards, warm);
    }
    QList<double> opens;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        QWidget room;
        pegs::PegTableCard *card = showTable(pegs::kNailAbstractImages, room);
        opens.append(timer.nsecsElapsed() / 1e6);
        if (round == 4) {
            QList<double> fits;
            for (int width : {1100, 900, 700, 1280, 1000, 800, 1280}) {
                QElapsedTimer fit;
                fit.start();
                room.resize(width, ui::Theme::kWindowHeight);
                card->fitInto(room.rect().adjusted(0, 130, 0, -100));
                room.repaint();
                fits.append(fit.nsecsElapsed() / 1e6);
            }
            std::sort(fits.begin(), fits.end());
            std::printf("re-fit on resize: median %.2f ms, max %.2f ms\n",
                        fits.at(fits.size() / 2),
                        fits.last());
        }
    }
    std::printf("abstract peg table (133 rows) to its first paint: first %.1f ms, then median "
                "%.1f ms\n",
                opens.first(),
                [&] {
                    QList<double> rest = opens.mid(1);
                    std::sort(rest.begin(), rest.end());
                    return rest.at(rest.size() / 2);
                }());
    return 0;
}
