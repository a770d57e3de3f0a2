// Every e-mail the service would send lands here: stored, written to the log and listed at /outbox.
import { printable } from './logtext.js';

export function createOutbox(db, log) {
  const insert = db.prepare('INSERT INTO outbox (recipient, subject, body, created_at) VALUES (?, ?, ?, ?)');
  const list = db.prepare('SELECT id, recipient, subject, body, created_at FROM outbox ORDER BY id DESC LIMIT ?');
  return {
    send(recipient, subject, body) {
      insert.run(recipient, subject, body, Date.now());
      const lines = body.split('\n').map((line) => `    ${printable(line)}`);
      log(`[outbox] to ${printable(recipient)}: ${printable(subject)}\n${lines.join('\n')}`);
    },
    list(limit = 200) {
      return list.all(limit).map((r) => ({
        id: r.id,
        to: r.recipient,
        subject: r.subject,
        body: r.body,
        createdAt: new Date(r.created_at).toISOString(),
      }));
    },
  };
}

const escapeHtml = (s) =>
  String(s).replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c]);

export function outboxPage(mails) {
  const rows = mails
    .map(
      (m) => `<article><header><b>${escapeHtml(m.subject)}</b><br>to ${escapeHtml(m.to)} · ${escapeHtml(m.createdAt)}</header><pre>${escapeHtml(m.body)}</pre></article>`,
    )
    .join('\n');
  return `<!doctype html>
<html lang="mn"><head><meta charset="utf-8"><title>Lumivo outbox</title>
<style>body{font-family:sans-serif;max-width:760px;margin:2em auto;color:#222}
article{border:1px solid #ccc;border-radius:8px;padding:.8em 1em;margin:1em 0}
header{color:#555;margin-bottom:.5em}pre{white-space:pre-wrap;font-size:1.05em;margin:0}</style></head>
<body><h1>Outbox</h1><p>E-mails of the local service, newest first.</p>
${rows || '<p>No e-mails yet.</p>'}
</body></html>
`;
}
