// Procedural black-and-white abstract shapes. The same seed always draws the same picture.

function mulberry32(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const f = (n) => Number(n.toFixed(2));

/** Closed smooth path through points (Catmull-Rom turned into cubic Béziers). */
function smoothPath(points) {
  const n = points.length;
  let d = `M${f(points[0][0])},${f(points[0][1])}`;
  for (let i = 0; i < n; i++) {
    const p0 = points[(i - 1 + n) % n];
    const p1 = points[i];
    const p2 = points[(i + 1) % n];
    const p3 = points[(i + 2) % n];
    const c1 = [p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6];
    const c2 = [p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6];
    d += `C${f(c1[0])},${f(c1[1])} ${f(c2[0])},${f(c2[1])} ${f(p2[0])},${f(p2[1])}`;
  }
  return `${d}Z`;
}

const polyPath = (points) => `M${points.map((p) => `${f(p[0])},${f(p[1])}`).join('L')}Z`;

function outline(rand, cx, cy, scale) {
  const kind = Math.floor(rand() * 3);
  const count = 5 + Math.floor(rand() * 7);
  const turn = rand() * Math.PI * 2;
  const points = [];
  for (let i = 0; i < count; i++) {
    const angle = turn + (i / count) * Math.PI * 2 + (rand() - 0.5) * (Math.PI / count);
    let radius = scale * (0.55 + rand() * 0.45);
    if (kind === 2 && i % 2 === 1) radius *= 0.45; // spiky
    points.push([cx + Math.cos(angle) * radius, cy + Math.sin(angle) * radius]);
  }
  return kind === 0 ? smoothPath(points) : polyPath(points);
}

function fillPattern(rand, id) {
  const kind = Math.floor(rand() * 6);
  const angle = Math.floor(rand() * 180);
  const step = 6 + Math.floor(rand() * 8);
  const half = step / 2;
  switch (kind) {
    case 0:
      return { fill: '#000', defs: '' };
    case 1: // stripes
      return {
        fill: `url(#${id})`,
        defs: `<pattern id="${id}" width="${step}" height="${step}" patternUnits="userSpaceOnUse" patternTransform="rotate(${angle})"><rect width="${f(half)}" height="${step}" fill="#000"/></pattern>`,
      };
    case 2: // dots
      return {
        fill: `url(#${id})`,
        defs: `<pattern id="${id}" width="${step}" height="${step}" patternUnits="userSpaceOnUse" patternTransform="rotate(${angle})"><rect width="${step}" height="${step}" fill="#fff"/><circle cx="${f(half)}" cy="${f(half)}" r="${f(step * 0.3)}" fill="#000"/></pattern>`,
      };
    case 3: // checks
      return {
        fill: `url(#${id})`,
        defs: `<pattern id="${id}" width="${step}" height="${step}" patternUnits="userSpaceOnUse" patternTransform="rotate(${angle})"><rect width="${step}" height="${step}" fill="#fff"/><rect width="${f(half)}" height="${f(half)}" fill="#000"/><rect x="${f(half)}" y="${f(half)}" width="${f(half)}" height="${f(half)}" fill="#000"/></pattern>`,
      };
    case 4: // cross-hatching
      return {
        fill: `url(#${id})`,
        defs: `<pattern id="${id}" width="${step}" height="${step}" patternUnits="userSpaceOnUse" patternTransform="rotate(${angle})"><rect width="${step}" height="${step}" fill="#fff"/><path d="M0,0L${step},${step}M${step},0L0,${step}" stroke="#000" stroke-width="${f(step * 0.18)}"/></pattern>`,
      };
    default: // waves
      return {
        fill: `url(#${id})`,
        defs: `<pattern id="${id}" width="${step * 2}" height="${step}" patternUnits="userSpaceOnUse" patternTransform="rotate(${angle})"><rect width="${step * 2}" height="${step}" fill="#fff"/><path d="M0,${f(half)}Q${f(half)},0 ${step},${f(half)}T${step * 2},${f(half)}" fill="none" stroke="#000" stroke-width="${f(step * 0.25)}"/></pattern>`,
      };
  }
}

/** An SVG document of `size` × `size` pixels for the seed. */
export function abstractSvg(seed, size) {
  const rand = mulberry32(seed);
  const main = outline(rand, 50, 50, 44);
  const pattern = fillPattern(rand, 'p');
  const parts = [`<path d="${main}" fill="${pattern.fill}" stroke="#000" stroke-width="2.5" stroke-linejoin="round"/>`];
  // Details inside the shape: a white hole, black spots or a ring.
  const extras = Math.floor(rand() * 4);
  for (let i = 0; i < extras; i++) {
    const cx = 35 + rand() * 30;
    const cy = 35 + rand() * 30;
    const r = 5 + rand() * 10;
    const kind = Math.floor(rand() * 3);
    if (kind === 0) parts.push(`<path d="${outline(rand, cx, cy, r)}" fill="#fff" stroke="#000" stroke-width="2"/>`);
    else if (kind === 1) parts.push(`<circle cx="${f(cx)}" cy="${f(cy)}" r="${f(r * 0.6)}" fill="#000" stroke="#fff" stroke-width="1.5"/>`);
    else parts.push(`<circle cx="${f(cx)}" cy="${f(cy)}" r="${f(r)}" fill="none" stroke="#fff" stroke-width="3"/>`);
  }
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${size}" height="${size}" viewBox="0 0 100 100"><defs>${pattern.defs}</defs><rect width="100" height="100" fill="#fff"/>${parts.join('')}</svg>`;
}
