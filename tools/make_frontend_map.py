#!/usr/bin/env python3
"""Writes the base map's scene (content/scenes/map.json): the desert with its ten
enemy bases, the camera's poses, orbit centres and speeds, the base list, the lock,
completed and briefing panels with their typewriters, and the briefing lines with their
voices (content/texts/briefings.txt, voiced by tools/make_frontend_sounds.sh)."""

import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from frontend_scene_parts import box, button, call, image, label, obj, raw, rect, set_active, text  # noqa: E402
from make_frontend_scenes import ACCENT, BASES, CARD, DARK, DIM, PALE, PANEL, TEX, write  # noqa: E402

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
MAP = "/Map"
COMPONENT = "CameraEffectsController"

# Where each base lies on the desert (x, z), and which way its orbit turns.
SPOTS = [(-170, -150), (-60, -165), (60, -130), (170, -90), (150, 20), (40, 0), (-80, -20), (-170, 80),
         (-40, 140), (110, 150)]
OVERVIEW = {"position": [0, 210, -300], "look": [0, 0, -10]}
TERRAIN = 600
RESOLUTION = 41


def look_rotation(position, target):
    dx, dy, dz = (target[i] - position[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [round(pitch, 3), round(yaw, 3), 0]


def map_call(operation, arg=None):
    return call(operation, arg, MAP, COMPONENT)


def heights():
    rng = random.Random(21)
    waves = [(rng.uniform(0.01, 0.03), rng.uniform(0.01, 0.03), rng.uniform(0, 6.3), rng.uniform(0.3, 1.0))
             for _ in range(6)]
    out = []
    step = TERRAIN / (RESOLUTION - 1)
    for row in range(RESOLUTION):
        for col in range(RESOLUTION):
            x, z = -TERRAIN / 2 + col * step, -TERRAIN / 2 + row * step
            h = sum(a * (0.5 + 0.5 * math.sin(x * fx + z * fz + p)) for fx, fz, p, a in waves) / 4.0
            near = min(math.hypot(x - bx, z - bz) for bx, bz in SPOTS)
            h *= min(1.0, max(0.0, (near - 30) / 40))
            edge = max(abs(x), abs(z)) / (TERRAIN / 2)
            h = min(1.0, h + max(0.0, edge - 0.8) * 2.5)
            out.append(round(h, 3))
    return out


def compound(n, x, z, rng):
    parts = []
    walls = "materials/sandbag.json"
    size = 26 + n * 1.2
    for i, (dx, dz, sx, sz) in enumerate([(0, size / 2, size, 1.2), (0, -size / 2, size, 1.2),
                                          (size / 2, 0, 1.2, size), (-size / 2, 0, 1.2, size)]):
        parts.append(box("Wall%d" % i, (sx, 2.2, sz), walls, (x + dx, 1.1, z + dz)))
    for i in range(3 + n % 3):
        bx, bz = x + rng.uniform(-size / 3, size / 3), z + rng.uniform(-size / 3, size / 3)
        w, d, h = rng.uniform(5, 9), rng.uniform(5, 9), rng.uniform(3.5, 7)
        parts.append(box("Building%d" % i, (w, h, d), "materials/building.json", (bx, h / 2, bz)))
        parts.append(box("Roof%d" % i, (w + 0.6, 0.5, d + 0.6), "materials/roof.json", (bx, h + 0.25, bz)))
    tx, tz = x + size / 2 - 2, z + size / 2 - 2
    parts.append(box("Tower", (1.6, 11, 1.6), "materials/rock.json", (tx, 5.5, tz)))
    parts.append(box("Lookout", (3.2, 1.4, 3.2), "materials/roof.json", (tx, 11.5, tz)))
    parts.append(box("Flag", (0.1, 1.4, 2.2), "materials/frontend/flag.json", (tx, 13.4, tz + 1.1)))
    parts.append(box("Marker", (2.4, 60, 2.4), "materials/frontend/marker.json", (x, 30, z), mesh="cylinder"))
    return obj("Base%d" % n, children=parts)


def base_button(n, name):
    y = -28 - 54 * (n - 1)
    return obj(name, [rect("top-left", (24, y), (300, 48)), image(CARD, TEX + "ui/button_round.png"),
                      button([map_call("GoToBase", n)])], [
        obj("buttonHighlighter", [rect("stretch", (0, 0), (6, 6)),
                                  {"type": "Image", "color": list(ACCENT), "sprite": TEX + "ui/frame.png",
                                   "acceptsHits": False, "enabled": False}]),
        obj("BaseIndicator", [rect("left", (8, 0), (40, 40)),
                              image((1, 1, 1, 0.5), TEX + "map/base_locked.png", hits=False),
                              {"type": "Tween", "id": "pulse", "kind": "scale", "from": 1, "to": 1.18, "duration": 0.6,
                               "loops": -1, "loopType": "yoyo", "ease": "inOutSine", "autoPlay": False,
                               "autoKill": False}]),
        obj("Number", [rect("left", (56, 0), (44, 40)), text("%02d" % n, 18, "left", DIM, True)]),
        obj("Name", [rect("stretch", (40, 0), (-120, 0)), text(name, 21, "left", PALE, True)]),
    ])


def writer(kind, path, source=None, interval=0.03, active=False, extra=None):
    w = {"type": kind, "TextMeshLink": path, "TextActive": active, "TypeInterval": interval,
         "TypeSound": ["/Sounds/Typing"], "SoundOnEveryChar": True}
    if source is not None:
        w["MyTextFile"] = source
    if extra:
        w.update(extra)
    return w


def panels():
    lock = obj("LockPanel", [rect("right", (-40, 40), (460, 200)), image(PANEL)], [
        obj("Icon", [rect("top-left", (24, -24), (64, 64)), image((1, 1, 1, 1), TEX + "map/base_locked.png",
                                                                  hits=False)]),
        obj("Notice", [rect("stretch", (50, -10), (-140, -60)), text("", 22, "top-left", PALE, True),
                       writer("AutoWriter", "/Canvas/LockPanel/Notice", "texts/map/locked.txt")]),
    ], active=False)
    completed = obj("CompletedPanel", [rect("right", (-40, 60), (460, 300)), image(PANEL)], [
        obj("Picture", [rect("top-left", (24, -24), (150, 188)), raw(),
                        {"type": "Tween", "id": "in", "kind": "scale", "from": 0.6, "to": 1, "duration": 0.35,
                         "ease": "outBack", "autoPlay": False, "autoKill": False}]),
        obj("Stamp", [rect("top-left", (40, -150), (130, 40)), image((0.75, 0.08, 0.06, 0.85), hits=False),
                      {"type": "Tween", "id": "stamp", "kind": "scale", "from": 2.2, "to": 1, "duration": 0.4,
                       "delay": 0.3, "ease": "outQuad", "autoPlay": False, "autoKill": False}],
            [label("ELIMINATED", 18, PALE)]),
        obj("Notice", [rect("stretch", (90, -10), (-220, -60)), text("", 21, "top-left", PALE, True),
                       writer("AutoWriter", "/Canvas/CompletedPanel/Notice", "texts/map/completed.txt",
                              extra={"ChainNext": True, "NextChain": "/Canvas/CompletedPanel/Done",
                                     "TurnSelfOffIfCallChain": False})]),
        obj("Done", [text("", 14), writer("AutoWriter", "/Canvas/CompletedPanel/Done", "texts/map/completed.txt")],
            active=False),
    ], active=False)
    details = obj("DetailsPanel", [rect("right", (-40, 20), (520, 470)), image(PANEL)], [
        label("TARGET BRIEFING", 22, ACCENT, True, "top-left", "Title", rect("stretch-top", (24, -14), (-48, 30))),
        obj("Portrait", [rect("top-left", (24, -56), (150, 188)), raw()], [
            obj("Extra0", [rect("custom", (8, 0), (70, 88), pivot=(0, 1), amin=(1, 1), amax=(1, 1)), raw()],
                active=False),
            obj("Extra1", [rect("custom", (86, 0), (70, 88), pivot=(0, 1), amin=(1, 1), amax=(1, 1)), raw()],
                active=False),
            obj("Location", [rect("custom", (170, -96), (300, 92), pivot=(0, 1), amin=(0, 1), amax=(0, 1)),
                             text("", 18, "top-left", PALE, True),
                             writer("AutoWriter", "/Canvas/DetailsPanel/Portrait/Location", "texts/map/location1.txt",
                                    0.025)]),
        ]),
        # The briefing's line box follows the subtitle options as the mission's box does.
        obj("LineBox", [rect("stretch-bottom", (0, 20), (-48, 170)), image((0, 0, 0, 0.55)),
                        {"type": "SubtitleBoxStyle", "line": "/Canvas/DetailsPanel/LineBox/Line",
                         "fontSizes": [18, 22, 28], "boxHeights": [150, 170, 200]}], [
            obj("Speaker", [rect("stretch-top", (16, -8), (-32, 24)), text("RADIO", 16, "top-left", DIM, True)]),
            obj("Line", [rect("stretch", (0, -12), (-32, -48)), text("", 22, "top-left", PALE, False),
                         writer("AutoWriter_Orvik", "/Canvas/DetailsPanel/LineBox/Line")], active=False),
        ]),
    ], active=False)
    return lock, completed, details


def big_button(name, caption, anchor, pos, colour, calls, active=False, dark_text=False):
    return obj(name, [rect(anchor, pos, (300, 80)), image(colour, TEX + "ui/button_round.png"), button(calls)],
               [label(caption, 28, (0.1, 0.08, 0.02, 1) if dark_text else PALE)], active=active)


# Who speaks a briefing line, as its speaker column says, in the words the line box
# shows before it when the player has speaker names on.
SPEAKERS = {"OPS": "Ops", "INT": "Intel"}


def map_scene():
    rng = random.Random(3)
    lines = {}
    with open(os.path.join(CONTENT, "texts", "briefings.txt")) as f:
        for row in f:
            row = row.strip()
            if not row or row.startswith("#"):
                continue
            base, line, speaker, words = row.split("|", 3)
            lines.setdefault(int(base), []).append((int(line), words, SPEAKERS[speaker]))
    titles = []
    for n in range(1, len(BASES) + 1):
        ordered = sorted(lines[n])
        titles.append({"subTitles": [w for _, w, _ in ordered],
                       "baseTitlesSFX": ["sounds/frontend/voices/base%d_%d.wav" % (n, i) for i, _, _ in ordered],
                       "speakers": [who for _, _, who in ordered]})
    poses = [obj("Pose0", transform={"position": OVERVIEW["position"],
                                     "rotation": look_rotation(OVERVIEW["position"], OVERVIEW["look"])})]
    centres = [obj("Centre0", transform={"position": [0, 0, 0]})]
    speeds = [2.5]
    for n, (x, z) in enumerate(SPOTS, start=1):
        outward = math.atan2(x, z) if (x, z) != (0, 0) else 0.0
        cam = [x - 25 * math.sin(outward), 62, z - 88]
        poses.append(obj("Pose%d" % n, transform={"position": [round(c, 3) for c in cam],
                                                  "rotation": look_rotation(cam, (x, 2, z))}))
        centres.append(obj("Centre%d" % n, transform={"position": [x, 0, z]}))
        speeds.append(6 if n % 2 else -6)
    controller = {
        "type": COMPONENT,
        "baseButtons": ["/Canvas/Bases/" + b for b in BASES],
        "camPos": ["/Poses/Pose%d" % i for i in range(len(BASES) + 1)],
        "centerPoints": ["/Centres/Centre%d" % i for i in range(len(BASES) + 1)],
        "rotateSpeed": speeds,
        "canvas": "/Canvas", "lockPanel": "/Canvas/LockPanel", "deatilsPanel": "/Canvas/DetailsPanel",
        "completedPanel": "/Canvas/CompletedPanel", "cam": "/Map Camera",
        "firstlerpSpeed": 0.45, "lerpSpeed": 0.7,
        "rogerButton": "/Canvas/Roger", "skipButton": "/Canvas/Skip", "playButton": "/Canvas/Replay",
        "loadingPanel": "/Canvas/Loading",
        "glitchMaterial": "materials/frontend/glitch.json",
        "captKiTasverain": [TEX + "targets/Target%d.png" % n for n in range(1, 11)],
        "baseTitles": titles,
        "locationDataTextAssets": ["texts/map/location%d.txt" % n for n in range(1, len(BASES) + 1)],
        "baseimg": TEX + "map/base_open.png",
        "subLineBnao": ["/Canvas/Hint"],
    }
    sounds = {"type": "SoundsController_LevelMap", "musicSources": ["/Sounds/Music"], "sfxSounds": "/Sounds/SFX",
              "uiSounds": "/Sounds/UI", "buttonSounds": ["sounds/frontend/click.wav"],
              "mapShift": "sounds/frontend/map_shift.wav", "camShift": "sounds/frontend/cam_shift.wav",
              "glitchEffects": ["sounds/frontend/glitch_1.wav", "sounds/frontend/glitch_2.wav"]}
    lock, completed, details = panels()
    canvas = obj("Canvas", [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
                            {"type": "UiNavigation", "backButtons": ["/Canvas/TopBar/Back"]}], [
        obj("TopBar", [rect("stretch-top", (0, 0), (0, 76)), image(DARK)], [
            obj("Back", [rect("left", (16, 0), (160, 56)), image(CARD, TEX + "ui/button_round.png"),
                         button([map_call("BackToMain")])], [label("BACK", 22, PALE)]),
            label("SELECT TARGET", 30, ACCENT, True, "center", "Title", rect("center", (0, 0), (500, 44))),
        ]),
        obj("Bases", [rect("custom", (0, -38), (348, -76), pivot=(0, 0.5), amin=(0, 0), amax=(0, 1)),
                      image((0, 0, 0, 0.35))],
            [base_button(n, b) for n, b in enumerate(BASES, start=1)]),
        obj("Hint", [rect("bottom", (170, 40), (700, 40)), text("", 22, "center", PALE, True),
                     writer("AutoWriter", "/Canvas/Hint", "texts/map/hint.txt", 0.03, True)]),
        lock, completed, details,
        big_button("Roger", "ROGER", "bottom-right", (-40, 26), ACCENT, [], dark_text=True),
        big_button("Skip", "SKIP BRIEFING", "bottom-right", (-360, 26), CARD, [map_call("SkipIntro")]),
        big_button("Replay", "REPLAY BRIEFING", "bottom-right", (-360, 26), CARD, [map_call("PlayAgain")]),
        obj("Loading", [rect("stretch"), image((0.02, 0.03, 0.03, 0.96))], [
            label("LOADING...", 40, ACCENT, True, "center", "Title", rect("center", (0, 20), (600, 60))),
            label("Stay low and check your corners.", 20, DIM, False, "center", "Hint",
                  rect("center", (0, -40), (700, 40)))], active=False),
    ], active=False)
    terrain = obj("Desert", [
        {"type": "Terrain", "size": [TERRAIN, 34, TERRAIN], "resolution": RESOLUTION, "heights": heights()},
        {"type": "MeshRenderer", "mesh": "terrain", "materials": ["materials/frontend/map_sand.json"]}],
        transform={"position": [-TERRAIN / 2, 0, -TERRAIN / 2]})
    rocks = []
    for i in range(40):
        x, z = rng.uniform(-260, 260), rng.uniform(-260, 260)
        if min(math.hypot(x - bx, z - bz) for bx, bz in SPOTS) < 35:
            continue
        s = rng.uniform(3, 9)
        rocks.append(box("Rock%d" % i, (s, s * 0.6, s * 1.2), "materials/rock.json", (x, s * 0.2, z), mesh="sphere"))
    return {"objects": [
        obj("Map", [controller]),
        obj("Sounds", [sounds], [
            obj("Music", [{"type": "AudioSource", "clip": "sounds/frontend/map_music.wav", "loop": True,
                           "playOnStart": True, "volume": 0.45}]),
            obj("SFX", [{"type": "AudioSource"}]),
            obj("UI", [{"type": "AudioSource", "volume": 0.8}]),
            obj("Typing", [{"type": "AudioSource", "clip": "sounds/frontend/click.wav", "volume": 0.25}])]),
        obj("Map Camera", [{"type": "Camera", "fieldOfView": 50, "nearClip": 0.5, "farClip": 2000,
                            "clearColor": [0.55, 0.62, 0.7, 1], "ignoreDrawDistance": True},
                           {"type": "AudioListener"}, {"type": "RotateAround"},
                           {"type": "GlitchEffect_LevelMap", "intensity": 0.8}], tag="MainCamera",
            transform={"position": OVERVIEW["position"],
                       "rotation": look_rotation(OVERVIEW["position"], OVERVIEW["look"])}),
        obj("Weather", [{"type": "SceneRenderSettings", "fog": False, "fogColor": [0.72, 0.68, 0.6],
                         "fogDensity": 0.0022, "ambientColor": [0.42, 0.4, 0.38]}]),
        obj("Sun", [{"type": "Light", "lightType": "directional", "intensity": 1.2, "color": [1, 0.95, 0.85]}],
            transform={"rotation": [42, 35, 0]}),
        terrain,
        obj("Rocks", children=rocks),
        obj("Bases", children=[compound(n, x, z, rng) for n, (x, z) in enumerate(SPOTS, start=1)]),
        obj("Poses", children=poses),
        obj("Centres", children=centres),
        canvas,
    ]}


def main():
    write("materials/frontend/map_sand.json", {"color": [1, 0.96, 0.9], "mainTexture": "textures/terrain/sand.png",
                                               "mainTextureScale": [60, 60]})
    write("materials/frontend/flag.json", {"color": [0.8, 0.1, 0.08]})
    write("materials/frontend/marker.json", {"color": [1, 0.25, 0.15, 0.35], "shader": "Unlit"})
    write("materials/frontend/glitch.json", {"color": [0.55, 1, 0.75, 0.9]})
    with open(os.path.join(CONTENT, "texts", "map", "hint.txt"), "w") as f:
        f.write("SELECT A BASE TO RECEIVE YOUR BRIEFING")
    write("scenes/map.json", map_scene())
    return 0


if __name__ == "__main__":
    sys.exit(main())
