#pragma once

// A network reply whose body comes from memory: the base of the canned and held replies of
// tests and benchmarks, which decide themselves when and how the reply ends.

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <algorithm>
#include <cstring>

class MemoryReply : public QNetworkReply
{
public:
    MemoryReply(const QNetworkRequest &request,
                QNetworkAccessManager::Operation operation,
                QObject *parent)
        : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(operation);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    qint64 bytesAvailable() const override
    {
        return m_body.size() - m_position + QIODevice::bytesAvailable();
    }
    bool isSequential() const override { return true; }

protected:
    void setBody(QByteArray body)
    {
        m_body = std::move(body);
        m_position = 0;
    }

    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = std::min<qint64>(maxSize, m_body.size() - m_position);
        if (n <= 0)
            return -1;
        std::memcpy(data, m_body.constData() + m_position, size_t(n));
        m_position += n;
        return n;
    }

private:
    QByteArray m_body;
    qint64 m_position = 0;
};
