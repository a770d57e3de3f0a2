#include "reply_limits.h"

#include <QNetworkReply>
#include <QTimer>

namespace lumivo::net {

namespace {
const char *const kHitProperty = "lumivoLimitHit";

void stop(QNetworkReply *reply, LimitHit hit)
{
    if (reply->isFinished())
        return;
    reply->setProperty(kHitProperty, int(hit));
    reply->abort();
}
} // namespace

void watchReply(QNetworkReply *reply, const ReplyLimits &limits)
{
    const qint64 maxBytes = limits.maxBytes;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes] {
        bool known = false;
        const qint64 declared
            = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && declared > maxBytes)
            stop(reply, LimitHit::TooLarge);
    });
    QObject::connect(
        reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes](qint64 received, qint64) {
            if (received > maxBytes)
                stop(reply, LimitHit::TooLarge);
        });
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(
        deadline, &QTimer::timeout, reply, [reply] { stop(reply, LimitHit::Deadline); });
    QObject::connect(reply, &QNetworkReply::finished, deadline, &QTimer::stop);
    deadline->start(limits.deadlineMs);
}

LimitHit limitHit(const QNetworkReply &reply)
{
    return LimitHit(reply.property(kHitProperty).toInt());
}

} // namespace lumivo::net
