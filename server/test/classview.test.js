// The class view in a real browser (Debian's chromium through puppeteer-core), and what the
// browser cannot show: the audit log cannot be changed, old logs go, a deleted code stops working.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';
import { codeOf, DEVICE, startService } from './helpers.js';

const CHROMIUM = '/usr/bin/chromium';
const hasChromium = existsSync(CHROMIUM);
const studentInput = (code, deviceId = DEVICE) => ({ input: { studentCode: code, softwareCode: 'LUMIVO_MEMORY', deviceId } });

describe('class view', { skip: hasChromium ? false : `chromium is not installed at ${CHROMIUM}; install Debian's chromium to run the browser tests` }, () => {
  let svc;
  let browser;
  let otherTeacher;

  before(async () => {
    svc = await startService({ LUMIVO_LOGIN_FAILURE_LIMIT: '0' });
    const { db } = svc.service;
    // A second school with its own teacher and student, who must stay out of the demo school's view.
    const other = Number(db.prepare("INSERT INTO schools (name) VALUES ('Other School')").run().lastInsertRowid);
    db.prepare(`INSERT INTO students (code, first_name, last_name, school_id, created_at) VALUES ('300001', 'Айгерім', 'Сейітқали', ?, ?)`).run(other, Date.now());
    const hash = db.prepare("SELECT password_hash FROM teachers WHERE email = 'teacher@example.com'").get().password_hash;
    db.prepare("INSERT INTO teachers (email, full_name, password_hash, school_id) VALUES ('other@example.com', 'Other Teacher', ?, ?)").run(hash, other);
    otherTeacher = 'other@example.com';
    // A run of the demo student, as the application sends it.
    const { token } = (await svc.gql('school', 'SOFTWARE_STUDENT_LOGIN', studentInput('100001'))).data.softwareStudentLoginV3.data;
    const run = { exercise: 'randomNumbers', spentMinutes: 4.5, correct: 38, wrong: 2, point: 35, levelIndex: 0, format: 'level', passed: false };
    assert.equal((await svc.gql('school', 'SOFTWARE_LOG', { input: run }, { token })).data.softwareLog, true);
    const { default: puppeteer } = await import('puppeteer-core');
    browser = await puppeteer.launch({
      executablePath: CHROMIUM,
      headless: true,
      args: process.getuid?.() === 0 ? ['--no-sandbox'] : [],
    });
  });

  after(async () => {
    await browser?.close();
    await svc?.stop();
  });

  async function signedIn(email = 'teacher@example.com', lang = 'en') {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(`${svc.url}/class?lang=${lang}`);
    await page.type('input[name=email]', email);
    await page.type('input[name=password]', 'teacher-pass');
    await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
    return { context, page };
  }
  const rowNames = (page) => page.$$eval('#class-table tbody th a', (links) => links.map((a) => a.textContent.trim()));

  test('a teacher signs in, sees the school, opens a student and exports the class', async () => {
    const { context, page } = await signedIn();
    const cookie = (await page.cookies()).find((c) => c.name === 'lumivo_class');
    assert.equal(cookie.httpOnly, true);
    assert.equal(cookie.sameSite, 'Strict');
    const names = await rowNames(page);
    assert.equal(names.length, 2);
    assert.ok(names.includes('Батбаяр Тэмүүлэн'));
    assert.ok(!names.some((n) => n.includes('Сейітқали')), 'another school stays out');
    // The student who never practised stands out; sorting by minutes puts the one who did last.
    assert.equal(await page.$$eval('tr.idle', (rows) => rows.length), 1);
    await page.click('#class-table thead th:nth-child(3) button');
    await page.click('#class-table thead th:nth-child(3) button');
    assert.match((await rowNames(page))[0], /^Батбаяр/);
    await Promise.all([page.waitForNavigation(), page.click('a[href^="/class/students/"]')]);
    assert.match(await page.$eval('h1', (h) => h.textContent), /Батбаяр Тэмүүлэн/);
    await page.waitForSelector('[data-chart="minutes"] canvas');
    assert.equal(await page.$$eval('[data-chart="points"] canvas', (c) => c.length), 1);
    // The CSV, read through the page so that it carries the session cookie.
    const csv = await page.evaluate(async () => (await fetch('/class/export.csv')).text());
    const lines = csv.trim().split('\r\n');
    assert.equal(lines[0].replace('\ufeff', ''), 'code,last_name,first_name,date,exercise,runs,minutes,correct,wrong,best_point');
    assert.match(lines[1], /^100001,Батбаяр,Тэмүүлэн,\d{4}-\d\d-\d\d,randomNumbers,1,4.5,38,2,35$/);
    assert.equal(lines.length, 2);
    await context.close();
  });

  test('consent, the JSON export and deletion; the deleted code no longer signs in', async () => {
    const { context, page } = await signedIn('teacher@example.com', 'kk');
    const id = svc.service.db.prepare("SELECT id FROM students WHERE code = '100001'").get().id;
    const { token } = (await svc.gql('school', 'SOFTWARE_STUDENT_LOGIN', studentInput('100001', 'second-device'))).data.softwareStudentLoginV3.data;
    await page.goto(`${svc.url}/class/students/${id}`);
    await page.select('select[name=method]', 'Form');
    await page.type('input[name=givenBy]', 'Батбаяр Дорж');
    await Promise.all([page.waitForNavigation(), page.click('form[action$="/consent"] button')]);
    assert.match(await page.content(), /Келісім тіркелді\./);
    const held = await page.evaluate(async (u) => (await fetch(u)).json(), `/class/students/${id}/data.json`);
    assert.equal(held.student.code, '100001');
    assert.equal(held.consents[0].givenBy, 'Батбаяр Дорж');
    assert.equal(held.practiceLogs.length, 1);
    assert.deepEqual(held.devices.map((d) => d.deviceId).sort(), [DEVICE, 'second-device'].sort());
    // A wrong confirmation deletes nothing; the right one removes everything at once.
    await page.type('input[name=confirm]', '999999');
    await Promise.all([page.waitForNavigation(), page.click('form[action$="/delete"] button')]);
    assert.ok(svc.service.db.prepare("SELECT 1 FROM students WHERE code = '100001'").get());
    await page.type('input[name=confirm]', '100001');
    await Promise.all([page.waitForNavigation(), page.click('form[action$="/delete"] button')]);
    assert.match(await page.content(), /Оқушы жойылды\./);
    assert.equal((await rowNames(page)).length, 1);
    const { db } = svc.service;
    assert.equal(db.prepare('SELECT COUNT(*) AS n FROM practice_logs').get().n, 0);
    assert.equal(db.prepare("SELECT COUNT(*) AS n FROM sessions WHERE principal_type = 'student' AND principal_id = ?").get(id).n, 0);
    assert.equal(codeOf(await svc.gql('school', 'SOFTWARE_STUDENT_LOGIN', studentInput('100001'))), 'NOT_FOUND');
    assert.equal(codeOf(await svc.gql('school', 'SOFTWARE_USER_VERIFY_ACCESS_TOKEN', {}, { token })), 'INVALID_TOKEN');
    const audit = db.prepare('SELECT actor, action, subject FROM audit_log ORDER BY id').all();
    assert.deepEqual(audit.map((a) => a.action), ['consent recorded', 'data exported', 'student deleted']);
    assert.ok(audit.every((a) => a.actor === 'teacher@example.com' && a.subject === 'student 100001'));
    assert.throws(() => db.prepare("UPDATE audit_log SET actor = 'x'").run(), /cannot be changed/);
    assert.throws(() => db.prepare('DELETE FROM audit_log').run(), /cannot be changed/);
    await context.close();
  });

  test('another school, a missing CSRF token and a signed-out session are refused', async () => {
    const { context, page } = await signedIn(otherTeacher);
    assert.deepEqual(await rowNames(page), ['Сейітқали Айгерім']);
    const demoId = svc.service.db.prepare("SELECT id FROM students WHERE code = '100002'").get().id;
    const status = async (u, init) => page.evaluate(async (a, b) => (await fetch(a, b)).status, u, init);
    assert.equal(await status(`/class/students/${demoId}`), 404);
    assert.equal(await status(`/class/students/${demoId}/data.json`), 404);
    const csrf = await page.$eval('input[name=csrf]', (i) => i.value);
    const post = (u, body) => status(u, { method: 'POST', headers: { 'content-type': 'application/x-www-form-urlencoded' }, body });
    assert.equal(await post(`/class/students/${demoId}/delete`, `csrf=${csrf}&confirm=100002`), 404);
    const ownId = svc.service.db.prepare("SELECT id FROM students WHERE code = '300001'").get().id;
    assert.equal(await post(`/class/students/${ownId}/delete`, 'confirm=300001'), 403);
    assert.equal(await post(`/class/students/${ownId}/delete`, 'csrf=forged&confirm=300001'), 403);
    assert.ok(svc.service.db.prepare("SELECT 1 FROM students WHERE code = '300001'").get());
    // After sign-out the old cookie opens nothing, even when sent again by hand.
    const cookie = (await page.cookies()).find((c) => c.name === 'lumivo_class');
    await Promise.all([page.waitForNavigation(), page.click('header form button')]);
    assert.ok(await page.$('input[name=password]'));
    const again = await fetch(`${svc.url}/class/export.csv`, { headers: { cookie: `lumivo_class=${cookie.value}` }, redirect: 'manual' });
    assert.equal(again.status, 303);
    await context.close();
  });

  test('a wrong password is refused', async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(`${svc.url}/class?lang=mn`);
    await page.type('input[name=email]', 'teacher@example.com');
    await page.type('input[name=password]', 'wrong-password');
    await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
    assert.match(await page.content(), /Имэйл эсвэл нууц үг буруу байна!/);
    assert.equal((await page.cookies()).some((c) => c.name === 'lumivo_class'), false);
    await context.close();
  });
});

test('practice logs older than the retention period are removed', async () => {
  const svc = await startService({ LUMIVO_LOG_RETENTION_DAYS: '30' });
  try {
    const { db } = svc.service;
    const id = db.prepare("SELECT id FROM students WHERE code = '100001'").get().id;
    const insert = db.prepare(`INSERT INTO practice_logs (student_id, exercise, spent_minutes, correct, wrong, device_id, created_at)
      VALUES (?, 'randomWords', 1, 0, 0, 'd', ?)`);
    insert.run(id, Date.now() - 31 * 86_400_000);
    insert.run(id, Date.now() - 29 * 86_400_000);
    const { createClassData } = await import('../src/classview/data.js');
    assert.equal(createClassData(db, svc.service.config).purgeOldLogs(), 1);
    assert.equal(db.prepare('SELECT COUNT(*) AS n FROM practice_logs').get().n, 1);
    assert.equal(db.prepare('SELECT COUNT(*) AS n FROM practice_days').get().n, 1, 'the day counts go with their logs');
  } finally {
    await svc.stop();
  }
});

test('an older database gains the run details and its logs are counted per day for the export', async () => {
  const { mkdtempSync, rmSync } = await import('node:fs');
  const { tmpdir } = await import('node:os');
  const path = await import('node:path');
  const { default: Database } = await import('better-sqlite3');
  const { openDatabase } = await import('../src/db.js');
  const { createClassData } = await import('../src/classview/data.js');
  const dir = mkdtempSync(path.join(tmpdir(), 'lumivo-old-db-'));
  try {
    // The practice log as the first versions kept it, with logs already in it.
    const old = new Database(path.join(dir, 'lumivo.sqlite'));
    old.exec(`CREATE TABLE schools (id INTEGER PRIMARY KEY, name TEXT NOT NULL);
      CREATE TABLE students (id INTEGER PRIMARY KEY, code TEXT NOT NULL UNIQUE, first_name TEXT NOT NULL, last_name TEXT NOT NULL,
        email TEXT, school_id INTEGER REFERENCES schools(id), school_programme INTEGER NOT NULL DEFAULT 0, created_at INTEGER NOT NULL);
      CREATE TABLE practice_logs (id INTEGER PRIMARY KEY, student_id INTEGER NOT NULL REFERENCES students(id) ON DELETE CASCADE,
        exercise TEXT NOT NULL, spent_minutes REAL NOT NULL, correct INTEGER NOT NULL, wrong INTEGER NOT NULL,
        device_id TEXT NOT NULL, created_at INTEGER NOT NULL);
      INSERT INTO schools VALUES (1, 'Old School');
      INSERT INTO students VALUES (1, '700001', 'Ann, "Jr"', '=HYPERLINK()', NULL, 1, 0, 0);`);
    const noon = new Date();
    noon.setHours(12, 0, 0, 0);
    const at = (daysBack) => noon.getTime() - daysBack * 86_400_000;
    const add = old.prepare('INSERT INTO practice_logs (student_id, exercise, spent_minutes, correct, wrong, device_id, created_at) VALUES (1, ?, ?, ?, 0, ?, ?)');
    add.run('randomWords', 2, 10, 'd', at(1));
    add.run('randomWords', 3, 20, 'd', at(1));
    add.run('binaryNumbers', 1, 5, 'd', at(1));
    add.run('randomWords', 1.25, 7, 'd', at(3));
    old.close();

    const db = openDatabase(dir);
    const columns = db.prepare('PRAGMA table_info(practice_logs)').all().map((c) => c.name);
    for (const c of ['point', 'level_index', 'format', 'passed']) assert.ok(columns.includes(c), c);
    // A log that arrives now is counted in its day by the trigger, beside the ones counted at migration.
    db.prepare(`INSERT INTO practice_logs (student_id, exercise, spent_minutes, correct, wrong, device_id, created_at, point)
      VALUES (1, 'a,b', 0.5, 1, 1, 'd', ?, 9.5)`).run(at(0));
    let csv = '';
    createClassData(db, { logRetentionDays: 730 }).exportCsv({ school_id: 1 }, (s) => { csv += s; });
    const date = (daysBack) => new Date(at(daysBack) - new Date(at(daysBack)).getTimezoneOffset() * 60_000).toISOString().slice(0, 10);
    const who = `700001,'=HYPERLINK(),"Ann, ""Jr"""`;
    assert.deepEqual(csv.trim().split('\r\n').slice(1), [
      `${who},${date(3)},randomWords,1,1.25,7,0,`,
      `${who},${date(1)},binaryNumbers,1,1,5,0,`,
      `${who},${date(1)},randomWords,2,5,30,0,`,
      `${who},${date(0)},"a,b",1,0.5,1,1,9.5`,
    ]);
    const rows = createClassData(db, { logRetentionDays: 730 }).classRows(1, noon.getTime());
    assert.equal(rows[0].week, 7.75);
    assert.equal(rows[0].days, 3);
    db.close();
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
