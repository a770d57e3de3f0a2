#pragma once

#include <QJsonObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumivo::shell {

// LumivoMemory --snapshot ROUTE --out FILE.png [--language CODE] [--state RECORD.json]
//              [--route-state STATE.json] [--after MS] [--size WxH] [--offline]
struct SnapshotRequest
{
    QString route;
    QString outFile;
    QString language;       // empty: from the record or the default
    QString recordFile;     // the stored record to start from
    QString routeStateFile; // a JSON object handed to the page as its route state
    int afterMs = 0;        // real time the page runs after its first paint
    QSize size;             // the window's size; empty: the window's own first size
    int tabs = 0;           // Tab presses before the picture: shows the keyboard focus
    bool offline = false;
    QString resultsFile; // a results history to open; empty: none kept
};

// The longest wait for the first paint before the picture is taken anyway.
inline constexpr int kSnapshotPaintCapMs = 5000;

// nullopt when the arguments don't ask for a snapshot; an error text when they are wrong.
std::optional<SnapshotRequest> parseSnapshotArguments(const QStringList &arguments, QString *error);

// Turns a stored record given as a file into the stored value: members may be
// JSON texts (as stored) or plain JSON values, which are encoded.
std::optional<QString> loadStoredRecordFile(const QString &path, QString *error);

// Reads a route state: a file holding one JSON object.
std::optional<QJsonObject> loadRouteStateFile(const QString &path, QString *error);

// Renders the route as the request asks, headless, and writes the picture. Returns the
// process exit code (0, or 2 with a message on the error stream). Needs a QApplication.
int runSnapshot(const SnapshotRequest &request);

} // namespace lumivo::shell
