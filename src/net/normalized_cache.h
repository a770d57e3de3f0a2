#pragma once

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace lumivo::net {

// The client's answer cache. Objects that carry `__typename` and `id` are kept once, under
// "<typename>:<id>", and the answers of queries refer to them, so a later answer that
// mentions the same object updates every query that shows it.
class NormalizedCache
{
public:
    // Keeps a query's answer under its key (see queryCacheKey).
    void writeQuery(const QString &queryKey, const QJsonObject &data);
    // Merges the objects of an answer (a mutation's) without keeping the answer itself.
    void writeObjects(const QJsonObject &data);
    // The answer of a query as it reads now; nullopt when it was never kept or an object
    // it refers to is gone.
    std::optional<QJsonObject> readQuery(const QString &queryKey) const;

    void clear();
    bool isEmpty() const { return m_queries.isEmpty() && m_objects.isEmpty(); }
    qsizetype objectCount() const { return m_objects.size(); }
    std::optional<QJsonObject> object(const QString &key) const;

    // "<typename>:<id>" for an object with both, else empty.
    static QString objectKey(const QJsonObject &object);

private:
    QJsonValue normalise(const QJsonValue &value);
    std::optional<QJsonValue> denormalise(const QJsonValue &value, int depth) const;

    QHash<QString, QJsonObject> m_objects;
    QHash<QString, QJsonObject> m_queries;
};

} // namespace lumivo::net
