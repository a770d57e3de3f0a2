#include "problem_generator.h"

#include "arrangement.h"
#include "content.h"
#include "deck.h"
#include "given_names.h"

#include "net/api.h"
#include "net/api_client.h"

#include <QNetworkAccessManager>

namespace lumivo::generation {

struct ProblemGenerator::Job : QObject
{
    using QObject::QObject;

    GenerationRequest request;
    ExerciseKind kind = ExerciseKind::RandomNumbers;
    int amount = 0;
    // The asking page: once it is gone nothing more is called.
    QPointer<QObject> context;
    bool hasContext = false;
    Done done;
    PictureLoader *loader = nullptr;
};

namespace {

ContentKind contentFor(ExerciseKind kind, bool schoolWords)
{
    switch (kind) {
    case ExerciseKind::RandomWords:
        return schoolWords ? ContentKind::SchoolWords : ContentKind::Words;
    case ExerciseKind::FictionalDates:
        return ContentKind::HistoricDates;
    case ExerciseKind::RandomImages:
        return ContentKind::Images;
    case ExerciseKind::AbstractImages:
        return ContentKind::AbstractImages;
    case ExerciseKind::NamesAndFaces:
        return ContentKind::Names;
    default:
        break;
    }
    Q_UNREACHABLE();
}

GenerationError badAnswer(const QString &why)
{
    return {GenerationError::Kind::BadAnswer,
            QStringLiteral("The content service's answer could not be read (%1)").arg(why),
            {}};
}

} // namespace

ProblemGenerator::ProblemGenerator(net::Api &api,
                                   state::RandomSource &random,
                                   Options options,
                                   QObject *parent)
    : QObject(parent), m_api(api), m_random(random), m_options(std::move(options))
{}

// A generation in progress goes first, while the network it loads from is still there.
ProblemGenerator::~ProblemGenerator()
{
    delete std::exchange(m_job, nullptr);
}

bool ProblemGenerator::generate(const GenerationRequest &request, QObject *context, Done done)
{
    if (m_job)
        return false;
    auto *job = new Job(this);
    job->request = request;
    job->context = context;
    job->hasContext = context != nullptr;
    job->done = std::move(done);
    m_job = job;
    if (context) {
        connect(context, &QObject::destroyed, job, [this, job] {
            if (m_job == job)
                finish({}, false);
        });
    }
    Q_EMIT busyChanged(true);
    // Even a refusal answers on a later turn, as every other outcome does.
    QMetaObject::invokeMethod(
        job,
        [this, job] {
            if (m_job == job)
                start(job);
        },
        Qt::QueuedConnection);
    return true;
}

void ProblemGenerator::cancel()
{
    if (m_job)
        fail(GenerationError::canceled());
}

void ProblemGenerator::start(Job *job)
{
    const std::optional<ExerciseKind> kind = exerciseKindOf(job->request.exerciseKey);
    if (!kind) {
        fail({GenerationError::Kind::BadRequest,
              QStringLiteral("\"%1\" is not an exercise").arg(job->request.exerciseKey),
              {}});
        return;
    }
    job->kind = *kind;
    // The count is checked before anything is asked of the server.
    const AmountReading amount = readAmount(job->request.settings);
    if (amount.error) {
        fail(*amount.error);
        return;
    }
    job->amount = amount.amount;

    Problem problem;
    switch (job->kind) {
    case ExerciseKind::RandomNumbers:
    case ExerciseKind::SpokenNumbers:
        problem.digits = drawDigits(job->amount, 0, 9, m_random);
        succeed(std::move(problem));
        return;
    case ExerciseKind::BinaryNumbers:
        problem.digits = drawDigits(job->amount, 0, 1, m_random);
        succeed(std::move(problem));
        return;
    case ExerciseKind::SpeedCards:
    case ExerciseKind::RandomCards:
        // The card pictures are the program's own; they are decoded in either mode.
        loadPictures(job,
                     deckPictures(),
                     GenerationMode::Exercise,
                     [this, job](const PictureLoadResult &loaded) {
                         Problem cards;
                         cards.decks = dealDecks(job->amount, m_random);
                         succeed(std::move(cards), loaded.pictures);
                     });
        return;
    case ExerciseKind::NamesAndFaces:
        if (!givenNames().ok()) {
            fail({GenerationError::Kind::BadRequest, givenNames().error, {}});
            return;
        }
        break;
    default:
        break;
    }
    askContent(job);
}

void ProblemGenerator::askContent(Job *job)
{
    const ContentKind content = contentFor(job->kind, job->request.schoolWords);
    m_api.run(
        operationFor(content),
        contentVariables(job->amount),
        job,
        [this, job](const net::ApiResult &result) {
            if (m_job != job)
                return;
            if (!result.ok())
                fail(GenerationError::service(*result.error));
            else
                received(job, result.data);
        },
        net::FetchPolicy::NoCache);
}

void ProblemGenerator::received(Job *job, const QJsonObject &data)
{
    const GenerationMode mode = job->request.mode;
    const ContentKind content = contentFor(job->kind, job->request.schoolWords);
    Problem problem;

    if (content == ContentKind::Names) {
        const Parsed<QList<PersonAnswer>> persons = parsePersons(data, job->amount);
        if (!persons.ok()) {
            fail(badAnswer(persons.error));
            return;
        }
        problem.faces = buildFaces(*persons, m_options.resourceServer, *givenNames(), m_random);
        if (!job->request.loadPictures && mode == GenerationMode::Pdf) {
            succeed(std::move(problem));
            return;
        }
        QStringList addresses;
        for (const Face &face : std::as_const(problem.faces.showOnProblem))
            addresses.append(face.img);
        loadPictures(
            job, addresses, mode, [this, problem, mode](const PictureLoadResult &loaded) mutable {
                if (mode == GenerationMode::Pdf) {
                    for (qsizetype i = 0; i < problem.faces.showOnProblem.size(); ++i)
                        problem.faces.showOnProblem[i].img = loaded.dataAddresses.at(i);
                }
                succeed(std::move(problem), loaded.pictures);
            });
        return;
    }

    const Parsed<QStringList> texts = parseTexts(content, data, job->amount);
    if (!texts.ok()) {
        fail(badAnswer(texts.error));
        return;
    }
    switch (content) {
    case ContentKind::Words:
    case ContentKind::SchoolWords:
        problem.words = *texts;
        succeed(std::move(problem));
        return;
    case ContentKind::HistoricDates:
        problem.events = dateEvents(*texts, m_random);
        succeed(std::move(problem));
        return;
    case ContentKind::Images:
    case ContentKind::AbstractImages: {
        QStringList addresses;
        for (const QString &handler : *texts)
            addresses.append(
                pictureAddress(m_options.resourceServer, handler, kImageSide, kImageSide));
        const int rowLength
            = rowLengthFor(job->kind, job->request.settings, job->request.levelType, mode);
        if (!job->request.loadPictures && mode == GenerationMode::Pdf) {
            Problem images;
            images.imageRows = arrangeRows(addresses, rowLength, m_random);
            succeed(std::move(images));
            return;
        }
        loadPictures(job,
                     addresses,
                     mode,
                     [this, addresses, rowLength, mode](const PictureLoadResult &loaded) {
                         Problem images;
                         images.imageRows = arrangeRows(
                             mode == GenerationMode::Pdf ? loaded.dataAddresses : addresses,
                             rowLength,
                             m_random);
                         succeed(std::move(images), loaded.pictures);
                     });
        return;
    }
    case ContentKind::Names:
        break;
    }
}

void ProblemGenerator::loadPictures(Job *job,
                                    const QStringList &addresses,
                                    GenerationMode mode,
                                    Then then)
{
    job->loader = new PictureLoader(network(), job);
    job->loader->load(
        addresses,
        mode,
        [this](qsizetype finished, qsizetype total) {
            if (const std::optional<int> percent = m_percent.advance(finished, total))
                Q_EMIT loadingPercentChanged(*percent);
        },
        [this, job, then = std::move(then)](const PictureLoadResult &loaded) {
            if (m_job != job)
                return;
            if (!loaded.ok())
                fail({GenerationError::Kind::PictureLoad, loaded.error, {}});
            else
                then(loaded);
        });
}

void ProblemGenerator::succeed(Problem problem, SharedPictures pictures)
{
    problem.kind = m_job->kind;
    if (pictures && m_job->request.mode == GenerationMode::Exercise) {
        QObject *holder = m_job->context ? m_job->context.data() : this;
        problem.pictureSet = PictureShelf::put(pictures, holder);
    }
    GenerationOutcome outcome;
    outcome.problem = std::move(problem);
    outcome.pictures = std::move(pictures);
    finish(std::move(outcome), true);
}

void ProblemGenerator::fail(GenerationError error)
{
    GenerationOutcome outcome;
    outcome.error = std::move(error);
    finish(std::move(outcome), true);
}

void ProblemGenerator::finish(GenerationOutcome outcome, bool deliver)
{
    Job *job = std::exchange(m_job, nullptr);
    if (!job)
        return;
    if (job->loader)
        job->loader->abort();
    const Done done = std::move(job->done);
    const bool pageGone = job->hasContext && !job->context;
    job->deleteLater();
    const bool wasLoading = m_percent.reset();
    if (!deliver)
        return;
    if (wasLoading)
        Q_EMIT loadingPercentChanged(0);
    Q_EMIT busyChanged(false);
    if (!pageGone && done)
        done(outcome);
}

QNetworkAccessManager &ProblemGenerator::network()
{
    if (m_options.network)
        return *m_options.network;
    if (!m_ownNetwork)
        m_ownNetwork = new QNetworkAccessManager(this);
    return *m_ownNetwork;
}

QString resourceServerOf(const net::Api &api)
{
    if (const auto *client = qobject_cast<const net::ApiClient *>(&api))
        return client->settings().resourceServer;
    return net::loadApiSettings().resourceServer;
}

} // namespace lumivo::generation
