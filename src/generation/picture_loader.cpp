#include "picture_loader.h"

#include "ui/assets.h"

#include <QBuffer>
#include <QFile>
#include <QFutureWatcher>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace lumivo::generation {

namespace {

// A picture that has not arrived after this long fails the load rather than hold the page.
constexpr int kTransferTimeoutMs = 30000;

bool isWebAddress(const QString &address)
{
    const QUrl url(address);
    return url.isValid() && !url.host().isEmpty()
           && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// Pictures carried in the program: "/images/cards/AS.png" or ":/images/...".
bool isAssetPath(const QString &address)
{
    return (address.startsWith(QLatin1Char('/')) && !address.startsWith(QLatin1String("//")))
           || address.startsWith(QLatin1String(":/"));
}

LoadedPicture failure(const QString &why)
{
    return {{}, {}, why};
}

} // namespace

std::optional<int> LoadingPercent::advance(qsizetype finished, qsizetype total)
{
    if (total <= 0)
        return std::nullopt;
    const int percent = int(std::clamp<qint64>(100 * qint64(finished) / qint64(total), 0, 100));
    if (percent <= m_value)
        return std::nullopt;
    m_value = percent;
    return percent;
}

bool LoadingPercent::reset()
{
    const bool wasAbove = m_value > 0;
    m_value = 0;
    return wasAbove;
}

LoadedPicture processPicture(const QByteArray &bytes, GenerationMode mode)
{
    if (mode == GenerationMode::Exercise) {
        QImage image;
        if (!image.loadFromData(bytes))
            return failure(QStringLiteral("not a picture"));
        // A run draws each picture many times: keep it in the format painting takes as it is.
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                : QImage::Format_RGB32);
        return {std::move(image), {}, {}};
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    if (QImageReader::imageFormat(&buffer).isEmpty())
        return failure(QStringLiteral("not a picture"));
    return {{}, QStringLiteral("data:image;base64,") + QString::fromLatin1(bytes.toBase64()), {}};
}

PictureLoader::PictureLoader(QNetworkAccessManager &network, QObject *parent)
    : QObject(parent), m_network(network)
{}

PictureLoader::~PictureLoader()
{
    stopAll();
}

void PictureLoader::load(const QStringList &addresses,
                         GenerationMode mode,
                         Progress progress,
                         Done done)
{
    stopAll();
    m_addresses = addresses;
    m_mode = mode;
    m_progress = std::move(progress);
    m_done = std::move(done);
    m_nextIndex = 0;
    m_pendingInBatch = 0;
    m_finished = 0;
    m_result = {};
    if (mode == GenerationMode::Exercise)
        m_result.pictures = std::make_shared<PictureCache>();
    else
        m_result.dataAddresses.resize(addresses.size());
    // On the next turn of the event loop, so that `done` never runs inside load().
    const quint64 serial = m_serial;
    QMetaObject::invokeMethod(
        this,
        [this, serial] {
            if (serial == m_serial)
                startBatch();
        },
        Qt::QueuedConnection);
}

void PictureLoader::abort()
{
    stopAll();
    m_done = {};
    m_progress = {};
}

void PictureLoader::stopAll()
{
    // Work still running on the thread pool ends on its own; the serial turns away whatever
    // it, or a reply, still delivers.
    ++m_serial;
    for (const QPointer<QNetworkReply> &reply : std::as_const(m_replies)) {
        if (!reply)
            continue;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    m_replies.clear();
}

void PictureLoader::startBatch()
{
    if (m_nextIndex >= m_addresses.size()) {
        finish(std::move(m_result));
        return;
    }
    const qsizetype start = m_nextIndex;
    m_nextIndex = qMin(start + qsizetype(m_batchSize), m_addresses.size());
    m_pendingInBatch = m_nextIndex - start;
    for (qsizetype i = start; i < m_nextIndex; ++i)
        startOne(i);
}

void PictureLoader::startOne(qsizetype index)
{
    const QString address = m_addresses.at(index);
    const GenerationMode mode = m_mode;
    if (isWebAddress(address)) {
        QNetworkRequest request{QUrl(address)};
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setTransferTimeout(kTransferTimeoutMs);
        QNetworkReply *reply = m_network.get(request);
        net::watchReply(reply, m_limits);
        m_replies.append(reply);
        const quint64 serial = m_serial;
        connect(reply, &QNetworkReply::finished, this, [this, serial, index, reply] {
            if (serial == m_serial)
                fetched(index, reply);
        });
    } else if (isAssetPath(address)) {
        const QString path = ui::resourcePath(address);
        process(index, [path, mode] {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return failure(QStringLiteral("not among the program's pictures"));
            return processPicture(file.readAll(), mode);
        });
    } else {
        process(index, [] { return failure(QStringLiteral("not a picture address")); });
    }
}

void PictureLoader::fetched(qsizetype index, QNetworkReply *reply)
{
    m_replies.removeAll(reply);
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        QString why = reply->error() != QNetworkReply::NoError
                          ? reply->errorString()
                          : QStringLiteral("answered with status %1").arg(status);
        switch (net::limitHit(*reply)) {
        case net::LimitHit::TooLarge:
            why = QStringLiteral("larger than %1 bytes").arg(m_limits.maxBytes);
            break;
        case net::LimitHit::Deadline:
            why = QStringLiteral("not loaded within %1 ms").arg(m_limits.deadlineMs);
            break;
        case net::LimitHit::None:
            break;
        }
        fail(m_addresses.at(index) + QStringLiteral(": ") + why);
        return;
    }
    const QByteArray bytes = reply->readAll();
    const GenerationMode mode = m_mode;
    process(index, [bytes, mode] { return processPicture(bytes, mode); });
}

void PictureLoader::process(qsizetype index, std::function<LoadedPicture()> work)
{
    auto *watcher = new QFutureWatcher<LoadedPicture>(this);
    const quint64 serial = m_serial;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, serial, index, watcher] {
        watcher->deleteLater();
        if (serial == m_serial)
            loaded(index, watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}

void PictureLoader::loaded(qsizetype index, LoadedPicture picture)
{
    const QString &address = m_addresses.at(index);
    if (!picture.error.isEmpty()) {
        fail(address + QStringLiteral(": ") + picture.error);
        return;
    }
    if (m_mode == GenerationMode::Exercise)
        m_result.pictures->insert(address, std::move(picture.image));
    else
        m_result.dataAddresses[index] = std::move(picture.dataAddress);
    ++m_finished;
    if (m_progress) {
        const quint64 serial = m_serial;
        m_progress(m_finished, m_addresses.size());
        if (serial != m_serial)
            return; // aborted from the progress callback
    }
    if (--m_pendingInBatch == 0)
        startBatch();
}

void PictureLoader::fail(const QString &error)
{
    PictureLoadResult result;
    result.error = error;
    finish(std::move(result));
}

void PictureLoader::finish(PictureLoadResult result)
{
    stopAll();
    Done done = std::exchange(m_done, {});
    m_progress = {};
    if (done)
        done(std::move(result));
}

} // namespace lumivo::generation
