#!/usr/bin/env bash
# Bakes the navigation mesh of every base's ground into content/navmeshes, so that the
# game loads it on its first start instead of building it (the game still builds a mesh
# whose ground or settings changed since, and keeps it in its data directory). Run it
# after changing what a base's navigation is built from (its scenery's solid colliders,
# its NavMeshSurface settings); the content test of the campaign says when a base's
# baked mesh is out of date.
#
#   tools/bake_navmeshes.sh [COMMANDO]     (default: a release build in build/release)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$top/build/release/commando}
if [ ! -x "$game" ]; then
  cmake -S "$top" -B "$top/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$top/build/release" --target commando
fi
out="$top/content/navmeshes"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The game reads what it finds here: bake without it, from the ground alone.
rm -f "$out"/navmesh-*.bin
bases=$(python3 - "$top/content" <<'PY'
import json, sys
scenes = json.load(open(sys.argv[1] + "/scenes.json"))
def walk(node):
    if isinstance(node, dict):
        if node.get("type") == "GameManager":
            return len(node.get("level_Envionments", []))
        for value in node.values():
            found = walk(value)
            if found:
                return found
    elif isinstance(node, list):
        for value in node:
            found = walk(value)
            if found:
                return found
    return 0
for entry in scenes["scenes"] if isinstance(scenes, dict) else scenes:
    name = entry["file"] if isinstance(entry, dict) else entry
    found = walk(json.load(open(sys.argv[1] + "/" + name)))
    if found:
        print(found)
        break
PY
)
mkdir -p "$out"
for ((base = 1; base <= bases; ++base)); do
  ALSOFT_DRIVERS=null "$game" --headless --content "$top/content" --data-dir "$work/data" --pref CurrentBase=$base \
    --pref PlayerCharacter=Male1 --pref GunSelected_1=M4 --pref GunSelected_2=GLOCK --scene 5 --max-frames 2 \
    2>&1 | grep "navigation mesh of" || { echo "base $base built no navigation mesh" >&2; exit 1; }
done
cp "$work"/data/cache/navmesh/navmesh-*.bin "$out"/
ls -l "$out"
