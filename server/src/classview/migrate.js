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

// The class page reads a school's recent days, the student page one student's runs in order,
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
}
