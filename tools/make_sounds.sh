#!/bin/sh
# Synthesises the game's generated sounds (music loop, ambience, guns, alerts, hits)
# into content/sounds with sox. The results are kept in the repository; run this again
# after changing a sound here.
set -eu
out="$(dirname "$0")/../content/sounds"
mkdir -p "$out"
gen() { name="$1"; shift; sox -q -n -r 22050 -c 1 -b 16 "$out/$name" "$@"; }

# A slow, low drone in two chords: the mission's music loop.
gen music_loop.wav synth 4 sine 110 sine 165 sine 220 gain -14 fade t 0.5 4 0.5 : \
  synth 4 sine 98 sine 147 sine 196 gain -14 fade t 0.5 4 0.5
# Wind over the base.
gen ambient_wind.wav synth 6 brownnoise lowpass 500 gain -10 fade t 0.8 6 0.8
# Shots: a burst of noise with a fast decay; the rifle deeper than the pistol.
gen shot_rifle.wav synth 0.25 whitenoise lowpass 2500 fade q 0.002 0.25 0.22 gain -3
gen shot_pistol.wav synth 0.18 whitenoise lowpass 4000 fade q 0.002 0.18 0.16 gain -4
gen shot_sniper.wav synth 0.6 whitenoise lowpass 1200 fade q 0.002 0.6 0.55 gain -2
gen reload.wav synth 0.06 square 900 gain -12 pad 0 0.25 : synth 0.08 square 600 gain -12
# The trigger on an empty clip: a short, dry metal click.
gen dry_fire.wav synth 0.012 square 3200 gain -8 highpass 1500 fade q 0.001 0.012 0.008 pad 0 0.02 : \
  synth 0.02 whitenoise gain -14 highpass 2500 fade q 0.001 0.02 0.018
# Enemy alerts: a rising whistle and a double chirp.
gen alert_1.wav synth 0.4 sine 500-1200 gain -8 fade t 0.02 0.4 0.1
gen alert_2.wav synth 0.12 sine 1000 gain -8 pad 0 0.06 : synth 0.12 sine 1300 gain -8
# Hits taken.
gen hit_1.wav synth 0.15 pinknoise lowpass 800 fade q 0.005 0.15 0.12 gain -4
gen hit_2.wav synth 0.2 brownnoise lowpass 600 fade q 0.005 0.2 0.16 gain -2
# Deaths: a cry that falls away and the thud of the body; the enemies' cry is lower.
gen death.wav synth 0.55 sawtooth 420-160 lowpass 1400 tremolo 9 40 fade q 0.02 0.55 0.3 gain -9 : \
  synth 0.25 brownnoise lowpass 300 fade q 0.005 0.25 0.2 gain -2
gen death_enemy.wav synth 0.5 sawtooth 300-110 lowpass 1100 tremolo 7 40 fade q 0.02 0.5 0.3 gain -9 : \
  synth 0.25 brownnoise lowpass 300 fade q 0.005 0.25 0.2 gain -2
# The subtitle typewriter: a soft, short key click.
gen type_tick.wav synth 0.025 square 1800 gain -16 highpass 900 fade q 0.001 0.025 0.02 pad 0 0.02
# The opening film's sound track: the hum of the satellite feed under radio static
# that swells as the feed closes in, then a low tone under the count-down.
gen opening_hum.tmp.wav synth 16.75 sine 55 gain -9 tremolo 0.5 30 fade t 1 16.75 1.5
gen opening_static.tmp.wav synth 16.75 pinknoise highpass 1200 lowpass 5000 gain -16 tremolo 7 60 fade t 0.3 16.75 4
sox -q -m "$out/opening_hum.tmp.wav" "$out/opening_static.tmp.wav" "$out/opening_feed.wav"
rm "$out/opening_hum.tmp.wav" "$out/opening_static.tmp.wav"

# The bomb: the three cues after the plant (the arming clicks, the timer coming on, the
# armed tone), the countdown's beep and the blast.
gen bomb_arm.wav synth 0.05 square 1800 gain -12 pad 0 0.12 : synth 0.05 square 1800 gain -12 pad 0 0.25
gen bomb_timer.wav synth 0.45 sine 600-1500 gain -10 fade t 0.01 0.45 0.08 pad 0 0.1
gen bomb_armed.wav synth 0.14 sine 880 gain -9 pad 0 0.06 : synth 0.14 sine 880 gain -9 pad 0 0.06 : \
  synth 0.35 sine 1320 gain -9 fade t 0 0.35 0.12
gen bomb_beep.wav synth 0.1 sine 2100 gain -7 fade t 0.004 0.1 0.03
gen bomb_blast.wav synth 0.06 whitenoise gain 0 : synth 3.2 brownnoise lowpass 350 overdrive 12 \
  fade q 0.005 3.2 2.9 norm -2
# The ends of a mission: a rising fanfare for the win, a falling drone for the loss.
gen mission_win.wav synth 0.18 triangle 523.25 gain -8 : synth 0.18 triangle 659.25 gain -8 : \
  synth 0.18 triangle 783.99 gain -8 : synth 1.4 triangle 1046.5 triangle 783.99 gain -10 fade t 0 1.4 0.9
gen mission_fail.wav synth 1.8 sawtooth 196-98 sawtooth 147-73 lowpass 900 gain -13 fade t 0.05 1.8 1.2
# The radio voices of the death sequence, spoken by espeak-ng through a radio's band.
voice() {
  name="$1"; shift
  espeak-ng -v en-us -s 165 -p 35 -w "$out/.$name" "$@"
  sox -q "$out/.$name" -r 22050 -c 1 -b 16 "$out/$name" gain -6 highpass 350 lowpass 3000 overdrive 6 norm -3 pad 0.05 0.2
  rm -f "$out/.$name"
}
voice fail_down.wav "Man down! Man down!"
voice fail_lost.wav "Mission failed. Pull back."
