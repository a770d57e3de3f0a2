#!/usr/bin/env bash
# Generates the sound clips of the spoken-numbers exercise and the metronome:
#   assets/sounds/0man.mp3 .. 9man.mp3       digits, male voice (flite, voice "rms")
#   assets/sounds/0woman.mp3 .. 9woman.mp3   digits, female voice (festival, cmu_us_slt_arctic_hts)
#   assets/sounds/aman.mp3 bman.mp3 cman.mp3 the letters A, B, C of the lead-in, male voice
#   assets/sounds/bulk.mp3                   metronome tick
#   assets/sounds/beep.mp3                   short beep
#
# Needs (Debian): festival festvox-us-slt-hts flite sox libsox-fmt-mp3 lame
# Re-running it rebuilds every clip from scratch; the output is the same each time.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
OUT="$ROOT/assets/sounds"

RATE=44100
# Peak ceiling and loudness target (RMS of the loudest 50 ms, dBFS). A clip whose
# loudest stretch is louder than the target is turned down, so every digit sounds equally
# loud whatever its peak.
PEAK_DB=-1
LOUD_DB=-12
# Digit clips are held between these lengths (seconds). They start at the first sound, so a
# digit is heard exactly when it is played; a short clip is padded with silence at the end
# so that, at the fastest pace (a digit every 0.5 s), consecutive digits still overlap.
DIGIT_MIN_S=0.52
DIGIT_MAX_S=0.64
# Festival's HTS voice speaks digits very quickly; 0.85 of its rate is clearer for children.
FEMALE_RATE=0.85
MALE_STRETCH=1.1

WORDS=(zero one two three four five six seven eight nine)
# Festival reads a lone "A" as the article ("uh"), so the letters are spelled as they sound.
LETTERS=(a b c)
LETTER_TEXT=("Ay." "Bee." "See.")

for tool in flite text2wave sox lame; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done
flite -lv | grep -qw rms || { echo "flite has no voice rms" >&2; exit 1; }

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

say_male() { # text, out.wav
    flite -voice rms --setf duration_stretch="$MALE_STRETCH" -t "$1" -o "$2"
}

say_female() { # text, out.wav
    printf '%s\n' "$1" >"$WORK/text.txt"
    text2wave -eval "(voice_cmu_us_slt_arctic_hts)" \
        -eval "(set! hts_engine_params (append hts_engine_params (list (list \"-r\" $FEMALE_RATE))))" \
        -o "$2" "$WORK/text.txt"
}

stat_of() { # file, field of "sox stats" -> value
    sox "$1" -n stats 2>&1 | awk -v f="$2" 'index($0, f) == 1 { print $NF }'
}

# Loudness of a clip: the RMS level (dBFS) of its loudest 50 ms, over a sliding window.
# (The windowed figures of "sox stats" use fixed blocks and miss short words.)
loudness_of() { # file -> dB
    sox "$1" -t dat -c 1 - | awk -v rate="$RATE" '
        BEGIN { w = int(rate * 0.05); best = 0; sum = 0; n = 0 }
        /^;/ { next }
        {
            i = n % w
            if (n >= w) sum -= sq[i]
            sq[i] = $2 * $2
            sum += sq[i]
            n++
            if (sum > best) best = sum
        }
        END {
            if (n < w) w = n
            printf "%.2f", (best > 0 ? 10 * log(best / w) / log(10) : -120)
        }'
}

# Resample to mono, cut the silence at both ends, peak-normalise, then level the loudness.
clean_speech() { # in.wav, out.wav, min seconds, max seconds
    local in="$1" out="$2" min="$3" max="$4"
    sox -D "$in" -b 16 "$WORK/trim.wav" \
        remix - gain -6 highpass 70 rate "$RATE" norm "$PEAK_DB" \
        silence 1 0.005 -45d reverse silence 1 0.005 -45d reverse
    sox -D "$WORK/trim.wav" "$WORK/edge.wav" fade t 0.003 -0 0.015 pad 0.004 0.010
    local rmspk gain len
    rmspk="$(loudness_of "$WORK/edge.wav")"
    gain="$(awk -v r="$rmspk" -v t="$LOUD_DB" 'BEGIN { g = t - r; print (g < 0 ? g : 0) }')"
    len="$(soxi -D "$WORK/edge.wav")"
    if awk -v l="$len" -v m="$max" 'BEGIN { exit !(l > m) }'; then
        # A little too long: speed it up without changing the pitch, by at most 12 %.
        local factor
        factor="$(awk -v l="$len" -v m="$max" 'BEGIN { printf "%.4f", l / (m - 0.005) }')"
        if awk -v f="$factor" 'BEGIN { exit !(f > 1.12) }'; then
            echo "speech too long (${len}s > ${max}s): $out" >&2
            exit 1
        fi
        sox -D "$WORK/edge.wav" "$WORK/fast.wav" tempo -s "$factor"
        mv "$WORK/fast.wav" "$WORK/edge.wav"
        len="$(soxi -D "$WORK/edge.wav")"
    fi
    local pad
    pad="$(awk -v l="$len" -v m="$min" 'BEGIN { p = m - l; printf "%.4f", (p > 0 ? p : 0) }')"
    sox -D "$WORK/edge.wav" "$out" gain "$gain" pad 0 "$pad"
}

encode() { # in.wav, out.mp3
    lame --quiet --noreplaygain -m m -V 4 "$1" "$2"
}

note_length() { # clip name, wav it was encoded from
    printf '%s %s\n' "$1" "$(soxi -D "$2")" >>"$WORK/lengths.txt"
}

mkdir -p "$OUT"

for digit in "${!WORDS[@]}"; do
    word="${WORDS[$digit]}"
    say_male "$word" "$WORK/raw.wav"
    clean_speech "$WORK/raw.wav" "$WORK/clip.wav" "$DIGIT_MIN_S" "$DIGIT_MAX_S"
    encode "$WORK/clip.wav" "$OUT/${digit}man.mp3"
    note_length "${digit}man.mp3" "$WORK/clip.wav"

    say_female "$word" "$WORK/raw.wav"
    clean_speech "$WORK/raw.wav" "$WORK/clip.wav" "$DIGIT_MIN_S" "$DIGIT_MAX_S"
    encode "$WORK/clip.wav" "$OUT/${digit}woman.mp3"
    note_length "${digit}woman.mp3" "$WORK/clip.wav"
done

for i in "${!LETTERS[@]}"; do
    say_male "${LETTER_TEXT[$i]}" "$WORK/raw.wav"
    clean_speech "$WORK/raw.wav" "$WORK/clip.wav" 0 0.9
    encode "$WORK/clip.wav" "$OUT/${LETTERS[$i]}man.mp3"
    note_length "${LETTERS[$i]}man.mp3" "$WORK/clip.wav"
done

# Metronome tick: a short wooden click - a bright tone with a touch of filtered noise,
# a 1 ms attack and a fast logarithmic decay. -R seeds the noise so every run gives the same file.
sox -R -D -r "$RATE" -c 2 -n -b 16 "$WORK/tick2.wav" synth 0.06 sine 1850 whitenoise gain -1
sox -D "$WORK/tick2.wav" "$WORK/tick.wav" remix 1v0.8,2v0.25 highpass 900 \
    fade l 0.001 0.06 0.055 norm "$PEAK_DB"
encode "$WORK/tick.wav" "$OUT/bulk.mp3"
note_length bulk.mp3 "$WORK/tick.wav"

# Beep: a clean 880 Hz tone with its first overtone, soft edges.
sox -D -r "$RATE" -c 2 -n -b 16 "$WORK/beep2.wav" synth 0.22 sine 880 sine 1760
sox -D "$WORK/beep2.wav" "$WORK/beep.wav" remix 1v0.85,2v0.15 \
    fade h 0.008 0.22 0.04 norm -6
encode "$WORK/beep.wav" "$OUT/beep.mp3"
note_length beep.mp3 "$WORK/beep.wav"

# Report every clip: the length of the sound itself, the length as decoded (MP3 adds the
# encoder delay and rounds up to whole frames), its peak and its loudness.
printf '%-14s %7s %9s %8s %10s\n' clip sound_s decoded_s peak_dB loudest_dB
sort "$WORK/lengths.txt" | while read -r name sound; do
    sox "$OUT/$name" "$WORK/check.wav"
    printf '%-14s %7.3f %9.3f %8s %10s\n' "$name" "$sound" "$(soxi -D "$WORK/check.wav")" \
        "$(stat_of "$WORK/check.wav" "Pk lev dB")" "$(loudness_of "$WORK/check.wav")"
done
