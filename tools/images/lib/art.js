// Drawings shared by several pictures: the brain emblem of the logo and the mascot.
'use strict';
const { C } = require('./render');

// One hemisphere of the brain emblem in a 200 x 200 box; side -1 is left, +1 right.
function hemisphere(side, fill, id) {
    const cx = 100, cy = 102;
    const bumps = [[-92, 48], [-62, 46], [-30, 50], [0, 52], [30, 50], [62, 46], [92, 44]];
    let s = '';
    for (const [deg, d] of bumps) {
        const a = deg * Math.PI / 180;
        const x = cx + side * 58 * Math.cos(a), y = cy + 58 * Math.sin(a);
        s += `<circle cx="${x.toFixed(1)}" cy="${y.toFixed(1)}" r="${(d / 2.3).toFixed(1)}"/>`;
    }
    s += `<ellipse cx="${cx + side * 34}" cy="${cy}" rx="50" ry="64"/>`;
    const clip = side < 0 ? `x="0" width="${cx - 4}"` : `x="${cx + 4}" width="${cx}"`;
    const folds = `<g fill="none" stroke="#fff" stroke-width="8" stroke-linecap="round" ` +
        `transform="translate(${side < 0 ? 0 : 200} 0) scale(${side < 0 ? 1 : -1} 1)">` +
        '<path d="M84 44c-14 0-22 8-22 20 0 8-10 12-18 12"/>' +
        '<path d="M84 104c-10-16-30-14-36 0-4 8-14 10-20 6"/>' +
        '<path d="M84 156c-14-4-26 4-24 16"/>' +
        '<path d="M60 128c-6 6-16 6-22 0"/></g>';
    return `<clipPath id="${id}"><rect ${clip} y="0" height="200"/></clipPath>` +
        `<g clip-path="url(#${id})" fill="${fill}">${s}</g>` + folds;
}

// The emblem: a two-coloured brain (navy and orange) in a 200 x 200 box.
function brain(prefix = 'b') {
    return hemisphere(-1, C.navy, prefix + 'l') + hemisphere(1, C.orange, prefix + 'r');
}

// The mascot, a round blue monster waving and holding an ace of hearts, in a 420 x 450 box.
function monster() {
    const body = 'M200 78C292 78 336 150 338 240C341 338 300 400 200 400C100 400 59 338 62 240C64 150 108 78 200 78Z';
    const shade = '#4FA3F2';
    const cheek = '#FF9E9E';
    return `
<defs><clipPath id="mbody"><path d="${body}"/></clipPath></defs>
<ellipse cx="200" cy="428" rx="150" ry="15" fill="${C.navy}" opacity="0.10"/>
<path d="M128 118C112 90 112 60 122 42C138 60 156 84 162 104Z" fill="${C.orange}"/>
<path d="M272 118C288 90 288 60 278 42C262 60 244 84 238 104Z" fill="${C.orange}"/>
<path d="M128 118C120 100 118 84 120 70C130 84 138 96 142 110Z" fill="#E07E22"/>
<path d="M272 118C280 100 282 84 280 70C270 84 262 96 258 110Z" fill="#E07E22"/>
<path d="M92 250C66 232 46 200 42 168" stroke="${C.blue100}" stroke-width="34" stroke-linecap="round" fill="none"/>
<circle cx="42" cy="160" r="24" fill="${C.blue100}"/>
<path d="M308 262C330 280 348 296 360 300" stroke="${shade}" stroke-width="34" stroke-linecap="round" fill="none"/>
<ellipse cx="148" cy="404" rx="46" ry="24" fill="${C.blue200}"/>
<ellipse cx="252" cy="404" rx="46" ry="24" fill="${C.blue200}"/>
<path d="${body}" fill="${shade}"/>
<g clip-path="url(#mbody)">
  <path d="${body}" fill="${C.blue100}" transform="translate(-16 -12)"/>
  <ellipse cx="196" cy="352" rx="82" ry="60" fill="${C.blue50}"/>
</g>
<path d="M178 82C180 60 196 50 206 56C198 62 196 72 204 80Z" fill="${C.blue100}"/>
<circle cx="158" cy="196" r="40" fill="#fff"/>
<circle cx="242" cy="196" r="40" fill="#fff"/>
<circle cx="165" cy="204" r="22" fill="${C.navy}"/>
<circle cx="235" cy="204" r="22" fill="${C.navy}"/>
<circle cx="172" cy="196" r="8" fill="#fff"/>
<circle cx="242" cy="196" r="8" fill="#fff"/>
<circle cx="160" cy="213" r="3.5" fill="#fff"/>
<circle cx="230" cy="213" r="3.5" fill="#fff"/>
<ellipse cx="116" cy="262" rx="19" ry="11" fill="${cheek}"/>
<ellipse cx="284" cy="262" rx="19" ry="11" fill="${cheek}"/>
<path d="M160 262C170 300 230 300 240 262Z" fill="${C.navyDark}"/>
<path d="M180 286C190 274 210 274 220 286C210 294 190 294 180 286Z" fill="${C.red}"/>
<path d="M176 262L182 274L188 262Z" fill="#fff"/>
<path d="M212 262L218 274L224 262Z" fill="#fff"/>
<g transform="translate(350 290) rotate(14)">
  <rect x="-30" y="-84" width="64" height="90" rx="9" fill="#fff" stroke="${C.grey200}" stroke-width="3"/>
  <text x="-20" y="-58" font-family="Nunito" font-weight="800" font-size="22" fill="${C.redDark}">A</text>
  <path d="M2-22C-12-34-20-44-12-52C-6-58 0-54 2-48C4-54 10-58 16-52C24-44 16-34 2-22Z" fill="${C.redDark}"/>
</g>
<circle cx="362" cy="300" r="24" fill="${shade}"/>
`;
}

module.exports = { brain, monster };
