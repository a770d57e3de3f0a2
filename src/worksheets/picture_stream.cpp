#include "picture_stream.h"

#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThreadPool>

namespace lumivo::worksheets {

QImage decodeSheetPicture(const QByteArray &bytes)
{
    QImage image = QImage::fromData(bytes);
    if (!image.isNull() && !image.hasAlphaChannel() && image.allGray())
        image = image.convertToFormat(QImage::Format_Grayscale8);
    return image;
}

QByteArray dataAddressBytes(const QString &address)
{
    if (!address.startsWith(QLatin1String("data:")))
        return {};
    const qsizetype comma = address.indexOf(QLatin1Char(','));
    if (comma < 0 || !address.left(comma).endsWith(QLatin1String(";base64")))
        return {};
    const auto decoded = QByteArray::fromBase64Encoding(address.mid(comma + 1).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

StreamedPictures::StreamedPictures(int count) : m_images(count), m_there(count, false) {}

QImage StreamedPictures::picture(int index)
{
    QMutexLocker lock(&m_mutex);
    if (index < 0 || index >= m_images.size())
        return {};
    while (!m_there.at(index) && m_failure.isEmpty())
        m_arrived.wait(&m_mutex);
    return m_images.at(index);
}

void StreamedPictures::put(int index, const QImage &image)
{
    {
        QMutexLocker lock(&m_mutex);
        if (index < 0 || index >= m_images.size())
            return;
        m_images[index] = image;
        m_there[index] = true;
    }
    m_arrived.wakeAll();
}

void StreamedPictures::fail(const QString &why)
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_failure.isEmpty())
            m_failure = why;
    }
    m_arrived.wakeAll();
}

QString StreamedPictures::failure() const
{
    QMutexLocker lock(&m_mutex);
    return m_failure;
}

PictureFeeder::PictureFeeder(QNetworkAccessManager &network,
                             const QStringList &addresses,
                             std::shared_ptr<StreamedPictures> pictures,
                             QObject *parent)
    : QObject(parent), m_network(network), m_addresses(addresses), m_pictures(std::move(pictures))
{}

PictureFeeder::~PictureFeeder()
{
    if (m_finished < m_addresses.size())
        stop(QStringLiteral("canceled"));
}

void PictureFeeder::start()
{
    next();
}

void PictureFeeder::next()
{
    while (!m_stopped && m_open.size() < kWindow && m_next < m_addresses.size()) {
        const int index = int(m_next++);
        const QString &address = m_addresses.at(index);
        if (address.startsWith(QLatin1String("data:"))) {
            decode(index, dataAddressBytes(address));
            ++m_finished;
            Q_EMIT progress(m_finished, m_addresses.size());
            continue;
        }
        QNetworkRequest request{QUrl(address)};
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        QNetworkReply *reply = m_network.get(request);
        m_open.append(reply);
        connect(
            reply, &QNetworkReply::finished, this, [this, reply, index] { arrived(reply, index); });
    }
}

void PictureFeeder::arrived(QNetworkReply *reply, int index)
{
    m_open.removeOne(reply);
    reply->deleteLater();
    if (m_stopped)
        return;
    if (reply->error() != QNetworkReply::NoError) {
        stop(QStringLiteral("A picture could not be loaded (%1): %2")
                 .arg(reply->url().toString(), reply->errorString()));
        return;
    }
    decode(index, reply->readAll());
    ++m_finished;
    Q_EMIT progress(m_finished, m_addresses.size());
    next();
}

void PictureFeeder::decode(int index, QByteArray bytes)
{
    QThreadPool::globalInstance()->start([pictures = m_pictures, index, bytes = std::move(bytes)] {
        const QImage image = decodeSheetPicture(bytes);
        if (image.isNull())
            pictures->fail(QStringLiteral("A picture of the worksheet could not be read."));
        pictures->put(index, image);
    });
}

void PictureFeeder::stop(const QString &why)
{
    if (m_stopped)
        return;
    m_stopped = true;
    m_pictures->fail(why);
    for (QNetworkReply *reply : std::exchange(m_open, {})) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

} // namespace lumivo::worksheets
