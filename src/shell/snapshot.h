#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace lumivo::shell {

// LumivoMemory --snapshot ROUTE --out FILE.png [--language CODE] [--state RECORD.json] [--offline]
struct SnapshotRequest
{
    QString route;
    QString outFile;
    QString language;   // empty: from the record or the default
    QString recordFile; // the stored record to start from
    bool offline = false;
};

// nullopt when the arguments don't ask for a snapshot; an error text when they are wrong.
std::optional<SnapshotRequest> parseSnapshotArguments(const QStringList &arguments, QString *error);

// Turns a stored record given as a file into the stored value: members may be
// JSON texts (as stored) or plain JSON values, which are encoded.
std::optional<QString> loadStoredRecordFile(const QString &path, QString *error);

} // namespace lumivo::shell
