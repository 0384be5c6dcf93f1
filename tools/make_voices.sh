#!/bin/sh
# Speaks the level scripts' voice-over lines into content/sounds/voices with espeak-ng
# (the operator in one voice, the seeker in another), at 11 kHz mono. The results are
# kept in the repository; run this again after changing a line here. The subtitles of
# the same lines are in the level templates (content/templates/levels).
set -eu
out="$(dirname "$0")/../content/sounds/voices"
mkdir -p "$out"
say() {
  name="$1" voice="$2" text="$3"
  espeak-ng -v "$voice" -s 160 -w "$out/$name.tmp.wav" "$text"
  sox -q "$out/$name.tmp.wav" -r 11025 -c 1 -b 16 "$out/$name.wav"
  rm -f "$out/$name.tmp.wav"
}
op() { say "$1" en-gb "$2"; }
sk() { say "$1" en-us "$2"; }

# The common bases' lines (Other_Levels): seeker 0-6, operator 0-4.
sk seeker_0 "Control, Seeker here. I am at the drop point."
op operator_0 "Seeker, Control. The base is ahead of you. Move in quietly."
sk seeker_1 "Copy that. Moving in."
op operator_1 "That is the base. Guards on every side."
sk seeker_2 "I see them. Going in."
op operator_2 "Stay low and clear it out."
sk seeker_3 "Control, the base is clear."
op operator_3 "Good work, Seeker. The major is still out there."
sk seeker_4 "Understood. Going after him."
sk seeker_5 "Target down."
op operator_4 "Well done, Seeker. Mission accomplished."
sk seeker_6 "Heading out."

# The first base (Level_1): seeker 0, 1, 3, 4 and operator 0, 1, 4 are spoken.
sk base1_seeker_0 "Control, Seeker here. I am on the ground."
op base1_operator_0 "Seeker, this is your first run. Take the guns by the crates."
op base1_operator_1 "Then clear the camp ahead of you."
sk base1_seeker_1 "Copy. Moving in."
sk base1_seeker_2 "Contact ahead."
op base1_operator_2 "Keep moving."
op base1_operator_3 "Watch your flanks."
sk base1_seeker_3 "Control, the camp is clear."
op base1_operator_4 "Good work, Seeker. Head back to the drop point."
sk base1_seeker_4 "On my way."

# Bases 3 to 10 (written by tools/make_campaign.py): each clip a level names is spoken
# from the subtitle of the same index in the same level template, so what is heard is
# what is read. Kept at 8 kHz to keep the repository small.
top="$(dirname "$0")/.."
python3 - "$top" <<'PY' | while IFS='	' read -r name speaker text; do
import json, os, re, sys
top = sys.argv[1]
for base in range(3, 11):
    with open(os.path.join(top, f"content/templates/levels/level{base}.json"), encoding="utf-8") as f:
        script = json.load(f)["components"][0]
    for who, clips, subtitles in (("operator", "voiceOvers_Operator", "voiceOversSubTitles_Operator"),
                                  ("seeker", "voiceOvers_Seeker", "voiceOversSubTitles_Seeker")):
        seen = set()
        for clip in script[clips]:
            name = os.path.splitext(os.path.basename(clip))[0]
            index = int(re.search(r"_(\d+)$", name).group(1))
            if name not in seen:
                seen.add(name)
                print(f"{name}\t{who}\t{script[subtitles][index]}")
PY
  voice=en-us
  [ "$speaker" = operator ] && voice=en-gb
  espeak-ng -v "$voice" -s 165 -w "$out/$name.tmp.wav" "$text"
  sox -q "$out/$name.tmp.wav" -r 8000 -c 1 -b 16 "$out/$name.wav"
  rm -f "$out/$name.tmp.wav"
done
