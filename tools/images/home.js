// Pictures of the home page and of the shared frame: background, logo, mascot, flags,
// avatars and the teeth strip.
'use strict';
const { execFileSync } = require('child_process');
const { C, render, renderAtDisplaySize, svgDoc, twemoji, emoji, imagesDir } = require('./lib/render');
const { brain, monster } = require('./lib/art');
const path = require('path');

// --- Background: calm, light, a few playful outline shapes near the edges. -----------------
function background() {
    const W = 1280, H = 720; // window units
    const plus = (x, y, s, col, rot) => `<g transform="translate(${x} ${y}) rotate(${rot})">` +
        `<path d="M${-s} 0H${s}M0 ${-s}V${s}" stroke="${col}" stroke-width="${s * 0.55}" stroke-linecap="round"/></g>`;
    const ring = (x, y, r, col, w) => `<circle cx="${x}" cy="${y}" r="${r}" fill="none" stroke="${col}" stroke-width="${w}"/>`;
    const dot = (x, y, r, col) => `<circle cx="${x}" cy="${y}" r="${r}" fill="${col}"/>`;
    const tri = (x, y, s, col, rot) => `<g transform="translate(${x} ${y}) rotate(${rot})">` +
        `<path d="M0 ${-s}L${s * 0.87} ${s * 0.5}L${-s * 0.87} ${s * 0.5}Z" fill="none" stroke="${col}" ` +
        `stroke-width="${s * 0.32}" stroke-linejoin="round"/></g>`;
    const squiggle = (x, y, col, rot) => `<g transform="translate(${x} ${y}) rotate(${rot})">` +
        `<path d="M-36 0q9-12 18 0t18 0t18 0t18 0" fill="none" stroke="${col}" stroke-width="6" stroke-linecap="round"/></g>`;
    const blue = '#DDE7F2', orange = '#F8DFC6', yellow = '#F8E7C4', green = '#D6EDE4';
    const s = `<rect width="${W}" height="${H}" fill="${C.page}"/>
<circle cx="-40" cy="-60" r="300" fill="#E8EFF7"/>
<circle cx="1330" cy="780" r="340" fill="#E8EFF7"/>
<circle cx="1240" cy="-40" r="150" fill="#EDF1F5"/>
<circle cx="40" cy="760" r="170" fill="#EBF0F5"/>
${ring(250, 120, 26, blue, 8)}${plus(120, 330, 14, orange, 15)}${tri(90, 560, 22, yellow, -12)}
${squiggle(300, 640, blue, -8)}${dot(200, 470, 8, blue)}${dot(380, 60, 6, orange)}
${ring(1080, 130, 20, orange, 7)}${plus(1190, 300, 15, blue, 30)}${tri(1150, 520, 24, green, 18)}
${squiggle(980, 660, yellow, 6)}${dot(1220, 430, 9, yellow)}${dot(900, 70, 7, blue)}
${ring(1010, 420, 12, blue, 5)}${dot(60, 200, 5, green)}${squiggle(980, 40, green, 0)}
${plus(460, 690, 10, green, 0)}${ring(760, 700, 14, yellow, 6)}${plus(720, 26, 10, yellow, 10)}`;
    renderAtDisplaySize(svgDoc(W, H, s), 'bg.png', W, H);
}

// --- Logo: the brain emblem and the wordmark "Lumivo Memory" in Nunito ExtraBold. ----------
// Drawn on a wide canvas, then trimmed to the ink and given an even margin, so the text width
// comes from the font itself. `finalHeight`, when given, is the height of the trimmed picture.
function logo(out, height, finalHeight) {
    const s = `<g transform="translate(0 0)">${brain('lg')}</g>
<text x="222" y="146" font-family="Nunito" font-weight="800" font-size="128" letter-spacing="-1">
<tspan fill="${C.navy}">Lumivo</tspan><tspan fill="${C.orange}" dx="28">Memory</tspan></text>`;
    const file = render(svgDoc(1400, 200, s), out, 1400 * height / 200, height);
    const pad = Math.round(height * 0.04);
    execFileSync('/usr/bin/convert', [file, '-trim', '+repage', '-bordercolor', 'none', '-border', String(pad),
        '-gravity', 'center', '-background', 'none', '-strip', file]);
    if (finalHeight)
        execFileSync('/usr/bin/convert', [file, '-filter', 'Lanczos', '-resize', `x${finalHeight}`, '-strip',
            '-define', 'png:exclude-chunks=date,time', file]);
}

// --- Mascot. -------------------------------------------------------------------------------
// Shown 330 units high on the home page.
function splashMonster() {
    renderAtDisplaySize(svgDoc(420, 450, monster()), 'splashMonster.png', 308, 330);
}

// --- Flags in their true proportions. ------------------------------------------------------
function flagMongolia() {
    // 1:2, three equal vertical bands; the Soyombo (Twemoji's drawing) in the hoist band.
    const W = 400, H = 200, band = W / 3;
    const m = twemoji('1f1f2-1f1f3').match(/<g fill="#F9CF01">[\s\S]*<\/g>/);
    if (!m) throw new Error('Soyombo not found in the Twemoji flag');
    // The emoji draws the fire on top as one tongue; the emblem has three.
    const oneFlame = 'm-.785-2.946c0 .759-.352.982-.786.982s-.786-.223-.786-.982C5.214 8.008 5.754 7 6 7s.786 1.008.786 1.768z';
    if (!m[0].includes(oneFlame)) throw new Error('flame not found in the Twemoji flag');
    const fire = 'M6 6.75C6.5 7.55 6.8 8.25 6.8 8.95 6.8 9.55 6.45 9.95 6 9.95S5.2 9.55 5.2 8.95C5.2 8.25 5.5 7.55 6 6.75z' +
        'M4.85 7.85C5.15 8.4 5.45 8.95 5.4 9.45 5.37 9.8 5.1 9.98 4.82 9.95 4.47 9.9 4.3 9.6 4.33 9.22 4.37 8.75 4.6 8.3 4.85 7.85z' +
        'M7.15 7.85C6.85 8.4 6.55 8.95 6.6 9.45 6.63 9.8 6.9 9.98 7.18 9.95 7.53 9.9 7.7 9.6 7.67 9.22 7.63 8.75 7.4 8.3 7.15 7.85z';
    m[0] = m[0].replace(oneFlame, fire);
    // The Soyombo spans x 1.286..10.714 and y 7..29.25 in the emoji's box.
    const scale = (0.8 * H) / 22.25;
    const tx = band / 2 - 6 * scale, ty = H / 2 - 18.125 * scale;
    const s = `<rect width="${W}" height="${H}" fill="#C4272F"/><rect x="${band}" width="${band}" height="${H}" fill="#015197"/>` +
        `<g transform="translate(${tx.toFixed(2)} ${ty.toFixed(2)}) scale(${scale.toFixed(4)})">${m[0]}</g>`;
    render(svgDoc(W, H, s), 'general/mn.png', W, H);
}

function flagUnitedStates() {
    // 10:19 with the standard construction: 13 stripes, a canton of 0.76 x 7/13, 50 stars.
    const H = 200, W = 380, u = H; // all proportions in units of the hoist
    let s = `<rect width="${W}" height="${H}" fill="#FFFFFF"/>`;
    for (let i = 0; i < 13; i += 2) s += `<rect y="${(i * H / 13).toFixed(3)}" width="${W}" height="${(H / 13).toFixed(3)}" fill="#B22234"/>`;
    s += `<rect width="${0.76 * u}" height="${(7 * H / 13).toFixed(3)}" fill="#3C3B6E"/>`;
    const E = 0.054 * u, G = 0.063 * u, K = 0.0616 * u;
    const star = (cx, cy) => {
        let d = '';
        for (let k = 0; k < 10; k++) {
            const r = k % 2 ? K / 2 * 0.382 : K / 2;
            const a = -Math.PI / 2 + k * Math.PI / 5;
            d += (k ? 'L' : 'M') + (cx + r * Math.cos(a)).toFixed(2) + ' ' + (cy + r * Math.sin(a)).toFixed(2);
        }
        return d + 'Z';
    };
    let d = '';
    for (let row = 0; row < 9; row++) {
        const n = row % 2 ? 5 : 6;
        for (let j = 0; j < n; j++) d += star(G * (row % 2 ? 2 * j + 2 : 2 * j + 1), E * (row + 1));
    }
    s += `<path d="${d}" fill="#FFFFFF"/>`;
    render(svgDoc(W, H, s), 'general/us.png', W, H);
}

// --- Avatars: five animal friends (Twemoji) on discs of their avatar colour. ---------------
const avatars = [
    { colour: '#09B5A4', emoji: '1f98a' }, // fox
    { colour: '#42547F', emoji: '1f43c' }, // panda
    { colour: '#D88400', emoji: '1f430' }, // rabbit
    { colour: '#5C9816', emoji: '1f981' }, // lion
    { colour: '#7D4BA2', emoji: '1f431' }, // cat
];
function avatarPictures() {
    avatars.forEach((a, i) => {
        const s = `<circle cx="128" cy="128" r="128" fill="${a.colour}"/>` +
            `<circle cx="128" cy="128" r="112" fill="#FFFFFF" opacity="0.14"/>` + emoji(a.emoji, 38, 42, 180);
        render(svgDoc(256, 256, s), `general/avatar${i + 1}.png`, 320, 320);
    });
}

// --- Teeth strip: a serrated grey 50 edge that sits on top of a grey 50 block. -------------
// 24 x 6 pixels: two teeth, drawn at half size (3 px high) in the window.
function teeth() {
    const s = `<path d="M0 6L6 0L12 6L18 0L24 6Z" fill="${C.grey50}"/>`;
    render(svgDoc(24, 6, s), 'general/teeth.png', 24, 6);
}

// The interface logo is shown 40 units high (the home page) or less; the large one is kept
// for print.
const jobs = { background, logo: () => {
        logo('general/logo.png', 300, 40); logo('general/logo@2x.png', 300, 80); logo('logo.png', 300); },
    splashMonster, flags: () => { flagMongolia(); flagUnitedStates(); }, avatars: avatarPictures, teeth };
const only = process.argv.slice(2);
for (const [name, job] of Object.entries(jobs)) if (!only.length || only.includes(name)) job();
console.log('home pictures written under', path.relative(process.cwd(), imagesDir) || imagesDir);
