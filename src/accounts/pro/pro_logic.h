#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>

namespace lumivo::accounts {

// The name shown for an account that has none.
QString guestName(); // "Зочин"

// The principal of a "pro" account from the `user` of a sign-in answer.
QJsonObject proPrincipal(const QJsonObject &account);
// The principal of a browser sign-in, from the fields of the link (route state).
QJsonObject linkPrincipal(const QJsonObject &fields);
// Whether the fields of a browser sign-in link are enough to sign in: an account id and a
// refresh token.
bool hasSignInFields(const QJsonObject &fields);
// A "pro" sign-in answer's `userData` holds both tokens and an account with an id.
bool isCompleteProSignIn(const QJsonObject &userData);
// The principal of a teacher from the `admin` of the sign-in answer.
QJsonObject teacherPrincipal(const QJsonObject &admin);

// The resend control of the confirmation page: a count of seconds that goes down once a
// second; at zero the next second makes the control active. A resend makes it inactive and
// starts the count again.
class ResendCountdown
{
public:
    static constexpr int kSeconds = 60;

    explicit ResendCountdown(int start = 0) : m_remaining(start) {}

    void tick();
    void restart(); // inactive, kSeconds to go
    int remaining() const { return m_remaining; }
    bool isActive() const { return m_active; }

private:
    int m_remaining;
    bool m_active = false;
};

// "{{ time }}" of the resend line: empty at zero, else "mm:ss".
QString countdownText(int seconds);

// A text with elements such as "<email>…</email>" as rich text: each element's part is drawn
// as its entry in `wrappers` says ("%1" stands for the escaped part); elements without an
// entry are shown plain. Everything else is escaped; double spaces are closed up (an empty
// placeholder leaves none behind).
QString markupToRichText(const QString &text, const QHash<QString, QString> &wrappers);

// The local calendar date of a point in time (ISO 8601), as "YYYY-MM-DD"; empty when unreadable.
QString localDateOf(const QString &isoTime);

} // namespace lumivo::accounts
