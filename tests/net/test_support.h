#pragma once

// Shared pieces of the client tests: a network access that records what the client sends,
// in the order it sends it, and a log catcher that proves no credential is ever written out.

#include "net/api_settings.h"

#include <QBuffer>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QStringList>

struct SentRequest
{
    QString url;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QJsonObject body;

    QString operationName() const { return body.value(QStringLiteral("operationName")).toString(); }
    QJsonObject variables() const { return body.value(QStringLiteral("variables")).toObject(); }
    bool hasText() const { return body.contains(QStringLiteral("query")); }
    QString hash() const
    {
        return body.value(QStringLiteral("extensions"))
            .toObject()
            .value(QStringLiteral("persistedQuery"))
            .toObject()
            .value(QStringLiteral("sha256Hash"))
            .toString();
    }
    QByteArray authorization() const { return headers.value("authorization"); }
};

class RecordingNetwork final : public QNetworkAccessManager
{
public:
    RecordingNetwork(QList<SentRequest> &log, QObject *parent)
        : QNetworkAccessManager(parent), m_log(log)
    {}

protected:
    QNetworkReply *
    createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        SentRequest sent;
        sent.url = request.url().toString();
        for (const QByteArray &name : request.rawHeaderList())
            sent.headers.insert(name.toLower(), request.rawHeader(name));
        if (data)
            sent.body = QJsonDocument::fromJson(data->peek(data->size())).object();
        m_log.append(sent);
        return QNetworkAccessManager::createRequest(op, request, data);
    }

private:
    QList<SentRequest> &m_log;
};

inline lumivo::net::ApiSettings settingsFor(const QString &base)
{
    lumivo::net::ApiSettings settings = lumivo::net::defaultApiSettings();
    settings.contentEndpoint = base + QStringLiteral("/content");
    settings.accountEndpoint = base + QStringLiteral("/account");
    settings.schoolEndpoint = base + QStringLiteral("/school");
    settings.resourceServer = base;
    return settings;
}

// Collects every log line of the process (and still prints it).
class LogCatcher
{
public:
    static QStringList &lines()
    {
        static QStringList all;
        return all;
    }
    static void install() { previous() = qInstallMessageHandler(&LogCatcher::handle); }
    // Lines that contain any of the texts.
    static QStringList linesContaining(const QStringList &texts)
    {
        QStringList found;
        for (const QString &line : std::as_const(lines())) {
            for (const QString &text : texts) {
                if (line.contains(text))
                    found.append(line);
            }
        }
        return found;
    }

private:
    static QtMessageHandler &previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        static QMutex mutex;
        {
            QMutexLocker lock(&mutex);
            lines().append(QString::fromLatin1(context.category ? context.category : "") + ": "
                           + message);
        }
        if (previous())
            previous()(type, context, message);
    }
};
