#include "content.h"

#include "json_reader.h"

#include <QUrl>

namespace lumivo::generation {

namespace {

// A handler becomes one path segment; "." and ".." would be read as a step in the path.
QString
handler(JsonReader &reader, const QJsonObject &item, const QString &where, const char *field)
{
    const QString name
        = reader.word(item.value(QLatin1String(field)), JsonReader::at(where, field));
    if (!reader.failed() && (name == QLatin1String(".") || name == QLatin1String("..")))
        reader.fail(JsonReader::at(where, field), QStringLiteral("not a picture name"));
    return name;
}

// The answer's list, cut to `count`.
QJsonArray itemsOf(JsonReader &reader, ContentKind kind, const QJsonObject &data, int count)
{
    const QString field = answerFieldOf(kind);
    QJsonArray items = reader.list(data.value(field), field);
    while (items.size() > qMax(count, 0))
        items.removeLast();
    return items;
}

} // namespace

net::Operation operationFor(ContentKind kind)
{
    switch (kind) {
    case ContentKind::Words:
        return net::Operation::RandomColumnWords;
    case ContentKind::SchoolWords:
        return net::Operation::RandomSchoolColumnWords;
    case ContentKind::HistoricDates:
        return net::Operation::RandomHistoricDates;
    case ContentKind::Images:
        return net::Operation::RandomImages;
    case ContentKind::AbstractImages:
        return net::Operation::RandomAbstractImages;
    case ContentKind::Names:
        return net::Operation::RandomNames;
    }
    Q_UNREACHABLE();
}

QString answerFieldOf(ContentKind kind)
{
    switch (kind) {
    case ContentKind::Words:
        return QStringLiteral("randomColumnWords");
    case ContentKind::SchoolWords:
        return QStringLiteral("randomSchoolColumnWords");
    case ContentKind::HistoricDates:
        return QStringLiteral("randomHistoricDates");
    case ContentKind::Images:
        return QStringLiteral("randomImages");
    case ContentKind::AbstractImages:
        return QStringLiteral("randomAbstractImages");
    case ContentKind::Names:
        return QStringLiteral("randomNames");
    }
    Q_UNREACHABLE();
}

QJsonObject contentVariables(int count)
{
    return {{QStringLiteral("count"), count}};
}

Parsed<QStringList> parseTexts(ContentKind kind, const QJsonObject &data, int count)
{
    Q_ASSERT(kind != ContentKind::Names);
    JsonReader reader;
    const QJsonArray items = itemsOf(reader, kind, data, count);
    const QString field = answerFieldOf(kind);
    QStringList texts;
    for (qsizetype i = 0; i < items.size() && !reader.failed(); ++i) {
        const QString where = JsonReader::at(field, i);
        switch (kind) {
        case ContentKind::Words:
            texts.append(reader.text(items.at(i), where));
            break;
        case ContentKind::SchoolWords:
            texts.append(reader.text(reader.object(items.at(i), where).value(QLatin1String("word")),
                                     JsonReader::at(where, "word")));
            break;
        case ContentKind::HistoricDates:
            texts.append(
                reader.text(reader.object(items.at(i), where).value(QLatin1String("eventName")),
                            JsonReader::at(where, "eventName")));
            break;
        case ContentKind::Images:
        case ContentKind::AbstractImages:
            texts.append(handler(reader, reader.object(items.at(i), where), where, "handler"));
            break;
        case ContentKind::Names:
            break;
        }
    }
    if (reader.failed())
        return Parsed<QStringList>::failure(reader.error());
    return Parsed<QStringList>::success(texts);
}

Parsed<QList<PersonAnswer>> parsePersons(const QJsonObject &data, int count)
{
    JsonReader reader;
    const QJsonArray items = itemsOf(reader, ContentKind::Names, data, count);
    QList<PersonAnswer> persons;
    for (qsizetype i = 0; i < items.size() && !reader.failed(); ++i) {
        const QString where = JsonReader::at(answerFieldOf(ContentKind::Names), i);
        const QJsonObject item = reader.object(items.at(i), where);
        const auto field = [&](const char *name) {
            return reader.text(item.value(QLatin1String(name)), JsonReader::at(where, name));
        };
        PersonAnswer person;
        person.enFirstName = field("enFirstName");
        person.enLastName = field("enLastName");
        person.imageHandler = handler(reader, item, where, "imageHandler");
        person.mnFirstName = field("mnFirstName");
        person.mnLastName = field("mnLastName");
        persons.append(person);
    }
    if (reader.failed())
        return Parsed<QList<PersonAnswer>>::failure(reader.error());
    return Parsed<QList<PersonAnswer>>::success(persons);
}

QString pictureAddress(const QString &resourceServer, const QString &handler, int width, int height)
{
    QString base = resourceServer;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/images/%1/%2/1/").arg(width).arg(height)
           + QString::fromLatin1(QUrl::toPercentEncoding(handler));
}

} // namespace lumivo::generation
