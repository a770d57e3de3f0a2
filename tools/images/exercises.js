// The exercise pictures (exercise tiles, drawn at 80 x 80, or 120 x 120 for school students)
// and the peg tile pictures. 320 x 320, transparent, on a soft disc.
'use strict';
const { C, render, svgDoc, tint } = require('./lib/render');
const { card, star, suit } = require('./lib/shapes');

const SIZE = 320;
const font = (size, fill, weight = 800) => `font-family="Nunito" font-weight="${weight}" font-size="${size}" fill="${fill}"`;
const shadow = (d) => `<path d="${d}" fill="${C.navy}" opacity="0.10" transform="translate(4 8)"/>`;
const rrect = (x, y, w, h, r) => `M${x + r} ${y}H${x + w - r}A${r} ${r} 0 0 1 ${x + w} ${y + r}V${y + h - r}` +
    `A${r} ${r} 0 0 1 ${x + w - r} ${y + h}H${x + r}A${r} ${r} 0 0 1 ${x} ${y + h - r}V${y + r}A${r} ${r} 0 0 1 ${x + r} ${y}Z`;
const box = (x, y, w, h, r, fill, extra = '') => shadow(rrect(x, y, w, h, r)) + `<path d="${rrect(x, y, w, h, r)}" fill="${fill}" ${extra}/>`;
const disc = (fill) => `<circle cx="160" cy="160" r="150" fill="${fill}"/>`;
const DISC = C.blue50;
const SCHOOL_DISC = '#FFF1D9';

// A toy block: front face, lighter top and darker side, with a label on the front.
function cube(x, y, s, fill, label) {
    const d = s * 0.26;
    return `<path d="M${x} ${y}L${x + d} ${y - d}H${x + s + d}L${x + s} ${y}Z" fill="${tint(fill, 0.35)}"/>` +
        `<path d="M${x + s} ${y}L${x + s + d} ${y - d}V${y + s - d}L${x + s} ${y + s}Z" fill="${tint(fill, -0.18)}"/>` +
        `<rect x="${x}" y="${y}" width="${s}" height="${s}" rx="${s * 0.06}" fill="${fill}"/>` +
        `<rect x="${x + s * 0.12}" y="${y + s * 0.12}" width="${s * 0.76}" height="${s * 0.76}" rx="${s * 0.1}" fill="#FFFFFF" opacity="0.22"/>` +
        `<text x="${x + s / 2}" y="${y + s * 0.75}" text-anchor="middle" ${font(s * 0.68, '#FFFFFF')}>${label}</text>`;
}

const pictures = {
    randomWords: () => disc(DISC) +
        `<g transform="rotate(-10 150 165)">${box(62, 78, 150, 184, 20, C.blue100)}</g>` +
        box(104, 70, 152, 186, 20, '#FFFFFF') +
        `<text x="124" y="150" ${font(70, C.navy)}>Aa</text>` +
        `<rect x="124" y="176" width="112" height="13" rx="6.5" fill="${C.orange}"/>` +
        `<rect x="124" y="202" width="86" height="13" rx="6.5" fill="${C.grey200}"/>` +
        `<rect x="124" y="228" width="100" height="13" rx="6.5" fill="${C.grey200}"/>`,

    randomNumbers: () => disc(DISC) +
        [[50, 124, -8, C.orange, '1'], [118, 92, 0, C.blue200, '2'], [186, 124, 8, C.greenMain, '3']]
            .map(([x, y, r, f, t]) => `<g transform="rotate(${r} ${x + 42} ${y + 54})">${box(x, y, 84, 108, 20, f)}` +
                `<text x="${x + 42}" y="${y + 80}" text-anchor="middle" ${font(76, '#FFFFFF')}>${t}</text></g>`).join(''),

    randomImages: () => disc(DISC) +
        `<g transform="rotate(10 170 150)">${box(92, 72, 170, 140, 16, C.yellow)}</g>` +
        `<g transform="rotate(-6 150 175)">${box(58, 98, 190, 156, 16, '#FFFFFF')}` +
        `<clipPath id="ph"><rect x="72" y="112" width="162" height="112" rx="8"/></clipPath>` +
        `<g clip-path="url(#ph)"><rect x="72" y="112" width="162" height="112" fill="${C.blue100}"/>` +
        `<circle cx="198" cy="142" r="16" fill="${C.yellow}"/>` +
        `<path d="M60 230L120 160L160 204L186 178L246 236Z" fill="${C.greenMain}"/>` +
        `<path d="M60 236L110 196L150 236Z" fill="#4DBF95"/></g></g>`,

    abstractImages: () => disc(DISC) +
        box(64, 64, 192, 192, 24, '#FFFFFF') +
        `<clipPath id="ab"><rect x="64" y="64" width="192" height="192" rx="24"/></clipPath><g clip-path="url(#ab)">` +
        `<circle cx="122" cy="128" r="38" fill="${C.orange}"/>` +
        `<path d="M176 94L232 190H140Z" fill="${C.blue200}" opacity="0.9" stroke-linejoin="round"/>` +
        `<path d="M64 214C100 182 128 240 164 210S224 198 256 216V256H64Z" fill="${C.greenMain}"/>` +
        `<path d="M92 182c14-14 28 14 42 0s28 14 42 0" fill="none" stroke="${C.navy}" stroke-width="9" stroke-linecap="round"/>` +
        `<rect x="196" y="206" width="30" height="30" rx="6" transform="rotate(20 211 221)" fill="${C.yellow}"/></g>`,

    speedCards: () => disc(DISC) +
        card(112, 150, 92, -16, 'A', 'S') + card(158, 138, 92, 4, 'K', 'H') +
        stopwatch(224, 214, 54),

    randomCards: () => disc(DISC) +
        [[-27, 'A', 'S'], [-9, '7', 'H'], [9, 'K', 'C'], [27, 'Q', 'D']]
            .map(([r, k, s], i) => `<g transform="rotate(${r} 160 330)">${card(160, 146, 96, 0, k, s)}</g>`).join(''),

    namesAndFaces: () => disc(DISC) +
        box(78, 52, 164, 200, 22, '#FFFFFF') +
        `<clipPath id="pf"><rect x="92" y="66" width="136" height="134" rx="14"/></clipPath>` +
        `<g clip-path="url(#pf)"><rect x="92" y="66" width="136" height="134" fill="${C.blue100}"/>` +
        `<path d="M100 210C100 168 128 154 160 154S220 168 220 210Z" fill="${C.navy}"/>` +
        `<rect x="148" y="138" width="24" height="24" rx="8" fill="#F2B48A"/>` +
        `<circle cx="160" cy="118" r="32" fill="#FFCFA8"/>` +
        `<path d="M126 116C124 88 142 78 160 78S198 90 194 116C188 100 176 96 160 98 146 100 134 104 126 116Z" fill="${C.grey400}"/>` +
        `<circle cx="148" cy="122" r="4" fill="${C.navy}"/><circle cx="172" cy="122" r="4" fill="${C.navy}"/>` +
        `<path d="M150 134q10 8 20 0" fill="none" stroke="${C.navy}" stroke-width="4" stroke-linecap="round"/></g>` +
        `<rect x="102" y="214" width="116" height="14" rx="7" fill="${C.orange}"/>` +
        `<rect x="118" y="236" width="84" height="8" rx="4" fill="${C.grey200}"/>`,

    fictionalDates: () => disc(DISC) +
        box(66, 72, 188, 182, 22, '#FFFFFF') +
        `<path d="${rrect(66, 72, 188, 52, 22)}" fill="${C.orange}"/><rect x="66" y="100" width="188" height="24" fill="${C.orange}"/>` +
        `<rect x="104" y="56" width="14" height="38" rx="7" fill="${C.navy}"/><rect x="202" y="56" width="14" height="38" rx="7" fill="${C.navy}"/>` +
        (() => {
            let g = '';
            for (let r = 0; r < 3; r++) for (let c = 0; c < 4; c++) {
                const x = 86 + c * 40, y = 140 + r * 36;
                g += (r === 1 && c === 2)
                    ? `<circle cx="${x + 14}" cy="${y + 12}" r="19" fill="${C.blue200}"/><text x="${x + 14}" y="${y + 20}" text-anchor="middle" ${font(22, '#FFFFFF')}>7</text>`
                    : `<rect x="${x}" y="${y}" width="28" height="24" rx="6" fill="${r === 0 && c < 2 ? C.blue50 : C.grey100}"/>`;
            }
            return g;
        })(),

    binaryNumbers: () => disc(DISC) +
        ['101', '011'].map((row, r) => [...row].map((b, c) => {
            const x = 56 + c * 72, y = 92 + r * 76;
            return b === '1'
                ? box(x, y, 64, 64, 16, C.navy) + `<text x="${x + 32}" y="${y + 48}" text-anchor="middle" ${font(46, '#FFFFFF')}>1</text>`
                : box(x, y, 64, 64, 16, '#FFFFFF', `stroke="${C.blue100}" stroke-width="4"`) + `<text x="${x + 32}" y="${y + 48}" text-anchor="middle" ${font(46, C.blue200)}>0</text>`;
        }).join('')).join(''),

    spokenNumbers: () => disc(DISC) +
        `<path d="M62 140H96L146 98V240L96 198H62Z" fill="${C.navy}" stroke="${C.navy}" stroke-width="14" stroke-linejoin="round"/>` +
        `<path d="M176 132a52 52 0 0 1 0 74" fill="none" stroke="${C.orange}" stroke-width="16" stroke-linecap="round"/>` +
        `<path d="M204 106a90 90 0 0 1 0 126" fill="none" stroke="${C.orange}" stroke-width="16" stroke-linecap="round" opacity="0.55"/>` +
        `<path d="M206 44h64a18 18 0 0 1 18 18v44a18 18 0 0 1-18 18h-30l-20 18v-18h-14a18 18 0 0 1-18-18V62a18 18 0 0 1 18-18Z" fill="${C.yellow}"/>` +
        `<text x="238" y="104" text-anchor="middle" ${font(58, C.navy)}>7</text>`,

    // School pictures: toy blocks, an easel and light bulbs on a warm disc.
    schoolRandomWords: () => disc(SCHOOL_DISC) +
        cube(70, 178, 78, C.redDark, 'А') + cube(158, 178, 78, C.blue200, 'Б') + cube(114, 88, 78, C.greenDark, 'В'),

    schoolRandomNumbers: () => disc(SCHOOL_DISC) +
        cube(70, 178, 78, C.orange, '1') + cube(158, 178, 78, C.blue400, '2') + cube(114, 88, 78, '#2BB07F', '3'),

    schoolRandomImages: () => disc(SCHOOL_DISC) +
        `<path d="M108 270L150 70M212 270L170 70M160 70V280" stroke="#B7773A" stroke-width="12" stroke-linecap="round"/>` +
        box(72, 76, 176, 142, 12, '#FFFFFF', `stroke="#B7773A" stroke-width="8"`) +
        `<clipPath id="ez"><rect x="84" y="88" width="152" height="118" rx="4"/></clipPath><g clip-path="url(#ez)">` +
        `<rect x="84" y="88" width="152" height="118" fill="${C.blue50}"/><circle cx="200" cy="118" r="18" fill="${C.yellow}"/>` +
        `<path d="M74 212L132 142L172 186L196 160L246 212Z" fill="${C.greenMain}"/>` +
        `<path d="M112 112c8-6 14 0 20-4" stroke="${C.blue100}" stroke-width="5" fill="none" stroke-linecap="round"/></g>` +
        `<rect x="60" y="216" width="200" height="14" rx="7" fill="#B7773A"/>` +
        `<g transform="rotate(-35 236 236)"><rect x="226" y="196" width="20" height="70" rx="6" fill="${C.redDark}"/>` +
        `<path d="M226 262H246L236 284Z" fill="#F6D2B0"/><path d="M232 276H240L236 284Z" fill="${C.redDark}"/></g>`,

    schoolBinaryNumbers: () => disc(SCHOOL_DISC) +
        [[82, true], [160, false], [238, true]].map(([x, on]) => bulb(x, 132, on)).join('') +
        [[82, '1'], [160, '0'], [238, '1']].map(([x, t]) =>
            `<text x="${x}" y="270" text-anchor="middle" ${font(50, t === '1' ? C.navy : C.grey300)}>${t}</text>`).join(''),
};

function stopwatch(x, y, r) {
    return `<circle cx="${x + 3}" cy="${y + 7}" r="${r}" fill="${C.navy}" opacity="0.12"/>` +
        `<rect x="${x - 10}" y="${y - r - 22}" width="20" height="20" rx="5" fill="${C.navy}"/>` +
        `<rect x="${x - 18}" y="${y - r - 30}" width="36" height="12" rx="6" fill="${C.navy}"/>` +
        `<rect x="${x + r * 0.62}" y="${y - r * 0.95}" width="16" height="14" rx="4" transform="rotate(45 ${x + r * 0.7} ${y - r * 0.9})" fill="${C.navy}"/>` +
        `<circle cx="${x}" cy="${y}" r="${r}" fill="${C.orange}"/><circle cx="${x}" cy="${y}" r="${r - 11}" fill="#FFFFFF"/>` +
        `<path d="M${x} ${y}L${x} ${y - r + 22}" stroke="${C.navy}" stroke-width="7" stroke-linecap="round"/>` +
        `<path d="M${x} ${y}L${x + 18} ${y + 10}" stroke="${C.redDark}" stroke-width="6" stroke-linecap="round"/>` +
        `<circle cx="${x}" cy="${y}" r="6" fill="${C.navy}"/>`;
}

function bulb(x, y, on) {
    const glass = on ? C.yellow : '#E6E9EE';
    const rim = on ? C.orange : C.grey300;
    return (on ? `<circle cx="${x}" cy="${y}" r="50" fill="${C.yellow}" opacity="0.35"/>` : '') +
        `<path d="M${x - 30} ${y + 4}a30 30 0 1 1 60 0c0 14-10 20-13 32h-34c-3-12-13-18-13-32Z" fill="${glass}" stroke="${rim}" stroke-width="5"/>` +
        `<path d="M${x - 7} ${y + 36}V${y + 14}a7 7 0 0 1 14 0V${y + 36}" fill="none" stroke="${rim}" stroke-width="4" stroke-linecap="round"/>` +
        `<rect x="${x - 17}" y="${y + 38}" width="34" height="10" rx="4" fill="${C.grey400}"/>` +
        `<rect x="${x - 14}" y="${y + 50}" width="28" height="10" rx="4" fill="${C.grey400}"/>` +
        (on ? `<path d="M${x - 14} ${y - 12}a18 18 0 0 1 12-12" stroke="#FFFFFF" stroke-width="5" fill="none" stroke-linecap="round"/>` : '');
}

const only = process.argv.slice(2);
if (require.main === module) for (const [name, draw] of Object.entries(pictures)) {
    if (only.length && !only.includes(name)) continue;
    render(svgDoc(SIZE, SIZE, draw()), `general/exercises/${name}.png`, SIZE, SIZE);
}
module.exports = { pictures, box, rrect, disc, font, cube };
