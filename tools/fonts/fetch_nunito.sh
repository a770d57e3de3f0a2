#!/bin/sh
# Copies the static Nunito TTFs (weights 300-800) and their licence into assets/fonts/.
# Source: the npm package @expo-google-fonts/nunito 0.4.2 (fonts under the SIL OFL 1.1).
# The interface names weight 800 "Nunito-Black.ttf"; the file is the ExtraBold (800) cut.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out="$root/assets/fonts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && npm pack --silent @expo-google-fonts/nunito@0.4.2 >/dev/null)
tar xzf "$work"/expo-google-fonts-nunito-0.4.2.tgz -C "$work"
pkg="$work/package"

mkdir -p "$out"
copy() { # <package folder> <target name> <expected fontconfig weight>
    src="$pkg/$1/Nunito_$1.ttf"
    weight=$(fc-query -f '%{weight}' "$src")
    if [ "$weight" != "$3" ]; then
        echo "unexpected weight $weight in $src (wanted $3)" >&2
        exit 1
    fi
    cp "$src" "$out/$2"
}
# fontconfig weights: 50 light, 80 regular, 100 medium, 180 semibold, 200 bold, 205 extrabold
copy 300Light Nunito-Light.ttf 50
copy 400Regular Nunito-Regular.ttf 80
copy 500Medium Nunito-Medium.ttf 100
copy 600SemiBold Nunito-SemiBold.ttf 180
copy 700Bold Nunito-Bold.ttf 200
copy 800ExtraBold Nunito-Black.ttf 205
cp "$pkg/LICENSE_FONT" "$out/OFL.txt"
echo "fonts written to $out"
