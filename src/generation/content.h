#pragma once

#include "parsed.h"

#include "net/operations.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace lumivo::generation {

// The content service's six draws.
enum class ContentKind { Words, SchoolWords, HistoricDates, Images, AbstractImages, Names };

net::Operation operationFor(ContentKind kind);
// The field of the answer's `data` that holds the list: "randomColumnWords", ...
QString answerFieldOf(ContentKind kind);
// { count }
QJsonObject contentVariables(int count);

// One person of a RANDOM_NAMES answer.
struct PersonAnswer
{
    QString enFirstName;
    QString enLastName;
    QString imageHandler;
    QString mnFirstName;
    QString mnLastName;
    bool operator==(const PersonAnswer &) const = default;
};

// Read a content answer's `data` into plain values, in the order received. Fewer items than
// asked are used as they are; items beyond `count` are dropped. An answer that is not a list
// of items of the expected form fails with where it went wrong.
//
// Words, SchoolWords, HistoricDates, Images and AbstractImages give texts: the word, the
// record's `word`, the `eventName`, or the picture `handler`.
Parsed<QStringList> parseTexts(ContentKind kind, const QJsonObject &data, int count);
Parsed<QList<PersonAnswer>> parsePersons(const QJsonObject &data, int count);

// Pictures of the content service, by size.
inline constexpr int kImageSide = 100;
inline constexpr int kFaceSide = 150;

// <resourceServer>/images/<width>/<height>/1/<handler>, the handler percent-encoded so that
// it stays one path segment whatever it holds.
QString
pictureAddress(const QString &resourceServer, const QString &handler, int width, int height);

} // namespace lumivo::generation
