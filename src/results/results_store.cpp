#include "results_store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>

namespace lumivo::results {

namespace {

// "LMRH": tells our file from any other SQLite file.
constexpr int kApplicationId = 0x4C4D5248;

constexpr QFileDevice::Permissions kOwnerOnlyFile
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerOnlyFolder
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// The per-peg sums came after the first files were written: an older file of this version
// gains the table when it opens.
const char *const kPegSumsTable
    = "CREATE TABLE IF NOT EXISTS peg_sums(principal TEXT NOT NULL, mode TEXT NOT NULL,"
      " system TEXT NOT NULL, peg TEXT NOT NULL, met INTEGER NOT NULL, missed INTEGER NOT NULL,"
      " seconds REAL NOT NULL, timed INTEGER NOT NULL, PRIMARY KEY(principal, mode, system, peg))";

const char *const kSchema[] = {
    "CREATE TABLE runs(id INTEGER PRIMARY KEY, principal TEXT NOT NULL, mode TEXT NOT NULL,"
    " started_at INTEGER NOT NULL, day TEXT NOT NULL, exercise TEXT NOT NULL,"
    " level_type TEXT NOT NULL, level_index INTEGER NOT NULL, level_name TEXT NOT NULL,"
    " format TEXT NOT NULL, settings TEXT NOT NULL, memo_limit_ms INTEGER NOT NULL,"
    " recall_limit_ms INTEGER NOT NULL, memo_used_ms INTEGER NOT NULL,"
    " recall_used_ms INTEGER NOT NULL, minutes REAL NOT NULL, correct INTEGER NOT NULL,"
    " answered INTEGER NOT NULL, total INTEGER NOT NULL, point REAL NOT NULL,"
    " level_passed INTEGER NOT NULL, outcomes TEXT NOT NULL, splits TEXT NOT NULL)",
    "CREATE INDEX runs_by_exercise ON runs(principal, mode, exercise, started_at)",
    "CREATE INDEX runs_by_time ON runs(principal, mode, started_at)",
    "CREATE TABLE bests(principal TEXT NOT NULL, mode TEXT NOT NULL, exercise TEXT NOT NULL,"
    " format TEXT NOT NULL, point REAL NOT NULL, run_id INTEGER NOT NULL,"
    " PRIMARY KEY(principal, mode, exercise, format))",
    kPegSumsTable,
    "CREATE TABLE days(principal TEXT NOT NULL, mode TEXT NOT NULL, day TEXT NOT NULL,"
    " minutes REAL NOT NULL, runs INTEGER NOT NULL, PRIMARY KEY(principal, mode, day))",
};

const QString kRunColumns = QStringLiteral(
    "id, principal, mode, started_at, day, exercise, level_type, level_index, level_name,"
    " settings, memo_limit_ms, recall_limit_ms, memo_used_ms, recall_used_ms, minutes, correct,"
    " answered, total, point, level_passed, outcomes, splits");

RunResult runFromRow(const QSqlQuery &q)
{
    RunResult run;
    int c = 0;
    run.id = q.value(c++).toLongLong();
    run.principal = q.value(c++).toString();
    run.mode = q.value(c++).toString();
    run.startedAtMs = q.value(c++).toLongLong();
    run.day = q.value(c++).toString();
    run.exercise = q.value(c++).toString();
    run.levelType = q.value(c++).toString();
    run.levelIndex = q.value(c++).toInt();
    run.levelName = q.value(c++).toString();
    run.settings = QJsonDocument::fromJson(q.value(c++).toString().toUtf8()).object();
    run.memoLimitMs = q.value(c++).toLongLong();
    run.recallLimitMs = q.value(c++).toLongLong();
    run.memoUsedMs = q.value(c++).toLongLong();
    run.recallUsedMs = q.value(c++).toLongLong();
    run.minutes = q.value(c++).toDouble();
    run.correct = q.value(c++).toInt();
    run.answered = q.value(c++).toInt();
    run.total = q.value(c++).toInt();
    run.point = q.value(c++).toDouble();
    run.levelPassed = q.value(c++).toBool();
    run.outcomes = q.value(c++).toString();
    run.splitMs = splitsFromText(q.value(c++).toString());
    return run;
}

std::atomic<int> g_connections{0};

// A bound null text is NULL in SQL: an empty text stays a text.
QVariant text(const QString &value)
{
    return QVariant(value.isNull() ? QStringLiteral("") : value);
}

} // namespace

// Owns the one connection; lives on the store's thread.
class ResultsStore::Worker : public QObject
{
public:
    explicit Worker(const QString &path)
        : m_path(path), m_name(QStringLiteral("results-%1").arg(g_connections.fetch_add(1)))
    {}

    struct Opening
    {
        OpenOutcome outcome = OpenOutcome::Opened;
        QString keptAside;
        QHash<QString, double> bests;
    };

    Opening open()
    {
        Opening result;
        const QFileInfo info(m_path);
        QDir().mkpath(info.absolutePath());
        QFile::setPermissions(info.absolutePath(), kOwnerOnlyFolder);
        if (!connect()) {
            result.outcome = OpenOutcome::Unavailable;
            return result;
        }
        switch (check()) {
        case Check::Ours:
            break;
        case Check::Empty:
            if (!createSchema()) {
                result.outcome = OpenOutcome::Unavailable;
                disconnect();
                return result;
            }
            break;
        case Check::Unreadable:
            disconnect();
            result.keptAside = keepAside();
            if (result.keptAside.isEmpty() || !connect() || check() != Check::Empty
                || !createSchema()) {
                result.outcome = OpenOutcome::Unavailable;
                disconnect();
                return result;
            }
            result.outcome = OpenOutcome::KeptAside;
            break;
        }
        QSqlQuery q(db());
        q.exec(QStringLiteral("SELECT principal, mode, exercise, format, point FROM bests"));
        while (q.next())
            result.bests.insert(bestKey(q.value(0).toString(),
                                        q.value(1).toString(),
                                        q.value(2).toString(),
                                        q.value(3).toString()),
                                q.value(4).toDouble());
        return result;
    }

    void close() { disconnect(); }
    bool connected() const { return m_connected; }

    // Empty on success, else the reason.
    QString insert(const RunResult &run, const std::optional<PegRunTallies> &pegs)
    {
        if (!m_connected)
            return QStringLiteral("not open");
        QSqlDatabase database = db();
        if (!database.transaction())
            return database.lastError().text();
        QSqlQuery q(database);
        q.prepare(QStringLiteral(
            "INSERT INTO runs(principal, mode, started_at, day, exercise, level_type, level_index,"
            " level_name, format, settings, memo_limit_ms, recall_limit_ms, memo_used_ms,"
            " recall_used_ms, minutes, correct, answered, total, point, level_passed, outcomes,"
            " splits) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        const QString format = formatKey(run);
        for (const QVariant &value :
             {text(run.principal),
              text(run.mode),
              QVariant(run.startedAtMs),
              text(run.day),
              text(run.exercise),
              text(run.levelType),
              QVariant(run.levelIndex),
              text(run.levelName),
              text(format),
              QVariant(
                  QString::fromUtf8(QJsonDocument(run.settings).toJson(QJsonDocument::Compact))),
              QVariant(run.memoLimitMs),
              QVariant(run.recallLimitMs),
              QVariant(run.memoUsedMs),
              QVariant(run.recallUsedMs),
              QVariant(run.minutes),
              QVariant(run.correct),
              QVariant(run.answered),
              QVariant(run.total),
              QVariant(run.point),
              QVariant(run.levelPassed ? 1 : 0),
              text(run.outcomes),
              text(splitsText(run.splitMs))})
            q.addBindValue(value);
        bool ok = q.exec();
        const qint64 id = q.lastInsertId().toLongLong();
        if (ok) {
            q.prepare(QStringLiteral(
                "INSERT INTO bests(principal, mode, exercise, format, point, run_id)"
                " VALUES(?,?,?,?,?,?) ON CONFLICT(principal, mode, exercise, format) DO UPDATE"
                " SET point = excluded.point, run_id = excluded.run_id"
                " WHERE excluded.point > bests.point"));
            for (const QVariant &value : {text(run.principal),
                                          text(run.mode),
                                          text(run.exercise),
                                          text(format),
                                          QVariant(run.point),
                                          QVariant(id)})
                q.addBindValue(value);
            ok = q.exec();
        }
        if (ok) {
            q.prepare(QStringLiteral("INSERT INTO days(principal, mode, day, minutes, runs)"
                                     " VALUES(?,?,?,?,1) ON CONFLICT(principal, mode, day)"
                                     " DO UPDATE SET minutes = minutes + excluded.minutes,"
                                     " runs = runs + 1"));
            for (const QVariant &value :
                 {text(run.principal), text(run.mode), text(run.day), QVariant(run.minutes)})
                q.addBindValue(value);
            ok = q.exec();
        }
        if (ok && pegs)
            ok = addPegSums(q, run, *pegs);
        const QString reason = ok ? QString() : q.lastError().text();
        if (!ok || !database.commit()) {
            const QString why = reason.isEmpty() ? database.lastError().text() : reason;
            database.rollback();
            return why.isEmpty() ? QStringLiteral("write failed") : why;
        }
        return {};
    }

    QString removePrincipal(const QString &principal)
    {
        if (!m_connected)
            return QStringLiteral("not open");
        QSqlDatabase database = db();
        database.transaction();
        QSqlQuery q(database);
        bool ok = true;
        for (const QString &table : {QStringLiteral("runs"),
                                     QStringLiteral("bests"),
                                     QStringLiteral("days"),
                                     QStringLiteral("peg_sums")}) {
            q.prepare(QStringLiteral("DELETE FROM %1 WHERE principal = ?").arg(table));
            q.addBindValue(principal);
            ok = ok && q.exec();
        }
        if (!ok || !database.commit()) {
            const QString why = q.lastError().text();
            database.rollback();
            return why.isEmpty() ? QStringLiteral("write failed") : why;
        }
        return {};
    }

    QList<RunResult> selectRuns(const QString &where, const QVariantList &values, int limit)
    {
        QList<RunResult> runs;
        if (!m_connected)
            return runs;
        QSqlQuery q(db());
        q.setForwardOnly(true);
        QString sql = QStringLiteral("SELECT %1 FROM runs %2 ORDER BY started_at DESC, id DESC")
                          .arg(kRunColumns, where);
        if (limit >= 0)
            sql += QStringLiteral(" LIMIT %1").arg(limit);
        q.prepare(sql);
        for (const QVariant &value : values)
            q.addBindValue(value);
        if (!q.exec())
            return runs;
        while (q.next())
            runs.append(runFromRow(q));
        return runs;
    }

    QSqlQuery select(const QString &sql, const QVariantList &values)
    {
        QSqlQuery q(db());
        q.setForwardOnly(true);
        if (!m_connected)
            return q;
        q.prepare(sql);
        for (const QVariant &value : values)
            q.addBindValue(value);
        q.exec();
        return q;
    }

private:
    enum class Check { Ours, Empty, Unreadable };

    static bool addPegSums(QSqlQuery &q, const RunResult &run, const PegRunTallies &pegs)
    {
        q.prepare(QStringLiteral(
            "INSERT INTO peg_sums(principal, mode, system, peg, met, missed, seconds, timed)"
            " VALUES(?,?,?,?,?,?,?,?) ON CONFLICT(principal, mode, system, peg) DO UPDATE"
            " SET met = met + excluded.met, missed = missed + excluded.missed,"
            " seconds = seconds + excluded.seconds, timed = timed + excluded.timed"));
        const QString system = pegSystemKey(pegs.system);
        for (const PegTally &tally : pegs.tallies) {
            for (const QVariant &value : {text(run.principal),
                                          text(run.mode),
                                          QVariant(system),
                                          QVariant(tally.peg),
                                          QVariant(tally.met),
                                          QVariant(tally.missed),
                                          QVariant(tally.seconds),
                                          QVariant(tally.timed)})
                q.addBindValue(value);
            if (!q.exec())
                return false;
        }
        return true;
    }

    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

    bool connect()
    {
        // Owner-only from the first byte: the journal files take the file's permissions.
        if (!QFileInfo::exists(m_path)) {
            QFile file(m_path);
            if (!file.open(QIODevice::WriteOnly))
                return false;
        }
        QFile::setPermissions(m_path, kOwnerOnlyFile);
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        database.setDatabaseName(m_path);
        m_connected = database.open();
        return m_connected;
    }

    void disconnect()
    {
        {
            QSqlDatabase database = db();
            if (database.isOpen())
                database.close();
        }
        QSqlDatabase::removeDatabase(m_name);
        m_connected = false;
    }

    static std::optional<QString> scalar(QSqlQuery &q, const QString &sql)
    {
        if (!q.exec(sql) || !q.next())
            return std::nullopt;
        return q.value(0).toString();
    }

    Check check()
    {
        QSqlQuery q(db());
        const std::optional<QString> integrity = scalar(q, QStringLiteral("PRAGMA quick_check"));
        const std::optional<QString> tables
            = scalar(q, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (!integrity || *integrity != QLatin1String("ok") || !tables)
            return Check::Unreadable;
        if (tables->toInt() == 0)
            return Check::Empty;
        const std::optional<QString> appId = scalar(q, QStringLiteral("PRAGMA application_id"));
        const std::optional<QString> version = scalar(q, QStringLiteral("PRAGMA user_version"));
        if (!appId || appId->toInt() != kApplicationId || !version || version->toInt() < 1
            || version->toInt() > kSchemaVersion)
            return Check::Unreadable;
        if (!prepareConnection())
            return Check::Unreadable;
        QSqlQuery create(db());
        return create.exec(QString::fromLatin1(kPegSumsTable)) ? Check::Ours : Check::Unreadable;
    }

    bool prepareConnection()
    {
        QSqlQuery q(db());
        const std::optional<QString> journal = scalar(q, QStringLiteral("PRAGMA journal_mode=WAL"));
        // In WAL, NORMAL keeps every committed run through a crash of the program.
        return journal && journal->compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0
               && q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    }

    bool createSchema()
    {
        if (!prepareConnection())
            return false;
        QSqlDatabase database = db();
        if (!database.transaction())
            return false;
        QSqlQuery q(database);
        bool ok = true;
        for (const char *statement : kSchema)
            ok = ok && q.exec(QString::fromLatin1(statement));
        ok = ok && q.exec(QStringLiteral("PRAGMA application_id=%1").arg(kApplicationId))
             && q.exec(QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion));
        if (!ok || !database.commit()) {
            database.rollback();
            return false;
        }
        return true;
    }

    // Moves the file (and its journal) to "<name>.unreadable-<time>.sqlite"; the new name, or
    // empty when it could not be moved.
    QString keepAside()
    {
        const QFileInfo info(m_path);
        const QString aside
            = info.absolutePath() + QLatin1Char('/') + info.completeBaseName()
              + QStringLiteral(".unreadable-")
              + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))
              + QStringLiteral(".sqlite");
        if (!QFile::rename(m_path, aside))
            return {};
        for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            if (QFileInfo::exists(m_path + suffix))
                QFile::rename(m_path + suffix, aside + suffix);
        }
        return aside;
    }

    QString m_path;
    QString m_name;
    bool m_connected = false;
};

template<class F>
auto ResultsStore::onWorker(F &&work) const
{
    using Result = decltype(work(*m_worker));
    Result result{};
    QMetaObject::invokeMethod(
        m_worker, [&] { result = work(*m_worker); }, Qt::BlockingQueuedConnection);
    return result;
}

ResultsStore::ResultsStore(const QString &path, QObject *parent) : QObject(parent), m_path(path)
{
    if (m_path.isEmpty()) {
        m_tempDir = std::make_unique<QTemporaryDir>();
        m_path = m_tempDir->filePath(QStringLiteral("results.sqlite"));
    }
    m_thread.setObjectName(QStringLiteral("results writer"));
    m_worker = new Worker(m_path);
    m_worker->moveToThread(&m_thread);
    m_thread.start();
    const Worker::Opening opening = onWorker([](Worker &w) { return w.open(); });
    m_outcome = opening.outcome;
    m_keptAside = opening.keptAside;
    m_bests = opening.bests;
}

ResultsStore::~ResultsStore()
{
    onWorker([](Worker &w) {
        w.close();
        return true;
    });
    m_thread.quit();
    m_thread.wait();
    delete m_worker;
}

QString ResultsStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
           + QStringLiteral("/storage/results.sqlite");
}

QString ResultsStore::bestKey(const QString &principal,
                              const QString &mode,
                              const QString &exercise,
                              const QString &format)
{
    return principal + QChar(0x1f) + mode + QChar(0x1f) + exercise + QChar(0x1f) + format;
}

std::optional<double> ResultsStore::best(const RunResult &run) const
{
    const auto found
        = m_bests.constFind(bestKey(run.principal, run.mode, run.exercise, formatKey(run)));
    if (found == m_bests.constEnd())
        return std::nullopt;
    return *found;
}

BestVerdict ResultsStore::record(const RunResult &run, const std::optional<PegRunTallies> &pegs)
{
    const BestVerdict verdict = judgeBest(best(run), run.point);
    if (!verdict.best || run.point > *verdict.best)
        m_bests.insert(bestKey(run.principal, run.mode, run.exercise, formatKey(run)), run.point);
    Worker *worker = m_worker;
    QMetaObject::invokeMethod(
        worker,
        [this, worker, run, pegs] {
            const QString reason = worker->insert(run, pegs);
            QMetaObject::invokeMethod(
                this,
                [this, reason] {
                    if (reason.isEmpty()) {
                        m_failing = false;
                    } else if (!m_failing) {
                        m_failing = true;
                        Q_EMIT writeFailed(reason);
                    }
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    return verdict;
}

void ResultsStore::removePrincipal(const QString &principal)
{
    for (auto it = m_bests.begin(); it != m_bests.end();) {
        if (it.key().startsWith(principal + QChar(0x1f)))
            it = m_bests.erase(it);
        else
            ++it;
    }
    Worker *worker = m_worker;
    QMetaObject::invokeMethod(
        worker, [worker, principal] { worker->removePrincipal(principal); }, Qt::QueuedConnection);
}

void ResultsStore::flush()
{
    onWorker([](Worker &) { return true; });
    // The answers of the writes just done.
    QCoreApplication::sendPostedEvents(this);
}

QList<RunResult> ResultsStore::runs(const QString &principal,
                                    const QString &mode,
                                    const QString &exercise,
                                    int limit) const
{
    return onWorker([&](Worker &w) {
        if (exercise.isEmpty())
            return w.selectRuns(
                QStringLiteral("WHERE principal = ? AND mode = ?"), {principal, mode}, limit);
        return w.selectRuns(QStringLiteral("WHERE principal = ? AND mode = ? AND exercise = ?"),
                            {principal, mode, exercise},
                            limit);
    });
}

RunResult ResultsStore::run(qint64 id) const
{
    const QList<RunResult> found = onWorker(
        [&](Worker &w) { return w.selectRuns(QStringLiteral("WHERE id = ?"), {id}, 1); });
    return found.isEmpty() ? RunResult{} : found.first();
}

QList<RunResult> ResultsStore::allRuns(const QString &principal) const
{
    return onWorker([&](Worker &w) {
        if (principal.isEmpty())
            return w.selectRuns({}, {}, -1);
        return w.selectRuns(QStringLiteral("WHERE principal = ?"), {principal}, -1);
    });
}

QList<DayMinutes> ResultsStore::days(const QString &principal, const QString &mode) const
{
    return onWorker([&](Worker &w) {
        QList<DayMinutes> days;
        QSqlQuery q = w.select(QStringLiteral("SELECT day, minutes, runs FROM days WHERE"
                                              " principal = ? AND mode = ? ORDER BY day"),
                               {principal, mode});
        while (q.next())
            days.append({QDate::fromString(q.value(0).toString(), Qt::ISODate),
                         q.value(1).toDouble(),
                         q.value(2).toInt()});
        return days;
    });
}

QList<FormatBest>
ResultsStore::bests(const QString &principal, const QString &mode, const QString &exercise) const
{
    return onWorker([&](Worker &w) {
        QList<FormatBest> bests;
        QSqlQuery q = w.select(QStringLiteral("SELECT format, point, run_id FROM bests WHERE"
                                              " principal = ? AND mode = ? AND exercise = ?"
                                              " ORDER BY format"),
                               {principal, mode, exercise});
        while (q.next())
            bests.append({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toLongLong()});
        return bests;
    });
}

QStringList ResultsStore::exercises(const QString &principal, const QString &mode) const
{
    return onWorker([&](Worker &w) {
        QStringList exercises;
        QSqlQuery q = w.select(QStringLiteral("SELECT exercise, max(started_at) AS last FROM runs"
                                              " WHERE principal = ? AND mode = ?"
                                              " GROUP BY exercise ORDER BY last DESC"),
                               {principal, mode});
        while (q.next())
            exercises.append(q.value(0).toString());
        return exercises;
    });
}

QList<PegTally>
ResultsStore::pegSums(const QString &principal, const QString &mode, PegSystem system) const
{
    return onWorker([&](Worker &w) {
        QList<PegTally> sums;
        // An empty principal or mode takes every one.
        QSqlQuery q = w.select(
            QStringLiteral("SELECT peg, sum(met), sum(missed), sum(seconds), sum(timed) FROM"
                           " peg_sums WHERE (? = '' OR principal = ?) AND (? = '' OR mode = ?)"
                           " AND system = ? GROUP BY peg"),
            {text(principal), text(principal), text(mode), text(mode), pegSystemKey(system)});
        while (q.next())
            sums.append({q.value(0).toString(),
                         q.value(1).toInt(),
                         q.value(2).toInt(),
                         q.value(3).toDouble(),
                         q.value(4).toInt()});
        return sums;
    });
}

int ResultsStore::pegRuns(const QString &principal, const QString &mode, PegSystem system) const
{
    return onWorker([&](Worker &w) {
        int count = 0;
        for (const QString &exercise : exercisesOf(system)) {
            QSqlQuery q = w.select(QStringLiteral("SELECT count(*) FROM runs WHERE principal = ?"
                                                  " AND mode = ? AND exercise = ?"),
                                   {principal, mode, exercise});
            if (q.next())
                count += q.value(0).toInt();
        }
        return count;
    });
}

} // namespace lumivo::results
