#pragma once

#include "parsed.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumivo::generation {

// The ten main exercises.
enum class ExerciseKind {
    RandomWords,
    RandomNumbers,
    RandomImages,
    AbstractImages,
    SpeedCards,
    RandomCards,
    NamesAndFaces,
    FictionalDates,
    BinaryNumbers,
    SpokenNumbers,
};

// "randomWords" <-> ExerciseKind::RandomWords; nullopt for a key that is not an exercise.
std::optional<ExerciseKind> exerciseKindOf(const QString &key);
QString exerciseKeyOf(ExerciseKind kind);

struct DatedEvent
{
    QString date;  // a year, four decimal digits
    QString event; // as the content service wrote it
    bool operator==(const DatedEvent &) const = default;
};

struct ImageCell
{
    QString img;      // the picture's address; a data address in "pdf" mode
    int position = 0; // 1-based place in its row of showOnProblem
    bool operator==(const ImageCell &) const = default;
};

struct FirstName
{
    QString en;       // Latin script
    QString cyrillic; // the person's own name in Cyrillic
    QString mn;       // a given name from the application's list
    bool operator==(const FirstName &) const = default;
};

struct LastName
{
    QString en;
    QString cyrillic;
    bool operator==(const LastName &) const = default;
};

struct Face
{
    QString img; // picture address at 150 × 150; a data address in "pdf" mode
    FirstName firstName;
    LastName lastName;
    bool operator==(const Face &) const = default;
};

struct PlayingCard
{
    QString key; // rank and suit: "AS", "10H", "KD"
    QString img; // "/images/cards/<key>.png"
    bool operator==(const PlayingCard &) const = default;
};

// Entries shown during memorisation and asked back in another order.
//
// Both sides hold the very same entries: there is one list, showOnProblem, and the answer
// side is an order of indices into it. answerAt(i) is therefore a reference to an element of
// showOnProblem, and problemIndexOfAnswer(i) tells a recall view where the i-th answered
// entry stood without comparing values (two events or faces may read alike). The indices
// also survive the trip through JSON, where objects have no identity.
template<class Entry>
struct TwoSided
{
    QList<Entry> showOnProblem;
    QList<int> answerOrder; // a permutation of 0 .. showOnProblem.size() - 1

    qsizetype size() const { return showOnProblem.size(); }
    const Entry &answerAt(qsizetype i) const { return showOnProblem.at(answerOrder.at(i)); }
    int problemIndexOfAnswer(qsizetype i) const { return answerOrder.at(i); }
    bool operator==(const TwoSided &) const = default;
};

// The generated content of one run, by exercise. Only the member of the problem's kind is
// filled; the others stay empty.
struct Problem
{
    ExerciseKind kind = ExerciseKind::RandomNumbers;

    QList<int> digits;                    // spoken, random (0-9) and binary (0-1) numbers
    QStringList words;                    // random words, in the order received
    TwoSided<DatedEvent> events;          // fictional dates
    QList<TwoSided<ImageCell>> imageRows; // random and abstract images: one entry per row
    TwoSided<Face> faces;                 // names and faces
    QList<QList<PlayingCard>> decks;      // speed and random cards

    // The token under which the decoded pictures of this problem wait for the run
    // (PictureShelf); empty when nothing was decoded ("pdf" mode, no pictures).
    QString pictureSet;

    // How many things there are to memorise.
    qsizetype itemCount() const;

    // For the route state of the run:
    //   { exerciseKey, pictures?, digits | words | decks | showOnProblem + showOnAnswer }
    // where showOnAnswer holds indices into showOnProblem (per row for images), so the two
    // sides are linked again by fromJson.
    QJsonObject toJson() const;
    static Parsed<Problem> fromJson(const QJsonValue &json);

    bool operator==(const Problem &) const = default;
};

} // namespace lumivo::generation
