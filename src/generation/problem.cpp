#include "problem.h"

#include "deck.h"
#include "json_reader.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <array>
#include <limits>
#include <utility>

namespace lumivo::generation {

namespace {

using Kind = ExerciseKind;

const std::array<std::pair<Kind, const char *>, 10> kKeys{{
    {Kind::RandomWords, "randomWords"},
    {Kind::RandomNumbers, "randomNumbers"},
    {Kind::RandomImages, "randomImages"},
    {Kind::AbstractImages, "abstractImages"},
    {Kind::SpeedCards, "speedCards"},
    {Kind::RandomCards, "randomCards"},
    {Kind::NamesAndFaces, "namesAndFaces"},
    {Kind::FictionalDates, "fictionalDates"},
    {Kind::BinaryNumbers, "binaryNumbers"},
    {Kind::SpokenNumbers, "spokenNumbers"},
}};

// The member of a Problem that a kind fills.
enum class Content { Digits, Words, Events, ImageRows, Faces, Decks };

Content contentOf(Kind kind)
{
    switch (kind) {
    case Kind::RandomNumbers:
    case Kind::BinaryNumbers:
    case Kind::SpokenNumbers:
        return Content::Digits;
    case Kind::RandomWords:
        return Content::Words;
    case Kind::FictionalDates:
        return Content::Events;
    case Kind::RandomImages:
    case Kind::AbstractImages:
        return Content::ImageRows;
    case Kind::NamesAndFaces:
        return Content::Faces;
    case Kind::SpeedCards:
    case Kind::RandomCards:
        return Content::Decks;
    }
    Q_UNREACHABLE();
}

QJsonArray indicesJson(const QList<int> &indices)
{
    QJsonArray out;
    for (int index : indices)
        out.append(index);
    return out;
}

template<class Entry, class ToJson>
QJsonArray entriesJson(const QList<Entry> &entries, ToJson toJson)
{
    QJsonArray out;
    for (const Entry &entry : entries)
        out.append(toJson(entry));
    return out;
}

QJsonObject eventJson(const DatedEvent &event)
{
    return {{QStringLiteral("date"), event.date}, {QStringLiteral("event"), event.event}};
}

QJsonObject cellJson(const ImageCell &cell)
{
    return {{QStringLiteral("img"), cell.img}, {QStringLiteral("position"), cell.position}};
}

QJsonObject faceJson(const Face &face)
{
    return {{QStringLiteral("img"), face.img},
            {QStringLiteral("firstName"),
             QJsonObject{{QStringLiteral("en"), face.firstName.en},
                         {QStringLiteral("cyrillic"), face.firstName.cyrillic},
                         {QStringLiteral("mn"), face.firstName.mn}}},
            {QStringLiteral("lastName"),
             QJsonObject{{QStringLiteral("en"), face.lastName.en},
                         {QStringLiteral("cyrillic"), face.lastName.cyrillic}}}};
}

QJsonObject cardJson(const PlayingCard &card)
{
    return {{QStringLiteral("key"), card.key}, {QStringLiteral("img"), card.img}};
}

// Reading back: each entry reader takes (reader, value, where).
DatedEvent readEvent(JsonReader &reader, const QJsonValue &value, const QString &where)
{
    static const QRegularExpression year(QStringLiteral("^[0-9]{4}$"));
    const QJsonObject object = reader.object(value, where);
    DatedEvent event{
        reader.text(object.value(QLatin1String("date")), JsonReader::at(where, "date")),
        reader.text(object.value(QLatin1String("event")), JsonReader::at(where, "event"))};
    if (!reader.failed() && !year.match(event.date).hasMatch())
        reader.fail(JsonReader::at(where, "date"), QStringLiteral("not a year of four digits"));
    return event;
}

Face readFace(JsonReader &reader, const QJsonValue &value, const QString &where)
{
    const QJsonObject object = reader.object(value, where);
    const QString firstWhere = JsonReader::at(where, "firstName");
    const QString lastWhere = JsonReader::at(where, "lastName");
    const QJsonObject first = reader.object(object.value(QLatin1String("firstName")), firstWhere);
    const QJsonObject last = reader.object(object.value(QLatin1String("lastName")), lastWhere);
    const auto text = [&](const QJsonObject &from, const QString &at, const char *field) {
        return reader.text(from.value(QLatin1String(field)), JsonReader::at(at, field));
    };
    Face face;
    face.img = text(object, where, "img");
    face.firstName = {text(first, firstWhere, "en"),
                      text(first, firstWhere, "cyrillic"),
                      text(first, firstWhere, "mn")};
    face.lastName = {text(last, lastWhere, "en"), text(last, lastWhere, "cyrillic")};
    return face;
}

PlayingCard readCard(JsonReader &reader, const QJsonValue &value, const QString &where)
{
    const QJsonObject object = reader.object(value, where);
    PlayingCard card{reader.text(object.value(QLatin1String("key")), JsonReader::at(where, "key")),
                     reader.text(object.value(QLatin1String("img")), JsonReader::at(where, "img"))};
    if (!reader.failed() && !isCardCode(card.key))
        reader.fail(JsonReader::at(where, "key"), QStringLiteral("not a card"));
    return card;
}

template<class Entry, class ReadEntry>
QList<Entry>
readEntries(JsonReader &reader, const QJsonValue &value, const QString &where, ReadEntry readEntry)
{
    const QJsonArray items = reader.list(value, where);
    QList<Entry> entries;
    for (qsizetype i = 0; i < items.size() && !reader.failed(); ++i)
        entries.append(readEntry(reader, items.at(i), JsonReader::at(where, i)));
    return entries;
}

template<class Entry, class ReadEntry>
TwoSided<Entry> readTwoSided(JsonReader &reader, const QJsonObject &object, ReadEntry readEntry)
{
    TwoSided<Entry> sides;
    sides.showOnProblem = readEntries<Entry>(reader,
                                             object.value(QLatin1String("showOnProblem")),
                                             QStringLiteral("showOnProblem"),
                                             readEntry);
    sides.answerOrder = reader.permutation(object.value(QLatin1String("showOnAnswer")),
                                           QStringLiteral("showOnAnswer"),
                                           sides.showOnProblem.size());
    return sides;
}

QList<TwoSided<ImageCell>> readImageRows(JsonReader &reader, const QJsonObject &object)
{
    const QString problemWhere = QStringLiteral("showOnProblem");
    const QString answerWhere = QStringLiteral("showOnAnswer");
    const QJsonArray problemRows = reader.list(object.value(problemWhere), problemWhere);
    const QJsonArray answerRows = reader.list(object.value(answerWhere), answerWhere);
    if (!reader.failed() && answerRows.size() != problemRows.size())
        reader.fail(answerWhere, QStringLiteral("has another number of rows than showOnProblem"));
    QList<TwoSided<ImageCell>> rows;
    for (qsizetype r = 0; r < problemRows.size() && !reader.failed(); ++r) {
        TwoSided<ImageCell> row;
        row.showOnProblem = readEntries<ImageCell>(
            reader,
            problemRows.at(r),
            JsonReader::at(problemWhere, r),
            [](JsonReader &in, const QJsonValue &value, const QString &where) {
                const QJsonObject cell = in.object(value, where);
                return ImageCell{
                    in.text(cell.value(QLatin1String("img")), JsonReader::at(where, "img")),
                    in.integer(cell.value(QLatin1String("position")),
                               JsonReader::at(where, "position"),
                               1,
                               std::numeric_limits<int>::max())};
            });
        for (qsizetype k = 0; k < row.showOnProblem.size() && !reader.failed(); ++k) {
            if (row.showOnProblem.at(k).position != k + 1)
                reader.fail(JsonReader::at(JsonReader::at(problemWhere, r), k),
                            QStringLiteral("position is not its place in the row"));
        }
        row.answerOrder = reader.permutation(
            answerRows.at(r), JsonReader::at(answerWhere, r), row.showOnProblem.size());
        rows.append(row);
    }
    return rows;
}

} // namespace

std::optional<ExerciseKind> exerciseKindOf(const QString &key)
{
    for (const auto &[kind, name] : kKeys) {
        if (key == QLatin1String(name))
            return kind;
    }
    return std::nullopt;
}

QString exerciseKeyOf(ExerciseKind kind)
{
    for (const auto &[each, name] : kKeys) {
        if (each == kind)
            return QString::fromLatin1(name);
    }
    Q_UNREACHABLE();
}

qsizetype Problem::itemCount() const
{
    switch (contentOf(kind)) {
    case Content::Digits:
        return digits.size();
    case Content::Words:
        return words.size();
    case Content::Events:
        return events.size();
    case Content::ImageRows: {
        qsizetype count = 0;
        for (const TwoSided<ImageCell> &row : imageRows)
            count += row.size();
        return count;
    }
    case Content::Faces:
        return faces.size();
    case Content::Decks: {
        qsizetype count = 0;
        for (const QList<PlayingCard> &deck : decks)
            count += deck.size();
        return count;
    }
    }
    Q_UNREACHABLE();
}

QJsonObject Problem::toJson() const
{
    QJsonObject out{{QStringLiteral("exerciseKey"), exerciseKeyOf(kind)}};
    if (!pictureSet.isEmpty())
        out.insert(QStringLiteral("pictures"), pictureSet);
    switch (contentOf(kind)) {
    case Content::Digits:
        out.insert(QStringLiteral("digits"), indicesJson(digits));
        break;
    case Content::Words:
        out.insert(QStringLiteral("words"), QJsonArray::fromStringList(words));
        break;
    case Content::Events:
        out.insert(QStringLiteral("showOnProblem"), entriesJson(events.showOnProblem, eventJson));
        out.insert(QStringLiteral("showOnAnswer"), indicesJson(events.answerOrder));
        break;
    case Content::ImageRows: {
        QJsonArray problemRows;
        QJsonArray answerRows;
        for (const TwoSided<ImageCell> &row : imageRows) {
            problemRows.append(entriesJson(row.showOnProblem, cellJson));
            answerRows.append(indicesJson(row.answerOrder));
        }
        out.insert(QStringLiteral("showOnProblem"), problemRows);
        out.insert(QStringLiteral("showOnAnswer"), answerRows);
        break;
    }
    case Content::Faces:
        out.insert(QStringLiteral("showOnProblem"), entriesJson(faces.showOnProblem, faceJson));
        out.insert(QStringLiteral("showOnAnswer"), indicesJson(faces.answerOrder));
        break;
    case Content::Decks: {
        QJsonArray decksJson;
        for (const QList<PlayingCard> &deck : decks)
            decksJson.append(entriesJson(deck, cardJson));
        out.insert(QStringLiteral("decks"), decksJson);
        break;
    }
    }
    return out;
}

Parsed<Problem> Problem::fromJson(const QJsonValue &json)
{
    JsonReader reader;
    const QJsonObject object = reader.object(json, QStringLiteral("problem"));
    const QString key
        = reader.text(object.value(QLatin1String("exerciseKey")), QStringLiteral("exerciseKey"));
    if (reader.failed())
        return Parsed<Problem>::failure(reader.error());
    const std::optional<ExerciseKind> kind = exerciseKindOf(key);
    if (!kind)
        return Parsed<Problem>::failure(QStringLiteral("exerciseKey: not an exercise"));

    Problem problem;
    problem.kind = *kind;
    if (object.contains(QLatin1String("pictures")))
        problem.pictureSet
            = reader.text(object.value(QLatin1String("pictures")), QStringLiteral("pictures"));
    switch (contentOf(*kind)) {
    case Content::Digits: {
        const int high = *kind == ExerciseKind::BinaryNumbers ? 1 : 9;
        problem.digits
            = readEntries<int>(reader,
                               object.value(QLatin1String("digits")),
                               QStringLiteral("digits"),
                               [high](JsonReader &in, const QJsonValue &v, const QString &at) {
                                   return in.integer(v, at, 0, high);
                               });
        break;
    }
    case Content::Words:
        problem.words = readEntries<QString>(
            reader,
            object.value(QLatin1String("words")),
            QStringLiteral("words"),
            [](JsonReader &in, const QJsonValue &v, const QString &at) { return in.text(v, at); });
        break;
    case Content::Events:
        problem.events = readTwoSided<DatedEvent>(reader, object, readEvent);
        break;
    case Content::ImageRows:
        problem.imageRows = readImageRows(reader, object);
        break;
    case Content::Faces:
        problem.faces = readTwoSided<Face>(reader, object, readFace);
        break;
    case Content::Decks: {
        const QJsonArray decks
            = reader.list(object.value(QLatin1String("decks")), QStringLiteral("decks"));
        for (qsizetype d = 0; d < decks.size() && !reader.failed(); ++d)
            problem.decks.append(readEntries<PlayingCard>(
                reader, decks.at(d), JsonReader::at(QStringLiteral("decks"), d), readCard));
        break;
    }
    }
    if (reader.failed())
        return Parsed<Problem>::failure(reader.error());
    return Parsed<Problem>::success(std::move(problem));
}

} // namespace lumivo::generation
