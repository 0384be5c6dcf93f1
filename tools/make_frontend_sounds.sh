#!/bin/sh
# Synthesises the front end's sounds into content/sounds/frontend: button clicks, the
# menu and map music, the base map's camera and glitch effects with sox, and the
# briefings' voice lines with espeak-ng from content/texts/briefings.txt (one line
# "base|line|speaker|text" each). The results are kept in the repository; run this again
# after changing a sound or a line.
set -eu
top="$(dirname "$0")/.."
out="$top/content/sounds/frontend"
mkdir -p "$out/voices"
gen() { name="$1"; shift; sox -q -n -r 22050 -c 1 -b 16 "$out/$name" "$@"; }

# A short, bright click for every button.
gen click.wav synth 0.05 sine 1800 fade q 0.002 0.05 0.04 gain -10 : synth 0.03 square 2600 gain -22 fade q 0.001 0.03 0.02
# The menu's music: a slow military pulse over a low pad.
gen menu_music.wav synth 8 sine 73.4 sine 110 sine 146.8 tremolo 0.5 30 gain -17 fade t 1 8 1 : \
  synth 8 sine 65.4 sine 98 sine 130.8 tremolo 0.5 30 gain -17 fade t 1 8 1
# The map's music: a tense drone with a ticking edge.
gen map_music.wav synth 6 sine 55 sine 82.4 tremolo 2 40 gain -15 fade t 1 6 1 : \
  synth 6 sine 58.3 sine 87.3 tremolo 2 40 gain -15 fade t 1 6 1
# The map opening and the camera flying to a base.
gen map_shift.wav synth 0.9 brownnoise lowpass 1200 fade q 0.05 0.9 0.6 gain -6 : synth 0.3 sine 180-90 gain -10
gen cam_shift.wav synth 0.7 pinknoise highpass 400 lowpass 3000 fade q 0.2 0.7 0.4 gain -12
# The two clips of the glitch: torn static and a digital stutter.
gen glitch_1.wav synth 1.5 whitenoise lowpass 5000 tremolo 13 90 gain -18 fade q 0.02 1.5 0.3
gen glitch_2.wav synth 0.08 square 700 gain -20 pad 0 0.07 repeat 9 : synth 0.2 whitenoise gain -24

# The briefing voices: the operator is a lower voice, the intelligence officer higher.
while IFS='|' read -r base line speaker words; do
  [ -z "$base" ] && continue
  case "$base" in \#*) continue ;; esac
  case "$speaker" in
    OPS) voice="en-us+m3"; pitch=38; speed=150 ;;
    *) voice="en-gb+f2"; pitch=55; speed=155 ;;
  esac
  espeak-ng -v "$voice" -p "$pitch" -s "$speed" -w "$out/voices/raw.wav" "$words"
  sox -q "$out/voices/raw.wav" -r 22050 -c 1 -b 16 "$out/voices/base${base}_${line}.wav" \
    highpass 250 lowpass 3400 overdrive 6 gain -3 norm -2
done < "$top/content/texts/briefings.txt"
rm -f "$out/voices/raw.wav"
