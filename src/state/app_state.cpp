#include "app_state.h"

#include <QJsonArray>
#include <QJsonObject>

namespace lumivo::state {

Slice makeSlice(QJsonValue value)
{
    return std::make_shared<const QJsonValue>(std::move(value));
}

static const std::array<QString, kSliceCount> &sliceNames()
{
    static const std::array<QString, kSliceCount> names{
        QStringLiteral("students"),
        QStringLiteral("user"),
        QStringLiteral("msg"),
        QStringLiteral("general"),
        QStringLiteral("mainExercise"),
        QStringLiteral("todaySpentTime"),
        QStringLiteral("totalSpentTime"),
        QStringLiteral("studentsPassedLevel"),
    };
    return names;
}

QString sliceName(SliceId id)
{
    return sliceNames()[static_cast<int>(id)];
}

std::optional<SliceId> sliceByName(const QString &name)
{
    const auto &names = sliceNames();
    for (int i = 0; i < kSliceCount; ++i) {
        if (names[i] == name)
            return static_cast<SliceId>(i);
    }
    return std::nullopt;
}

QJsonValue AppState::read(const QString &path) const
{
    const QStringList parts = path.split(QLatin1Char('.'));
    const auto id = sliceByName(parts.first());
    if (!id)
        return QJsonValue(QJsonValue::Undefined);
    QJsonValue current = value(*id);
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (!current.isObject())
            return QJsonValue(QJsonValue::Undefined);
        current = current.toObject().value(parts[i]);
    }
    return current;
}

QJsonValue initialUser()
{
    return QJsonObject{
        {QStringLiteral("id"), QStringLiteral("1")},
        {QStringLiteral("fullName"), QString()},
        {QStringLiteral("code"), QString()},
        {QStringLiteral("type"), QJsonValue::Null},
        {QStringLiteral("loggedIn"), false},
        {QStringLiteral("isSchool"), false},
    };
}

QJsonValue initialMsg()
{
    return QJsonObject{
        {QStringLiteral("type"), QStringLiteral("error")},
        {QStringLiteral("desc"), QString()},
        {QStringLiteral("open"), false},
    };
}

QJsonValue initialGeneral()
{
    return QJsonObject{
        {QStringLiteral("language"), QStringLiteral("mn-mn")},
        {QStringLiteral("mode"), QJsonValue::Null},
        {QStringLiteral("id"), QJsonValue::Null},
    };
}

QJsonValue initialMainExercise()
{
    const bool on = true;
    return QJsonObject{
        {QStringLiteral("spokenNumbersSettings"),
         QJsonObject{{"timer", false}, {"voice", "male"}, {"speed", 1000}, {"amount", 100}}},
        {QStringLiteral("randomWordsSettings"),
         QJsonObject{{"amount", 200},
                     {"highlightCount", 0},
                     {"timer", on},
                     {"memoGivenTime", 300000},
                     {"metronome", 0}}},
        {QStringLiteral("fictionalDatesSettings"),
         QJsonObject{{"highlightCount", 0},
                     {"timer", on},
                     {"amount", 150},
                     {"memoGivenTime", 300000},
                     {"metronome", 0}}},
        {QStringLiteral("binaryNumbersSettings"),
         QJsonObject{{"amount", 1800},
                     {"line", 0},
                     {"highlightCount", 0},
                     {"timer", on},
                     {"memoGivenTime", 300000},
                     {"metronome", 0}}},
        {QStringLiteral("randomNumbersSettings"),
         QJsonObject{{"amount", 840},
                     {"line", 0},
                     {"highlightCount", 0},
                     {"timer", on},
                     {"memoGivenTime", 300000},
                     {"metronome", 0}}},
        {QStringLiteral("randomImagesSettings"),
         QJsonObject{{"amount", 800}, {"timer", on}, {"memoGivenTime", 300000}, {"rowLength", 4}}},
        {QStringLiteral("namesAndFacesSettings"),
         QJsonObject{{"amount", 75},
                     {"timer", on},
                     {"memoGivenTime", 300000},
                     {"language", "cyrillic"}}},
        {QStringLiteral("speedCardsSettings"),
         QJsonObject{{"amount", 52},
                     {"highlightCount", 1},
                     {"direction", "leftToRight"},
                     {"answerDirection", "fromFirst"},
                     {"timer", on},
                     {"memoGivenTime", 300000},
                     {"metronome", 0}}},
        {QStringLiteral("randomCardsSettings"),
         QJsonObject{{"amount", 624},
                     {"highlightCount", 1},
                     {"direction", "leftToRight"},
                     {"answerDirection", "fromFirst"},
                     {"timer", on},
                     {"memoGivenTime", 600000},
                     {"metronome", 0}}},
        {QStringLiteral("abstractImagesSettings"),
         QJsonObject{{"amount", 550}, {"timer", on}, {"memoGivenTime", 300000}}},
    };
}

AppState initialState()
{
    AppState state;
    state.slice(SliceId::Students) = makeSlice(QJsonArray());
    state.slice(SliceId::User) = makeSlice(initialUser());
    state.slice(SliceId::Msg) = makeSlice(initialMsg());
    state.slice(SliceId::General) = makeSlice(initialGeneral());
    state.slice(SliceId::MainExercise) = makeSlice(initialMainExercise());
    state.slice(SliceId::TodaySpentTime) = makeSlice(QJsonObject());
    state.slice(SliceId::TotalSpentTime) = makeSlice(QJsonObject());
    state.slice(SliceId::StudentsPassedLevel) = makeSlice(QJsonObject());
    return state;
}

} // namespace lumivo::state
