#pragma once

#include "generation_settings.h"
#include "picture_cache.h"

#include "net/reply_limits.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace lumivo::generation {

// The loading percentage: floor(100 × finished / total), published only when it grows.
class LoadingPercent
{
public:
    // The new value to publish, if the percentage grew.
    std::optional<int> advance(qsizetype finished, qsizetype total);
    // Back to 0; true when it was above 0 (so 0 is to be published).
    bool reset();
    int value() const { return m_value; }

private:
    int m_value = 0;
};

// What one picture became, off the interface thread: a decoded image ("exercise") or a data
// address of its bytes ("pdf"), or why it is not a picture.
struct LoadedPicture
{
    QImage image;
    QString dataAddress;
    QString error;
};
LoadedPicture processPicture(const QByteArray &bytes, GenerationMode mode);

struct PictureLoadResult
{
    std::shared_ptr<PictureCache> pictures; // "exercise": every picture, decoded
    QStringList dataAddresses;              // "pdf": one per address, in order
    QString error;                          // empty when every picture loaded
    bool ok() const { return error.isEmpty(); }
};

// Loads the pictures of a problem: in batches of at most kBatchSize, each batch started at
// once and waited for entirely before the next starts, so that no more than kBatchSize
// requests are open at a time. http(s) addresses are fetched with plain GET requests; asset
// paths ("/images/cards/AS.png") are read from the program's resources. Bytes are decoded or
// encoded on the thread pool, never on the interface thread. The first failure stops the
// rest and fails the whole load.
//
// Destroying the loader (or abort()) stops every request in flight; its callbacks are then
// never called.
class PictureLoader : public QObject
{
    Q_OBJECT
public:
    static constexpr int kBatchSize = 50;

    using Progress = std::function<void(qsizetype finished, qsizetype total)>;
    using Done = std::function<void(PictureLoadResult)>;

    explicit PictureLoader(QNetworkAccessManager &network, QObject *parent = nullptr);
    ~PictureLoader() override;

    void setBatchSize(int size) { m_batchSize = qMax(size, 1); }
    // What one picture may cost; a picture server is trusted with neither size nor time.
    void setLimits(const net::ReplyLimits &limits) { m_limits = limits; }

    // One load at a time. `progress` follows every finished picture; `done` is called once,
    // later (never before load returns).
    void load(const QStringList &addresses, GenerationMode mode, Progress progress, Done done);
    void abort();

private:
    void stopAll();
    void startBatch();
    void startOne(qsizetype index);
    void fetched(qsizetype index, QNetworkReply *reply);
    void process(qsizetype index, std::function<LoadedPicture()> work);
    void loaded(qsizetype index, LoadedPicture picture);
    void fail(const QString &error);
    void finish(PictureLoadResult result);

    QNetworkAccessManager &m_network;
    int m_batchSize = kBatchSize;
    net::ReplyLimits m_limits{8 * 1024 * 1024, 60000};

    QStringList m_addresses;
    GenerationMode m_mode = GenerationMode::Exercise;
    Progress m_progress;
    Done m_done;
    qsizetype m_nextIndex = 0;
    qsizetype m_pendingInBatch = 0;
    qsizetype m_finished = 0;
    PictureLoadResult m_result;
    QList<QPointer<QNetworkReply>> m_replies;
    // Counts loads and stops: a callback of an earlier one finds a newer serial and does nothing.
    quint64 m_serial = 0;
};

} // namespace lumivo::generation
