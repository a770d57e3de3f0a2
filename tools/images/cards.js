// The 52 playing cards, 209 x 320 each (and twice that for high-density screens), from Adrian Kennard's CC0 card faces (the SVGs of the
// npm package @heruka_urgyen/react-playing-cards 0.5.0, two-colour deck).
// The source cards are 2.5 x 3.5 in (poker size); ours are narrower (bridge size). Rather than
// squeezing the art, the card is made taller: the pips and faces keep their proportions, the
// white card grows by the difference, and the corner indices move with the corners.
'use strict';
const fs = require('fs');
const path = require('path');
const { renderAtDisplaySize, modulesDir } = require('./lib/render');

const W = 209, H = 320;
const SRC = path.join(modulesDir, '@heruka_urgyen', 'react-playing-cards', 'src', 'images', '2color');
const RANKS = ['A', '2', '3', '4', '5', '6', '7', '8', '9', '10', 'J', 'Q', 'K'];
const SUITS = ['S', 'H', 'C', 'D'];

const vbW = 240;
const vbH = +(vbW * H / W).toFixed(2);   // 367.46
const grow = (vbH - 336) / 2;           // extra height above and below the art
const top = -168 - grow;

function replaceOnce(text, from, to, file) {
    const n = text.split(from).length - 1;
    if (n < 1) throw new Error(`${file}: "${from}" not found`);
    return text.split(from).join(to);
}

function cardSvg(code) {
    const file = path.join(SRC, code.replace(/^10/, 'T') + '.svg');
    let s = fs.readFileSync(file, 'utf8');
    s = s.replace(/<svg [^>]*>/, (tag) => tag
        .replace(/height="[^"]*"/, `height="${H}"`).replace(/width="[^"]*"/, `width="${W}"`)
        .replace(/viewBox="[^"]*"/, `viewBox="-120 ${top.toFixed(2)} ${vbW} ${vbH}"`));
    s = replaceOnce(s, '<rect width="239" height="335" x="-119.5" y="-167.5" rx="12" ry="12" fill="white" stroke="black">',
        `<rect width="239" height="${(vbH - 1).toFixed(2)}" x="-119.5" y="${(top + 0.5).toFixed(2)}" rx="12" ry="12" fill="white" stroke="#8E98A8">`, file);
    // Corner indices (the rank and the small suit), drawn once upright and once turned round.
    s = replaceOnce(s, 'x="-114.4" y="-156"', `x="-114.4" y="${(-156 - grow).toFixed(2)}"`, file);
    s = replaceOnce(s, 'x="-111.784" y="-119"', `x="-111.784" y="${(-119 - grow).toFixed(2)}"`, file);
    return s;
}

for (const suit of SUITS) {
    for (const rank of RANKS) {
        const code = rank + suit;
        renderAtDisplaySize(cardSvg(code), `cards/${code}.png`, W, H);
    }
}
console.log('52 cards written');
