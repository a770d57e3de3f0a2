#!/bin/sh
# Publishes a release archive on the local service: copies it into the update folder, signs it
# and writes the update manifest beside it.
#
#   tools/update/publish-local.sh <archive> <version> [notes]
#
# LUMIVO_UPDATE_DIR         the folder the service serves (default: <LUMIVO_DATA_DIR>/updates,
#                           LUMIVO_DATA_DIR defaulting to server/data-local)
# LUMIVO_UPDATE_SECRET_KEY  the secret key to sign with; without it a test key pair is made in
#                           <update folder>/.test-key on the first use and used from then on
# LUMIVO_UPDATE_BASE_URL    where the service serves the folder
#                           (default: http://127.0.0.1:${PORT:-4000}/lumivo-memory/stable)
set -eu

usage() {
    echo "usage: $0 <archive> <version> [notes]" >&2
    exit 2
}
[ $# -ge 2 ] && [ $# -le 3 ] || usage
archive=$1
version=$2
notes=${3:-}
[ -f "$archive" ] || { echo "$0: no archive $archive" >&2; exit 1; }
case $version in
    [0-9]*.[0-9]*.[0-9]*) ;;
    *) echo "$0: $version is not a version such as 1.2.3" >&2; exit 1 ;;
esac

tools=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$tools/../.." && pwd)
data=${LUMIVO_DATA_DIR:-$repo/server/data-local}
dir=${LUMIVO_UPDATE_DIR:-$data/updates}
base=${LUMIVO_UPDATE_BASE_URL:-http://127.0.0.1:${PORT:-4000}/lumivo-memory/stable}
mkdir -p "$dir"

if [ -n "${LUMIVO_UPDATE_SECRET_KEY:-}" ]; then
    key=$LUMIVO_UPDATE_SECRET_KEY
else
    key=$dir/.test-key/update.key
    if [ ! -f "$key" ]; then
        node "$tools/sign.js" keygen "$dir/.test-key" >/dev/null
        echo "Made a test key pair in $dir/.test-key"
    fi
fi
if [ -f "$(dirname "$key")/update.pub" ]; then
    echo "Start the program with:"
    echo "  LUMIVO_UPDATE_PUBLIC_KEY=$(base64 -w0 <"$(dirname "$key")/update.pub")"
fi

# Only the file's plain name is published: the service serves nothing else.
name=$(basename "$archive")
case $name in
    .* | *[!A-Za-z0-9._+-]*) echo "$0: rename the archive to letters, digits and . _ + - only" >&2; exit 1 ;;
esac
cp "$archive" "$dir/$name.part"
mv "$dir/$name.part" "$dir/$name"
node "$tools/sign.js" sign "$key" "$dir/$name" >/dev/null

# The manifest, written by node so that the notes are quoted as JSON.
node - "$dir/update-manifest.json" "$version" "$notes" "$base/$name" "$dir/$name.sig" <<'SCRIPT'
const fs = require('fs');
const [file, version, notes, url, signatureFile] = process.argv.slice(2);
const manifest = {
    version,
    notes,
    pub_date: new Date().toISOString().replace(/\.\d{3}Z$/, 'Z'),
    platforms: {
        'linux-x86_64': {
            url,
            signature: fs.readFileSync(signatureFile, 'utf8').trim(),
            with_elevated_task: false,
        },
    },
};
fs.writeFileSync(`${file}.part`, JSON.stringify(manifest, null, 2) + '\n');
fs.renameSync(`${file}.part`, file);
SCRIPT
echo "Published $name as version $version in $dir"
echo "Manifest: $base/update-manifest.json"
