// The peg table of the abstract pegs (133 rows with pictures): from nothing to its first
// paint, and re-fitting the card when the window narrows and widens.
//
//   bench_peg_table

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
    {
        // The program's window is up before any page opens: pay the platform's first show
        // here, so the first round measures the page (its table and pictures still cold).
        QWidget warm;
        warm.resize(ui::Theme::kWindowWidth, ui::Theme::kWindowHeight);
        warm.show();
        warm.repaint();
        QCoreApplication::processEvents();
    }
    QList<double> opens;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        const std::optional<pegs::TableLayout> layout
            = pegs::tableLayout(pegs::kNailAbstractImages, {}, viewer);
        QWidget room;
        room.resize(ui::Theme::kWindowWidth, ui::Theme::kWindowHeight);
        auto *card = new pegs::PegTableCard(
            new pegs::PegTableView(*layout, [](const QString &) { return 2; }), &room);
        card->fitInto(room.rect().adjusted(0, 130, 0, -100));
        room.show();
        room.repaint();
        QCoreApplication::processEvents();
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
