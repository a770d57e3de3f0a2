#include "exercise_catalog.h"

namespace lumivo::catalogue::ExerciseCatalog {

namespace {

QString exercisePicture(const char *name)
{
    return QStringLiteral("/images/general/exercises/%1.png").arg(QLatin1String(name));
}

QList<QJsonObject> ladder(std::initializer_list<int> amounts, const QJsonObject &fields)
{
    QList<QJsonObject> levels;
    for (int amount : amounts) {
        QJsonObject level = fields;
        level.insert(QStringLiteral("amount"), amount);
        levels.append(level);
    }
    return levels;
}

MainExercise entry(const char *key, const char *schoolPicture, QList<QJsonObject> levels)
{
    return {QLatin1String(key), exercisePicture(key),
            exercisePicture(schoolPicture ? schoolPicture : key), std::move(levels)};
}

} // namespace

const QList<MainExercise> &mainExercises()
{
    static const QList<MainExercise> list = [] {
        const QJsonObject untimed{{"timer", false}};
        const QJsonObject untimedQuiet{{"timer", false}, {"metronome", 0}};
        return QList<MainExercise>{
            entry("randomWords", "schoolRandomWords",
                  ladder({10, 15, 19, 24, 29, 34, 39, 44}, untimedQuiet)),
            entry("randomNumbers", "schoolRandomNumbers",
                  ladder({18, 24, 30, 40, 52, 64, 76, 80}, untimedQuiet)),
            entry("randomImages", "schoolRandomImages",
                  ladder({10, 30, 40, 50, 60, 70, 90, 100}, untimed)),
            entry("abstractImages", nullptr, ladder({10, 30, 40, 50, 60, 70, 90, 100}, untimed)),
            entry("speedCards", nullptr, ladder({10, 15, 20, 25, 30, 35, 40, 50}, untimedQuiet)),
            entry("randomCards", nullptr, {}),
            entry("namesAndFaces", nullptr,
                  ladder({5, 8, 11, 14, 17, 20, 23, 26}, {{"timer", false}, {"language", "mn"}})),
            entry("fictionalDates", nullptr, ladder({5, 8, 11, 14, 17, 20, 25, 30}, untimedQuiet)),
            entry("binaryNumbers", "schoolBinaryNumbers",
                  ladder({30, 50, 70, 90, 110, 130, 150, 170}, untimedQuiet)),
            entry("spokenNumbers", nullptr,
                  ladder({8, 12, 16, 20, 30, 38, 46, 50},
                         {{"timer", false}, {"speed", 1000}, {"metronome", 0}})),
        };
    }();
    return list;
}

QStringList mainKeys()
{
    QStringList keys;
    for (const MainExercise &exercise : mainExercises())
        keys << exercise.key;
    return keys;
}

const MainExercise *mainExercise(const QString &key)
{
    for (const MainExercise &exercise : mainExercises()) {
        if (exercise.key == key)
            return &exercise;
    }
    return nullptr;
}

QString levelPicture(int position)
{
    return QStringLiteral("/images/general/level%1.png").arg(qBound(0, position, kLevelCount) + 1);
}

const QList<PegEntry> &pegEntries()
{
    static const QList<PegEntry> list{
        {QStringLiteral("nailNumbers"),
         {QStringLiteral("nailNumbers"), QStringLiteral("nailNumbersName"),
          QStringLiteral("nailNumbersVerb")},
         true,
         exercisePicture("randomNumbers"),
         {{QStringLiteral("1"), QStringLiteral("First 25 Words"), 0},
          {QStringLiteral("2"), QStringLiteral("Second 25 Words"), 26},
          {QStringLiteral("3"), QStringLiteral("Third 25 Words"), 51},
          {QStringLiteral("4"), QStringLiteral("Fourth 25 Words"), 76},
          {QStringLiteral("5"), QStringLiteral("All Words"), 0}}},
        {QStringLiteral("nailCards"), {}, false, exercisePicture("randomCards"), {}},
        {QStringLiteral("nailBinaryNumbers"),
         {QStringLiteral("nailBinaryNumbersName"), QStringLiteral("nailBinaryNumbersNoun"),
          QStringLiteral("nailBinaryNumbersVerb")},
         false,
         exercisePicture("binaryNumbers"),
         {}},
        {QStringLiteral("nailAbstractImages"), {}, false, exercisePicture("abstractImages"), {}},
    };
    return list;
}

const PegEntry *pegEntry(const QString &key)
{
    for (const PegEntry &entry : pegEntries()) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

} // namespace lumivo::catalogue::ExerciseCatalog
