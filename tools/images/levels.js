// Level pictures (the rungs of the level ladder, drawn in a 60 px disc and at 70 x 70 on the
// badge), the level-passed badge, the peg tile pictures, the suit pictures and the window icons.
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { C, render, svgDoc, tint, work, assetsDir, imagesDir } = require('./lib/render');
const { SUIT_PATHS, suitColour, star } = require('./lib/shapes');
const { brain } = require('./lib/art');
const { box, rrect, disc, font, cube } = require('./exercises');

// --- Level pictures ----------------------------------------------------------------------
// A rising ladder of medals: the colour climbs from green through blue to orange, and the
// shape grows from a plain disc (1-2) to a disc with ribbons (3-4), a rosette (5-6) and a
// starred rosette with a crown of stars (7-8). Level 9, the "Athlete" rung, is a gold cup.
const LEVEL_COLOURS = ['#5CCB9F', '#2BB07F', '#4DB0F5', '#1790FF', '#556CD6', '#003A6F', '#F5A54A', '#E8771E'];

function scallop(cx, cy, rOut, rIn, n) {
    let d = '';
    for (let k = 0; k < 2 * n; k++) {
        const r = k % 2 ? rIn : rOut;
        const a = (-90 + k * 180 / n) * Math.PI / 180;
        d += (k ? 'L' : 'M') + (cx + r * Math.cos(a)).toFixed(2) + ' ' + (cy + r * Math.sin(a)).toFixed(2);
    }
    return d + 'Z';
}

function ribbons(col) {
    const dark = tint(col, -0.2);
    return `<path d="M72 120L52 188L74 176L88 196L104 128Z" fill="${dark}"/>` +
        `<path d="M128 120L148 188L126 176L112 196L96 128Z" fill="${col}"/>`;
}

function level(n) {
    const col = LEVEL_COLOURS[n - 1];
    const ring = tint(col, -0.22);
    const tier = Math.ceil(n / 2); // 1..4
    let s = '';
    if (tier >= 2) s += ribbons(tier === 4 ? C.navy : tint(col, 0.1));
    const cy = tier >= 2 ? 92 : 100;
    const r = tier >= 2 ? 64 : 74;
    if (tier >= 3) {
        s += `<path d="${scallop(100, cy, r + 16, r + 4, tier === 4 ? 12 : 16)}" fill="${ring}" stroke="${ring}" stroke-width="6" stroke-linejoin="round"/>`;
    }
    s += `<circle cx="100" cy="${cy + 4}" r="${r}" fill="${C.navy}" opacity="0.12"/>`;
    s += `<circle cx="100" cy="${cy}" r="${r}" fill="${ring}"/>`;
    s += `<circle cx="100" cy="${cy}" r="${r - 9}" fill="${col}"/>`;
    s += `<path d="M${100 - (r - 9)} ${cy}a${r - 9} ${r - 9} 0 0 1 ${2 * (r - 9)} 0Z" fill="#FFFFFF" opacity="0.12"/>`;
    if (tier === 4) {
        s += star(100, cy - r - 8, 17, C.yellow, 0.48) + star(62, cy - r + 8, 11, C.yellow, 0.48) + star(138, cy - r + 8, 11, C.yellow, 0.48);
    }
    const size = tier >= 2 ? 84 : 96;
    s += `<text x="100" y="${cy + size * 0.36}" text-anchor="middle" ${font(size, '#FFFFFF')}>${n}</text>`;
    return s;
}

function trophy() {
    const gold = C.yellow, deep = C.orange;
    return `<path d="M62 46H38a8 8 0 0 0-8 8c0 24 14 40 38 44" fill="none" stroke="${deep}" stroke-width="11" stroke-linecap="round"/>` +
        `<path d="M138 46h24a8 8 0 0 1 8 8c0 24-14 40-38 44" fill="none" stroke="${deep}" stroke-width="11" stroke-linecap="round"/>` +
        `<path d="M54 30H146V70C146 104 126 122 100 124 74 122 54 104 54 70Z" fill="${gold}"/>` +
        `<path d="M112 30H146V70C146 104 126 122 100 124 116 112 112 60 112 30Z" fill="${deep}" opacity="0.35"/>` +
        `<rect x="48" y="22" width="104" height="16" rx="8" fill="${deep}"/>` +
        `<rect x="90" y="122" width="20" height="26" fill="${deep}"/>` +
        `<path d="M70 160C70 148 80 144 100 144S130 148 130 160Z" fill="${deep}"/>` +
        `<rect x="56" y="158" width="88" height="30" rx="8" fill="${C.navy}"/>` +
        `<rect x="76" y="166" width="48" height="14" rx="4" fill="${gold}"/>` +
        star(98, 74, 24, '#FFFFFF', 0.48) +
        `<path d="M66 44v28" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" opacity="0.6"/>`;
}

function levelPictures() {
    for (let n = 1; n <= 8; n++) render(svgDoc(200, 200, level(n)), `general/level${n}.png`, 200, 200);
    render(svgDoc(200, 200, trophy()), 'general/level9.png', 200, 200);
}

// --- Level-passed badge: 400 x 300, a medallion whose centre holds the 70 x 70 level ------
// picture 15 px from the top (centre at 200, 50), laurels, ribbons, a banner and confetti.
function badge() {
    const laurel = (side) => {
        let s = '';
        for (let k = 0; k < 7; k++) {
            const deg = 118 + k * 15;
            const th = deg * Math.PI / 180;
            const rr = 64 + (k % 2 ? 7 : -3);
            const x = 200 + rr * Math.cos(th), y = 60 + rr * Math.sin(th);
            const xx = side < 0 ? x : 400 - x;
            const rot = side < 0 ? deg : 180 - deg;
            s += `<ellipse cx="${xx.toFixed(1)}" cy="${y.toFixed(1)}" rx="7" ry="15" transform="rotate(${rot} ${xx.toFixed(1)} ${y.toFixed(1)})" fill="${k % 2 ? '#2BB07F' : C.greenMain}"/>`;
        }
        return s;
    };
    const confetti = [[40, 40, C.orange, 20], [70, 120, C.blue100, -30], [345, 36, C.greenMain, 40], [360, 130, C.red, 10],
        [24, 200, C.yellow, -20], [380, 210, C.blue200, 30], [110, 20, C.red, 60], [292, 16, C.yellow, -40],
        [60, 270, C.greenMain, 15], [340, 272, C.orange, -15]];
    let s = '';
    s += `<circle cx="200" cy="142" r="124" fill="${C.blue50}"/>`;
    for (const [x, y, c, r] of confetti) s += `<rect x="${x - 7}" y="${y - 3.5}" width="14" height="7" rx="3" fill="${c}" transform="rotate(${r} ${x} ${y})"/>`;
    s += star(90, 96, 9, C.yellow) + star(312, 92, 11, C.yellow) + star(150, 12, 6, C.orange) + star(258, 18, 7, C.blue100);
    // ribbon tails behind the medallion
    s += `<path d="M172 80L150 184L172 170L186 192L204 96Z" fill="${C.blue200}"/>`;
    s += `<path d="M228 80L250 184L228 170L214 192L196 96Z" fill="${C.navy}"/>`;
    // laurels
    s += laurel(-1) + laurel(1);
    // medallion
    s += `<circle cx="200" cy="54" r="50" fill="${C.navy}" opacity="0.12"/>`;
    s += `<path d="${scallop(200, 50, 52, 45, 20)}" fill="${C.orange}" stroke="${C.orange}" stroke-width="4" stroke-linejoin="round"/>`;
    s += `<circle cx="200" cy="50" r="44" fill="${C.yellow}"/>`;
    s += `<circle cx="200" cy="50" r="38" fill="#FFFFFF"/>`;
    // banner
    s += `<path d="M86 196H118V246H86L100 221Z" fill="${tint(C.orange, -0.2)}"/><path d="M314 196H282V246H314L300 221Z" fill="${tint(C.orange, -0.2)}"/>`;
    s += `<path d="M110 236L118 246V236Z" fill="${tint(C.orange, -0.4)}"/><path d="M290 236L282 246V236Z" fill="${tint(C.orange, -0.4)}"/>`;
    s += `<rect x="110" y="186" width="180" height="50" rx="6" fill="${C.orange}"/>`;
    s += star(160, 211, 14, '#FFFFFF', 0.48) + star(200, 209, 18, '#FFFFFF', 0.48) + star(240, 211, 14, '#FFFFFF', 0.48);
    render(svgDoc(400, 300, s), 'badge.png', 400, 300);
}

// --- Peg tile pictures: a number linked to a picture. ------------------------------------
function rainbowCard(x, y) {
    const bands = [C.redDark, C.orange, C.yellow, C.greenMain, C.blue100, C.blue400];
    let s = box(x, y, 112, 132, 18, '#FFFFFF');
    bands.forEach((c, i) => {
        const r = 44 - i * 6.5;
        s += `<path d="M${x + 56 - r} ${y + 86}a${r} ${r} 0 0 1 ${2 * r} 0" fill="none" stroke="${c}" stroke-width="7"/>`;
    });
    s += `<circle cx="${x + 22}" cy="${y + 92}" r="12" fill="${C.blue50}"/><circle cx="${x + 34}" cy="${y + 96}" r="10" fill="${C.blue50}"/>`;
    s += `<circle cx="${x + 90}" cy="${y + 92}" r="12" fill="${C.blue50}"/><circle cx="${x + 78}" cy="${y + 96}" r="10" fill="${C.blue50}"/>`;
    s += `<rect x="${x + 24}" y="${y + 108}" width="64" height="10" rx="5" fill="${C.grey200}"/>`;
    return s;
}

function nailWords() {
    let s = disc(C.blue50);
    // the nail and the number tag hanging from it
    s += `<path d="M102 52L60 96" stroke="${C.grey400}" stroke-width="4"/><path d="M102 52L144 96" stroke="${C.grey400}" stroke-width="4"/>`;
    s += `<g transform="rotate(-8 102 140)">${box(44, 88, 116, 112, 22, C.orange)}` +
        `<circle cx="102" cy="108" r="8" fill="${C.blue50}"/>` +
        `<text x="102" y="180" text-anchor="middle" ${font(64, '#FFFFFF')}>07</text></g>`;
    s += `<circle cx="102" cy="50" r="14" fill="${C.grey400}"/><circle cx="98" cy="46" r="5" fill="#FFFFFF" opacity="0.5"/>`;
    s += `<path d="M92 212C98 256 146 266 170 244" fill="none" stroke="${C.navy}" stroke-width="7" stroke-dasharray="1 13" stroke-linecap="round"/>`;
    s += `<g transform="rotate(6 230 200)">${rainbowCard(168, 140)}</g>`;
    render(svgDoc(320, 320, s), 'nailWords.png', 320, 320);
}

function schoolNailWords() {
    let s = disc('#FFF1D9');
    s += cube(52, 86, 92, C.orange, '7');
    s += `<path d="M110 198C124 238 164 244 182 228" fill="none" stroke="${C.navy}" stroke-width="8" stroke-linecap="round"/>`;
    s += `<path d="M168 222L186 226L178 242" fill="none" stroke="${C.navy}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>`;
    s += `<g transform="rotate(6 230 180)">${rainbowCard(172, 110)}</g>`;
    render(svgDoc(320, 320, s), 'schoolNailWords.png', 320, 320);
}

// --- Suit pictures (worksheets), 256 x 256. ----------------------------------------------
function suits() {
    for (const [name, s] of [['spade', 'S'], ['heart', 'H'], ['club', 'C'], ['diamond', 'D']]) {
        render(svgDoc(100, 100, `<path d="${SUIT_PATHS[s]}" fill="${suitColour(s)}"/>`), `${name}.png`, 256, 256);
    }
}

// --- Window icons ------------------------------------------------------------------------
function icons() {
    const dir = path.join(assetsDir, 'icons');
    fs.mkdirSync(dir, { recursive: true });
    const art = `<rect x="8" y="12" width="240" height="240" rx="56" fill="${C.navy}" opacity="0.18"/>` +
        `<rect x="8" y="6" width="240" height="240" rx="56" fill="#FFFFFF" stroke="${C.grey200}" stroke-width="3"/>` +
        `<g transform="translate(28 24) scale(1.0)">${brain('ic')}</g>`;
    const svg = svgDoc(256, 256, art);
    const sizes = [16, 24, 32, 48, 64, 128, 256, 512];
    const tmp = {};
    for (const sz of sizes) tmp[sz] = render(svg, path.join(work(), `icon-${sz}.png`), sz, sz);
    fs.copyFileSync(tmp[32], path.join(dir, '32x32.png'));
    fs.copyFileSync(tmp[128], path.join(dir, '128x128.png'));
    fs.copyFileSync(tmp[256], path.join(dir, '128x128@2x.png'));
    execFileSync('/usr/bin/convert', [16, 24, 32, 48, 64, 128, 256].map((s) => tmp[s]).concat([path.join(dir, 'icon.ico')]));
    try {
        execFileSync('png2icns', [path.join(dir, 'icon.icns'), tmp[16], tmp[32], tmp[48], tmp[128], tmp[256], tmp[512]],
                     { stdio: ['ignore', 'ignore', 'inherit'] });
    } catch (e) {
        console.error('png2icns (icnsutils) is missing: icon.icns not written');
    }
}

const jobs = { levels: levelPictures, badge, nail: () => { nailWords(); schoolNailWords(); }, suits, icons };
const only = process.argv.slice(2);
for (const [name, job] of Object.entries(jobs)) if (!only.length || only.includes(name)) job();
