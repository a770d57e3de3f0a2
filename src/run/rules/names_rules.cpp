#include "names_rules.h"

#include "text_answers.h"

#include <QSet>

namespace lumivo::run::rules {

NameLanguage nameLanguageOf(const QJsonValue &language)
{
    const QString text = language.toString();
    if (text == QLatin1String("en"))
        return NameLanguage::En;
    if (text == QLatin1String("cyrillic"))
        return NameLanguage::Cyrillic;
    return NameLanguage::Mn;
}

PersonName nameIn(const generation::Face &face, NameLanguage language)
{
    switch (language) {
    case NameLanguage::En:
        return {face.firstName.en, face.lastName.en};
    case NameLanguage::Cyrillic:
        return {face.firstName.cyrillic, face.lastName.cyrillic};
    case NameLanguage::Mn:
        break;
    }
    return {face.firstName.mn, QString()};
}

QString memoCaption(const generation::Face &face, NameLanguage language, LevelType levelType)
{
    const PersonName name = nameIn(face, language);
    if (nameRecallOf(language, levelType) == NameRecall::FirstNames || name.last.isEmpty())
        return name.first;
    return name.first + QLatin1Char(' ') + name.last;
}

NameRecall nameRecallOf(NameLanguage language, LevelType levelType)
{
    if (language == NameLanguage::Mn
        || (language == NameLanguage::En && levelType == LevelType::Student))
        return NameRecall::FirstNames;
    return NameRecall::FullNames;
}

int namesPerFace(NameRecall recall)
{
    return recall == NameRecall::FullNames ? 2 : 1;
}

QStringList expectedNames(const generation::TwoSided<generation::Face> &faces,
                          NameLanguage language,
                          NameRecall recall)
{
    QStringList names;
    names.reserve(faces.size() * namesPerFace(recall));
    for (qsizetype i = 0; i < faces.size(); ++i) {
        const PersonName name = nameIn(faces.answerAt(i), language);
        names.append(name.first);
        if (recall == NameRecall::FullNames)
            names.append(name.last);
    }
    return names;
}

QList<CellState> checkNames(const QStringList &answers, const QStringList &expected)
{
    return checkAnswers(answers, expected, sameName);
}

int countRepeats(const QStringList &answers)
{
    QSet<QString> typed;
    int repeats = 0;
    for (const QString &answer : answers) {
        if (isBlank(answer))
            continue;
        if (typed.contains(answer))
            ++repeats;
        else
            typed.insert(answer);
    }
    return repeats;
}

Score scoreNames(const QStringList &answers, const QStringList &expected)
{
    Score score;
    score.total = int(expected.size());
    for (const CellState state : checkNames(answers, expected)) {
        if (state != CellState::Empty)
            ++score.answered;
        if (state == CellState::Correct)
            ++score.correct;
    }
    score.point = score.correct - kRepeatPenalty * countRepeats(answers.mid(0, expected.size()));
    return score;
}

} // namespace lumivo::run::rules
