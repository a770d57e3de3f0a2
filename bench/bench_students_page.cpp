// Opens the students page of a device holding N students and reports the time to build the
// page and paint it once, for a growing N: the cost must grow no faster than the list.
//
//   bench_students_page [N...]        (default: 250 500 1000 2000 5000)

#include "support/test_app.h"

#include "accounts/students/student_card.h"
#include "accounts/students/students_page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <cstdio>

namespace {

QJsonObject recordWith(int count)
{
    QJsonArray students;
    for (int i = 0; i < count; ++i) {
        const QString id = QString::number(200000 + i);
        students.append(QJsonObject{{"id", id},
                                    {"code", id},
                                    {"firstName", QStringLiteral("Сурагч %1").arg(i)},
                                    {"lastName", QStringLiteral("Батбаяр")},
                                    {"type", "student"},
                                    {"isSchool", false},
                                    {"loggedIn", true},
                                    {"character", i % 12}});
    }
    return {{"general", QJsonObject{{"language", "en-us"}, {"mode", "student"}}},
            {"students", students}};
}

struct Figures
{
    double openMs = 0;
    double scrollMs = 0; // to the end of the list, a page at a time
    int cardsMade = 0;
};

Figures measure(int count)
{
    Figures figures;
    TestApp app(TestAppOptions{.language = "en-us", .record = recordWith(count)});
    app.window().show();
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    app.router().navigate(QStringLiteral("/students"));
    QWidget &window = app.window();
    window.repaint();
    QCoreApplication::processEvents();
    figures.openMs = timer.nsecsElapsed() / 1e6;
    auto *page = shownPage<lumivo::accounts::StudentsPage>(app);
    if (!page) {
        std::fprintf(stderr, "the students page did not open\n");
        return figures;
    }
    figures.cardsMade = int(page->findChildren<lumivo::accounts::StudentCard *>().size());
    auto *bar = page->findChild<QScrollArea *>()->verticalScrollBar();
    timer.restart();
    while (bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + bar->pageStep());
        window.repaint();
        QCoreApplication::processEvents();
    }
    figures.scrollMs = timer.nsecsElapsed() / 1e6;
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QList<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.append(QString::fromLocal8Bit(argv[i]).toInt());
    if (counts.isEmpty())
        counts = {250, 500, 1000, 2000, 5000};
    std::printf(
        "%8s %10s %12s %20s\n", "students", "open (ms)", "cards made", "scroll to end (ms)");
    for (int count : counts) {
        QList<Figures> runs;
        for (int round = 0; round < 3; ++round)
            runs.append(measure(count));
        std::sort(runs.begin(), runs.end(), [](const Figures &a, const Figures &b) {
            return a.openMs < b.openMs;
        });
        const Figures &median = runs[1];
        std::printf(
            "%8d %10.1f %12d %20.1f\n", count, median.openMs, median.cardsMade, median.scrollMs);
        std::fflush(stdout);
    }
    return 0;
}
