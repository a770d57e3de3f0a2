#include "normalized_cache.h"

#include <QJsonArray>

namespace lumivo::net {

namespace {
const QString kRef = QStringLiteral("__ref");
const QString kTypename = QStringLiteral("__typename");
const QString kId = QStringLiteral("id");
constexpr int kMaxDepth = 64;
} // namespace

QString NormalizedCache::objectKey(const QJsonObject &object)
{
    const QString type = object.value(kTypename).toString();
    const QJsonValue id = object.value(kId);
    if (type.isEmpty())
        return {};
    if (id.isString() && !id.toString().isEmpty())
        return type + QLatin1Char(':') + id.toString();
    if (id.isDouble())
        return type + QLatin1Char(':') + QString::number(id.toDouble(), 'g', 17);
    return {};
}

QJsonValue NormalizedCache::normalise(const QJsonValue &value)
{
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &item : value.toArray())
            out.append(normalise(item));
        return out;
    }
    if (!value.isObject())
        return value;
    QJsonObject fields = value.toObject();
    for (auto it = fields.begin(); it != fields.end(); ++it)
        *it = normalise(*it);
    const QString key = objectKey(fields);
    if (key.isEmpty())
        return fields;
    QJsonObject &kept = m_objects[key];
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        kept.insert(it.key(), it.value());
    return QJsonObject{{kRef, key}};
}

std::optional<QJsonValue> NormalizedCache::denormalise(const QJsonValue &value, int depth) const
{
    if (depth > kMaxDepth)
        return std::nullopt;
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &item : value.toArray()) {
            std::optional<QJsonValue> read = denormalise(item, depth + 1);
            if (!read)
                return std::nullopt;
            out.append(*read);
        }
        return out;
    }
    if (!value.isObject())
        return value;
    QJsonObject fields = value.toObject();
    if (fields.size() == 1 && fields.contains(kRef)) {
        const auto it = m_objects.constFind(fields.value(kRef).toString());
        if (it == m_objects.constEnd())
            return std::nullopt;
        fields = *it;
    }
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        std::optional<QJsonValue> read = denormalise(*it, depth + 1);
        if (!read)
            return std::nullopt;
        *it = *read;
    }
    return fields;
}

void NormalizedCache::writeQuery(const QString &queryKey, const QJsonObject &data)
{
    m_queries.insert(queryKey, normalise(data).toObject());
}

void NormalizedCache::writeObjects(const QJsonObject &data)
{
    normalise(data);
}

std::optional<QJsonObject> NormalizedCache::readQuery(const QString &queryKey) const
{
    const auto it = m_queries.constFind(queryKey);
    if (it == m_queries.constEnd())
        return std::nullopt;
    std::optional<QJsonValue> read = denormalise(*it, 0);
    if (!read)
        return std::nullopt;
    return read->toObject();
}

std::optional<QJsonObject> NormalizedCache::object(const QString &key) const
{
    const auto it = m_objects.constFind(key);
    return it == m_objects.constEnd() ? std::nullopt : std::optional<QJsonObject>(*it);
}

void NormalizedCache::clear()
{
    m_objects.clear();
    m_queries.clear();
}

} // namespace lumivo::net
