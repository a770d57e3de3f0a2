#pragma once

// The history of finished runs, in one SQLite file. Writes and reads run on a worker thread
// with its own connection (a connection belongs to the thread that opened it); each run is
// written in one transaction with the running sums it changes (the best of its format, the
// minutes of its day), so pages never rescan the history. The bests are also held on the
// calling thread, so recording a run and judging it costs no wait.

#include "peg_analysis.h"
#include "personal_best.h"
#include "run_result.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QThread>

#include <memory>

class QTemporaryDir;
#include <optional>

namespace lumivo::results {

struct DayMinutes
{
    QDate day;
    double minutes = 0;
    int runs = 0;
};

struct FormatBest
{
    QString format;
    double point = 0;
    qint64 runId = 0;
};

// How the file was found at the start.
enum class OpenOutcome {
    Opened,     // read as it was, or started where there was none
    KeptAside,  // damaged, foreign or from a newer version: moved aside, a new one started
    Unavailable // could not be created or written (read-only folder, full disk): nothing kept
};

class ResultsStore : public QObject
{
    Q_OBJECT
public:
    // `path` empty: a file in a private temporary folder, gone with the store.
    explicit ResultsStore(const QString &path, QObject *parent = nullptr);
    ~ResultsStore() override;

    // results.sqlite in the application's storage folder.
    static QString defaultPath();
    static constexpr int kSchemaVersion = 1;

    QString path() const { return m_path; }
    OpenOutcome openOutcome() const { return m_outcome; }
    // Where a file that could not be read was moved; empty when none was.
    QString keptAsidePath() const { return m_keptAside; }

    // Keeps the run (on the worker thread) and returns how it stands against the best of its
    // format before it. Quick: it waits for nothing.
    // `pegs`: the sums the run adds to its peg system, written in the run's transaction.
    BestVerdict record(const RunResult &run, const std::optional<PegRunTallies> &pegs = {});
    // Forgets every run of the principal in every mode.
    void removePrincipal(const QString &principal);
    // Waits until every write asked for so far is done.
    void flush();

    // Reads; each waits for the writes asked for before it.
    QList<RunResult> runs(const QString &principal,
                          const QString &mode,
                          const QString &exercise = {},
                          int limit = -1) const;
    RunResult run(qint64 id) const;
    QList<RunResult> allRuns(const QString &principal = {}) const;
    QList<DayMinutes> days(const QString &principal, const QString &mode) const;
    QList<FormatBest>
    bests(const QString &principal, const QString &mode, const QString &exercise) const;
    // The exercises with runs, the last run of each first.
    QStringList exercises(const QString &principal, const QString &mode) const;
    std::optional<double> best(const RunResult &run) const;
    // The running sums of a peg system, one a peg met (an empty principal or mode: summed
    // over all); and how many runs of its exercises are kept.
    QList<PegTally> pegSums(const QString &principal, const QString &mode, PegSystem system) const;
    int pegRuns(const QString &principal, const QString &mode, PegSystem system) const;

Q_SIGNALS:
    // A write failed (full disk, read-only folder); said once until a write succeeds again.
    void writeFailed(const QString &reason);

private:
    class Worker;
    template<class F>
    auto onWorker(F &&work) const;
    static QString bestKey(const QString &principal,
                           const QString &mode,
                           const QString &exercise,
                           const QString &format);

    QString m_path;
    std::unique_ptr<QTemporaryDir> m_tempDir;
    QThread m_thread;
    Worker *m_worker = nullptr;
    OpenOutcome m_outcome = OpenOutcome::Opened;
    QString m_keptAside;
    QHash<QString, double> m_bests;
    bool m_failing = false;
};

} // namespace lumivo::results
