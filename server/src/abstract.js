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

// Outline kinds: 0 smooth, 1 straight-edged, 2 spiky.
function outlineShape(rand, cx, cy, scale) {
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
  return { d: kind === 0 ? smoothPath(points) : polyPath(points), kind };
}

const outline = (rand, cx, cy, scale) => outlineShape(rand, cx, cy, scale).d;

// Fill kinds: 0 black, 1 stripes, 2 dots, 3 checks, 4 cross-hatching, 5 waves.
function fillPattern(rand, id) {
  const kind = Math.floor(rand() * 6);
  return { ...fillOfKind(rand, id, kind), kind };
}

function fillOfKind(rand, id, kind) {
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

// Larger sets of abstract pictures (a few hundred that a learner must tell apart) need more
// variety than one shape: abstractComposition draws one to three shapes of the same family (the
// outlines, fills and strokes of abstractSvg, black on white) in one of six arrangements, and
// names what it drew in a signature, so a caller can keep a set free of look-alikes by skipping
// seeds whose signature is already taken. abstractSvg itself is unchanged by it.

const OUTLINE_LETTERS = 'rpx'; // round, polygonal, spiky
const FILL_LETTERS = 'KSDCHWO'; // black, stripes, dots, checks, hatching, waves, white
const ARRANGEMENTS = ['single', 'pair', 'corner', 'trio', 'split', 'nest'];

/** A fill of a part; `plain` allows a white fill, `scale` makes the pattern finer on small parts. */
function partFill(rand, id, { plain = false, scale = 1, not = -1 } = {}) {
  let kind = Math.floor(rand() * (plain ? 7 : 6));
  if (kind === not) kind = (kind + 1) % (plain ? 7 : 6);
  if (kind === 6) return { fill: '#fff', defs: '', kind };
  const p = fillOfKind(rand, id, kind);
  const defs = scale === 1 ? p.defs : p.defs.replace('patternTransform="', `patternTransform="scale(${scale}) `);
  return { fill: p.fill, defs, kind };
}

/**
 * The outlines of compositions: the three kinds of outlineShape, but less regular, so that a
 * spiky shape does not come out as a star nor a polygon as a neat pentagon that a child can name.
 */
function looseOutline(rand, cx, cy, scale) {
  const kind = Math.floor(rand() * 3);
  const count = kind === 2 ? 6 + 2 * Math.floor(rand() * 2) : 5 + Math.floor(rand() * 5);
  const turn = rand() * Math.PI * 2;
  const stretch = 0.7 + rand() * 0.3; // squashes the shape along its turn
  const points = [];
  for (let i = 0; i < count; i++) {
    const angle = turn + (i / count) * Math.PI * 2 + (rand() - 0.5) * ((1.4 * Math.PI) / count);
    let radius = scale * (0.6 + rand() * 0.4);
    if (kind === 2 && i % 2 === 1) radius *= 0.3 + rand() * 0.35;
    const x = Math.cos(angle - turn) * radius;
    const y = Math.sin(angle - turn) * radius * stretch;
    points.push([cx + x * Math.cos(turn) - y * Math.sin(turn), cy + x * Math.sin(turn) + y * Math.cos(turn)]);
  }
  return { d: kind === 0 ? smoothPath(points) : polyPath(points), kind };
}

function part(rand, id, cx, cy, scale, fillOptions) {
  const shape = looseOutline(rand, cx, cy, scale);
  const fill = partFill(rand, id, fillOptions);
  return { ...shape, ...fill, code: OUTLINE_LETTERS[shape.kind] + FILL_LETTERS[fill.kind] };
}

const drawPart = (p, halo = false) =>
  (halo ? `<path d="${p.d}" fill="none" stroke="#fff" stroke-width="8" stroke-linejoin="round"/>` : '') +
  `<path d="${p.d}" fill="${p.fill}" stroke="#000" stroke-width="2.5" stroke-linejoin="round"/>`;

/**
 * The picture of the seed as an SVG document of `size` × `size` pixels, and its signature: the
 * arrangement and the outline and fill of every part (for example "pair:rS+xK").
 */
export function abstractComposition(seed, size) {
  const rand = mulberry32(seed);
  const arrangement = ARRANGEMENTS[Math.floor(rand() * ARRANGEMENTS.length)];
  const angle = rand() * Math.PI * 2;
  const cos = Math.cos(angle);
  const sin = Math.sin(angle);
  const defs = [];
  const body = [];
  let signature;
  if (arrangement === 'single') {
    const main = part(rand, 'p0', 50, 50, 44);
    body.push(drawPart(main));
    const extras = 1 + Math.floor(rand() * 3);
    for (let i = 0; i < extras; i++) {
      const cx = 35 + rand() * 30;
      const cy = 35 + rand() * 30;
      const r = 5 + rand() * 10;
      if (rand() < 0.5) body.push(`<path d="${outline(rand, cx, cy, r)}" fill="#fff" stroke="#000" stroke-width="2"/>`);
      else body.push(`<circle cx="${f(cx)}" cy="${f(cy)}" r="${f(r * 0.6)}" fill="#000" stroke="#fff" stroke-width="1.5"/>`);
    }
    defs.push(main.defs);
    signature = main.code;
  } else if (arrangement === 'pair') {
    const a = part(rand, 'p0', 50 - 19 * cos, 50 - 19 * sin, 28, { scale: 0.8 });
    const b = part(rand, 'p1', 50 + 19 * cos, 50 + 19 * sin, 28, { plain: true, scale: 0.8, not: a.kind });
    body.push(drawPart(a), drawPart(b, true));
    defs.push(a.defs, b.defs);
    signature = [a.code, b.code].sort().join('+');
  } else if (arrangement === 'corner') {
    const sx = cos < 0 ? -1 : 1;
    const sy = sin < 0 ? -1 : 1;
    const big = part(rand, 'p0', 50 - 7 * sx, 50 - 7 * sy, 37);
    const small = part(rand, 'p1', 50 + 30 * sx, 50 + 30 * sy, 15, { plain: true, scale: 0.7, not: big.kind });
    body.push(drawPart(big), drawPart(small, true));
    defs.push(big.defs, small.defs);
    signature = `${big.code}>${small.code}`;
  } else if (arrangement === 'trio') {
    const parts = [0, 1, 2].map((i) => {
      const t = angle + (i * Math.PI * 2) / 3;
      return part(rand, `p${i}`, 50 + 23 * Math.cos(t), 50 + 23 * Math.sin(t), 21, { plain: i > 0, scale: 0.7 });
    });
    parts.forEach((p, i) => body.push(drawPart(p, i > 0)));
    defs.push(...parts.map((p) => p.defs));
    signature = parts.map((p) => p.code).sort().join('+');
  } else if (arrangement === 'split') {
    const shape = looseOutline(rand, 50, 50, 44);
    const one = partFill(rand, 'p0');
    const two = partFill(rand, 'p1', { plain: true, not: one.kind });
    // Two half-planes through the centre, across the direction of the angle.
    const far = 150;
    const half = (s) =>
      polyPath([
        [50 - far * sin, 50 + far * cos],
        [50 + far * sin, 50 - far * cos],
        [50 + far * sin + s * far * cos, 50 - far * cos + s * far * sin],
        [50 - far * sin + s * far * cos, 50 + far * cos + s * far * sin],
      ]);
    defs.push(`<clipPath id="c0"><path d="${half(1)}"/></clipPath><clipPath id="c1"><path d="${half(-1)}"/></clipPath>`, one.defs, two.defs);
    body.push(
      `<path d="${shape.d}" fill="${one.fill}" clip-path="url(#c0)"/>`,
      `<path d="${shape.d}" fill="${two.fill}" clip-path="url(#c1)"/>`,
      `<clipPath id="c2"><path d="${shape.d}"/></clipPath>`,
      `<path d="M${f(50 - far * sin)},${f(50 + far * cos)}L${f(50 + far * sin)},${f(50 - far * cos)}" stroke="#000" stroke-width="2.5" clip-path="url(#c2)"/>`,
      `<path d="${shape.d}" fill="none" stroke="#000" stroke-width="2.5" stroke-linejoin="round"/>`,
    );
    signature = OUTLINE_LETTERS[shape.kind] + [FILL_LETTERS[one.kind], FILL_LETTERS[two.kind]].sort().join('|');
  } else {
    const outer = part(rand, 'p0', 50, 50, 44);
    const inner = part(rand, 'p1', 50 + 4 * cos, 50 + 4 * sin, 19, { plain: true, scale: 0.7, not: outer.kind });
    body.push(drawPart(outer), drawPart(inner, true));
    defs.push(outer.defs, inner.defs);
    signature = `${outer.code}(${inner.code})`;
  }
  const svg =
    `<svg xmlns="http://www.w3.org/2000/svg" width="${size}" height="${size}" viewBox="0 0 100 100"><defs>${defs.join('')}</defs>` +
    `<rect width="100" height="100" fill="#fff"/>${body.join('')}</svg>`;
  return { svg, signature: `${arrangement}:${signature}` };
}
