#include "given_names.h"

#include "json_reader.h"

#include <QFile>
#include <QJsonDocument>

namespace lumivo::generation {

Parsed<QStringList> readGivenNames(const QByteArray &json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return Parsed<QStringList>::failure(QStringLiteral("given names: ")
                                            + parseError.errorString());
    JsonReader reader;
    const QString where = QStringLiteral("given names");
    const QJsonArray items = reader.list(
        document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()), where);
    QStringList names;
    for (qsizetype i = 0; i < items.size() && !reader.failed(); ++i)
        names.append(reader.word(items.at(i), JsonReader::at(where, i)));
    if (!reader.failed() && names.isEmpty())
        reader.fail(where, QStringLiteral("empty"));
    if (reader.failed())
        return Parsed<QStringList>::failure(reader.error());
    return Parsed<QStringList>::success(names);
}

const Parsed<QStringList> &givenNames()
{
    static const Parsed<QStringList> names = [] {
        QFile file(QStringLiteral(":/data/given-names.json"));
        if (!file.open(QIODevice::ReadOnly))
            return Parsed<QStringList>::failure(
                QStringLiteral("The list of given names is missing"));
        return readGivenNames(file.readAll());
    }();
    return names;
}

} // namespace lumivo::generation
