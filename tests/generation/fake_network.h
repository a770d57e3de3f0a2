#pragma once

// A network access whose replies the test answers: at once through a handler, or later by
// hand, so that a test sees exactly which requests are open at any moment.

#include "support/memory_reply.h"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

#include <functional>
#include <optional>

// A PNG of the given size, one colour.
inline QByteArray pngBytes(int width = 100, int height = 100, QColor colour = Qt::darkCyan)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class HeldReply final : public MemoryReply
{
public:
    HeldReply(const QNetworkRequest &request, QObject *parent)
        : MemoryReply(request, QNetworkAccessManager::GetOperation, parent)
    {}

    // Ends the reply with an HTTP answer; statuses from 400 on end as the network does.
    void answer(int status, const QByteArray &body)
    {
        if (isFinished())
            return;
        setBody(body);
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
        if (status >= 400) {
            setError(status == 404 ? ContentNotFoundError : InternalServerError,
                     QStringLiteral("status %1").arg(status));
        }
        end();
    }

    void abort() override
    {
        if (isFinished())
            return;
        aborted = true;
        setError(OperationCanceledError, QStringLiteral("Operation canceled"));
        end();
    }

    bool aborted = false;

private:
    void end()
    {
        setFinished(true);
        if (error() != NoError)
            Q_EMIT errorOccurred(error());
        Q_EMIT finished();
    }
};

class HeldNetwork final : public QNetworkAccessManager
{
public:
    struct Answer
    {
        int status = 200;
        QByteArray body;
    };
    // Answers a request on the next turn of the event loop, or leaves it open (nullopt).
    using Handler = std::function<std::optional<Answer>(const QUrl &)>;

    explicit HeldNetwork(QObject *parent = nullptr) : QNetworkAccessManager(parent) {}

    void setHandler(Handler handler) { m_handler = std::move(handler); }

    int openCount() const
    {
        int open = 0;
        for (const QPointer<HeldReply> &reply : replies) {
            if (reply && !reply->isFinished())
                ++open;
        }
        return open;
    }

    QList<QPointer<HeldReply>> replies;
    QList<QUrl> urls;
    int mostOpen = 0;

protected:
    QNetworkReply *createRequest(Operation, const QNetworkRequest &request, QIODevice *) override
    {
        auto *reply = new HeldReply(request, this);
        replies.append(reply);
        urls.append(request.url());
        mostOpen = std::max(mostOpen, openCount());
        if (m_handler) {
            if (const std::optional<Answer> answer = m_handler(request.url())) {
                QPointer<HeldReply> guard(reply);
                QMetaObject::invokeMethod(
                    this,
                    [guard, answer = *answer] {
                        if (guard)
                            guard->answer(answer.status, answer.body);
                    },
                    Qt::QueuedConnection);
            }
        }
        return reply;
    }

private:
    Handler m_handler;
};
