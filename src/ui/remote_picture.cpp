#include "remote_picture.h"

#include "net/reply_limits.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QUrl>

namespace lumivo::ui {

namespace {
QNetworkAccessManager &network()
{
    // Lives as long as the application object, which owns it.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}
} // namespace

bool isFetchableAddress(const QString &address)
{
    const QUrl url(address);
    return url.isValid() && !url.host().isEmpty()
           && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

void fetchRemotePicture(const QString &address, QObject *context, std::function<void(QPixmap)> done)
{
    if (!isFetchableAddress(address)) {
        QMetaObject::invokeMethod(context, [done] { done({}); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request{QUrl(address)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(30000);
    QNetworkReply *reply = network().get(request);
    // A face is small: a server that sends more, or takes longer, gets no picture.
    net::watchReply(reply, {4 * 1024 * 1024, 60000});
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, done] {
        QPixmap picture;
        if (reply->error() == QNetworkReply::NoError)
            picture.loadFromData(reply->readAll());
        done(picture);
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

} // namespace lumivo::ui
