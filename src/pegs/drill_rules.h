#pragma once

#include "peg_tables.h"
#include "state/actions.h"
#include "state/random_source.h"

#include <QJsonObject>

#include <optional>

namespace lumivo::pegs {

// What a drill question shows and what it asks for, by the table's own fields.
enum class QuestionKind {
    FindNumberGivenWord,
    FindWordGivenNumber,
    FindNumberGivenImage,
    FindImageGivenNumber,
    FindWordGivenImage,
    FindImageGivenWord,
    FindWordGivenNailImage,
    Write,
};
QString kindName(QuestionKind kind); // "findNumberGivenWord" … "write"
// The kinds a peg exercise asks; empty for an unknown key.
QList<QuestionKind> kindsFor(const QString &exerciseKey);
// Whether the question shows a picture, and whether its options are pictures.
bool showsPicture(QuestionKind kind);
bool answersArePictures(QuestionKind kind);

struct NailQuestion
{
    QuestionKind kind = QuestionKind::FindNumberGivenWord;
    QString question;    // a text or a picture path
    QStringList answers; // four options, or the letter tiles of a "write" question
    QString correctAnswer;
    NailWord nail;
};

// The list a drill (or a table page) works on.
struct DrillTable
{
    QString tableKey;      // the table read: the exercise's own, or the English or school one
    QList<NailWord> words; // the whole table, or a part's slice of it
};
DrillTable drillTable(const QString &exerciseKey,
                      const QString &part, // empty: no part
                      bool schoolUser,
                      const QString &language);

// The five pegs of a drill: from the first peg not yet mastered on (the last five when
// fewer remain), with their study cards; five at random without study cards when all are
// mastered or outside mode "student".
struct PegChoice
{
    QList<NailWord> pegs;
    bool studyCards = true;
};
inline constexpr int kDrillPegs = 5;
inline constexpr int kDrillPasses = 3;
PegChoice choosePegs(const DrillTable &table,
                     const QString &exerciseKey,
                     const QJsonObject &student,
                     state::Mode mode,
                     state::RandomSource &random);

// A drill of the pegs asked for (the weakest of the student's runs): those of `ids` found in
// the table, in that order, with their study cards for a student.
PegChoice givenPegs(const DrillTable &table, const QStringList &ids, state::Mode mode);

// Fifteen questions: the five pegs in one shuffled order, three times over, each question of
// a kind drawn afresh with fresh options.
QList<NailQuestion>
buildQueue(const QList<NailWord> &pegs, const QString &exerciseKey, state::RandomSource &random);
// A question again, its options in a new order (letter tiles too).
NailQuestion reshuffled(NailQuestion question, state::RandomSource &random);

// The letter tiles of a "write" question: the letters of the word and then of the other
// word, shuffled, each letter once (case counts; a space is a letter).
QStringList letterTiles(const QString &word, const QString &otherWord, state::RandomSource &random);
// Whether a typed answer is the word: trimmed, whatever the case.
bool isWrittenRight(const QString &typed, const QString &word);
// The label of option `index` (0-3): A to D, or 1 to 4 when the options are pictures.
QString optionLabel(int index, bool pictures);
// The option a key chooses: a, b, c, d or the Cyrillic й, м, ё, б on the same keys; where the
// options are pictures, also the digit of its label.
std::optional<int> optionOfKey(const QString &text, bool pictures);

} // namespace lumivo::pegs
