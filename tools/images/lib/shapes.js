// Small reusable drawings: suit symbols, playing cards, stars.
'use strict';
const { C } = require('./render');

// Suit symbols in a 100 x 100 box.
const SUIT_PATHS = {
    S: 'M50 4C62 22 94 38 94 60C94 74 84 82 72 82C64 82 57 78 54 72C55 82 58 90 66 96H34C42 90 45 82 46 72C43 78 36 82 28 82C16 82 6 74 6 60C6 38 38 22 50 4Z',
    H: 'M50 92C20 68 4 50 4 31C4 15 16 5 30 5C40 5 47 11 50 19C53 11 60 5 70 5C84 5 96 15 96 31C96 50 80 68 50 92Z',
    C: 'M50 6A21 21 0 0 1 67.5 38.6A21 21 0 1 1 55 74C56 84 59 90 66 96H34C41 90 44 84 45 74A21 21 0 1 1 32.5 38.6A21 21 0 0 1 50 6Z',
    D: 'M50 2Q68 28 90 50Q68 72 50 98Q32 72 10 50Q32 28 50 2Z',
};
const SUIT_RED = '#E0403F';
const SUIT_BLACK = '#1F2A3C';
const suitColour = (s) => (s === 'H' || s === 'D' ? SUIT_RED : SUIT_BLACK);

// A suit symbol centred at (x, y) with the given size.
function suit(s, x, y, size, fill = suitColour(s)) {
    const k = size / 100;
    return `<path transform="translate(${x - size / 2} ${y - size / 2}) scale(${k})" d="${SUIT_PATHS[s]}" fill="${fill}"/>`;
}

// A small playing card centred at (x, y), rotated by rot degrees, showing rank and suit.
function card(x, y, w, rot, rank, s, opts = {}) {
    const h = w * 1.4;
    const col = suitColour(s);
    const r = w * 0.12;
    return `<g transform="translate(${x} ${y}) rotate(${rot})">` +
        `<rect x="${-w / 2 + 2}" y="${-h / 2 + 5}" width="${w}" height="${h}" rx="${r}" fill="${C.navy}" opacity="0.12"/>` +
        `<rect x="${-w / 2}" y="${-h / 2}" width="${w}" height="${h}" rx="${r}" fill="#FFFFFF" stroke="${opts.stroke || C.grey200}" stroke-width="${w * 0.03}"/>` +
        `<text x="${-w / 2 + w * 0.1}" y="${-h / 2 + w * 0.3}" font-family="Nunito" font-weight="800" font-size="${w * 0.28}" fill="${col}">${rank}</text>` +
        suit(s, -w / 2 + w * 0.2, -h / 2 + w * 0.44, w * 0.18) +
        suit(s, 0, h * 0.08, w * 0.5) + '</g>';
}

// A five-pointed star centred at (x, y) with outer radius r.
function star(x, y, r, fill, inner = 0.45, rot = 0) {
    let d = '';
    for (let k = 0; k < 10; k++) {
        const rr = k % 2 ? r * inner : r;
        const a = (-90 + rot + k * 36) * Math.PI / 180;
        d += (k ? 'L' : 'M') + (x + rr * Math.cos(a)).toFixed(2) + ' ' + (y + rr * Math.sin(a)).toFixed(2);
    }
    return `<path d="${d}Z" fill="${fill}" stroke="${fill}" stroke-width="${r * 0.12}" stroke-linejoin="round"/>`;
}

module.exports = { SUIT_PATHS, suit, suitColour, card, star, SUIT_RED, SUIT_BLACK };
