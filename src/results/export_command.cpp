#include "export_command.h"

#include "history_csv.h"
#include "results_store.h"

#include <cstdio>

namespace lumivo::results {

std::optional<ExportCommand> parseExportArguments(const QStringList &arguments, QString *error)
{
    error->clear();
    if (!arguments.contains(QStringLiteral("--export-history")))
        return std::nullopt;
    ExportCommand command;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &option = arguments.at(i);
        if (option != QLatin1String("--export-history") && option != QLatin1String("--principal")) {
            *error = QStringLiteral("Unknown option %1.").arg(option);
            return std::nullopt;
        }
        if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty()) {
            *error = QStringLiteral("%1 needs a value.").arg(option);
            return std::nullopt;
        }
        (option == QLatin1String("--principal") ? command.principal : command.out)
            = arguments.at(++i);
    }
    return command;
}

int runExportCommand(const ExportCommand &command, const QString &storePath)
{
    const ResultsStore store(storePath);
    if (store.openOutcome() == OpenOutcome::KeptAside)
        std::fprintf(stderr,
                     "The history could not be read; it was moved to %s.\n",
                     qPrintable(store.keptAsidePath()));
    const QList<RunResult> runs = store.allRuns(command.principal);
    QString error;
    if (!writeHistoryCsv(command.out, runs, &error)) {
        std::fprintf(stderr, "Cannot write %s: %s\n", qPrintable(command.out), qPrintable(error));
        return 1;
    }
    std::printf(
        "%lld runs written to %s\n", static_cast<long long>(runs.size()), qPrintable(command.out));
    return 0;
}

} // namespace lumivo::results
