#pragma once

// `--export-pegs numbers|cards|binary FILE.csv [--principal ID]`: the weak-pegs table of the
// history on this device as CSV, without opening a window.

#include <QString>
#include <QStringList>

#include <optional>

namespace lumivo::shell {

struct PegExportRequest
{
    QString system; // "numbers", "cards" or "binary"
    QString file;
    QString principal; // empty: every principal on the device
};

// nullopt without `--export-pegs`; `error` says what is wrong with the arguments.
std::optional<PegExportRequest> parsePegExportArguments(const QStringList &arguments,
                                                        QString *error);
// Writes the file from the history at `resultsPath`; 0 when written, 1 when not.
int runPegExport(const PegExportRequest &request, const QString &resultsPath);

} // namespace lumivo::shell
