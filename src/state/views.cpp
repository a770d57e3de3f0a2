#include "views.h"

#include "languages.h"
#include "reducers.h"

namespace lumivo::state {

namespace {
QString textOf(const QJsonObject &record, const QString &key)
{
    const QJsonValue value = record.value(key);
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    return QString();
}
} // namespace

GeneralView::GeneralView(const AppState &state) : m_record(state.value(SliceId::General).toObject())
{}

QString GeneralView::language() const
{
    const QString code = m_record.value(QStringLiteral("language")).toString();
    return isInterfaceLanguage(code) ? code : QStringLiteral("mn-mn");
}

Mode GeneralView::mode() const
{
    return modeFromName(m_record.value(QStringLiteral("mode")).toString());
}

QString GeneralView::deviceId() const
{
    return m_record.value(QStringLiteral("id")).toString();
}

UserView::UserView(const AppState &state) : m_record(state.value(SliceId::User).toObject()) {}

UserView::UserView(QJsonObject record) : m_record(std::move(record)) {}

bool UserView::loggedIn() const
{
    return m_record.value(QStringLiteral("loggedIn")).toBool(false);
}

QString UserView::id() const
{
    return textOf(m_record, QStringLiteral("id"));
}

QString UserView::fullName() const
{
    return textOf(m_record, QStringLiteral("fullName"));
}

QString UserView::firstName() const
{
    return textOf(m_record, QStringLiteral("firstName"));
}

QString UserView::type() const
{
    return textOf(m_record, QStringLiteral("type"));
}

bool UserView::isSchool() const
{
    return m_record.value(QStringLiteral("isSchool")).toBool(false);
}

std::optional<int> UserView::character() const
{
    const QJsonValue value = m_record.value(QStringLiteral("character"));
    if (!value.isDouble())
        return std::nullopt;
    const int index = value.toInt(-1);
    if (index < 0 || index >= avatarList().size())
        return std::nullopt;
    return index;
}

QString UserView::avatar() const
{
    return textOf(m_record, QStringLiteral("avatar"));
}

MsgView::MsgView(const AppState &state) : m_record(state.value(SliceId::Msg).toObject()) {}

QString MsgView::type() const
{
    return m_record.value(QStringLiteral("type")).toString() == QLatin1String("success")
               ? QStringLiteral("success")
               : QStringLiteral("error");
}

QString MsgView::desc() const
{
    return textOf(m_record, QStringLiteral("desc"));
}

QString MsgView::navigateTo() const
{
    return m_record.value(QStringLiteral("navigateTo")).toString();
}

bool MsgView::open() const
{
    return m_record.value(QStringLiteral("open")).toBool(false);
}

QList<QJsonObject> studentList(const AppState &state)
{
    QList<QJsonObject> list;
    for (const QJsonValue &entry : state.value(SliceId::Students).toArray()) {
        if (entry.isObject())
            list.append(entry.toObject());
    }
    return list;
}

std::optional<QJsonObject> listedStudent(const AppState &state, const QString &id)
{
    for (const QJsonObject &student : studentList(state)) {
        if (UserView(student).id() == id)
            return student;
    }
    return std::nullopt;
}

QJsonObject keptNailProgress(const AppState &state, const QString &id)
{
    return state.value(SliceId::General)
        .toObject()
        .value(QStringLiteral("keptNailProgress"))
        .toObject()
        .value(id)
        .toObject();
}

QJsonObject settingsRecord(const AppState &state, const QString &mainExerciseKey)
{
    const QString recordKey = mainExerciseKey + QStringLiteral("Settings");
    QJsonObject merged = initialMainExercise().toObject().value(recordKey).toObject();
    const QJsonObject stored
        = state.value(SliceId::MainExercise).toObject().value(recordKey).toObject();
    for (auto it = stored.begin(); it != stored.end(); ++it)
        merged.insert(it.key(), it.value());
    return merged;
}

double todayMinutes(const AppState &state,
                    const QString &userId,
                    const QString &date,
                    const QString &mainExerciseKey)
{
    return state.value(SliceId::TodaySpentTime)
        .toObject()
        .value(userId)
        .toObject()
        .value(date)
        .toObject()
        .value(mainExerciseKey)
        .toDouble(0);
}

int lastPassedLevel(const AppState &state, const QString &userId, const QString &mainExerciseKey)
{
    const QJsonValue value = state.value(SliceId::StudentsPassedLevel)
                                 .toObject()
                                 .value(userId)
                                 .toObject()
                                 .value(mainExerciseKey);
    return value.isDouble() ? value.toInt() : -1;
}

int nailCount(const QJsonObject &student, const QString &tableKey, const QString &pegId)
{
    const QJsonValue value = student.value(QStringLiteral("nailExerciseProgress"))
                                 .toObject()
                                 .value(tableKey)
                                 .toObject()
                                 .value(pegId);
    return qBound(0, value.toInt(0), kNailMasteryCount);
}

Avatar avatarOf(const QJsonObject &principal)
{
    const UserView user(principal);
    if (const std::optional<int> character = user.character())
        return {Avatar::ListPicture, avatarList().at(*character).picture, {}};
    if (!user.avatar().isEmpty())
        return {Avatar::Address, user.avatar(), {}};
    const QString name = user.fullName().trimmed();
    return {Avatar::Initial, {}, name.isEmpty() ? QString() : name.left(1).toUpper()};
}

const QList<AvatarInfo> &avatarList()
{
    static const QList<AvatarInfo> list{
        {QStringLiteral("/images/general/avatar1.png"), QStringLiteral("#09B5A4")},
        {QStringLiteral("/images/general/avatar2.png"), QStringLiteral("#42547F")},
        {QStringLiteral("/images/general/avatar3.png"), QStringLiteral("#D88400")},
        {QStringLiteral("/images/general/avatar4.png"), QStringLiteral("#5C9816")},
        {QStringLiteral("/images/general/avatar5.png"), QStringLiteral("#7D4BA2")},
    };
    return list;
}

} // namespace lumivo::state
