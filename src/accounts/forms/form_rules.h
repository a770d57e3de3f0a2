#pragma once

#include <QString>

#include <functional>

namespace lumivo::accounts {

// A field rule: the translation key of what is wrong, or an empty string when the value is fine.
using FieldRule = std::function<QString(const QString &value)>;

namespace rules {
FieldRule required();           // "validation.empty"
FieldRule email();              // required, then "validation.email"
FieldRule password();           // required, then at least 8 characters: "validation.min8"
FieldRule matches(std::function<QString()> other); // "validation.passwordMismatch"
// Not empty (spaces count: a password may be anything); `errorKey` otherwise.
FieldRule present(const QString &errorKey = QStringLiteral("validation.empty"));
// One text for an empty and a malformed address alike.
FieldRule wellFormedEmail(const QString &errorKey = QStringLiteral("validation.email"));
} // namespace rules

bool isWellFormedEmail(const QString &value);

// What a sign-in answer's status and reason mean to a page.
enum class SignInOutcome { Success, DeviceLimitReached, Failed };
SignInOutcome signInOutcome(const QString &status, const QString &reason);

} // namespace lumivo::accounts
