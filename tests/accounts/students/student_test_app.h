#pragma once

// The student page tests' fixtures: an application at a server address with a stored record,
// and sample students.

#include "support/test_app.h"

#include <QJsonObject>

#include <memory>

inline std::unique_ptr<TestApp>
startApp(const QString &base, const QJsonObject &record = {}, const QString &language = "en-us")
{
    return std::make_unique<TestApp>(
        TestAppOptions{.server = base, .language = language, .record = record});
}

inline QJsonObject
sampleStudent(const QString &id, const QString &code, const QString &firstName, int character)
{
    return QJsonObject{{"id", id},
                       {"code", code},
                       {"firstName", firstName},
                       {"lastName", "Батбаяр"},
                       {"fullName", QString(firstName + " Батбаяр")},
                       {"type", "student"},
                       {"isSchool", false},
                       {"loggedIn", true},
                       {"character", character}};
}
