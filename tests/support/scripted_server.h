#pragma once

// An HTTP/1.1 server inside the test: it records every request and answers each one
// either at once (through the handler) or when the test says so, so the order in which
// the client sees answers is exactly the test's.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <functional>
#include <optional>

// Runs the event loop until the condition holds or the time is up.
inline bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qSleep(1);
    }
    return true;
}

struct HttpAnswer
{
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    static HttpAnswer json(const QJsonObject &object, int status = 200)
    {
        return {status, QJsonDocument(object).toJson(QJsonDocument::Compact), {}};
    }
    // {"data": data}
    static HttpAnswer data(const QJsonObject &data)
    {
        return json(QJsonObject{{QStringLiteral("data"), data}});
    }
    // {"errors": [{message, extensions: {code}}], "data": null}
    static HttpAnswer error(const QString &code, int status = 200, const QString &message = {})
    {
        QJsonObject item{{QStringLiteral("message"), message.isEmpty() ? code : message}};
        if (!code.isEmpty())
            item.insert(QStringLiteral("extensions"), QJsonObject{{QStringLiteral("code"), code}});
        return json(QJsonObject{{QStringLiteral("errors"), QJsonArray{item}},
                                {QStringLiteral("data"), QJsonValue::Null}},
                    status);
    }
};

struct HttpRequest
{
    QByteArray method;
    QByteArray path;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    QJsonObject json;
    QPointer<QTcpSocket> socket;
    bool answered = false;

    QString operationName() const { return json.value(QStringLiteral("operationName")).toString(); }
    QJsonObject variables() const { return json.value(QStringLiteral("variables")).toObject(); }
    bool hasHeader(const char *name) const { return headers.contains(QByteArray(name)); }
    QByteArray header(const char *name) const { return headers.value(QByteArray(name)); }
};

class ScriptedServer : public QObject
{
    Q_OBJECT
public:
    // Answers a request at once, or holds it (nullopt) until answer() is called.
    using Handler = std::function<std::optional<HttpAnswer>(const HttpRequest &)>;

    ScriptedServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
                connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                    m_buffers.remove(socket);
                    socket->deleteLater();
                });
            }
        });
    }

    ~ScriptedServer() override
    {
        for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>())
            socket->disconnect(this);
    }

    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QString base() const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    bool waitForRequests(qsizetype count, int timeoutMs = 5000)
    {
        return waitUntil([&] { return requests.size() >= count; }, timeoutMs);
    }

    void answer(qsizetype index, const HttpAnswer &answer)
    {
        HttpRequest &request = requests[index];
        Q_ASSERT(!request.answered);
        request.answered = true;
        if (!request.socket)
            return;
        QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + " Scripted\r\n";
        out += "Content-Type: application/json\r\n";
        for (const auto &[name, value] : answer.headers)
            out += name + ": " + value + "\r\n";
        out += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        out += "Connection: keep-alive\r\n\r\n";
        out += answer.body;
        request.socket->write(out);
    }

    // The answer is lost on the way: the connection closes without one.
    void drop(qsizetype index)
    {
        HttpRequest &request = requests[index];
        request.answered = true;
        if (request.socket)
            request.socket->disconnectFromHost();
    }

    QList<HttpRequest> requests;

private:
    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        for (;;) {
            const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
            HttpRequest request;
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.path = first.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0)
                    request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                           lines[i].mid(colon + 1).trimmed());
            }
            const qsizetype length = request.headers.value("content-length").toLongLong();
            if (buffer.size() < headerEnd + 4 + length)
                return;
            request.body = buffer.mid(headerEnd + 4, length);
            buffer.remove(0, headerEnd + 4 + length);
            request.json = QJsonDocument::fromJson(request.body).object();
            request.socket = socket;
            requests.append(request);
            const qsizetype index = requests.size() - 1;
            if (m_handler) {
                if (std::optional<HttpAnswer> answer = m_handler(requests[index]))
                    this->answer(index, *answer);
            }
        }
    }

    QTcpServer m_server;
    Handler m_handler;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
