#pragma once

#include "action.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace lumivo::state {

// Who uses the application on this device.
enum class Mode { None, Student, Teacher, Graduated };
QString modeName(Mode mode);            // "", "student", "teacher", "graduated"
Mode modeFromName(const QString &name); // None for anything unknown

enum class MessageType { Error, Success };

// A text from outside (a server's error, say) cut to what a message can show: a
// million-character text would take minutes to lay out. Cut ones end in "…".
inline constexpr qsizetype kMessageMaxChars = 600;
QString clippedText(const QString &text, qsizetype maxChars = kMessageMaxChars);

// The action names, shared by the creators below and the reducers.
namespace action_names {
inline const QString kChangeLanguage = QStringLiteral("change/language");
inline const QString kChangeMode = QStringLiteral("change/mode");
inline const QString kChangeDeviceId = QStringLiteral("CHANGE_DEVICE_ID");
inline const QString kChangeUser = QStringLiteral("change/user");
inline const QString kLogout = QStringLiteral("user/logout");
inline const QString kAddStudent = QStringLiteral("add/student");
inline const QString kUpdateStudents = QStringLiteral("update/student");
inline const QString kRemoveStudent = QStringLiteral("remove/student");
inline const QString kNailChangeProgress = QStringLiteral("nail/change progress");
inline const QString kKeepNailProgress = QStringLiteral("keep/nail progress");
inline const QString kShowMessage = QStringLiteral("msg/show");
inline const QString kHideMessage = QStringLiteral("msg/hide");
inline const QString kSaveTodayTime = QStringLiteral("save/student today time");
inline const QString kChangePassedLevel = QStringLiteral("change/student passed level");
} // namespace action_names

// The only way pages and services build actions: no action name is written at a call site.
namespace actions {
Action changeLanguage(const QString &code);
Action changeMode(Mode mode);
Action changeDeviceId(const QString &id);
Action changeUser(const QJsonObject &principal);
Action logout();
// `keptNailProgress` (see keptNailProgress() in views.h) brings back the peg counts the
// student had when its sign-in ended; without it every count starts at 0.
Action addStudent(const QJsonObject &student, const QJsonObject &keptNailProgress = {});
Action updateStudents(const QJsonArray &students);
Action removeStudent(const QJsonValue &id);
// Keeps a student's peg counts on the device before it leaves because its sign-in ended, so
// that adding it again restores them.
Action keepNailProgress(const QJsonValue &id, const QJsonObject &progress);
Action showMessage(MessageType type, const QString &desc, const QString &navigateTo = {});
Action hideMessage();
// One more right drill answer for a peg of a student.
Action changeNailProgress(const QString &userId,
                          const QString &nailWordId,
                          const QString &nailExerciseKey);
} // namespace actions

} // namespace lumivo::state
