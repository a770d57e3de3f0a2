#pragma once

// The history as a CSV file: a header row, then one line a run, UTF-8, dates as
// "YYYY-MM-DD HH:MM" in local time.

#include "run_result.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace lumivo::results {

QByteArray historyCsv(const QList<RunResult> &runs);

// Writes `historyCsv` to `path` atomically; false with `error` set when it cannot.
bool writeHistoryCsv(const QString &path, const QList<RunResult> &runs, QString *error = nullptr);

} // namespace lumivo::results
