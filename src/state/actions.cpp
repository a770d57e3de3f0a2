#include "actions.h"

namespace lumivo::state {

namespace {
const QString kStudent = QStringLiteral("student");
const QString kTeacher = QStringLiteral("teacher");
const QString kGraduated = QStringLiteral("graduated");
} // namespace

QString modeName(Mode mode)
{
    switch (mode) {
    case Mode::Student:
        return kStudent;
    case Mode::Teacher:
        return kTeacher;
    case Mode::Graduated:
        return kGraduated;
    case Mode::None:
        break;
    }
    return {};
}

Mode modeFromName(const QString &name)
{
    if (name == kStudent)
        return Mode::Student;
    if (name == kTeacher)
        return Mode::Teacher;
    if (name == kGraduated)
        return Mode::Graduated;
    return Mode::None;
}

QString clippedText(const QString &text, qsizetype maxChars)
{
    if (text.size() <= maxChars)
        return text;
    qsizetype cut = maxChars - 1;
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut; // never half a character
    return text.left(cut) + QChar(0x2026);
}

namespace actions {

using namespace action_names;

Action changeLanguage(const QString &code)
{
    return {kChangeLanguage, code};
}

Action changeMode(Mode mode)
{
    return {kChangeMode, modeName(mode)};
}

Action
changeNailProgress(const QString &userId, const QString &nailWordId, const QString &nailExerciseKey)
{
    return {kNailChangeProgress,
            QJsonObject{{QStringLiteral("userId"), userId},
                        {QStringLiteral("nailWordId"), nailWordId},
                        {QStringLiteral("nailExerciseKey"), nailExerciseKey}}};
}

Action changeDeviceId(const QString &id)
{
    return {kChangeDeviceId, id};
}

Action changeUser(const QJsonObject &principal)
{
    return {kChangeUser, principal};
}

Action logout()
{
    return {kLogout, {}};
}

Action addStudent(const QJsonObject &student, const QJsonObject &keptNailProgress)
{
    QJsonObject record = student;
    if (!keptNailProgress.isEmpty())
        record.insert(QStringLiteral("nailExerciseProgress"), keptNailProgress);
    return {kAddStudent, record};
}

Action keepNailProgress(const QJsonValue &id, const QJsonObject &progress)
{
    return {kKeepNailProgress,
            QJsonObject{{QStringLiteral("id"), id},
                        {QStringLiteral("nailExerciseProgress"), progress}}};
}

Action updateStudents(const QJsonArray &students)
{
    return {kUpdateStudents, students};
}

Action removeStudent(const QJsonValue &id)
{
    return {kRemoveStudent, id};
}

Action showMessage(MessageType type, const QString &desc, const QString &navigateTo)
{
    QJsonObject message{
        {QStringLiteral("type"),
         type == MessageType::Success ? QStringLiteral("success") : QStringLiteral("error")},
        {QStringLiteral("desc"), desc},
    };
    if (!navigateTo.isEmpty())
        message.insert(QStringLiteral("navigateTo"), navigateTo);
    return {kShowMessage, message};
}

Action hideMessage()
{
    return {kHideMessage, {}};
}

} // namespace actions

} // namespace lumivo::state
