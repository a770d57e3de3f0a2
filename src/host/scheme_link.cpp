/*
 * Turns a sign-in link into fields and prepares it for the log. linkFields finds the prefix, caps
 * the query length and the number of pairs, and splits the query on "&" and "=" as bytes. It
 * decodes each key and value with decodeComponent into a sorted map, so a repeated key keeps its
 * last value, and then rebuilds "avatar". loggableLink masks token values before it shortens the
 * text.
 */
#include "scheme_link.h"

#include <QMap>
#include <QRegularExpression>
#include <QtGlobal>

namespace lumivo::host {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // A -1 makes decodeComponent keep the "%" as written.
    return -1;
}

// One key or value of the query: "+" is a space, "%XY" a byte; anything else stays.
QString decodeComponent(QByteArrayView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            bytes.append(' ');
            continue;
        }
        // The escape needs two more characters. "%4G" stays "%4G", and a decoded "%2B" gives '+',
        // not a space.
        if (c == '%' && i + 2 < text.size()) {
            const int high = hexDigit(text[i + 1]);
            const int low = hexDigit(text[i + 2]);
            if (high >= 0 && low >= 0) {
                // A UTF-8 character arrives as several escapes, for example "%C3%A9", and is put
                // back together by fromUtf8 at the end.
                bytes.append(char(high * 16 + low));
                i += 2;
                continue;
            }
        }
        bytes.append(c);
    }
    return QString::fromUtf8(bytes);
}

} // namespace

QJsonObject linkFields(const QString &payload)
{
    const QLatin1StringView prefix(kLinkPrefix);
    // The first occurrence anywhere counts, and any text before it is ignored.
    const qsizetype at = payload.indexOf(prefix);
    if (at < 0) {
        qWarning("Ignoring a link without the %s prefix", kLinkPrefix);
        return {};
    }
    QStringView queryText = QStringView(payload).mid(at + prefix.size());
    // The cut counts UTF-16 code units and happens before the conversion to bytes.
    if (queryText.size() > kMaxLinkQueryLength) {
        qWarning("Cutting a link of %lld characters to its first %lld",
                 static_cast<long long>(queryText.size()),
                 static_cast<long long>(kMaxLinkQueryLength));
        queryText = queryText.first(kMaxLinkQueryLength);
    }
    // "&", "=", "+" and "%" are single bytes in UTF-8: the query splits the same as bytes.
    const QByteArray query = queryText.toUtf8();

    QMap<QString, QString> pairs;
    int pairCount = 0;
    qsizetype start = 0;
    // "<=" also reads the empty piece after a trailing "&". That piece still counts toward
    // kMaxLinkPairs and is then skipped for its empty key.
    while (start <= query.size()) {
        qsizetype end = query.indexOf('&', start);
        if (end < 0)
            end = query.size();
        if (++pairCount > kMaxLinkPairs) {
            qWarning("Reading only the first %d pairs of a link", kMaxLinkPairs);
            break;
        }
        const QByteArrayView pair = QByteArrayView(query).sliced(start, end - start);
        const qsizetype equals = pair.indexOf('=');
        const QByteArrayView key = equals < 0 ? pair : pair.first(equals);
        // A pair without "=" keeps its key with an empty value: "flag" gives flag "".
        const QByteArrayView value = equals < 0 ? QByteArrayView() : pair.sliced(equals + 1);
        // Emptiness is tested before decoding, so "=x" is dropped while "+=x" keeps the key " ".
        if (!key.isEmpty())
            pairs.insert(decodeComponent(key), decodeComponent(value));
        start = end + 1;
    }

    const QString height = pairs.value(QStringLiteral("height"));
    const QString width = pairs.value(QStringLiteral("width"));
    const QString ext = pairs.value(QStringLiteral("ext"));
    const QString hash = pairs.value(QStringLiteral("hash"));
    // Avatar "A" with height 64, width 32, ext png and hash ab becomes
    // "A&height=64&width=32&ext=png&hash=ab". The four fields also stay on their own, and a
    // missing avatar yields text starting with "&height=".
    if (!height.isEmpty() && !width.isEmpty() && !ext.isEmpty() && !hash.isEmpty()) {
        pairs.insert(QStringLiteral("avatar"),
                     pairs.value(QStringLiteral("avatar")) + QStringLiteral("&height=") + height
                         + QStringLiteral("&width=") + width + QStringLiteral("&ext=") + ext
                         + QStringLiteral("&hash=") + hash);
    }

    QJsonObject fields;
    for (auto it = pairs.cbegin(); it != pairs.cend(); ++it)
        fields.insert(it.key(), it.value());
    return fields;
}

QString loggableLink(const QString &payload)
{
    // The name must follow the start, "&", "?" or "/", and the value runs up to the next "&".
    // "?token=abc&x=1" becomes "?token=(hidden)&x=1".
    static const QRegularExpression secret(
        QStringLiteral("((?:^|[&?/])(?:refreshToken|accessToken|token)=)[^&]*"),
        QRegularExpression::CaseInsensitiveOption);
    // Hidden first, then cut: the line stays bounded however many tokens the link holds.
    QString shown = payload;
    shown.replace(secret, QStringLiteral("\\1(hidden)"));
    // The result is at most 2051 characters, "..." included.
    if (shown.size() > kMaxLoggedLink) {
        shown.truncate(kMaxLoggedLink);
        shown += QStringLiteral("...");
    }
    return shown;
}

QString linkArgument(const QStringList &arguments)
{
    // value(1) is empty when there is only the program name. Only a "--" prefix marks an option,
    // so "-x" is returned.
    const QString first = arguments.value(1);
    return first.startsWith(QStringLiteral("--")) ? QString() : first;
}

} // namespace lumivo::host
