#include "student_model.h"

#include "net/api_settings.h"
#include "accounts/forms/form_rules.h"

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

namespace lumivo::accounts {

void StudentCodeEntry::typeDigit(QChar digit)
{
    if (!digit.isDigit())
        return;
    m_boxes[m_cursor] = digit;
    if (m_cursor < kLength - 1)
        ++m_cursor;
}

void StudentCodeEntry::backspace()
{
    if (m_cursor == 0)
        return;
    if (m_boxes[m_cursor].isDigit()) {
        m_boxes[m_cursor] = QLatin1Char(' ');
        return;
    }
    --m_cursor;
    m_boxes[m_cursor] = QLatin1Char(' ');
}

QString StudentCodeEntry::code() const
{
    QString text;
    for (QChar c : m_boxes)
        text.append(c);
    return text.trimmed();
}

QString studentKey(const QJsonValue &id)
{
    if (id.isString())
        return id.toString();
    if (id.isDouble())
        return QString::number(id.toInteger());
    return {};
}

StudentSignIn readStudentSignIn(const QJsonObject &data, int character)
{
    StudentSignIn result;
    const QJsonValue answerValue = data.value(QStringLiteral("softwareStudentLoginV3"));
    if (!answerValue.isObject())
        return result; // NoAnswer
    const QJsonObject answer = answerValue.toObject();
    switch (signInOutcome(answer.value(QStringLiteral("status")).toString(),
                          answer.value(QStringLiteral("reason")).toString())) {
    case SignInOutcome::DeviceLimitReached:
        result.kind = StudentSignIn::DeviceLimitReached;
        return result;
    case SignInOutcome::Failed:
        result.kind = StudentSignIn::Failed;
        return result;
    case SignInOutcome::Success:
        break;
    }
    const QJsonObject payload = answer.value(QStringLiteral("data")).toObject();
    const QJsonObject student = payload.value(QStringLiteral("student")).toObject();
    result.studentId = studentKey(student.value(QStringLiteral("id")));
    if (result.studentId.isEmpty()) {
        // A success without a student cannot be kept on the device.
        result.kind = StudentSignIn::NoAnswer;
        return result;
    }
    const QString firstName = student.value(QStringLiteral("firstName")).toString();
    const QString lastName = student.value(QStringLiteral("lastName")).toString();
    const QJsonObject config = payload.value(QStringLiteral("config")).toObject();
    result.kind = StudentSignIn::Success;
    result.student = QJsonObject{
        {QStringLiteral("id"), student.value(QStringLiteral("id"))},
        {QStringLiteral("code"), student.value(QStringLiteral("code")).toString()},
        {QStringLiteral("firstName"), firstName},
        {QStringLiteral("lastName"), lastName},
        {QStringLiteral("fullName"), QString(firstName + QLatin1Char(' ') + lastName)},
        {QStringLiteral("type"), QStringLiteral("student")},
        {QStringLiteral("isSchool"), config.value(QStringLiteral("school")).toBool(false)},
        {QStringLiteral("character"), character},
        {QStringLiteral("loggedIn"), true},
    };
    result.tokens = {payload.value(QStringLiteral("token")).toString(),
                     payload.value(QStringLiteral("refreshToken")).toString()};
    return result;
}

QString resolveTeacherEntryCode(const QJsonObject &file, const QString &environmentValue)
{
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
    QString code = QString::fromLatin1(kDefaultTeacherEntryCode);
    const QString fromFile = file.value(QStringLiteral("teacherEntryCode")).toString();
    if (sixDigits.match(fromFile).hasMatch())
        code = fromFile;
    if (sixDigits.match(environmentValue).hasMatch())
        code = environmentValue;
    return code;
}

QString teacherEntryCode()
{
    QJsonObject file;
    QFile settings(net::apiSettingsFilePath());
    if (settings.open(QIODevice::ReadOnly))
        file = QJsonDocument::fromJson(settings.readAll()).object();
    return resolveTeacherEntryCode(file, qEnvironmentVariable("LUMIVO_TEACHER_ENTRY_CODE"));
}

} // namespace lumivo::accounts
