#pragma once

#include "actions.h"
#include "app_state.h"

#include <QJsonArray>
#include <QJsonObject>

#include <optional>

namespace lumivo::state {

// Typed, read-only accessors with sane defaults for slices of any shape.

struct GeneralView
{
    explicit GeneralView(const AppState &state);
    QString language() const; // one of the three codes; "mn-mn" for anything else
    Mode mode() const;
    QString deviceId() const;

private:
    QJsonObject m_record;
};

struct UserView
{
    explicit UserView(const AppState &state);
    explicit UserView(QJsonObject record);
    bool loggedIn() const;
    QString id() const;
    QString fullName() const;
    QString firstName() const;
    QString type() const;
    bool isSchool() const;
    std::optional<int> character() const; // an avatar index 0-4, if the record has one
    QString avatar() const;               // picture address ("graduated" accounts)
    const QJsonObject &record() const { return m_record; }

private:
    QJsonObject m_record;
};

struct MsgView
{
    explicit MsgView(const AppState &state);
    QString type() const; // "error" unless "success"
    QString desc() const;
    QString navigateTo() const;
    bool open() const;

private:
    QJsonObject m_record;
};

// Students of this device; entries that are not records are skipped.
QList<QJsonObject> studentList(const AppState &state);
// The device list's record of the student `id`: it holds the newest progress of that student.
// nullopt when the list has none.
std::optional<QJsonObject> listedStudent(const AppState &state, const QString &id);
// The peg counts kept when the student `id` left the device because its sign-in ended
// (empty when none are kept), for "add/student".
QJsonObject keptNailProgress(const AppState &state, const QString &id);

// The settings record of a main exercise ("randomWords" -> randomWordsSettings),
// merged over the initial record so that missing fields read as their defaults.
QJsonObject settingsRecord(const AppState &state, const QString &mainExerciseKey);

// Today's minutes of a user in an exercise; 0 when none.
double todayMinutes(const AppState &state,
                    const QString &userId,
                    const QString &date,
                    const QString &mainExerciseKey);
// Highest passed level index, or -1 when none.
int lastPassedLevel(const AppState &state, const QString &userId, const QString &mainExerciseKey);

// A peg count 0-6 (missing = 0).
int nailCount(const QJsonObject &student, const QString &tableKey, const QString &pegId);

// How a principal's avatar is drawn: a picture of the avatar list, a picture at an address
// (accounts with their own picture) or the initial of the full name.
struct Avatar
{
    enum Kind { ListPicture, Address, Initial } kind = Initial;
    QString picture; // asset path (ListPicture) or address (Address)
    QString initial; // upper-case first character of the full name
};
Avatar avatarOf(const QJsonObject &principal);

struct AvatarInfo
{
    QString picture;
    QString color;
};
const QList<AvatarInfo> &avatarList();

} // namespace lumivo::state
