// Opening the settings page of every exercise (build and first paint), as the Start of a
// run: the median of 15 openings per exercise and context.
//
//   bench_settings_page

#include "support/test_app.h"

#include "catalogue/exercise_catalog.h"
#include "settings/settings_page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>

#include <algorithm>
#include <cstdio>

namespace {

double openMs(TestApp &app, const QString &key, const QJsonObject &routeState)
{
    app.router().navigate(QStringLiteral("/exercises"));
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    app.router().navigate(QStringLiteral("/exercises/main/%1/settings").arg(key), routeState);
    app.window().repaint();
    const double ms = timer.nsecsElapsed() / 1e6;
    if (!app.pageAs<lumivo::settings::SettingsPage>())
        std::fprintf(stderr, "no settings page for %s\n", qPrintable(key));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    lumivo::ui::loadFonts();
    const QJsonObject student{{"id", "s1"},
                              {"fullName", "Anu Bat"},
                              {"type", "student"},
                              {"loggedIn", true},
                              {"character", 0}};
    TestApp app(TestAppOptions{
        .language = "mn-mn",
        .record = {{"general", QJsonObject{{"language", "mn-mn"}, {"mode", "student"}}},
                   {"students", QJsonArray{student}},
                   {"user", student}}});
    app.window().show();
    QCoreApplication::processEvents();
    const QList<std::pair<const char *, QJsonObject>> contexts{
        {"player", {{"levelType", "player"}, {"levelName", "Тамирчин"}}},
        {"school", {{"levelType", "school"}, {"levelName", "Сургууль"}}}};
    std::printf("%-16s %10s %10s   (ms, median of 15)\n", "exercise", "player", "school");
    double worst = 0;
    for (const auto &exercise : lumivo::catalogue::ExerciseCatalog::mainExercises()) {
        std::printf("%-16s", qPrintable(exercise.key));
        for (const auto &[name, state] : contexts) {
            QList<double> runs;
            for (int i = 0; i < 15; ++i)
                runs.append(openMs(app, exercise.key, state));
            std::sort(runs.begin(), runs.end());
            worst = std::max(worst, runs[7]);
            std::printf(" %10.1f", runs[7]);
        }
        std::printf("\n");
    }
    std::printf("slowest median: %.1f ms\n", worst);
    return 0;
}
