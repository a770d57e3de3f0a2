#include "form_rules.h"

#include <QRegularExpression>

namespace lumivo::accounts {

bool isWellFormedEmail(const QString &value)
{
    // Local part, one @, a domain with at least one dot; no spaces anywhere.
    static const QRegularExpression pattern(
        QStringLiteral("^[^\\s@]+@[^\\s@.]+(\\.[^\\s@.]+)+$"));
    return pattern.match(value.trimmed()).hasMatch();
}

namespace rules {

FieldRule required()
{
    return [](const QString &value) {
        return value.trimmed().isEmpty() ? QStringLiteral("validation.empty") : QString();
    };
}

FieldRule email()
{
    return [](const QString &value) {
        if (value.trimmed().isEmpty())
            return QStringLiteral("validation.empty");
        return isWellFormedEmail(value) ? QString() : QStringLiteral("validation.email");
    };
}

FieldRule password()
{
    return [](const QString &value) {
        if (value.isEmpty())
            return QStringLiteral("validation.empty");
        return value.size() < 8 ? QStringLiteral("validation.min8") : QString();
    };
}

FieldRule matches(std::function<QString()> other)
{
    return [other = std::move(other)](const QString &value) {
        return value == other() ? QString() : QStringLiteral("validation.passwordMismatch");
    };
}

FieldRule present(const QString &errorKey)
{
    return [errorKey](const QString &value) {
        return value.isEmpty() ? errorKey : QString();
    };
}

FieldRule wellFormedEmail(const QString &errorKey)
{
    return [errorKey](const QString &value) {
        return isWellFormedEmail(value) ? QString() : errorKey;
    };
}

} // namespace rules

SignInOutcome signInOutcome(const QString &status, const QString &reason)
{
    if (status == QLatin1String("success"))
        return SignInOutcome::Success;
    if (reason == QLatin1String("DEVICE_LIMIT_REACHED"))
        return SignInOutcome::DeviceLimitReached;
    return SignInOutcome::Failed;
}

} // namespace lumivo::accounts
