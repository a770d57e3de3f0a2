#include "peg_export.h"

#include "pegs/weak_pegs.h"
#include "results/results_store.h"

#include <QFile>

#include <cstdio>

namespace lumivo::shell {

std::optional<PegExportRequest> parsePegExportArguments(const QStringList &arguments,
                                                        QString *error)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--export-pegs"));
    if (at < 0)
        return std::nullopt;
    const auto usage = [error] {
        *error
            = QStringLiteral("usage: --export-pegs numbers|cards|binary FILE.csv [--principal ID]");
        return std::nullopt;
    };
    if (at + 2 >= arguments.size() || !results::pegSystemFromKey(arguments.at(at + 1)))
        return usage();
    PegExportRequest request{arguments.at(at + 1), arguments.at(at + 2), {}};
    const qsizetype principal = arguments.indexOf(QStringLiteral("--principal"));
    if (principal >= 0) {
        if (principal + 1 >= arguments.size())
            return usage();
        request.principal = arguments.at(principal + 1);
    }
    return request;
}

int runPegExport(const PegExportRequest &request, const QString &resultsPath)
{
    const results::PegSystem system = *results::pegSystemFromKey(request.system);
    const results::ResultsStore store(resultsPath);
    const QString csv = pegs::weakPegsCsv(
        pegs::weakPegGrid(system, store.pegSums(request.principal, {}, system)));
    QFile file(request.file);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(csv.toUtf8()) < 0
        || !file.flush()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(request.file));
        return 1;
    }
    return 0;
}

} // namespace lumivo::shell
