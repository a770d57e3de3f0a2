// The class view's pages: plain HTML, readable without the script; the script only sorts the
// table and draws the charts.
import { dayOf, dayText } from './data.js';
import { esc, jsonForScript, sparkline } from './html.js';
import { LANGUAGES } from './texts.js';

const LANGUAGE_NAMES = { mn: 'Монгол', en: 'English', kk: 'Қазақша' };
const fmtMinutes = (m) => (Math.round(m * 10) / 10).toString();
const fmtDate = (ms) => (ms ? dayText(dayOf(ms)) : '');

function layout(tx, title, body, { teacher, csrf, here = '/class', scripts = false } = {}) {
  const { t, lang } = tx;
  const languages = LANGUAGES.map((l) => (l === lang
    ? `<strong aria-current="true">${LANGUAGE_NAMES[l]}</strong>`
    : `<a href="${esc(here)}?lang=${l}" hreflang="${l}">${LANGUAGE_NAMES[l]}</a>`)).join(' ');
  const signOut = teacher
    ? `<form method="post" action="/class/sign-out" class="inline"><input type="hidden" name="csrf" value="${esc(csrf)}">
        <span>${esc(teacher.full_name)} · ${esc(teacher.school_name)}</span> <button type="submit">${esc(t('signOut'))}</button></form>`
    : '';
  return `<!doctype html>
<html lang="${lang}"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>${esc(title)}</title><link rel="stylesheet" href="/class/static/class.css">
${scripts ? '<link rel="stylesheet" href="/class/static/uplot.min.css">' : ''}</head>
<body><header><nav aria-label="${esc(t('language'))}" class="languages">${languages}</nav>${signOut}</header>
<main>${body}</main>
${scripts ? '<script src="/class/static/uplot.min.js"></script>' : ''}<script src="/class/static/class.js"></script>
</body></html>`;
}

const notice = (text, kind = 'info') => (text ? `<p class="notice ${kind}" role="${kind === 'error' ? 'alert' : 'status'}">${esc(text)}</p>` : '');

export function signInPage(tx, { preToken, error, email = '' }) {
  const { t } = tx;
  return layout(tx, t('signInTitle'), `<h1>${esc(t('signInTitle'))}</h1>${notice(error, 'error')}
<form method="post" action="/class/sign-in" class="card narrow">
<input type="hidden" name="csrf" value="${esc(preToken)}">
<label>${esc(t('email'))}<input type="email" name="email" value="${esc(email)}" autocomplete="username" required autofocus></label>
<label>${esc(t('password'))}<input type="password" name="password" autocomplete="current-password" required></label>
<button type="submit">${esc(t('signIn'))}</button></form>`);
}

export function classPage(tx, { teacher, csrf, rows, message }) {
  const { t } = tx;
  const head = [
    ['student', 'text'], ['code', 'text'], ['week', 'number'], ['month', 'number'], ['daysActive', 'number'], ['lastActive', 'text'],
  ].map(([key, type]) => `<th scope="col" aria-sort="none" data-type="${type}"><button type="button">${esc(t(key))}</button></th>`).join('')
    + `<th scope="col">${esc(t('levels'))}</th><th scope="col">${esc(t('trend'))}</th><th scope="col">${esc(t('consent'))}</th>`;
  const body = rows.map((r) => {
    const levels = Object.entries(r.levels).map(([ex, n]) => `<li>${esc(tx.exercise(ex))}: ${n}</li>`).join('');
    return `<tr class="${r.idle ? 'idle' : ''}">
<th scope="row" data-sort="${esc(`${r.last_name} ${r.first_name}`)}"><a href="/class/students/${r.id}">${esc(r.last_name)} ${esc(r.first_name)}</a>${r.idle ? ` <span class="badge">${esc(t('idle'))}</span>` : ''}</th>
<td data-sort="${esc(r.code)}">${esc(r.code)}</td>
<td data-sort="${r.week}">${fmtMinutes(r.week)}</td><td data-sort="${r.month}">${fmtMinutes(r.month)}</td>
<td data-sort="${r.days}">${r.days}</td><td data-sort="${r.last_active ?? 0}">${r.last_active ? fmtDate(r.last_active) : esc(t('never'))}</td>
<td>${levels ? `<ul class="levels">${levels}</ul>` : '–'}</td><td>${sparkline(r.perDay, t('trend'))}</td>
<td>${esc(r.consent ? t('yes') : t('no'))}</td></tr>`;
  }).join('\n');
  const table = rows.length
    ? `<div class="scroll"><table id="class-table"><thead><tr>${head}</tr></thead><tbody>${body}</tbody></table></div>`
    : `<p>${esc(t('noStudents'))}</p>`;
  return layout(tx, `${t('title')} · ${teacher.school_name}`, `<h1>${esc(t('title'))} · ${esc(teacher.school_name)}</h1>
${notice(message)}<p><a class="button" href="/class/export.csv" download>${esc(t('exportCsv'))}</a></p>${table}`, { teacher, csrf });
}

export function studentPage(tx, { teacher, csrf, detail, message, error, today }) {
  const { t } = tx;
  const s = detail.student;
  const here = `/class/students/${s.id}`;
  const passed = detail.passed.length
    ? `<ul>${detail.passed.map((p) => `<li>${esc(tx.exercise(p.exercise))}: ${p.levels}</li>`).join('')}</ul>`
    : '<p>–</p>';
  const runs = detail.exercises.length
    ? detail.exercises.map(([ex, list]) => `<section class="card"><h3>${esc(tx.exercise(ex))} · ${esc(t('runCount'))}: ${list.length}</h3>
<div class="chart" data-chart="points" data-exercise="${esc(ex)}" role="img" aria-label="${esc(`${t('points')}: ${tx.exercise(ex)}`)}"></div>
<details><summary>${esc(t('runList'))}</summary><table><thead><tr>${['date', 'minutes', 'correct', 'wrong', 'points'].map((k) => `<th scope="col">${esc(t(k))}</th>`).join('')}</tr></thead><tbody>
${list.map((r) => `<tr><td>${fmtDate(r.created_at)}</td><td>${fmtMinutes(r.spent_minutes)}</td><td>${r.correct}</td><td>${r.wrong}</td><td>${r.point ?? '–'}</td></tr>`).join('')}
</tbody></table></details></section>`).join('')
    : `<p>${esc(t('noPractice'))}</p>`;
  const consents = detail.consents.length
    ? `<ul>${detail.consents.map((c) => `<li>${esc(c.given_on)} · ${esc(t(`method${c.method}`))} · ${esc(c.given_by)}</li>`).join('')}</ul>`
    : `<p>${esc(t('consentNone'))}</p>`;
  const chartData = {
    minutes: { firstDay: detail.firstDay, values: detail.perDay },
    points: Object.fromEntries(detail.exercises.map(([ex, list]) => [ex, list.map((r) => [Math.floor(r.created_at / 1000), r.point ?? r.correct])])),
    labels: { minutes: t('minutes'), points: t('points') },
  };
  const hidden = `<input type="hidden" name="csrf" value="${esc(csrf)}">`;
  return layout(tx, `${s.last_name} ${s.first_name}`, `<p><a href="/class">← ${esc(t('back'))}</a></p>
<h1>${esc(s.last_name)} ${esc(s.first_name)} <small>${esc(s.code)}</small></h1>${notice(message)}${notice(error, 'error')}
<section class="card"><h2>${esc(t('minutes90'))}</h2><div class="chart" data-chart="minutes" role="img" aria-label="${esc(t('minutes90'))}"></div></section>
<section><h2>${esc(t('levels'))}</h2>${passed}</section>
<section><h2>${esc(t('runs'))}</h2>${runs}</section>
<section class="card"><h2>${esc(t('consent'))}</h2>${consents}
<form method="post" action="${here}/consent" class="grid">${hidden}
<label>${esc(t('givenOn'))}<input type="date" name="givenOn" value="${esc(today)}" required></label>
<label>${esc(t('method'))}<select name="method">${['Form', 'Email', 'InPerson'].map((m) => `<option value="${m}">${esc(t(`method${m}`))}</option>`).join('')}</select></label>
<label>${esc(t('givenBy'))}<input type="text" name="givenBy" maxlength="100" required></label>
<button type="submit">${esc(t('recordConsent'))}</button></form></section>
<section class="card"><h2>${esc(t('dataTitle'))}</h2><p><a class="button" href="${here}/data.json" download>${esc(t('exportJson'))}</a></p>
<h3>${esc(t('deleteTitle'))}</h3><p>${esc(t('deleteWarn'))}</p>
<form method="post" action="${here}/delete" class="grid">${hidden}
<label>${esc(t('deleteConfirm'))}<input type="text" name="confirm" autocomplete="off" required></label>
<button type="submit" class="danger">${esc(t('deleteButton'))}</button></form></section>
<script type="application/json" id="chart-data">${jsonForScript(chartData)}</script>`, { teacher, csrf, here, scripts: true });
}

export function messagePage(tx, text, { teacher, csrf } = {}) {
  return layout(tx, text, `${notice(text, 'error')}<p><a href="/class">${esc(tx.t('back'))}</a></p>`, { teacher, csrf });
}
