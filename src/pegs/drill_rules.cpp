#include "drill_rules.h"

#include "generation/shuffle.h"
#include "peg_progress.h"

#include <QHash>

namespace lumivo::pegs {

namespace {

using generation::shuffled;
using Kind = QuestionKind;

enum class Field { Number, Word, NailImage, Image };

struct KindFields
{
    Field shown;
    Field answered;
};

KindFields fieldsOf(Kind kind)
{
    switch (kind) {
    case Kind::FindNumberGivenWord:
        return {Field::Word, Field::Number};
    case Kind::FindWordGivenNumber:
        return {Field::Number, Field::Word};
    case Kind::FindNumberGivenImage:
        return {Field::NailImage, Field::Number};
    case Kind::FindImageGivenNumber:
        return {Field::Number, Field::NailImage};
    case Kind::FindWordGivenImage:
        return {Field::Image, Field::Word};
    case Kind::FindImageGivenWord:
        return {Field::Word, Field::Image};
    case Kind::FindWordGivenNailImage:
        return {Field::NailImage, Field::Image};
    case Kind::Write:
        break;
    }
    return {Field::Number, Field::Word};
}

// A field of a peg. "Image" is the playing card of a card peg, and one of the shapes of an
// abstract peg, picked at random.
QString valueOf(const NailWord &peg, Field field, state::RandomSource &random)
{
    switch (field) {
    case Field::Number:
        return peg.number;
    case Field::Word:
        return peg.word;
    case Field::NailImage:
        return peg.nailImage;
    case Field::Image:
        if (!peg.images.isEmpty())
            return peg.images.at(random.between(0, int(peg.images.size()) - 1));
        return peg.image;
    }
    return {};
}

NailQuestion
writeQuestion(const NailWord &peg, const QList<NailWord> &order, state::RandomSource &random)
{
    NailQuestion question;
    question.kind = Kind::Write;
    question.nail = peg;
    question.question = peg.image.isEmpty() ? peg.number : peg.image;
    question.correctAnswer = peg.word;
    // The tiles mix in the letters of one other peg: the first of the order, or the second
    // when the peg asked is the first.
    QString other;
    for (const NailWord &candidate : order) {
        if (candidate.id != peg.id) {
            other = candidate.word;
            break;
        }
    }
    question.answers = letterTiles(peg.word, other, random);
    return question;
}

NailQuestion choiceQuestion(const NailWord &peg,
                            Kind kind,
                            const QList<NailWord> &order,
                            state::RandomSource &random)
{
    const KindFields fields = fieldsOf(kind);
    NailQuestion question;
    question.kind = kind;
    question.nail = peg;
    question.question = valueOf(peg, fields.shown, random);
    question.correctAnswer = valueOf(peg, fields.answered, random);
    QList<NailWord> others;
    for (const NailWord &candidate : order) {
        if (candidate.id != peg.id)
            others.append(candidate);
    }
    QStringList options{question.correctAnswer};
    for (const NailWord &other : shuffled(others, random).mid(0, 3))
        options.append(valueOf(other, fields.answered, random));
    question.answers = shuffled(options, random);
    return question;
}

} // namespace

QString kindName(QuestionKind kind)
{
    switch (kind) {
    case Kind::FindNumberGivenWord:
        return QStringLiteral("findNumberGivenWord");
    case Kind::FindWordGivenNumber:
        return QStringLiteral("findWordGivenNumber");
    case Kind::FindNumberGivenImage:
        return QStringLiteral("findNumberGivenImage");
    case Kind::FindImageGivenNumber:
        return QStringLiteral("findImageGivenNumber");
    case Kind::FindWordGivenImage:
        return QStringLiteral("findWordGivenImage");
    case Kind::FindImageGivenWord:
        return QStringLiteral("findImageGivenWord");
    case Kind::FindWordGivenNailImage:
        return QStringLiteral("findWordGivenNailImage");
    case Kind::Write:
        return QStringLiteral("write");
    }
    return {};
}

QList<QuestionKind> kindsFor(const QString &exerciseKey)
{
    // Every number table asks the same three kinds; the binary names and verbs the same too.
    static const QList<Kind> numbers{
        Kind::FindNumberGivenWord, Kind::FindWordGivenNumber, Kind::FindNumberGivenImage};
    static const QList<Kind> binaryWords{
        Kind::FindNumberGivenWord, Kind::FindWordGivenNumber, Kind::Write};
    static const QHash<QString, QList<Kind>> kinds{
        {kNailNumbers, numbers},
        {kNailNumbersEn, numbers},
        {kNailNumbersSchool, numbers},
        {kNailNumbersName, numbers},
        {kNailNumbersVerb, numbers},
        {kNailBinaryNumbersName, binaryWords},
        {kNailBinaryNumbersVerb, binaryWords},
        {kNailBinaryNumbersNoun,
         {Kind::FindNumberGivenWord,
          Kind::FindWordGivenNumber,
          Kind::Write,
          Kind::FindNumberGivenImage,
          Kind::FindImageGivenNumber}},
        {kNailCards,
         {Kind::FindImageGivenWord,
          Kind::FindWordGivenImage,
          Kind::FindWordGivenNailImage,
          Kind::Write}},
        {kNailAbstractImages, {Kind::FindWordGivenImage, Kind::FindImageGivenWord}},
    };
    return kinds.value(exerciseKey);
}

bool showsPicture(QuestionKind kind)
{
    return kind == Kind::FindNumberGivenImage || kind == Kind::FindWordGivenImage
           || kind == Kind::FindWordGivenNailImage;
}

bool answersArePictures(QuestionKind kind)
{
    return kind == Kind::FindImageGivenNumber || kind == Kind::FindImageGivenWord
           || kind == Kind::FindWordGivenNailImage;
}

DrillTable drillTable(const QString &exerciseKey,
                      const QString &part,
                      bool schoolUser,
                      const QString &language)
{
    if (exerciseKey == kNailNumbers && !part.isEmpty()) {
        const QList<NailWord> &english = pegTable(kNailNumbersEn);
        const PartSlice slice = partSlice(part, int(english.size()));
        return {kNailNumbersEn, english.mid(slice.first, slice.count)};
    }
    if (exerciseKey == kNailNumbers && schoolUser && language == QLatin1String("mn-mn"))
        return {kNailNumbersSchool, pegTable(kNailNumbersSchool)};
    return {exerciseKey, pegTable(exerciseKey)};
}

PegChoice choosePegs(const DrillTable &table,
                     const QString &exerciseKey,
                     const QJsonObject &student,
                     state::Mode mode,
                     state::RandomSource &random)
{
    const QList<NailWord> &words = table.words;
    const std::optional<int> first = mode == state::Mode::Student
                                         ? firstUnmastered(student, mode, exerciseKey, words)
                                         : std::nullopt;
    if (!first)
        return {shuffled(words, random).mid(0, kDrillPegs), false};
    const int size = int(words.size());
    const int start = *first + kDrillPegs - 1 > size - 1 ? std::max(0, size - kDrillPegs) : *first;
    return {words.mid(start, kDrillPegs), true};
}

PegChoice givenPegs(const DrillTable &table, const QStringList &ids, state::Mode mode)
{
    PegChoice choice{{}, mode == state::Mode::Student};
    for (const QString &id : ids) {
        const auto found = std::find_if(table.words.cbegin(),
                                        table.words.cend(),
                                        [&id](const NailWord &word) { return word.id == id; });
        if (found != table.words.cend())
            choice.pegs.append(*found);
    }
    return choice;
}

QList<NailQuestion>
buildQueue(const QList<NailWord> &pegs, const QString &exerciseKey, state::RandomSource &random)
{
    const QList<Kind> kinds = kindsFor(exerciseKey);
    if (kinds.isEmpty() || pegs.isEmpty())
        return {};
    const QList<NailWord> order = shuffled(pegs, random);
    QList<NailQuestion> queue;
    for (int pass = 0; pass < kDrillPasses; ++pass) {
        for (const NailWord &peg : order) {
            const Kind kind = kinds.at(random.between(0, int(kinds.size()) - 1));
            queue.append(kind == Kind::Write ? writeQuestion(peg, order, random)
                                             : choiceQuestion(peg, kind, order, random));
        }
    }
    return queue;
}

NailQuestion reshuffled(NailQuestion question, state::RandomSource &random)
{
    question.answers = shuffled(question.answers, random);
    return question;
}

QStringList letterTiles(const QString &word, const QString &otherWord, state::RandomSource &random)
{
    const QString both = word + otherWord;
    QStringList letters;
    for (const QChar letter : both)
        letters.append(QString(letter));
    QStringList tiles;
    for (const QString &letter : shuffled(letters, random)) {
        if (!tiles.contains(letter))
            tiles.append(letter);
    }
    return tiles;
}

bool isWrittenRight(const QString &typed, const QString &word)
{
    return !word.isEmpty() && typed.trimmed().toLower() == word.toLower();
}

QString optionLabel(int index, bool pictures)
{
    return pictures ? QString::number(index + 1) : QString(QChar(u'A' + index));
}

std::optional<int> optionOfKey(const QString &text, bool pictures)
{
    static const QString latin = QStringLiteral("abcd");
    static const QString cyrillic = QStringLiteral("ймёб");
    static const QString digits = QStringLiteral("1234");
    if (text.size() != 1)
        return std::nullopt;
    const QChar key = text.at(0).toLower();
    if (const qsizetype at = latin.indexOf(key); at >= 0)
        return int(at);
    if (const qsizetype at = cyrillic.indexOf(key); at >= 0)
        return int(at);
    // Digits only where they are the labels: a text option may itself be a number.
    if (const qsizetype at = digits.indexOf(key); pictures && at >= 0)
        return int(at);
    return std::nullopt;
}

} // namespace lumivo::pegs
