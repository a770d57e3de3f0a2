// Escaping for server-rendered pages: every value from the database or a request goes through it.
const ENTITIES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };
export const esc = (value) => String(value ?? '').replace(/[&<>"']/g, (c) => ENTITIES[c]);

/** Data for the page's script, safe inside a <script type="application/json"> element. */
export const jsonForScript = (value) => JSON.stringify(value).replace(/</g, '\\u003c');

/** A small line of minutes per day as inline SVG; no script needed. */
export function sparkline(values, label) {
  const w = 120;
  const h = 24;
  const max = Math.max(1, ...values);
  const step = w / Math.max(1, values.length - 1);
  const points = values.map((v, i) => `${(i * step).toFixed(1)},${(h - 1 - (v / max) * (h - 2)).toFixed(1)}`).join(' ');
  return `<svg class="spark" viewBox="0 0 ${w} ${h}" width="${w}" height="${h}" role="img" aria-label="${esc(label)}">`
    + `<polyline points="${points}" fill="none" stroke="currentColor" stroke-width="1.5"/></svg>`;
}
