#include "worksheet_maker.h"

#include "generation/problem_generator.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace lumivo::worksheets {

WorksheetMaker::WorksheetMaker(net::Api &api,
                               state::RandomSource &random,
                               const QString &resourceServer,
                               QObject *parent)
    : QObject(parent)
    , m_generator(new generation::ProblemGenerator(api, random, {resourceServer, nullptr}, this))
{
    connect(m_generator,
            &generation::ProblemGenerator::loadingPercentChanged,
            this,
            &WorksheetMaker::loadingPercentChanged);
}

bool WorksheetMaker::make(const print::ExamChoice &choice, Done done)
{
    if (m_busy)
        return false;
    generation::GenerationRequest request;
    request.settings
        = QJsonObject{{QStringLiteral("amount"),
                       print::requestedAmount(choice.key, choice.pages, choice.digits)}};
    request.exerciseKey = choice.key;
    request.mode = generation::GenerationMode::Pdf;
    request.levelType = QStringLiteral("student");
    m_busy = true;
    m_done = std::move(done);
    const bool started = m_generator->generate(
        request, this, [this, choice](const generation::GenerationOutcome &outcome) {
            if (!outcome.ok()) {
                MadeWorksheet failed;
                failed.generationError = outcome.error;
                finish(failed);
                return;
            }
            draw(choice, *outcome.problem);
        });
    if (!started) {
        m_busy = false;
        m_done = nullptr;
    }
    return started;
}

void WorksheetMaker::draw(const print::ExamChoice &choice, const generation::Problem &problem)
{
    auto *watcher = new QFutureWatcher<RenderedWorksheet>(this);
    connect(watcher, &QFutureWatcher<RenderedWorksheet>::finished, this, [this, watcher] {
        watcher->deleteLater();
        const RenderedWorksheet rendered = watcher->result();
        MadeWorksheet made;
        made.pdf = rendered.pdf;
        made.renderError = rendered.error;
        finish(made);
    });
    watcher->setFuture(QtConcurrent::run([key = choice.key, names = choice.names, problem] {
        return renderWorksheet(key, problem, names);
    }));
}

void WorksheetMaker::finish(const MadeWorksheet &made)
{
    m_busy = false;
    Done done = std::exchange(m_done, nullptr);
    if (done)
        done(made);
}

} // namespace lumivo::worksheets
