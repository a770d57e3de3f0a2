#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace lumivo::host {

// The application identifier, which is also the scheme of the sign-in links.
inline constexpr char kApplicationId[] = "com.lumivo.memory";
inline constexpr char kLinkPrefix[] = "com.lumivo.memory://";

// Bounds on what one link may cost to read.
inline constexpr qsizetype kMaxLinkQueryLength = 64 * 1024;
inline constexpr int kMaxLinkPairs = 1000;

// The fields of a link "com.lumivo.memory://key=value&...": the text after the first
// occurrence of the prefix read as a query ("+" a space, percent escapes UTF-8, malformed
// escapes kept as written, pairs without a key skipped, the last of a repeated key kept).
// When height, width, ext and hash are all given, "avatar" gets them back as its own query:
// the picture address was split into fields along with the link. No prefix: an empty record.
QJsonObject linkFields(const QString &payload);

// A link as the log may show it: tokens hidden, long links shortened.
inline constexpr qsizetype kMaxLoggedLink = 2048;
QString loggableLink(const QString &payload);

// The link the program was started with: its first argument, unless that is an option.
QString linkArgument(const QStringList &arguments);

} // namespace lumivo::host
