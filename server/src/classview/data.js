// What the class view reads and changes. A teacher's school scopes every query: a student of
// another school is simply not found.
const DAY_MS = 86_400_000;

// Days are counted in the service's own time zone, as a teacher reads a calendar (and as
// the database's practice_days counts them).
export const dayOf = (ms) => Math.floor((ms - new Date(ms).getTimezoneOffset() * 60_000) / DAY_MS);
export const dayText = (day) => new Date(day * DAY_MS).toISOString().slice(0, 10);
/** The first moment of the local day `daysBack` days before the one holding `ms`. */
function startOfDay(ms, daysBack) {
  const d = new Date(ms);
  d.setHours(0, 0, 0, 0);
  d.setDate(d.getDate() - daysBack);
  return d.getTime();
}

export function createClassData(db, config) {
  const q = {
    students: db.prepare(`SELECT s.id, s.code, s.first_name, s.last_name,
        (SELECT MAX(created_at) FROM practice_logs WHERE student_id = s.id) AS last_active,
        EXISTS (SELECT 1 FROM consents WHERE student_id = s.id) AS consent
      FROM students s WHERE s.school_id = ? ORDER BY s.last_name, s.first_name`),
    // Grouped by s.id, the rows come grouped along practice_days' key already: nothing is sorted.
    recentDays: db.prepare(`SELECT s.id, d.day, SUM(d.minutes)
      FROM students s JOIN practice_days d ON d.student_id = s.id AND d.day >= ? WHERE s.school_id = ? GROUP BY s.id, d.day`),
    studentDays: db.prepare('SELECT day, SUM(minutes) AS minutes FROM practice_days WHERE student_id = ? AND day >= ? GROUP BY day'),
    passed: db.prepare(`SELECT l.student_id, l.exercise, COUNT(DISTINCT l.level_index) AS levels
      FROM students s JOIN practice_logs l ON l.student_id = s.id AND l.passed = 1
      WHERE s.school_id = ? GROUP BY l.student_id, l.exercise`),
    student: db.prepare('SELECT * FROM students WHERE id = ? AND school_id = ?'),
    runs: db.prepare(`SELECT exercise, created_at, spent_minutes, correct, wrong, point, level_index, format, passed
      FROM practice_logs WHERE student_id = ? AND created_at >= ? ORDER BY created_at`),
    studentPassed: db.prepare(`SELECT exercise, COUNT(DISTINCT level_index) AS levels, MAX(level_index) AS highest
      FROM practice_logs WHERE student_id = ? AND passed = 1 GROUP BY exercise ORDER BY exercise`),
    schoolStudents: db.prepare('SELECT id, code, first_name, last_name FROM students WHERE school_id = ?'),
    // SQLite writes each student's lines itself, a large school has over a million of them; the
    // script puts the student's escaped code and names where each line starts (\u0001). The join
    // reads practice_days along its key, so each student's lines come by day and exercise.
    exportBlocks: db.prepare(`SELECT s.id, group_concat(char(1) || ',' || date(d.day * 86400, 'unixepoch') || ','
        || CASE WHEN d.exercise GLOB '[A-Za-z]*' AND NOT d.exercise GLOB '*[^A-Za-z0-9_]*' THEN d.exercise ELSE ${csvSql('d.exercise')} END
        || printf(',%d,%g,%d,%d,', d.runs, round(d.minutes, 2), d.correct, d.wrong)
        || CASE WHEN d.best_point IS NULL THEN '' ELSE printf('%g', d.best_point) END || char(13, 10), '')
      FROM students s JOIN practice_days d ON d.student_id = s.id WHERE s.school_id = ? GROUP BY s.id`),
    allLogs: db.prepare('SELECT * FROM practice_logs WHERE student_id = ? ORDER BY created_at'),
    consents: db.prepare('SELECT * FROM consents WHERE student_id = ? ORDER BY recorded_at'),
    addConsent: db.prepare(`INSERT INTO consents (student_id, given_on, method, given_by, recorded_by, recorded_at)
      VALUES (?, ?, ?, ?, ?, ?)`),
    devices: db.prepare(`SELECT device_id, created_at, last_used_at FROM sessions
      WHERE principal_type = 'student' AND principal_id = ?`),
    dropSessions: db.prepare("DELETE FROM sessions WHERE principal_type = 'student' AND principal_id = ?"),
    dropStudent: db.prepare('DELETE FROM students WHERE id = ?'),
    audit: db.prepare('INSERT INTO audit_log (at, actor, school_id, action, subject, detail) VALUES (?, ?, ?, ?, ?, ?)'),
    auditOf: db.prepare('SELECT at, actor, action, detail FROM audit_log WHERE school_id = ? AND subject = ? ORDER BY id'),
    purgeLogs: db.prepare('DELETE FROM practice_logs WHERE created_at < ?'),
    purgeDays: db.prepare('DELETE FROM practice_days WHERE day < ?'),
  };

  const audit = (teacher, action, student, detail = '') =>
    q.audit.run(Date.now(), teacher.email, teacher.school_id, action, `student ${student.code}`, detail);

  return {
    /** One row per student of the school: recent minutes per day, days active, last active, levels passed. */
    classRows(schoolId, now = Date.now()) {
      const today = dayOf(now);
      const rows = new Map();
      for (const s of q.students.all(schoolId)) {
        rows.set(s.id, { ...s, perDay: new Array(30).fill(0), week: 0, month: 0, days: 0, levels: {} });
      }
      for (const d of q.recentDays.raw().all(today - 29, schoolId)) {
        const row = rows.get(d[0]);
        const back = today - d[1];
        if (!row || back < 0 || back > 29) continue;
        row.perDay[29 - back] += d[2];
        row.month += d[2];
        if (back < 7) row.week += d[2];
      }
      for (const row of rows.values()) row.days = row.perDay.filter((m) => m > 0).length;
      for (const [id, exercise, levels] of q.passed.raw().all(schoolId)) {
        const row = rows.get(id);
        if (row) row.levels[exercise] = levels;
      }
      const weekAgo = now - 7 * DAY_MS;
      return [...rows.values()].map((r) => ({ ...r, idle: !r.last_active || r.last_active < weekAgo }));
    },

    /** One student of the school over the last 90 days, or undefined. */
    student(schoolId, studentId, now = Date.now()) {
      const s = q.student.get(studentId, schoolId);
      if (!s) return undefined;
      const today = dayOf(now);
      const firstDay = today - 89;
      const perDay = new Array(90).fill(0);
      for (const d of q.studentDays.all(s.id, firstDay)) if (d.day <= today) perDay[d.day - firstDay] = d.minutes;
      const byExercise = new Map();
      for (const r of q.runs.all(s.id, startOfDay(now, 89))) {
        if (!byExercise.has(r.exercise)) byExercise.set(r.exercise, []);
        byExercise.get(r.exercise).push(r);
      }
      return {
        student: s,
        firstDay,
        perDay,
        exercises: [...byExercise.entries()].sort(([a], [b]) => a.localeCompare(b)),
        passed: q.studentPassed.all(s.id),
        consents: q.consents.all(s.id),
      };
    },

    /** Writes the school's CSV through `write`: one line per student, day and exercise. */
    exportCsv(teacher, write) {
      write(csvLine(['code', 'last_name', 'first_name', 'date', 'exercise', 'runs', 'minutes', 'correct', 'wrong', 'best_point']));
      const names = new Map(q.schoolStudents.all(teacher.school_id).map((s) => [s.id, csvLine([s.code, s.last_name, s.first_name]).slice(0, -2)]));
      for (const [id, block] of q.exportBlocks.raw().iterate(teacher.school_id)) write(block.replaceAll('\u0001', names.get(id)));
    },

    recordConsent(teacher, studentId, { givenOn, method, givenBy }) {
      const s = q.student.get(studentId, teacher.school_id);
      if (!s) return false;
      q.addConsent.run(s.id, givenOn, method, givenBy, teacher.id, Date.now());
      audit(teacher, 'consent recorded', s, `${method}, ${givenOn}`);
      return true;
    },

    /** Everything held about one student, as one JSON document; the export itself is audited. */
    studentData(teacher, studentId) {
      const s = q.student.get(studentId, teacher.school_id);
      if (!s) return undefined;
      audit(teacher, 'data exported', s);
      const time = (ms) => (ms == null ? null : new Date(ms).toISOString());
      return {
        exportedAt: time(Date.now()),
        student: { code: s.code, firstName: s.first_name, lastName: s.last_name, email: s.email, createdAt: time(s.created_at) },
        consents: q.consents.all(s.id).map((c) => ({ givenOn: c.given_on, method: c.method, givenBy: c.given_by, recordedAt: time(c.recorded_at) })),
        devices: q.devices.all(s.id).map((d) => ({ deviceId: d.device_id, signedInAt: time(d.created_at * 1000), lastUsedAt: time(d.last_used_at * 1000) })),
        practiceLogs: q.allLogs.all(s.id).map((l) => ({
          at: time(l.created_at), exercise: l.exercise, minutes: l.spent_minutes, correct: l.correct, wrong: l.wrong,
          point: l.point, levelIndex: l.level_index, format: l.format, passed: l.passed == null ? null : Boolean(l.passed), deviceId: l.device_id,
        })),
        audit: q.auditOf.all(teacher.school_id, `student ${s.code}`).map((a) => ({ at: time(a.at), by: a.actor, action: a.action, detail: a.detail })),
      };
    },

    /** Removes the student, its logs, consents, sign-ins and devices at once; the audit log keeps the code. */
    deleteStudent: db.transaction((teacher, studentId) => {
      const s = q.student.get(studentId, teacher.school_id);
      if (!s) return false;
      q.dropSessions.run(s.id); // tokens go with their sign-ins
      q.dropStudent.run(s.id); // practice logs and consents go with the student
      audit(teacher, 'student deleted', s);
      return true;
    }),

    /** Removes practice logs of the days before the retention period; answers how many. */
    purgeOldLogs: db.transaction((now = Date.now()) => {
      const cutoff = startOfDay(now, config.logRetentionDays);
      q.purgeDays.run(dayOf(cutoff));
      return q.purgeLogs.run(cutoff).changes;
    }),
  };
}

// A cell that a spreadsheet would read as a formula is written as text; csvSql is the same rule
// in SQL, for the export's exercise names other than plain keys.
function csvSql(column) {
  const guarded = `(CASE WHEN substr(${column}, 1, 1) IN ('=', '+', '-', '@', char(9), char(13)) THEN '''' || ${column} ELSE ${column} END)`;
  return `(CASE WHEN instr(${guarded}, '"') OR instr(${guarded}, ',') OR instr(${guarded}, char(10)) OR instr(${guarded}, char(13))
    THEN '"' || replace(${guarded}, '"', '""') || '"' ELSE ${guarded} END)`;
}

function csvCell(value) {
  let text = String(value ?? '');
  if (/^[=+\-@\t\r]/.test(text) && typeof value === 'string') text = `'${text}`;
  return /[",\r\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
}
const csvLine = (cells) => `${cells.map(csvCell).join(',')}\r\n`;
