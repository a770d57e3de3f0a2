#include "json_reader.h"

#include <cmath>

namespace lumivo::generation {

void JsonReader::fail(const QString &where, const QString &what)
{
    if (m_error.isEmpty())
        m_error = where + QStringLiteral(": ") + what;
}

bool JsonReader::expect(const QJsonValue &value, const QString &where, bool fits, const char *what)
{
    if (failed())
        return false;
    if (!fits)
        fail(where, value.isUndefined() ? QStringLiteral("missing") : QLatin1String(what));
    return fits;
}

QJsonObject JsonReader::object(const QJsonValue &value, const QString &where)
{
    return expect(value, where, value.isObject(), "not a record") ? value.toObject()
                                                                  : QJsonObject();
}

QJsonArray JsonReader::list(const QJsonValue &value, const QString &where)
{
    return expect(value, where, value.isArray(), "not a list") ? value.toArray() : QJsonArray();
}

QString JsonReader::text(const QJsonValue &value, const QString &where)
{
    return expect(value, where, value.isString(), "not a text") ? value.toString() : QString();
}

QString JsonReader::word(const QJsonValue &value, const QString &where)
{
    const QString result = text(value, where);
    if (!failed() && result.isEmpty())
        fail(where, QStringLiteral("empty"));
    return result;
}

int JsonReader::integer(const QJsonValue &value, const QString &where, int low, int high)
{
    if (failed())
        return 0;
    const double number = value.toDouble(std::nan(""));
    if (!value.isDouble() || !std::isfinite(number) || number != std::floor(number) || number < low
        || number > high) {
        fail(where, QStringLiteral("not a whole number from %1 to %2").arg(low).arg(high));
        return 0;
    }
    return int(number);
}

QList<int> JsonReader::permutation(const QJsonValue &value, const QString &where, qsizetype size)
{
    const QJsonArray items = list(value, where);
    if (failed())
        return {};
    if (items.size() != size) {
        fail(where, QStringLiteral("holds %1 entries, not %2").arg(items.size()).arg(size));
        return {};
    }
    QList<int> order;
    order.reserve(size);
    QList<bool> seen(size, false);
    for (qsizetype i = 0; i < size && !failed(); ++i) {
        const int index = integer(items.at(i), at(where, i), 0, int(size) - 1);
        if (failed())
            break;
        if (seen[index]) {
            fail(at(where, i), QStringLiteral("names entry %1 a second time").arg(index));
            break;
        }
        seen[index] = true;
        order.append(index);
    }
    return failed() ? QList<int>() : order;
}

QString JsonReader::at(const QString &where, const char *field)
{
    return where + QLatin1Char('.') + QLatin1String(field);
}

QString JsonReader::at(const QString &where, qsizetype index)
{
    return where + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

} // namespace lumivo::generation
