#!/usr/bin/env python3
"""Writes the environments and levels of bases 3 to 10 from the table of bases below.

Every base is laid out the same way: a 200 m terrain whose rim rises into hills beyond
the 170 m square of play (closed by the invisible walls on layer 2), a compound of
buildings, sandbag walls and crates around the middle, grass and trees outside it, and
water at the bases that have it. Each level holds the start point, the enemies, the
base and boss triggers, the pick-ups, the mission area and, where the base's story has
them, the special target(s) with their guards and camera poses, the bomb site and the
safe zone. The random layout is seeded per base, so running this again writes the same
files; change the table and run it again to tune a base:

    tools/make_campaign.py            # writes content/templates/{environments,levels}
    tools/make_voices.sh              # then speaks the lines the levels now hold
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
from format_json import dump  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
HALF = 85.3  # the invisible walls stand this far from the middle
PLAY = 80.0  # nothing authored stands farther out than this

# name, enemies, targets (0: none, 1: the major, 3: base 8's three), bomb, water,
# fog colour, ground material, number of buildings, start point; at the bomb bases how
# far from the charge the safe zone is (metres).
BASES = {
    3: dict(name="KHARAN", enemies=8, targets=0, bomb=False, water=False, fog=[0.78, 0.72, 0.6],
            ground="materials/sand.json", buildings=5, start=[-55, 0, -55]),
    4: dict(name="TOBA", enemies=10, targets=0, bomb=False, water=True, fog=[0.62, 0.68, 0.7],
            ground="materials/ground.json", buildings=6, start=[55, 0, -55]),
    5: dict(name="SULAI", enemies=13, targets=0, bomb=False, water=False, fog=[0.7, 0.7, 0.66],
            ground="materials/ground.json", buildings=6, start=[-60, 0, 50]),
    6: dict(name="DASHT", enemies=16, targets=1, bomb=False, water=False, fog=[0.82, 0.75, 0.6],
            ground="materials/sand.json", buildings=7, start=[-60, 0, -50]),
    7: dict(name="NOKUN", enemies=19, targets=1, bomb=False, water=True, fog=[0.6, 0.66, 0.7],
            ground="materials/ground.json", buildings=7, start=[60, 0, 55]),
    8: dict(name="MAKRAN", enemies=23, targets=3, bomb=False, water=True, fog=[0.66, 0.7, 0.72],
            ground="materials/sand.json", buildings=8, start=[-60, 0, -60]),
    9: dict(name="SIAHAN", enemies=27, targets=1, bomb=True, water=False, fog=[0.55, 0.55, 0.58],
            ground="materials/ground.json", buildings=8, start=[60, 0, -60], safeDistance=45),
    10: dict(name="CHAGAI", enemies=30, targets=1, bomb=True, water=False, fog=[0.74, 0.66, 0.56],
             ground="materials/sand.json", buildings=9, start=[-60, 0, 60], safeDistance=55),
}

# Each base's lines, by speaker and index. The common bases' script speaks seeker 0-6
# and operator 0-4; base 8's speaks operator 0-6 (its kill dialogues pair subtitle 5
# with clip 6 and subtitle 6 with clip 7, so those clips speak those subtitles).
LINES = {
    3: dict(
        seeker=["Control, Seeker. Down in the dunes west of Kharan.", "Copy. Moving up the wadi.",
                "Sentries on the walls. Going in low.", "Kharan is clear, Control.", "Understood.",
                "Done.", "Moving out."],
        operator=["Seeker, Control. Kharan post is ahead. Keep off the skyline.",
                  "That is the post. They watch the road, not the sand.", "Take them one at a time.",
                  "Good work. Nothing else there for you today.", "Well done, Seeker."]),
    4: dict(
        seeker=["Control, Seeker. Ashore at Toba.", "Copy. Following the water.",
                "Patrols by the pond. Engaging.", "Toba is clear.", "Copy that.", "Done.",
                "Heading for the pick-up."],
        operator=["Seeker, Control. Toba depot sits by the water. Use the reeds.",
                  "There it is. Two patrols, more in the sheds.", "Clear the depot.",
                  "Nice work. The depot is ours.", "Well done, Seeker."]),
    5: dict(
        seeker=["Control, Seeker. In position above Sulai.", "Copy. Going down.",
                "Eyes on the yard. Many of them.", "Sulai is clear, Control.", "Understood.", "Done.",
                "Moving out."],
        operator=["Seeker, Control. Sulai camp is under you. They have doubled the guard.",
                  "That is the yard. Watch the towers.", "Clear them out. Nobody leaves.",
                  "Good work. Sulai is quiet.", "Well done, Seeker."]),
    6: dict(
        seeker=["Control, Seeker. On the plain at Dasht.", "Copy. Closing in.",
                "I see the camp. He is in there.", "Control, the camp is clear.",
                "Understood. Going for the major.", "The major is down.", "Heading out."],
        operator=["Seeker, Control. Major Dashti runs this camp. Get to him.",
                  "That is his camp. He keeps guards close.", "Clear the camp first.",
                  "Good. Now the major. He has come out with his guards.",
                  "Well done, Seeker. Dasht is finished."]),
    7: dict(
        seeker=["Control, Seeker. By the river at Nokun.", "Copy. Crossing now.",
                "Base in sight. Heavy guard.", "Control, Nokun is clear.", "Understood. Going after him.",
                "Colonel down.", "Heading to the boats."],
        operator=["Seeker, Control. The colonel is at Nokun tonight. This is our chance.",
                  "That is the base. He is inside with his escort.", "Clear the base. Quietly if you can.",
                  "Good work. The colonel is moving. Stop him.", "Well done, Seeker. He will not be missed."]),
    8: dict(
        seeker=["Control, Seeker. At the edge of Makran.", "Copy. Moving in.",
                "Base in sight. Three commanders, you said.", "Control, Makran is clear.",
                "Understood. Next one.", "Target down.", "All three down. Heading out."],
        operator=["Seeker, Control. Three commanders meet at Makran. All three must fall.",
                  "That is the harbour base. They are inside.", "Clear the base first.",
                  "Good. The first commander is out. Take him.", "That was the last. Well done, Seeker.",
                  "The second commander is running for the jetty.", "The third is at the fuel dump. Finish it."]),
    9: dict(
        seeker=["Control, Seeker. In the dark hills over Siahan.", "Copy. Going down.",
                "Base in sight. Lights out, lots of men.", "Control, Siahan is clear.",
                "Understood. Going for the general.", "The general is down.", "Setting the charge."],
        operator=["Seeker, Control. Siahan hides the general and his arms store.",
                  "That is the base. He is at the back.", "Clear it first.",
                  "Good. Find the general by the north sheds.",
                  "Well done. Now plant the charge on the store and get clear."]),
    10: dict(
        seeker=["Control, Seeker. At Chagai. Last one.", "Copy. Moving in.",
                "Base in sight. They know we are coming.", "Control, Chagai is clear.",
                "Understood. Going for the chief.", "The chief is down.", "Planting the charge."],
        operator=["Seeker, Control. Chagai is their last stronghold. End it tonight.",
                  "That is it. Every man they have left.", "Clear the base.",
                  "Good work. The chief hides by the east hangar.",
                  "Well done. Blow the depot and get to the safe zone."]),
}

OBJECTIVES = {
    6: ["ELIMINATE MAJOR DASHTI"],
    7: ["ELIMINATE THE COLONEL"],
    8: ["ELIMINATE THE FIRST COMMANDER", "ELIMINATE THE SECOND COMMANDER", "ELIMINATE THE THIRD COMMANDER"],
    9: ["ELIMINATE THE GENERAL"],
    10: ["ELIMINATE THE CHIEF"],
}

ENEMY_MARKER = {"type": "MapMarker", "image": "textures/ui/button_fill.png", "color": [0.9, 0.15, 0.1, 1],
                "size": 12, "clampToEdge": False}
TARGET_MARKER = {"type": "MapMarker", "image": "textures/ui/button_fill.png", "color": [1, 0.6, 0.1, 1],
                 "size": 16, "clampToEdge": True}
MODELS = ["models/enemy_trooper.gltf", None]


def r1(v):
    return round(v, 2)


def box(name, pos, size, material, rot=0, collider=True, extra=None):
    obj = {"name": name, "transform": {"position": [r1(p) for p in pos], "rotation": [0, rot, 0]},
           "components": [{"type": "MeshRenderer", "mesh": "box", "size": [r1(s) for s in size],
                           "materials": [material]}]}
    if collider:
        obj["components"].append({"type": "BoxCollider", "size": [r1(s) for s in size]})
    if extra:
        obj["children"] = extra
    return obj


class Layout:
    """The footprints already taken, so nothing is put inside something else."""

    def __init__(self):
        self.taken = []  # (x, z, radius)

    def free(self, x, z, radius):
        return all(math.hypot(x - tx, z - tz) > radius + tr for tx, tz, tr in self.taken)

    def take(self, x, z, radius):
        self.taken.append((x, z, radius))


def terrain(rng, resolution=17):
    heights = []
    for j in range(resolution):
        for i in range(resolution):
            edge = min(i, j, resolution - 1 - i, resolution - 1 - j)
            if edge == 0:
                heights.append(round(rng.uniform(0.7, 1.0), 3))
            elif edge == 1:
                heights.append(round(rng.uniform(0.26, 0.38), 3))
            else:
                heights.append(0.0)
    return heights


def environment(base, p):
    rng = random.Random(1000 + base)
    layout = Layout()
    layout.take(p["start"][0], p["start"][2], 8)
    layout.take(0, 0, 3)  # the base trigger's middle stays open
    buildings = []
    kinds = [("Hangar", (16, 6, 12)), ("Barracks", (12, 3.2, 6)), ("Tower", (4, 9, 4)), ("Depot", (8, 3.5, 8)),
             ("Office", (8, 3.5, 6)), ("Store", (10, 4, 7)), ("Garage", (9, 3, 9))]
    n = 0
    tries = 0
    while n < p["buildings"] and tries < 500:
        tries += 1
        kind, size = kinds[n % len(kinds)]
        x, z = rng.uniform(-48, 48), rng.uniform(-48, 48)
        radius = math.hypot(size[0], size[2]) / 2 + 4
        if not layout.free(x, z, radius):
            continue
        layout.take(x, z, radius)
        rot = rng.choice([0, 90, 45, 0])
        roof = box("Roof", (0, size[1] / 2 + 0.15, 0), (size[0] + 0.6, 0.3, size[2] + 0.6), "materials/roof.json",
                   collider=False)
        del roof["transform"]["rotation"]
        # Hangars and garages are sheets of metal: shots strike sparks off them.
        walls = "materials/metal.json" if kind in ("Hangar", "Garage") else "materials/building.json"
        buildings.append(box(f"{kind}{n}", (x, size[1] / 2, z), size, walls, rot, extra=[roof]))
        n += 1

    cover = []
    for w in range(3 + base // 3):
        for _ in range(100):
            length = rng.uniform(10, 26)
            x, z = rng.uniform(-50, 50), rng.uniform(-50, 50)
            if layout.free(x, z, length / 2 + 2):
                layout.take(x, z, length / 2 + 2)
                cover.append(box(f"Wall{w}", (x, 1.25, z), (length, 2.5, 0.6), "materials/sandbag.json",
                                 rng.choice([0, 90])))
                break
    for c in range(6 + base):
        for _ in range(100):
            x, z = rng.uniform(-55, 55), rng.uniform(-55, 55)
            if layout.free(x, z, 1.5):
                layout.take(x, z, 1.5)
                cover.append(box(f"Crate{c}", (x, 0.6, z), (1.2, 1.2, 1.2), "materials/crate.json",
                                 rng.randrange(0, 90)))
                break

    water = []
    if p["water"]:
        for _ in range(200):
            x, z = rng.uniform(-70, 70), rng.uniform(-70, 70)
            if 55 < math.hypot(x, z) and layout.free(x, z, 12):
                layout.take(x, z, 12)
                water.append(box("Pond", (x, 0.02, z), (22, 0.04, 16), "materials/water.json", rng.randrange(0, 180),
                                 collider=False))
                water[-1]["components"].append({"type": "UvScroll", "scrollSpeed_u": 0.03, "scrollSpeed_v": 0.012})
                break

    trees = []
    for t in range(16):
        for _ in range(100):
            # Trees stay 13 m in from the walls, where the way out to them is open.
            x, z = rng.uniform(-72, 72), rng.uniform(-72, 72)
            if math.hypot(x, z) > 58 and layout.free(x, z, 3):
                layout.take(x, z, 3)
                h = rng.uniform(3.5, 5)
                trees.append({"name": f"Tree{t}", "transform": {"position": [r1(x), 0, r1(z)]}, "children": [
                    {"name": "Trunk", "transform": {"position": [0, r1(h / 2), 0]},
                     "components": [{"type": "MeshRenderer", "mesh": "cylinder", "size": [0.35, r1(h), 0.35],
                                     "materials": ["materials/trunk.json"]},
                                    {"type": "CapsuleCollider", "radius": 0.2, "height": r1(h)}]},
                    {"name": "Crown", "transform": {"position": [0, r1(h * 1.25), 0]},
                     "components": [{"type": "MeshRenderer", "mesh": "sphere", "size": [r1(h * 0.9), r1(h), r1(h * 0.9)],
                                     "materials": ["materials/tree.json"]}]}]})
                break

    grass = []
    for g in range(30):
        x, z = rng.uniform(-PLAY, PLAY), rng.uniform(-PLAY, PLAY)
        s = rng.uniform(0.65, 1.05)
        grass.append({"name": f"Shrub{g}", "tag": "Grass", "transform": {"position": [r1(x), r1(s * 0.3), r1(z)]},
                      "components": [{"type": "MeshRenderer", "mesh": "sphere", "size": [r1(s), r1(s * 0.6), r1(s)],
                                      "materials": ["materials/tree.json"]}]})

    def wall(name, pos, size):
        return {"name": name, "transform": {"position": pos}, "components": [{"type": "BoxCollider", "size": size}],
                "layer": 2}

    span = round(HALF * 2 + 0.6, 1)
    bounds = [wall("North", [0, 15.0, HALF], [span, 40.0, 0.6]), wall("South", [0, 15.0, -HALF], [span, 40.0, 0.6]),
              wall("East", [HALF, 15.0, 0], [0.6, 40.0, span]), wall("West", [-HALF, 15.0, 0], [0.6, 40.0, span])]
    fog = p["fog"]
    children = [
        {"name": "Weather", "components": [{"type": "SceneRenderSettings", "fog": True, "fogColor": fog,
                                            "fogDensity": 0.006, "ambientColor": [r1(c * 0.55) for c in fog]}]},
        # The grass waves with this wind; the windier bases are the open deserts.
        {"name": "Wind", "transform": {"rotation": [0, (base * 37) % 360, 0]},
         "components": [{"type": "WindZone", "windTurbulence": 0.6, "windPulseMagnitude": round(0.4 + 0.1 * (base % 4), 2),
                         "windPulseFrequency": 0.25},
                        {"type": "TerrianWindController", "terrianAffected": f"/Environment{base}/Ground"}]},
        {"name": "Ground", "transform": {"position": [-100, 0, -100]},
         "components": [{"type": "Terrain", "size": [200, 14, 200], "resolution": 17, "heights": terrain(rng)},
                        {"type": "TerrainCollider"},
                        {"type": "MeshRenderer", "mesh": "terrain", "materials": [p["ground"]]}]},
        {"name": "Bounds", "children": bounds},
        {"name": "Buildings", "children": buildings},
        {"name": "Trees", "children": trees},
        {"name": "Grass", "children": grass},
        {"name": "Cover", "children": cover},
    ]
    if water:
        children.append({"name": "Water", "children": water})
    return {"name": f"Environment{base}",
            "components": [{"type": "NavMeshSurface", "agentRadius": 0.4, "agentHeight": 1.8}, {"type": "BoundsGuard"}],
            "children": children}, layout


def soldier(name, pos, rot, marker, active=True, model=None):
    overrides = []
    if model:
        overrides.append({"type": "ModelRenderer", "model": model})
    overrides += [{"type": "ShooterAI", "suspiciousActions": ["PlaySFXs"]},
                  {"path": "Skeleton/Rig:Hips/Rig:Spine/Rig:Spine1/Shape", "type": "MeshRenderer",
                   "materials": ["materials/enemy.json"]}]
    obj = {"template": "templates/kit/enemy.json", "name": name}
    if not active:
        obj["active"] = False
    obj["transform"] = {"position": [r1(pos[0]), 0, r1(pos[1])], "rotation": [0, rot, 0]}
    obj["overrides"] = overrides
    obj["components"] = [dict(marker)]
    return obj


def spot(rng, layout, rmin, rmax, clear=2.0):
    for _ in range(1000):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(rmin, rmax)
        x, z = d * math.cos(a), d * math.sin(a)
        if layout.free(x, z, clear):
            layout.take(x, z, 1.0)
            return x, z
    raise RuntimeError("no free spot left")


def safe_spot(layout, bomb, start, distance):
    """Where the safe zone goes: `distance` metres from the charge on the way back to
    the start (turned aside a little where something stands there). From the end of
    the plant to the blast is about 17 s; running (6 m/s) that is about 100 m, walking
    (3 m/s) about 50 m, so the distance sets how hard the escape is."""
    dx, dz = start[0] - bomb[0], start[1] - bomb[1]
    heading = math.atan2(dz, dx)
    for turn in (0, 10, -10, 20, -20, 30, -30, 45, -45, 60, -60):
        a = heading + math.radians(turn)
        x, z = bomb[0] + distance * math.cos(a), bomb[1] + distance * math.sin(a)
        if max(abs(x), abs(z)) < PLAY - 6 and layout.free(x, z, 3):
            layout.take(x, z, 3)
            return [r1(x), 0, r1(z)]
    raise RuntimeError("no room for the safe zone")


def trigger(name, pos, size, calls_enter, calls_exit=None, script="Other_Levels", active=True):
    events = {"type": "TriggerEvents", "tag": "Player",
              "onEnter": [{"target": "..", "component": script, "call": c} for c in calls_enter]}
    if calls_exit:
        events["onExit"] = [{"target": "..", "component": script, "call": c} for c in calls_exit]
    obj = {"name": name}
    if not active:
        obj["active"] = False
    obj["transform"] = {"position": pos}
    obj["components"] = [{"type": "BoxCollider", "isTrigger": True, "center": [0, size[1] / 2, 0], "size": size},
                         events]
    return obj


def pickup(name, pos, item_type):
    return {"name": name, "transform": {"position": [r1(pos[0]), 0, r1(pos[1])]},
            "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, 0.8, 0], "size": [1.4, 1.6, 1.4]},
                           {"type": "ItemPick_Custom", "itemType": item_type},
                           {"type": "TriggerEvents", "tag": "Player",
                            "onEnter": [{"target": ".", "component": "ItemPick_Custom", "call": "PickItem"}]}],
            "children": [box("Case", (0, 0.25, 0), (0.7, 0.5, 0.45), "materials/pickup.json", collider=False),
                         box("CrossH", (0, 0.25, -0.23), (0.4, 0.12, 0.02), "materials/enemy.json", collider=False),
                         box("CrossV", (0, 0.25, -0.23), (0.12, 0.4, 0.02), "materials/enemy.json", collider=False)]}


def bomb_site(pos, script, safe):
    """The site's children in the order the bomb shows them: the bomb (its blinking
    light inside), the placeholder it replaces, then what is shown once planted; the
    plant zone comes last. The safe zone (at `safe`, in the world) belongs to what is
    shown once planted: it is there only from the plant on, so the way in, which passes
    it, does not count as getting clear."""
    site = {"name": "BombPlace", "active": False, "transform": {"position": pos},
            "components": [{"type": "ParticleSystem", "playOnStart": True, "loop": True, "rate": 14,
                            "startLifetime": 1.6, "startSpeed": 2.2, "startSize": 0.35,
                            "startColor": [1, 0.8, 0.2, 0.9], "coneAngle": 10, "gravity": 0.2, "maxParticles": 60,
                            "seed": 3},
                           {"type": "MapMarker", "enabled": False, "image": "textures/ui/button_fill.png",
                            "color": [1, 0.8, 0.2, 1], "size": 16, "clampToEdge": True}]}
    bomb = box("Bomb", (0, 0.15, 0), (0.6, 0.3, 0.4), "materials/bomb.json", collider=False)
    bomb["active"] = False
    bomb["children"] = [{"name": "Blink", "active": False, "transform": {"position": [0, 0.3, 0]},
                         "components": [{"type": "Light", "lightType": "point", "color": [1, 0.1, 0.05],
                                         "intensity": 4, "range": 6}]}]
    offset = [r1(safe[0] - pos[0]), 0, r1(safe[2] - pos[2])]
    zone = trigger("SafeZone", offset, [10, 4, 10], ["IsPlayerReachedSafeZone"], script=script)
    zone["components"][1]["onEnter"][0]["target"] = "../../.."
    zone["components"].append({"type": "MapMarker", "image": "textures/ui/button_fill.png",
                               "color": [0.2, 0.9, 0.3, 1], "size": 16, "clampToEdge": True})
    planted = {"name": "Planted", "active": False, "children": [
        box("Charge", (0.45, 0.12, 0.1), (0.25, 0.24, 0.25), "materials/bomb.json", collider=False),
        box("Wire", (0.22, 0.04, 0.05), (0.45, 0.03, 0.03), "materials/enemy.json", collider=False), zone]}
    zone = {"name": "PlantZone",
            "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, 0.9, 0], "size": [2.5, 1.8, 2.5]},
                           {"type": "TriggerEvents", "tag": "Player",
                            "onEnter": [{"target": "../..", "component": script, "call": "PlantBomb"}]}]}
    site["children"] = [bomb, box("Placeholder", (0, 0.03, 0), (1.4, 0.06, 1.4), "materials/crate.json",
                                  collider=False), planted, zone]
    return site


def level(base, p, layout):
    rng = random.Random(2000 + base)
    script = "Level_8" if base == 8 else "Other_Levels"
    lines = LINES[base]
    seeker, operator = lines["seeker"], lines["operator"]
    prefix = f"sounds/voices/base{base}_"
    op_clips = [f"{prefix}operator_{i}.wav" for i in range(len(operator))]
    if base == 8:
        # Clip 5 is never spoken at this base; 6 and 7 carry subtitles 5 and 6.
        op_clips = op_clips[:5] + [f"{prefix}operator_5.wav", f"{prefix}operator_5.wav", f"{prefix}operator_6.wav"]
    comp = {"type": script, "voiceOvers_Operator": op_clips,
            "voiceOvers_Seeker": [f"{prefix}seeker_{i}.wav" for i in range(len(seeker))],
            "voiceOversSubTitles_Operator": operator, "voiceOversSubTitles_Seeker": seeker}
    objectives = OBJECTIVES.get(base, ["NO TARGET HERE"])
    comp["specialGameObjective"] = objectives[0]

    sx, _, sz = p["start"]
    facing = round(math.degrees(math.atan2(-sx, -sz)))
    children = [{"name": "Start_Point", "transform": {"position": p["start"], "rotation": [0, facing, 0]}}]

    enemies = []
    for i in range(p["enemies"]):
        x, z = spot(rng, layout, 6, 50)
        enemies.append(soldier(f"Enemy ({i + 1})", (x, z), rng.randrange(0, 360), ENEMY_MARKER,
                               model=MODELS[i % 2]))

    pickups = []
    for h in range(1 + base // 4):
        x, z = spot(rng, layout, 15, 60)
        pickups.append(pickup(f"HealthPack{h}" if h else "HealthPack", (x, z), 0))
    x, z = spot(rng, layout, 20, 60)
    pickups.append(pickup("Stamina", (x, z), 1))
    children.append({"name": "PickUps", "children": pickups})
    children.append({"name": "Enemies", "children": enemies})
    children.append({"name": "BaseTrigger", "transform": {"position": [0, 0, 0]},
                     "components": [{"type": "CheckPlayerIsNearBase", "watchFromStart": True}]})

    boss_at = [0, 0, 10]
    if p["targets"]:
        suffixes = [""] if p["targets"] == 1 else ["", "1", "2"]
        cams = ["camPos2", "camPos3", "camPos4"]
        first = None
        for k, suffix in enumerate(suffixes):
            x, z = spot(rng, layout, 25, 45, clear=5)
            first = first or (x, z)
            children.append(soldier(f"Major{suffix}", (x, z), rng.randrange(0, 360), TARGET_MARKER, active=False))
            guards = []
            for g in range(2 + base // 5):
                a = 2 * math.pi * g / (2 + base // 5)
                guards.append(soldier(f"Guard ({g + 1})", (x + 3.5 * math.cos(a), z + 3.5 * math.sin(a)),
                                      rng.randrange(0, 360), ENEMY_MARKER))
            children.append({"name": f"Guards{suffix}", "active": False, "children": guards})
            cam = {"name": f"CamPos{k + 2}", "transform": {"position": [r1(x + 6), 3.0, r1(z - 6)],
                                                            "rotation": [15, -45, 0]}}
            children.append(cam)
            comp[f"specialBnda{suffix}"] = f"Major{suffix}"
            comp[f"specialBndyKGuards{suffix}"] = f"Guards{suffix}"
            comp[cams[k]] = f"CamPos{k + 2}"
            if k:
                comp[f"specialGameObjective{suffix}"] = objectives[k]
        boss_at = [r1(first[0]), 0, r1(first[1])]
        children.append({"name": "CamPos1", "transform": {"position": [0, 18, -45], "rotation": [20, 0, 0]}})
        comp["camPos1"] = "CamPos1"
        marker = {"name": "TargetMarker", "active": False, "transform": {"position": boss_at},
                  "components": [dict(TARGET_MARKER)]}
        children.append(marker)
        comp["specialBndaPos"] = "TargetMarker"
    # Bases 8 to 10 let their target out when the soldier comes near it.
    children.append({"name": "BossTrigger", "transform": {"position": boss_at},
                     "components": [{"type": "CheckPlayerIsNearBoss", "watchFromStart": base in (8, 9, 10)}]})

    if p["bomb"]:
        x, z = spot(rng, layout, 20, 40, clear=4)
        safe = safe_spot(layout, (x, z), (sx, sz), p["safeDistance"])
        children.append(bomb_site([r1(x), 0, r1(z)], script, safe))
        children.append({"name": "BombBlastPlace", "transform": {"position": [r1(x), 0, r1(z + 1.5)]}})
        comp["bombPlace"] = "BombPlace"
        comp["bombBlastPlace"] = "BombBlastPlace"

    # Leaving the square of play starts the out-of-range countdown; coming back stops it.
    children.append(trigger("MissionArea", [0, 0, 0], [2 * PLAY, 30, 2 * PLAY], ["CheckIfPlayerIsInRange"],
                            ["CheckIfPlayerIsOutRange"], script=script))
    return {"name": f"Level{base}", "components": [comp], "children": children}


def find(lvl, name):
    return next(c for c in lvl["children"] if c["name"] == name)["transform"]["position"]


def stages_script(base, p, lvl, escape=True):
    """The headless run that plays the base to its last stage through the kit: the
    soldier is put where each stage wants it and the soldiers it must beat are killed.
    Without `escape` the soldier plants the bomb and stays by it, and the blast loses."""
    L = f"/Level{base}"
    title = "played to its end" if escape else "played to the bomb, which the soldier stays by"
    head = [f"# Base {base} ({p['name']}) {title} through the kit; written by tools/make_campaign.py.",
            f"# args: --pref CurrentBase={base} --pref PlayerCharacter=Male1 --pref GunSelected_1=M4 "
            "--pref GunSelected_2=GLOCK --scene 5",
            "expect-scene 5", "wait 1.5", "tap /Canvas/Tactile/Start", "wait 14",
            "expect-active /Canvas/PlayControls/Objectives/Task1", "place /Soldiers/Male1 0 0 0", "wait 1"]
    if base in (6, 7, 8):
        head.append("# The base in sight: the camera circles it while the two speak.")
        head.append("wait 12")
    head += [f"kill {L}/Enemies", "wait 22"]
    log = ["level stage: intro", "level stage: clearing"]
    log.append("level stage: base in sight" if base in (6, 7, 8) else "PlayerReachedBase")
    log.append("level stage: base cleared")
    if p["targets"]:
        suffixes = [""] if p["targets"] == 1 else ["", "1", "2"]
        for k, suffix in enumerate(suffixes):
            if k == 0 and base in (8, 9, 10):
                # Well inside the boss distance, but not among the guards.
                x, _, z = find(lvl, "BossTrigger")
                d = math.hypot(x, z)
                px, pz = r1(x - x / d * 20), r1(z - z / d * 20)
                head += [f"place /Soldiers/Male1 {px} 0 {pz}", "wait 1"]
            head += ["# The target comes out with its guards, shown by the second camera.", "wait 6",
                     f"kill {L}/Major{suffix}", f"kill {L}/Guards{suffix}", "wait 14"]
            log += ["level stage: special target", "level stage: target killed"]
    if p["bomb"]:
        x, _, z = find(lvl, "BombPlace")
        site = next(c for c in lvl["children"] if c["name"] == "BombPlace")
        planted = next(c for c in site["children"] if c["name"] == "Planted")
        ox, _, oz = next(c for c in planted["children"] if c["name"] == "SafeZone")["transform"]["position"]
        sx, sz = r1(x + ox), r1(z + oz)
        head.append(f"place /Soldiers/Male1 {x} 0 {z}")
        log.append("level stage: bomb site")
        if escape:
            # The plant holds the soldier for about 8 s; the safe zone is there from then on.
            head += ["wait 9", f"place /Soldiers/Male1 {sx} 0 {sz}", "wait 16"]
            # The blast with the soldier safe wins the mission (the outcome logs the win).
            log.append(f"Logging an Event: winlevel_{base}")
        else:
            # The plant (about 8 s), its three cues, the ten-step countdown and the final
            # beeps: the blast comes about 25 s after the soldier reached the site. Not
            # safe then, he loses without a death scene, and the world stays on.
            head += ["wait 24", "expect-active /Canvas/PlayControls", "wait 4", "expect-active /Canvas/FailPanel",
                     "expect-time-scale 1", f"expect-active {L}", "expect-active /Soldiers/Male1"]
            log.append(f"Logging an Event: loselevel_{base}")
    else:
        log.append("level stage: mission completed")
    if escape:
        head.append("expect-active /Canvas/CompletePanel")
    head += ["expect-log " + " ".join(f'"{t}"' for t in log), "quit"]
    return "\n".join(head) + "\n"


def write(path, value):
    with open(path, "w", encoding="utf-8") as f:
        f.write(dump(value) + "\n")


def main():
    for base, p in BASES.items():
        env, layout = environment(base, p)
        write(os.path.join(ROOT, f"content/templates/environments/environment{base}.json"), env)
        lvl = level(base, p, layout)
        write(os.path.join(ROOT, f"content/templates/levels/level{base}.json"), lvl)
        with open(os.path.join(ROOT, f"tests/app/mission_base{base}_stages.script"), "w", encoding="utf-8") as f:
            f.write(stages_script(base, p, lvl))
        if base == min(b for b, q in BASES.items() if q["bomb"]):
            with open(os.path.join(ROOT, f"tests/app/mission_base{base}_stay_by_bomb.script"), "w",
                      encoding="utf-8") as f:
                f.write(stages_script(base, p, lvl, escape=False))
    return 0


if __name__ == "__main__":
    sys.exit(main())
