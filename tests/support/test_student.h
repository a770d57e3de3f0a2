#pragma once

// The signed-in student the page tests put in their stored records.

#include <QJsonObject>

inline QJsonObject testStudent()
{
    return {{"id", "s1"},
            {"firstName", "Anu"},
            {"fullName", "Anu Bat"},
            {"type", "student"},
            {"isSchool", false},
            {"loggedIn", true},
            {"character", 0}};
}
