// The class view at /class: sign-in, the class, one student, the exports, consent and deletion.
import { randomBytes } from 'node:crypto';
import { createReadStream } from 'node:fs';
import path from 'node:path';
import { SERVER_ROOT } from '../config.js';
import { createClassData, dayOf, dayText } from './data.js';
import { classPage, messagePage, signInPage, studentPage } from './pages.js';
import { pickLanguage, textsFor } from './texts.js';
import { SESSION_COOKIE, createWebSessions, parseCookies, sameToken } from './web-sessions.js';

const PRE_COOKIE = 'lumivo_class_pre';
const FORM_LIMIT = 16 * 1024;
const CONSENT_METHODS = new Set(['Form', 'Email', 'InPerson']);
const MESSAGES = new Set(['consentSaved', 'deleted']);
const DAILY_MS = 24 * 3600_000;

const STATIC = {
  'class.js': [path.join(SERVER_ROOT, 'src', 'classview', 'static', 'class.js'), 'text/javascript'],
  'class.css': [path.join(SERVER_ROOT, 'src', 'classview', 'static', 'class.css'), 'text/css'],
  'uplot.min.js': [path.join(SERVER_ROOT, 'node_modules', 'uplot', 'dist', 'uPlot.iife.min.js'), 'text/javascript'],
  'uplot.min.css': [path.join(SERVER_ROOT, 'node_modules', 'uplot', 'dist', 'uPlot.min.css'), 'text/css'],
};

// Pages hold children's data: never cached, never framed, scripts only from this service.
const PAGE_HEADERS = {
  'cache-control': 'no-store',
  'content-security-policy': "default-src 'self'; script-src 'self'; style-src 'self'; img-src 'self' data:; frame-ancestors 'none'; form-action 'self'; base-uri 'none'",
  'x-content-type-options': 'nosniff',
  'referrer-policy': 'no-referrer',
};

// TLS ends either here or at a proxy on this machine that says so.
const overTls = (req) => Boolean(req.socket.encrypted)
  || (/^(127\.|::1$|::ffff:127\.)/.test(req.socket.remoteAddress ?? '') && req.headers['x-forwarded-proto'] === 'https');

function cookie(req, name, value, maxAge, { httpOnly = true } = {}) {
  return `${name}=${value}; Path=/class; Max-Age=${maxAge}; SameSite=Strict${httpOnly ? '; HttpOnly' : ''}${overTls(req) ? '; Secure' : ''}`;
}

function readForm(req) {
  return new Promise((resolve) => {
    const chunks = [];
    let size = 0;
    req.on('data', (c) => {
      size += c.length;
      if (size <= FORM_LIMIT) chunks.push(c);
    });
    req.on('end', () => resolve(size > FORM_LIMIT ? null : new URLSearchParams(Buffer.concat(chunks).toString('utf8'))));
    req.on('error', () => resolve(null));
  });
}

export function createClassView({ db, accounts, config }) {
  const data = createClassData(db, config);
  const sessions = createWebSessions(db, config);
  const housekeeping = () => {
    sessions.purge();
    data.purgeOldLogs();
  };
  housekeeping();
  const timer = setInterval(housekeeping, DAILY_MS).unref();

  function send(res, status, html, headers = {}) {
    res.writeHead(status, { 'content-type': 'text/html; charset=utf-8', ...PAGE_HEADERS, ...headers });
    res.end(html);
  }
  const redirect = (res, to, headers = {}) => {
    res.writeHead(303, { location: to, 'cache-control': 'no-store', ...headers });
    res.end();
  };

  function serveStatic(res, name) {
    const entry = STATIC[name];
    if (!entry) return send(res, 404, 'Not found');
    res.writeHead(200, { 'content-type': `${entry[1]}; charset=utf-8`, 'cache-control': 'no-cache', 'x-content-type-options': 'nosniff' });
    return createReadStream(entry[0]).on('error', () => res.destroy()).pipe(res);
  }

  async function signIn(req, res, tx, ctx) {
    const form = await readForm(req);
    const pre = parseCookies(req.headers.cookie)[PRE_COOKIE];
    const preToken = randomBytes(18).toString('base64url');
    const again = (status, key, email) => send(res, status, signInPage(tx, { preToken, error: tx.t(key), email }),
      { 'set-cookie': cookie(req, PRE_COOKIE, preToken, 3600) });
    if (!form || !pre || !sameToken(form.get('csrf'), pre)) return again(403, 'expired');
    const email = form.get('email') ?? '';
    try {
      const teacher = await accounts.verifyTeacher({ username: email, password: form.get('password') ?? '' }, ctx);
      const { token, maxAge } = sessions.start(teacher.id);
      return redirect(res, '/class', { 'set-cookie': [cookie(req, SESSION_COOKIE, token, maxAge), cookie(req, PRE_COOKIE, '', 0)] });
    } catch (err) {
      const code = err?.extensions?.code;
      if (code === 'TOO_MANY_ATTEMPTS') return again(429, 'tooMany', email);
      if (code === 'BAD_CREDENTIALS' || code === 'BAD_USER_INPUT') return again(401, 'badCredentials', email);
      throw err;
    }
  }

  /** Answers a request under /class and says true; false for any other path. */
  async function handle(req, res, url) {
    if (url.pathname !== '/class' && !url.pathname.startsWith('/class/')) return false;
    await answer(req, res, url);
    return true;
  }

  async function answer(req, res, url) {
    const started = performance.now();
    // The time a page took here, for the benchmark and a browser's network panel.
    const timing = () => ({ 'server-timing': `page;dur=${(performance.now() - started).toFixed(1)}` });
    const p = url.pathname;
    const cookies = parseCookies(req.headers.cookie);
    const lang = pickLanguage(url, cookies, req.headers['accept-language']);
    const tx = textsFor(lang);
    const langCookie = url.searchParams.has('lang') ? { 'set-cookie': cookie(req, 'lumivo_lang', lang, 365 * 86400, { httpOnly: false }) } : {};
    const get = req.method === 'GET' || req.method === 'HEAD';
    const ctx = { remoteAddress: req.socket.remoteAddress ?? '' };

    if (get && p.startsWith('/class/static/')) return serveStatic(res, p.slice('/class/static/'.length));
    if (req.method === 'POST' && p === '/class/sign-in') return signIn(req, res, tx, ctx);

    const teacher = sessions.teacher(req);
    if (!teacher) {
      if (!get) return send(res, 401, messagePage(tx, tx.t('expired')));
      if (p !== '/class') return redirect(res, '/class');
      const preToken = randomBytes(18).toString('base64url');
      return send(res, 200, signInPage(tx, { preToken }), { 'set-cookie': [cookie(req, PRE_COOKIE, preToken, 3600), ...[langCookie['set-cookie'] ?? []]] });
    }
    const page = { teacher, csrf: teacher.csrf };
    const studentPath = /^\/class\/students\/(\d{1,12})(\/data\.json|\/consent|\/delete)?$/.exec(p);

    if (get) {
      if (p === '/class') {
        const message = MESSAGES.has(url.searchParams.get('msg')) ? tx.t(url.searchParams.get('msg')) : '';
        const html = classPage(tx, { ...page, rows: data.classRows(teacher.school_id), message });
        return send(res, 200, html, { ...langCookie, ...timing() });
      }
      if (p === '/class/export.csv') {
        res.writeHead(200, {
          'content-type': 'text/csv; charset=utf-8',
          'content-disposition': `attachment; filename="class-${dayText(dayOf(Date.now()))}.csv"`,
          'cache-control': 'no-store',
        });
        // Written in pieces of about 64 kB: a large school's export neither waits for one huge string nor makes a write per line.
        let buffer = '\ufeff';
        data.exportCsv(teacher, (line) => {
          buffer += line;
          if (buffer.length > 65536) {
            res.write(buffer);
            buffer = '';
          }
        });
        return res.end(buffer);
      }
      if (studentPath && !studentPath[2]) {
        const detail = data.student(teacher.school_id, Number(studentPath[1]));
        if (!detail) return send(res, 404, messagePage(tx, tx.t('notFound'), page));
        const message = MESSAGES.has(url.searchParams.get('msg')) ? tx.t(url.searchParams.get('msg')) : '';
        const error = url.searchParams.get('err') === 'mismatch' ? tx.t('mismatch') : url.searchParams.get('err') === 'fill' ? tx.t('fillAll') : '';
        const html = studentPage(tx, { ...page, detail, message, error, today: dayText(dayOf(Date.now())) });
        return send(res, 200, html, { ...langCookie, ...timing() });
      }
      if (studentPath?.[2] === '/data.json') {
        const held = data.studentData(teacher, Number(studentPath[1]));
        if (!held) return send(res, 404, messagePage(tx, tx.t('notFound'), page));
        res.writeHead(200, {
          'content-type': 'application/json; charset=utf-8',
          'content-disposition': `attachment; filename="student-${held.student.code.replace(/[^\w-]/g, '_')}.json"`,
          'cache-control': 'no-store',
        });
        return res.end(JSON.stringify(held, null, 2));
      }
      return send(res, 404, messagePage(tx, tx.t('notFound'), page));
    }

    if (req.method !== 'POST') return send(res, 405, messagePage(tx, tx.t('expired'), page), { allow: 'GET, POST' });
    const form = await readForm(req);
    // Every change carries the sign-in's own token: a page of another site cannot make one.
    if (!form || !sameToken(form.get('csrf'), teacher.csrf)) return send(res, 403, messagePage(tx, tx.t('expired'), page));
    if (p === '/class/sign-out') {
      sessions.end(req);
      return redirect(res, '/class', { 'set-cookie': cookie(req, SESSION_COOKIE, '', 0) });
    }
    if (studentPath?.[2] === '/consent') {
      const id = Number(studentPath[1]);
      const givenOn = form.get('givenOn') ?? '';
      const method = form.get('method') ?? '';
      const givenBy = (form.get('givenBy') ?? '').trim();
      if (!/^\d{4}-\d{2}-\d{2}$/.test(givenOn) || !CONSENT_METHODS.has(method) || !givenBy || givenBy.length > 100) {
        return redirect(res, `/class/students/${id}?err=fill`);
      }
      if (!data.recordConsent(teacher, id, { givenOn, method, givenBy })) return send(res, 404, messagePage(tx, tx.t('notFound'), page));
      return redirect(res, `/class/students/${id}?msg=consentSaved`);
    }
    if (studentPath?.[2] === '/delete') {
      const id = Number(studentPath[1]);
      const detail = data.student(teacher.school_id, id);
      if (!detail) return send(res, 404, messagePage(tx, tx.t('notFound'), page));
      if ((form.get('confirm') ?? '').trim() !== detail.student.code) return redirect(res, `/class/students/${id}?err=mismatch`);
      data.deleteStudent(teacher, id);
      return redirect(res, '/class?msg=deleted');
    }
    return send(res, 404, messagePage(tx, tx.t('notFound'), page));
  }

  return { handle, data, close: () => clearInterval(timer) };
}
