#!/bin/sh
# Redraws every interface picture, the window icons and the playing cards under assets/.
# Needs node/npm, rsvg-convert (librsvg2-bin), /usr/bin/convert (imagemagick) and, for
# icon.icns, png2icns (icnsutils). The fonts must be in assets/fonts first (tools/fonts).
set -eu
cd "$(dirname "$0")"
npm ci --silent --no-audit --no-fund --ignore-scripts
node home.js
node exercises.js
node levels.js
if [ -f cards.js ]; then node cards.js; fi
