// Random numbers worksheets of 99 pages (99,000 digits, 199 PDF pages): from the digits to the
// closed file, and the file's size.
//
//   bench_print_numbers [pages, default 99]

#include "print/digit_sheets.h"
#include "ui/theme.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include <cstdio>

using namespace lumivo;

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    ui::loadFonts();
    const int pages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 99;
    QList<double> times;
    qint64 size = 0;
    for (int round = 0; round < 3; ++round) {
        QList<int> digits;
        QRandomGenerator random(round);
        for (int i = 0; i < pages * 1000; ++i)
            digits.append(random.bounded(10));
        QElapsedTimer timer;
        timer.start();
        QTemporaryFile file;
        if (!file.open())
            return 1;
        const QString failed = print::renderDigitDocument(&file, false, digits);
        file.close();
        times.append(timer.nsecsElapsed() / 1e6);
        size = file.size();
        if (!failed.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(failed));
            return 1;
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("%d pages of random numbers (%d PDF pages): median %.0f ms, best %.0f ms, "
                "%.1f MB\n",
                pages,
                2 * pages + 1,
                times.at(1),
                times.first(),
                size / 1e6);
    return 0;
}
