#include "worksheet_maker.h"

#include "picture_stream.h"

#include "generation/problem_generator.h"
#include "print/page_frame.h"

#include <QNetworkAccessManager>

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace lumivo::worksheets {

namespace {

template<class Entry>
generation::TwoSided<Entry> firstEntries(const generation::TwoSided<Entry> &all, qsizetype count)
{
    generation::TwoSided<Entry> kept;
    kept.showOnProblem = all.showOnProblem.mid(0, count);
    for (const int index : all.answerOrder) {
        if (index < count)
            kept.answerOrder.append(index); // the answer side keeps its order
    }
    return kept;
}

// The content of the first `pages` whole pages, for a service that held less than was asked.
generation::Problem firstPages(generation::Problem problem, int pages)
{
    problem.words = problem.words.mid(0, qsizetype(pages) * print::kWordsPerPage);
    problem.events = firstEntries(problem.events, qsizetype(pages) * print::kDatesPerPage);
    problem.imageRows = problem.imageRows.mid(0, qsizetype(pages) * print::kImageRowsPerPage);
    problem.faces = firstEntries(problem.faces, qsizetype(pages) * print::kFacesPerPage);
    return problem;
}

} // namespace

WorksheetMaker::WorksheetMaker(net::Api &api,
                               state::RandomSource &random,
                               const QString &resourceServer,
                               QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_generator(new generation::ProblemGenerator(api, random, {resourceServer, m_network}, this))
{
    connect(m_generator,
            &generation::ProblemGenerator::loadingPercentChanged,
            this,
            &WorksheetMaker::loadingPercentChanged);
}

WorksheetMaker::~WorksheetMaker()
{
    // The pictures' requests stop while their network is still there.
    delete std::exchange(m_feeder, nullptr);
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
    request.loadPictures = false; // fetched while the pages are drawn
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
            MadeWorksheet made;
            generation::Problem problem = *outcome.problem;
            if (const std::optional<int> whole
                = print::wholePages(choice.key, int(problem.itemCount()))) {
                made.pagesAsked = choice.pages;
                made.pagesMade = std::min(*whole, choice.pages);
                if (made.pagesMade == 0) {
                    finish(made); // not even one page: nothing to draw
                    return;
                }
                if (made.fewerPages())
                    problem = firstPages(problem, made.pagesMade);
            }
            draw(choice, problem, made);
        });
    if (!started) {
        m_busy = false;
        m_done = nullptr;
    }
    return started;
}

void WorksheetMaker::draw(const print::ExamChoice &choice,
                          const generation::Problem &problem,
                          MadeWorksheet made)
{
    const QStringList addresses = sheetPictureAddresses(problem);
    auto pictures = std::make_shared<StreamedPictures>(int(addresses.size()));
    auto *feeder = new PictureFeeder(*m_network, addresses, pictures, this);
    m_feeder = feeder;
    connect(feeder, &PictureFeeder::progress, this, [this](qsizetype finished, qsizetype total) {
        if (const std::optional<int> percent = m_percent.advance(finished, total))
            Q_EMIT loadingPercentChanged(*percent);
    });

    auto *watcher = new QFutureWatcher<RenderedWorksheet>(this);
    connect(watcher,
            &QFutureWatcher<RenderedWorksheet>::finished,
            this,
            [this, watcher, pictures, made]() mutable {
                watcher->deleteLater();
                const RenderedWorksheet rendered = watcher->result();
                made.pdf = rendered.pdf;
                made.renderError = rendered.error;
                if (const QString failed = pictures->failure(); !failed.isEmpty()) {
                    made.pdf.clear();
                    made.renderError = failed;
                }
                finish(made);
            });
    watcher->setFuture(QtConcurrent::run(
        [key = choice.key, names = choice.names, note = choice.titleNote, problem, pictures] {
            const print::TitleNoteScope titled(note);
            return renderWorksheet(key, problem, names, *pictures);
        }));
    feeder->start();
}

void WorksheetMaker::finish(const MadeWorksheet &made)
{
    delete std::exchange(m_feeder, nullptr);
    if (m_percent.reset())
        Q_EMIT loadingPercentChanged(0);
    m_busy = false;
    Done done = std::exchange(m_done, nullptr);
    if (done)
        done(made);
}

} // namespace lumivo::worksheets
