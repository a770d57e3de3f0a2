#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace lumivo::state {

// The settings file of the program, `server.json` in the per-user configuration folder: the
// back-end addresses and the update settings are read from it.
QString settingsFilePath();

// Its members; an empty object when there is no file. A file that cannot be read or is not a
// JSON object adds one line to `warnings` and counts as no file.
QJsonObject readSettingsFile(QStringList *warnings);

} // namespace lumivo::state
