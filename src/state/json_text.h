#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

namespace lumivo::state {

// JSON text of any value, scalars included, in compact form.
QString toJsonText(const QJsonValue &value);
// Parses JSON text of any value; nullopt when the text is not valid JSON.
std::optional<QJsonValue> parseJsonText(const QString &text);
// A text as a quoted JSON string literal.
QString quoteJsonString(const QString &text);

} // namespace lumivo::state
