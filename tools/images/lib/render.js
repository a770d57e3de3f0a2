// Shared helpers of the picture scripts: the palette, SVG rasterising with rsvg-convert (with
// only our own Nunito fonts visible, so a missing font shows up instead of silently falling
// back), and reading the third-party SVG art installed by npm.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const toolsDir = path.resolve(__dirname, '..');
const rootDir = path.resolve(toolsDir, '..', '..');
const assetsDir = path.join(rootDir, 'assets');
const imagesDir = path.join(assetsDir, 'images');
const fontsDir = path.join(assetsDir, 'fonts');
const modulesDir = path.join(toolsDir, 'node_modules');

// The theme palette.
const C = {
    navy: '#003A6F',
    navyLight: '#33618B',
    navyDark: '#00284D',
    orange: '#F19336',
    yellow: '#FFCD6C',
    blue50: '#ECF6FF',
    blue100: '#6EBAFF',
    blue200: '#1790FF',
    blue300: '#00266F',
    blue400: '#556CD6',
    green: '#9DDBC4',
    greenMain: '#71D8B2',
    greenDark: '#219653',
    red: '#FF8F8F',
    redLight: '#FAACAC',
    redDark: '#EB5757',
    amber: '#F39D16',
    amberLight: '#F8E4B2',
    grey50: '#F7FAFC',
    grey100: '#F1F2F4',
    grey200: '#E0E0E0',
    grey300: '#A3ACB9',
    grey400: '#3C4257',
    white: '#FFFFFF',
    page: '#F0F2F4',
};

let workDir = null;
function work() {
    if (!workDir) {
        workDir = fs.mkdtempSync(path.join(os.tmpdir(), 'lumivo-img-'));
        const conf = `<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>${fontsDir}</dir>
  <cachedir>${path.join(workDir, 'fc-cache')}</cachedir>
</fontconfig>
`;
        fs.writeFileSync(path.join(workDir, 'fonts.conf'), conf);
        process.on('exit', () => fs.rmSync(workDir, { recursive: true, force: true }));
    }
    return workDir;
}

function rsvgEnv() {
    return { ...process.env, FONTCONFIG_FILE: path.join(work(), 'fonts.conf') };
}

// Rasterises an SVG text to a PNG file of exactly width x height pixels (relative paths are
// under assets/images/). Keeps the SVG beside the temporary files for debugging.
function render(svg, outPath, width, height) {
    const out = path.isAbsolute(outPath) ? outPath : path.join(imagesDir, outPath);
    fs.mkdirSync(path.dirname(out), { recursive: true });
    const tmp = path.join(work(), path.basename(out).replace(/\.png$/, '') + '-' + process.hrtime.bigint() + '.svg');
    fs.writeFileSync(tmp, svg);
    execFileSync('rsvg-convert', ['-w', String(width), '-h', String(height), '-o', out, tmp],
                 { env: rsvgEnv(), stdio: ['ignore', 'inherit', 'inherit'] });
    // Drop ancillary chunks (time stamps) so a rerun gives identical files.
    execFileSync('/usr/bin/convert', [out, '-strip', '-define', 'png:exclude-chunks=date,time', out]);
    return out;
}

// An interface picture at the size it is shown (width × height window units) and, beside it,
// its variant at twice that size ("name@2x.png") for high-density screens and large windows.
function renderAtDisplaySize(svg, outPath, width, height) {
    render(svg, outPath, width, height);
    return render(svg, outPath.replace(/\.png$/, '@2x.png'), 2 * width, 2 * height);
}

// An SVG document of the given view box; width/height attributes make rsvg keep the ratio.
function svgDoc(w, h, body, defs = '') {
    return `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" ` +
        `width="${w}" height="${h}" viewBox="0 0 ${w} ${h}">` +
        (defs ? `<defs>${defs}</defs>` : '') + body + '</svg>';
}

// The inner markup of a Twemoji SVG (36 x 36 view box), for embedding with a transform.
function twemoji(codepoints) {
    const file = path.join(modulesDir, '@twemoji', 'svg', codepoints + '.svg');
    const text = fs.readFileSync(file, 'utf8');
    const m = text.match(/^<svg[^>]*>([\s\S]*)<\/svg>\s*$/);
    if (!m) throw new Error('unexpected SVG in ' + file);
    return m[1];
}

// Twemoji placed with its 36-unit box at (x, y) and the given size.
function emoji(codepoints, x, y, size) {
    return `<g transform="translate(${x} ${y}) scale(${size / 36})">${twemoji(codepoints)}</g>`;
}

module.exports = { C, render, renderAtDisplaySize, svgDoc, twemoji, emoji, rootDir, assetsDir, imagesDir, modulesDir, work, rsvgEnv };

// Mixes a colour "#RRGGBB" with white (t > 0) or black (t < 0) by |t|.
function tint(hex, t) {
    const n = parseInt(hex.slice(1), 16);
    const ch = [(n >> 16) & 255, (n >> 8) & 255, n & 255].map((v) =>
        Math.round(t >= 0 ? v + (255 - v) * t : v * (1 + t)));
    return '#' + ch.map((v) => v.toString(16).padStart(2, '0')).join('').toUpperCase();
}
module.exports.tint = tint;
