#include "pro_logic.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

namespace lumivo::accounts {

QString guestName()
{
    return QStringLiteral("Зочин");
}

static QJsonValue idOf(const QJsonValue &value)
{
    // Ids are kept as the server sends them; a missing one stays absent.
    return value.isUndefined() ? QJsonValue() : value;
}

static QString nameOrGuest(const QString &name)
{
    return name.trimmed().isEmpty() ? guestName() : name;
}

QJsonObject proPrincipal(const QJsonObject &account)
{
    return QJsonObject{
        {QStringLiteral("id"), idOf(account.value(QStringLiteral("id")))},
        {QStringLiteral("fullName"),
         nameOrGuest(account.value(QStringLiteral("fullName")).toString())},
        {QStringLiteral("email"), account.value(QStringLiteral("email")).toString()},
        {QStringLiteral("code"), account.value(QStringLiteral("userNo"))},
        {QStringLiteral("avatar"), QString()},
        {QStringLiteral("type"), QStringLiteral("graduated")},
        {QStringLiteral("loggedIn"), true},
        {QStringLiteral("isSchool"), false},
    };
}

QJsonObject linkPrincipal(const QJsonObject &fields)
{
    QJsonObject principal = proPrincipal(fields);
    principal.insert(QStringLiteral("avatar"), fields.value(QStringLiteral("avatar")).toString());
    return principal;
}

bool hasSignInFields(const QJsonObject &fields)
{
    const QJsonValue id = fields.value(QStringLiteral("id"));
    const bool hasId = (id.isString() && !id.toString().trimmed().isEmpty()) || id.isDouble();
    return hasId && !fields.value(QStringLiteral("refreshToken")).toString().isEmpty();
}

bool isCompleteProSignIn(const QJsonObject &userData)
{
    const QJsonObject fields{
        {QStringLiteral("id"),
         userData.value(QStringLiteral("user")).toObject().value(QStringLiteral("id"))},
        {QStringLiteral("refreshToken"), userData.value(QStringLiteral("refreshToken"))}};
    return hasSignInFields(fields)
           && !userData.value(QStringLiteral("accessToken")).toString().isEmpty();
}

QJsonObject teacherPrincipal(const QJsonObject &admin)
{
    return QJsonObject{
        {QStringLiteral("id"), idOf(admin.value(QStringLiteral("id")))},
        {QStringLiteral("fullName"), admin.value(QStringLiteral("fullName")).toString()},
        {QStringLiteral("type"), QStringLiteral("teacher")},
        {QStringLiteral("loggedIn"), true},
    };
}

void ResendCountdown::tick()
{
    if (m_remaining > 0)
        --m_remaining;
    else
        m_active = true;
}

void ResendCountdown::restart()
{
    m_active = false;
    m_remaining = kSeconds;
}

QString countdownText(int seconds)
{
    if (seconds <= 0)
        return {};
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString markupToRichText(const QString &text, const QHash<QString, QString> &wrappers)
{
    static const QRegularExpression element(QStringLiteral("<(\\w+)>(.*?)</\\1>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression spaces(QStringLiteral(" {2,}"));
    QString out;
    qsizetype at = 0;
    auto plain = [](QString part) {
        return part.replace(spaces, QStringLiteral(" ")).toHtmlEscaped();
    };
    QRegularExpressionMatchIterator it = element.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += plain(text.mid(at, match.capturedStart() - at));
        const QString inner = plain(match.captured(2));
        const auto wrapper = wrappers.constFind(match.captured(1));
        out += wrapper == wrappers.constEnd() ? inner : wrapper->arg(inner);
        at = match.capturedEnd();
    }
    out += plain(text.mid(at));
    // A space left at an element's edge next to an empty placeholder.
    return out.replace(spaces, QStringLiteral(" "));
}

QString localDateOf(const QString &isoTime)
{
    QDateTime time = QDateTime::fromString(isoTime, Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(isoTime, Qt::ISODate);
    if (!time.isValid())
        return {};
    return time.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace lumivo::accounts
