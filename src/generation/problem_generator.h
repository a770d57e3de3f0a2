#pragma once

#include "generation_error.h"
#include "generation_settings.h"
#include "picture_cache.h"
#include "picture_loader.h"
#include "problem.h"

#include "state/random_source.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QNetworkAccessManager;

namespace lumivo::net {
class Api;
}

namespace lumivo::generation {

struct GenerationRequest
{
    // A settings record or a level's partial settings: only `amount` is read, and for a
    // school run of random images `rowLength`.
    QJsonObject settings;
    QString exerciseKey; // "randomNumbers", ...
    GenerationMode mode = GenerationMode::Exercise;
    QString levelType; // "student", "player" or "school"
    // The principal's isSchool: random words come from the school list.
    bool schoolWords = false;
    // "pdf" mode only: false hands the problem on with the pictures' own addresses, for a
    // caller that fetches them as it draws.
    bool loadPictures = true;
};

struct GenerationOutcome
{
    std::optional<Problem> problem;
    std::optional<GenerationError> error;
    // Every picture of the problem, decoded ("exercise" mode, and the cards in either mode).
    // In "exercise" mode the same set waits on the PictureShelf under problem->pictureSet.
    SharedPictures pictures;

    bool ok() const { return problem.has_value(); }
};

// Turns an exercise key and its settings into a Problem: digits, bits and cards are drawn
// here; words, events, pictures and faces are asked from the content service (never from
// the answer cache) and arranged; every picture is loaded before the problem is handed on.
//
// One generation at a time. While pictures load, loadingPercentChanged() follows the share
// of pictures loaded (growing only) and returns to 0 when the generation ends.
class ProblemGenerator : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        // Base address of the picture server (the `resourceServer` setting).
        QString resourceServer;
        // Fetches pictures; by default one of the generator's own.
        QNetworkAccessManager *network = nullptr;
    };

    using Done = std::function<void(const GenerationOutcome &)>;

    ProblemGenerator(net::Api &api,
                     state::RandomSource &random,
                     Options options,
                     QObject *parent = nullptr);
    ~ProblemGenerator() override;

    // Starts a generation for the page `context`. `done` is called exactly once, later (never
    // before generate returns), with the problem or the failure, unless `context` is
    // destroyed first: then the generation stops and nothing is called, so no answer reaches
    // a page that is gone. Returns false, and does nothing else, while a generation runs.
    bool generate(const GenerationRequest &request, QObject *context, Done done);

    // Stops the generation in progress; its `done` receives the "canceled" failure before
    // cancel() returns.
    void cancel();

    bool busy() const { return m_job != nullptr; }
    int loadingPercent() const { return m_percent.value(); }

Q_SIGNALS:
    void loadingPercentChanged(int percent);
    void busyChanged(bool busy);

private:
    struct Job;
    using Then = std::function<void(const PictureLoadResult &)>;

    void start(Job *job);
    void askContent(Job *job);
    void received(Job *job, const QJsonObject &data);
    void loadPictures(Job *job, const QStringList &addresses, GenerationMode mode, Then then);
    void succeed(Problem problem, SharedPictures pictures = {});
    void fail(GenerationError error);
    // Ends the current generation: `deliver` false when its page is gone (no signal, no call).
    void finish(GenerationOutcome outcome, bool deliver);
    QNetworkAccessManager &network();

    net::Api &m_api;
    state::RandomSource &m_random;
    Options m_options;
    QNetworkAccessManager *m_ownNetwork = nullptr;
    LoadingPercent m_percent;
    Job *m_job = nullptr;
};

// The picture server of a client: its `resourceServer` setting, or the configured one when
// the client keeps no settings (the offline stand-in).
QString resourceServerOf(const net::Api &api);

} // namespace lumivo::generation
