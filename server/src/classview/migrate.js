// Tables and columns of the class view and of data protection, added to any existing database.
// Every step can run again: columns are added only when missing.

const TABLES = `
CREATE TABLE IF NOT EXISTS class_sessions (
  id INTEGER PRIMARY KEY,
  token_hash TEXT NOT NULL UNIQUE,
  teacher_id INTEGER NOT NULL REFERENCES teachers(id) ON DELETE CASCADE,
  csrf TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  expires_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS consents (
  id INTEGER PRIMARY KEY,
  student_id INTEGER NOT NULL REFERENCES students(id) ON DELETE CASCADE,
  given_on TEXT NOT NULL,
  method TEXT NOT NULL,
  given_by TEXT NOT NULL,
  recorded_by INTEGER NOT NULL,
  recorded_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS consents_student ON consents(student_id);
CREATE TABLE IF NOT EXISTS audit_log (
  id INTEGER PRIMARY KEY,
  at INTEGER NOT NULL,
  actor TEXT NOT NULL,
  school_id INTEGER,
  action TEXT NOT NULL,
  subject TEXT NOT NULL,
  detail TEXT NOT NULL DEFAULT ''
);
-- The audit log is written once and never changed: not by the class view, not by a stray statement.
CREATE TRIGGER IF NOT EXISTS audit_log_no_update BEFORE UPDATE ON audit_log
  BEGIN SELECT RAISE(ABORT, 'the audit log cannot be changed'); END;
CREATE TRIGGER IF NOT EXISTS audit_log_no_delete BEFORE DELETE ON audit_log
  BEGIN SELECT RAISE(ABORT, 'the audit log cannot be changed'); END;
CREATE INDEX IF NOT EXISTS students_school ON students(school_id);
`;

// Older databases hold only the first four fields of a practice log.
const LOG_COLUMNS = [
  ['point', 'REAL'],
  ['level_index', 'INTEGER'],
  ['format', 'TEXT'],
  ['passed', 'INTEGER'],
];

// A student's day in the service's time zone, as dayOf() in data.js counts it.
export const DAY_SQL = (ms) => `CAST(julianday(${ms} / 1000.0, 'unixepoch', 'localtime') - 2440587.5 AS INTEGER)`;

// Minutes and counts per student, day and exercise, kept up to date by a trigger as logs arrive:
// the class page, the charts and the export read these instead of every run.
const DAYS_TABLE = `
CREATE TABLE practice_days (
  student_id INTEGER NOT NULL REFERENCES students(id) ON DELETE CASCADE,
  day INTEGER NOT NULL,
  exercise TEXT NOT NULL,
  runs INTEGER NOT NULL,
  minutes REAL NOT NULL,
  correct INTEGER NOT NULL,
  wrong INTEGER NOT NULL,
  best_point REAL,
  PRIMARY KEY (student_id, day, exercise)
) WITHOUT ROWID;
INSERT INTO practice_days SELECT student_id, ${DAY_SQL('created_at')} AS d, exercise, COUNT(*), SUM(spent_minutes),
  SUM(correct), SUM(wrong), MAX(point) FROM practice_logs GROUP BY student_id, d, exercise;
`;
const DAYS_TRIGGER = `
CREATE TRIGGER IF NOT EXISTS practice_days_add AFTER INSERT ON practice_logs BEGIN
  INSERT INTO practice_days VALUES (NEW.student_id, ${DAY_SQL('NEW.created_at')}, NEW.exercise, 1, NEW.spent_minutes,
    NEW.correct, NEW.wrong, NEW.point)
  ON CONFLICT (student_id, day, exercise) DO UPDATE SET runs = runs + 1, minutes = minutes + excluded.minutes,
    correct = correct + excluded.correct, wrong = wrong + excluded.wrong,
    best_point = CASE WHEN best_point IS NULL OR excluded.best_point > best_point THEN COALESCE(excluded.best_point, best_point) ELSE best_point END;
END;
`;

// The class page reads each student's last run, the student page one student's runs in order,
// the levels passed only the few passed level runs, and the clean-up old logs by date.
const INDEXES = `
CREATE INDEX IF NOT EXISTS practice_logs_student_time ON practice_logs(student_id, created_at);
CREATE INDEX IF NOT EXISTS practice_logs_passed ON practice_logs(student_id, exercise, level_index) WHERE passed = 1;
CREATE INDEX IF NOT EXISTS practice_logs_time ON practice_logs(created_at);
`;

export function migrateClassView(db) {
  db.exec(TABLES);
  const have = new Set(db.prepare('PRAGMA table_info(practice_logs)').all().map((c) => c.name));
  for (const [name, type] of LOG_COLUMNS) {
    if (!have.has(name)) db.exec(`ALTER TABLE practice_logs ADD COLUMN ${name} ${type}`);
  }
  db.exec(INDEXES);
  if (!db.prepare("SELECT 1 FROM sqlite_master WHERE name = 'practice_days'").get()) db.transaction(() => db.exec(DAYS_TABLE))();
  db.exec(DAYS_TRIGGER);
}
