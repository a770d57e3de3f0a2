#pragma once

// The command line export: --export-history FILE.csv [--principal ID].

#include <QString>
#include <QStringList>

#include <optional>

namespace lumivo::results {

struct ExportCommand
{
    QString out;
    QString principal; // empty: every principal
};

// nullopt without --export-history; nullopt with `error` set when the options are wrong.
std::optional<ExportCommand> parseExportArguments(const QStringList &arguments, QString *error);

// Writes the history at `storePath` to the command's file; 0 when written, 1 otherwise (the
// reason on standard error). Says on standard output how many runs it wrote.
int runExportCommand(const ExportCommand &command, const QString &storePath);

} // namespace lumivo::results
