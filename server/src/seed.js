// Demo data: made on first start (and whenever a demo entry is missing), printed at every start.
import { hashPassword } from './passwords.js';
import { demoNotifications } from './texts.js';

const DEFAULT_PASSWORDS = new Set(['teacher-pass', 'pro-pass-123']);

export async function seedDemo(db, config) {
  const { demo } = config;
  const now = Date.now();
  let school = db.prepare('SELECT id FROM schools WHERE name = ?').get(demo.schoolName);
  if (!school) {
    school = { id: Number(db.prepare('INSERT INTO schools (name) VALUES (?)').run(demo.schoolName).lastInsertRowid) };
  }
  const addStudent = db.prepare(`INSERT OR IGNORE INTO students
    (code, first_name, last_name, email, school_id, school_programme, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)`);
  addStudent.run(demo.studentCode, 'Тэмүүлэн', 'Батбаяр', demo.studentEmail, school.id, 0, now);
  addStudent.run(demo.schoolStudentCode, 'Анужин', 'Ганбаатар', demo.studentEmail, school.id, 1, now);

  if (!db.prepare('SELECT 1 FROM teachers WHERE email = ?').get(demo.teacherEmail)) {
    db.prepare('INSERT INTO teachers (email, full_name, password_hash, school_id) VALUES (?, ?, ?, ?)')
      .run(demo.teacherEmail.toLowerCase(), 'Сарантуяа Дорж', await hashPassword(demo.teacherPassword), school.id);
  }
  if (!db.prepare('SELECT 1 FROM users WHERE email = ?').get(demo.proEmail)) {
    const userNo = db.prepare("SELECT COALESCE(MAX(CAST(user_no AS INTEGER)), 200000) + 1 AS n FROM users").get().n;
    const passwordHash = await hashPassword(demo.proPassword);
    const { lastInsertRowid } = db
      .prepare(`INSERT INTO users (email, full_name, password_hash, activated, user_no, created_at)
        VALUES (?, ?, ?, 1, ?, ?)`)
      .run(demo.proEmail.toLowerCase(), 'Номин Эрдэнэ', passwordHash, String(userNo), now);
    const insert = db.prepare('INSERT INTO notifications (user_id, title, body, read, created_at) VALUES (?, ?, ?, ?, ?)');
    demoNotifications(config.contentLanguage).forEach((n, i) => {
      // Oldest first, a day apart, so the list has a stable order.
      insert.run(Number(lastInsertRowid), n.title, n.body, n.read ? 1 : 0, now - (3 - i) * 86_400_000);
    });
  }
}

/** The start-up lines that tell a user how to sign in. A password set by the operator is not printed. */
export function demoSummary(config) {
  const { demo } = config;
  const pw = (value, name) => (DEFAULT_PASSWORDS.has(value) ? value : `(the value of ${name})`);
  return [
    'Demo accounts:',
    `  student code ${demo.studentCode}   ordinary student of ${demo.schoolName}`,
    `  student code ${demo.schoolStudentCode}   school-programme student of ${demo.schoolName}`,
    `  teacher      ${demo.teacherEmail} / ${pw(demo.teacherPassword, 'LUMIVO_DEMO_TEACHER_PASSWORD')}`,
    `  pro user     ${demo.proEmail} / ${pw(demo.proPassword, 'LUMIVO_DEMO_PRO_PASSWORD')}`,
    `  student codes are e-mailed to ${demo.studentEmail}`,
  ].join('\n');
}
