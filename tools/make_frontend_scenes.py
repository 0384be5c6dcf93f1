#!/usr/bin/env python3
"""Writes the loadout menu's scene (content/scenes/menu.json) from the tables below:
the soldiers, the guns with their stats and tabs, the scopes, the avatars and the
layout of the screens. Run it after changing a table; tools/format_json.py keeps the
layout of the file."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from frontend_scene_parts import (box, button, call, image, label, obj, raw, rect, set_active,  # noqa: E402
                                  text)
from frontend_settings_screen import settings_panel  # noqa: E402

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
TEX = "textures/frontend/"
CAMO = "textures/camo/"

PANEL = (0.04, 0.06, 0.05, 0.82)
DARK = (0.02, 0.03, 0.03, 0.92)
CARD = (0.12, 0.15, 0.13, 0.92)
ACCENT = (0.96, 0.66, 0.12, 1)
PALE = (0.85, 0.88, 0.82, 1)
DIM = (0.62, 0.68, 0.6, 1)

SOLDIERS = [  # name, label, stats (speed, power, health, stealth, stamina, senses)
    ("Male1", "HAWK", (62, 58, 70, 45, 60, 55)),
    ("Male2", "VIPER", (70, 72, 65, 50, 66, 60)),
    ("Girl1", "RAVEN", (82, 55, 58, 80, 72, 74)),
    ("Girl2", "FALCON", (76, 64, 62, 86, 70, 88)),
]

# name, tab, stats (damage, fire rate, accuracy, mobility, range, control), shape
GUNS = [
    ("AK5", "assault", (58, 72, 64, 66, 60, 62), (0.46, 0.34, "straight", False, True)),
    ("AK47", "assault", (70, 66, 52, 58, 62, 48), (0.44, 0.30, "curved", False, True)),
    ("FAMAS", "assault", (60, 86, 68, 60, 58, 60), (0.52, 0.22, "straight", True, True)),
    ("M4", "assault", (62, 78, 72, 70, 64, 70), (0.42, 0.30, "straight", True, True)),
    ("MP5", "assault", (44, 90, 60, 86, 40, 74), (0.36, 0.18, "curved", False, True)),
    ("COLT", "assault", (40, 46, 62, 96, 30, 76), (0.22, 0.12, "grip", False, False)),
    ("GLOCK", "assault", (36, 58, 60, 98, 28, 80), (0.20, 0.10, "grip", False, False)),
    ("L96", "sniper", (94, 18, 92, 36, 96, 52), (0.48, 0.46, "short", True, True)),
    ("M82", "sniper", (99, 26, 86, 28, 99, 40), (0.50, 0.50, "straight", True, False)),
    ("BENELLI", "shotGun", (88, 40, 34, 56, 22, 46), (0.40, 0.46, None, False, True)),
    ("M870", "shotGun", (92, 28, 30, 60, 24, 42), (0.42, 0.44, None, False, True)),
]
SCOPES = [("RedDot", "RED DOT"), ("Holo", "HOLOGRAPHIC"), ("Acog", "ACOG 4X")]
TABS = [("assault", "Assault", "ASSAULT"), ("sniper", "Sniper", "SNIPER"), ("shotGun", "Shotgun", "SHOTGUN"),
        ("scopes", "Scopes", "SCOPES")]
BASES = ["RAKA", "ZARGUN", "KHARAN", "TOBA", "SULAI", "DASHT", "NOKUN", "MAKRAN", "SIAHAN", "CHAGAI"]
AVATARS = 10

GUN_SPOT = (-0.05, 1.3, 1.3)  # where the gun and scope models turn, in front of the camera
SOLDIER_SPOT = (0.75, 0.0, 0.0)


def slider(name, caption, y):
    return obj(name, [rect("top-left", (130, y), (200, 14), pivot=None),
                      {"type": "Slider", "maxValue": 100, "fillImage": "Fill", "interactable": False},
                      image((0.2, 0.24, 0.2, 1))],
               [obj("Fill", [rect("stretch"), image(ACCENT, imageType="filled", fillMethod="horizontal",
                                                        fillAmount=0, hits=False)]),
                obj("Caption", [rect("custom", (-12, 0), (120, 24), pivot=(1, 0.5), amin=(0, 0.5), amax=(0, 0.5)),
                                text(caption, 17, "right", PALE, True)])])


def stats_panel(name, captions, active, pos):
    rows = [slider(key, caption, -60 - 40 * i) for i, (key, caption) in enumerate(captions)]
    title = "GUN STATS" if name == "GunStats" else "SOLDIER STATS"
    return obj(name, [rect("right", pos, (360, 310)), image(PANEL)],
               [label(title, 20, ACCENT, True, "top-left", "Title", rect("stretch-top", (20, -14), (-40, 30)))] + rows,
               active=active)


def fix_slider_paths(panel, root):
    for row in panel["children"][1:]:
        row["components"][1]["fillImage"] = root + "/" + row["name"] + "/Fill"


def gun_model(name, stats):
    keys = ("damage", "fireRate", "accuracy", "mobility", "range", "control")
    loader = {"type": "GunUpdateLoader"}
    loader.update(dict(zip(keys, stats)))
    spin = {"type": "RotateAround", "target": "/Stage/GunPivot", "speed": 18}
    model = {"type": "ModelRenderer", "model": "models/gun_%s.gltf" % name}
    return obj(name, [loader, spin, model], active=False,
               transform={"position": list(GUN_SPOT), "rotation": [0, -70, 0], "scale": [2.6, 2.6, 2.6]})


def scope_model(name):
    metal = "materials/frontend/gun_metal.json"
    lens = "materials/frontend/scope_lens.json"
    parts = [box("Tube", (0.07, 0.28 if name == "Acog" else 0.14, 0.07), metal, mesh="cylinder", rotation=(90, 0, 0)),
             box("Lens", (0.06, 0.01, 0.06), lens, (0, 0, 0.08 if name != "Acog" else 0.15), mesh="cylinder",
                 rotation=(90, 0, 0)),
             box("Mount", (0.05, 0.05, 0.1), metal, (0, -0.05, 0))]
    if name == "Holo":
        parts[0] = box("Window", (0.1, 0.08, 0.02), lens, (0, 0.01, 0))
        parts.append(box("Frame", (0.11, 0.015, 0.08), metal, (0, 0.055, 0)))
    spin = {"type": "RotateAround", "target": "/Stage/GunPivot", "speed": 18}
    return obj(name, [spin], parts, active=False,
               transform={"position": list(GUN_SPOT), "rotation": [0, -70, 0], "scale": [2.6, 2.6, 2.6]})


def soldier(name, stats):
    keys = ("speed", "power", "health", "stealth", "staimna", "senses")
    loader = {"type": "CharacterUpdateLoader"}
    loader.update(dict(zip(keys, stats)))
    return {
        "template": "templates/kit/soldier.json", "name": name, "active": False,
        "transform": {"position": list(SOLDIER_SPOT), "rotation": [0, 20, 0]},
        "overrides": [
            {"type": "ModelRenderer", "model": "models/soldier_%s.gltf" % name.lower()},
            {"type": "ItemManager", "startItems": [], "addStartItemsOnStart": False, "enabled": False},
            {"path": "Inventory", "type": "Inventory", "enabled": False},
            {"type": "ShooterInput", "enabled": False},
            {"type": "ThirdPersonController", "enabled": False},
            {"type": "ShooterManager", "enabled": False},
            {"type": "LockOn", "enabled": False},
            {"type": "FootStep", "enabled": False},
            {"type": "GenericAction", "enabled": False},
            {"type": "HeadTrack", "enabled": False},
            {"type": "Ragdoll", "enabled": False},
        ],
        "components": [loader, {"type": "RotateAround", "target": "/Stage/SoldierPivot", "speed": 10}],
    }


def show_camo_row(gun):
    return [set_active("/Canvas/Loadout/Camos/" + g[0], g[0] == gun) for g in GUNS]


def gun_button(name, x, y):
    return obj(name, [rect("top-left", (x, y), (172, 78), pivot=None), image(CARD, TEX + "ui/card.png"),
                      button(show_camo_row(name)),
                      {"type": "GunType"}],
               [obj("Icon", [rect("stretch", (0, 8), (-24, -34)), image((1, 1, 1, 1), "textures/icons/%s.png" % name,
                                                                        hits=False, preserveAspect=True)]),
                obj("Lock", [rect("top-right", (-6, -6), (26, 26)), image((1, 1, 1, 0.95), TEX + "ui/lock.png",
                                                                          hits=False)], active=False),
                obj("Frame", [rect("stretch"), raw(TEX + "ui/frame.png")],
                    [obj("Glow", [rect("stretch"), image((1, 1, 1, 0.8), TEX + "ui/glow.png", hits=False),
                                  {"type": "Tween", "id": "pulse", "kind": "fade", "from": 0.9, "to": 0.2,
                                   "duration": 0.7, "loops": -1, "loopType": "yoyo", "ease": "inOutSine",
                                   "autoPlay": False, "autoKill": False}])], active=False),
                obj("Name", [rect("stretch-bottom", (0, 4), (0, 24)), text(name, 17, "center", PALE, True)])])


def grid(names, columns=2, x0=14, y0=-14, dx=182, dy=-88):
    return [gun_button(n, x0 + (i % columns) * dx, y0 + (i // columns) * dy) for i, n in enumerate(names)]


def main_panel():
    loadout_card = obj("LoadoutCard", [rect("right", (-40, 40), (380, 330)), image(PANEL)], [
        label("LOADOUT", 22, ACCENT, True, "top-left", "Title", rect("stretch-top", (22, -16), (-44, 30))),
        obj("PortraitFrame", [rect("top-left", (22, -58), (120, 150)), image(CARD)], [
            obj("Portrait", [rect("stretch", (0, 0), (-8, -8)), raw()])]),
        label("SOLDIER", 16, DIM, True, "left", "SoldierCaption", rect("top-left", (22, -216), (120, 24))),
        label("PRIMARY", 16, DIM, True, "left", "PrimaryCaption", rect("top-left", (162, -58), (200, 24))),
        obj("PrimaryCard", [rect("top-left", (162, -84), (196, 74)), image(CARD)], [
            obj("MainGun", [rect("stretch", (0, 0), (-16, -12)), raw()])]),
        label("SECONDARY", 16, DIM, True, "left", "SecondaryCaption", rect("top-left", (162, -166), (200, 24))),
        obj("SecondaryCard", [rect("top-left", (162, -192), (196, 74)), image(CARD)], [
            obj("Pistol", [rect("stretch", (0, 0), (-16, -12)), raw()])]),
        label("Pick soldiers and weapons on the left; every choice is saved at once.", 15, DIM, False, "top-left",
              "Hint", rect("stretch-bottom", (22, 14), (-44, 40))),
    ])
    nav = [
        obj("Soldiers", [rect("left", (40, 60), (300, 76)), image(CARD, TEX + "ui/button_round.png"),
                         button([call("ToCharacterSelection"), set_active("/Canvas/Main", False),
                                 set_active("/Canvas/Soldiers", True)])],
            [label("SOLDIERS", 26, PALE)]),
        obj("Weapons", [rect("left", (40, -36), (300, 76)), image(CARD, TEX + "ui/button_round.png"),
                        button(show_camo_row([g[0] for g in GUNS if g[1] == "assault"][-1]) +
                               [call("ToGunSelection", 1), set_active("/Canvas/Main", False),
                                call("ChangeGunCategory", "/Canvas/Loadout/Tabs/Assault")])],
            [label("WEAPONS", 26, PALE)]),
    ]
    play = obj("Play", [rect("bottom-right", (-40, 40), (380, 96)), image(ACCENT, TEX + "ui/button_round.png"),
                        button([call("LoadScene", 3.0)])],
               [obj("Arrow", [rect("left", (34, 0), (48, 48)), image((0.1, 0.08, 0.02, 1), TEX + "ui/play.png",
                                                                      hits=False)]),
                label("PLAY", 40, (0.1, 0.08, 0.02, 1))])
    return obj("Main", [rect("stretch")], [loadout_card] + nav + [play])


def top_bar():
    return obj("TopBar", [rect("stretch-top", (0, 0), (0, 84)), image(DARK)], [
        obj("Profile", [rect("left", (16, 0), (64, 64)), image((1, 1, 1, 1)),
                        button([set_active("/Canvas/AvatarPanel", True)])]),
        label("", 24, PALE, True, "left", "PlayerName", rect("left", (94, 12), (300, 32))),
        label("TAP THE PICTURE TO CHANGE AVATAR", 14, DIM, False, "left", "AvatarHint",
              rect("left", (94, -16), (320, 22))),
        label("CURRENT MISSION", 15, DIM, True, "center", "MissionCaption", rect("top", (0, -10), (400, 22))),
        label("RAKA", 32, ACCENT, True, "center", "Mission", rect("top", (0, -34), (400, 40))),
        obj("Graphics", [rect("right", (-112, 0), (170, 56)), image(CARD, TEX + "ui/button_round.png"),
                         button([set_active("/Canvas/SettingsPanel", True)])], [label("SETTINGS", 20, PALE)]),
        obj("Quit", [rect("right", (-16, 0), (72, 56)), image((0.55, 0.12, 0.1, 1), TEX + "ui/button_round.png"),
                     button([set_active("/Canvas/QuitPanel", True)])], [label("X", 28, PALE)]),
    ])


def back_button(calls):
    return obj("Back", [rect("bottom-left", (40, 40), (220, 72)), image(CARD, TEX + "ui/button_round.png"),
                        button(calls)], [label("BACK", 24, PALE)])


def loadout_panel():
    tabs = []
    for i, (key, node, caption) in enumerate(TABS):
        last = [g[0] for g in GUNS if g[1] == key][-1:] or [None]
        calls = show_camo_row(last[0]) + [call("ChangeGunCategory", "/Canvas/Loadout/Tabs/" + node),
                 set_active("/Canvas/Loadout/Camos", key != "scopes"),
                 set_active("/Canvas/Loadout/ScopeEquip", False)]
        if key == "scopes":
            calls.append(set_active("/Canvas/Loadout/Equip", False))
        tabs.append(obj(node, [rect("top-left", (40 + 186 * i, -100), (178, 52)), image((1, 1, 1, 175 / 255)),
                               button(calls)],
                        [obj("Face", [rect("stretch"), image((0.14, 0.18, 0.15, 1), hits=False)]),
                         label(caption, 20, PALE)]))
    by_tab = {key: [g[0] for g in GUNS if g[1] == key] for key, _, _ in TABS}
    contents = []
    for key, node, _ in TABS[:3]:
        contents.append(obj(node + "Guns", [rect("top-left", (40, -162), (380, 370)), image(PANEL)],
                            grid(by_tab[key]), active=key == "assault"))
    scopes = []
    for i, (name, caption) in enumerate(SCOPES):
        scopes.append(obj(name, [rect("top-left", (14, -14 - 88 * i), (352, 78)), image(CARD, TEX + "ui/card.png"),
                                 button([set_active("/Canvas/Loadout/ScopeEquip", True)]), {"type": "ScopeType"}],
                          [obj("Icon", [rect("left", (10, 0), (60, 60)),
                                        image((1, 1, 1, 1), TEX + "scopes/%s.png" % name, hits=False)]),
                           label(caption, 20, PALE, True, "left", "Name", rect("stretch", (86, 0), (-96, 0))),
                           obj("Frame", [rect("stretch"), raw(TEX + "ui/frame.png")], active=False)]))
    contents.append(obj("ScopesList", [rect("top-left", (40, -162), (380, 370)), image(PANEL)], scopes, active=False))
    rows = []
    for gun in (g[0] for g in GUNS):
        buttons = []
        for k in (1, 2, 3):
            buttons.append(obj(str(k), [rect("left", (88 + 84 * (k - 1), 0), (72, 72)),
                                        image((1, 1, 1, 1), CAMO + "%s_Camo%d.png" % (gun, k)), button(),
                                        {"type": "CamosControl",
                                         "camos": [CAMO + "%s_Camo%d.png" % (gun, j) for j in (1, 2, 3)]}],
                               [obj("Lock", [rect("stretch"), image((0, 0, 0, 0.6), hits=False)],
                                    [obj("Icon", [rect("center", (0, 0), (34, 34)),
                                                  image((1, 1, 1, 1), TEX + "ui/lock.png", hits=False)])],
                                    active=False)]))
        rows.append(obj(gun, [rect("stretch")], buttons, active=False))
    camos = [label("CAMO", 18, ACCENT, True, "left", "Caption", rect("left", (14, 0), (70, 30)))] + rows
    equip = obj("Equip", [rect("bottom-right", (-40, 40), (300, 84)), image((1, 1, 1, 1), TEX + "ui/equip_on.png"),
                          button([call("EquipGun")])], [label("Equip", 30, (0.1, 0.08, 0.02, 1))], active=False)
    scope_equip = obj("ScopeEquip", [rect("bottom-right", (-40, 40), (300, 84)),
                                     image((1, 1, 1, 1), TEX + "ui/equip_on.png"), button([call("EquipScope")])],
                      [label("Equip", 30, (0.1, 0.08, 0.02, 1))], active=False)
    back = back_button([call("BackFromGunSelection"), call("ToCharacterSelection")])
    stats = stats_panel("GunStats", [("Damage", "DAMAGE"), ("Fire", "FIRE RATE"), ("Accuracy", "ACCURACY"),
                                     ("Mobility", "MOBILITY"), ("Range", "RANGE"), ("Control", "CONTROL")],
                        True, (-40, 60))
    fix_slider_paths(stats, "/Canvas/Loadout/GunStats")
    return obj("Loadout", [rect("stretch")], [
        obj("Tabs", [rect("stretch")], tabs)] + contents + [
        obj("Camos", [rect("bottom", (-60, 40), (350, 84)), image(PANEL)], camos),
        stats, equip, scope_equip, back], active=False)


def soldiers_panel():
    row = []
    for i, (name, caption, _) in enumerate(SOLDIERS):
        row.append(obj(name, [rect("left", (12 + 124 * i, 0), (112, 140)), image(CARD, TEX + "ui/card.png"),
                              button([call("ChangeCharacter", "/Canvas/Soldiers/Row/" + name)])],
                       [obj("Portrait", [rect("stretch", (0, 10), (-12, -32)),
                                         image((1, 1, 1, 1), TEX + "portraits/%s.png" % name, hits=False)]),
                        obj("Lock", [rect("stretch", (0, 10), (-12, -32)), image((0, 0, 0, 0.55), hits=False)],
                            [obj("Icon", [rect("center", (0, 0), (40, 40)),
                                          image((1, 1, 1, 1), TEX + "ui/lock.png", hits=False)])], active=False),
                        obj("Frame", [rect("stretch"), raw(TEX + "ui/frame.png")], active=False),
                        obj("Name", [rect("stretch-bottom", (0, 4), (0, 26)), text(caption, 17, "center", PALE,
                                                                                   True)])]))
    stats = stats_panel("SoldierStats", [("Speed", "SPEED"), ("Power", "POWER"), ("Health", "HEALTH"),
                                         ("Stealth", "STEALTH"), ("Stamina", "STAMINA"), ("Senses", "SENSES")],
                        True, (-40, 60))
    fix_slider_paths(stats, "/Canvas/Soldiers/SoldierStats")
    select = obj("Select", [rect("bottom-right", (-40, 40), (300, 84)), image(ACCENT, TEX + "ui/button_round.png"),
                            button([call("SelectCharacter")])], [label("SELECT", 30, (0.1, 0.08, 0.02, 1))])
    back = back_button([call("BackFromCharacterSelection"), call("CheckWhichCharacterIsSelected")])
    return obj("Soldiers", [rect("stretch")], [
        label("SOLDIERS", 30, ACCENT, True, "left", "Title", rect("top-left", (40, -92), (400, 40))),
        obj("Row", [rect("bottom", (0, 30), (520, 160)), image(PANEL)], row), stats, select, back], active=False)


def modal(name, title, children, size=(620, 360)):
    return obj(name, [rect("stretch"), image((0, 0, 0, 0.72))], [
        obj("Box", [rect("center", (0, 0), size), image((0.07, 0.09, 0.08, 0.98))],
            [label(title, 30, ACCENT, True, "top", "Title", rect("stretch-top", (0, -20), (0, 40)))] + children)],
        active=False)


def avatar_panel():
    buttons = []
    for i in range(AVATARS):
        buttons.append(obj("Avatar%d" % i, [rect("top-left", (40 + 118 * (i % 5), -90 - 118 * (i // 5)), (100, 100)),
                                            image((1, 1, 1, 1), TEX + "avatars/Avatar%d.png" % i),
                                            button([call("SelectCharacterImage", "/Canvas/AvatarPanel/Box/Avatar%d" % i)])],
                           [obj("Mark", [rect("stretch", (0, 0), (12, 12)), image((1, 1, 1, 1), TEX + "ui/frame.png",
                                                                                 hits=False)], active=False)]))
    done = obj("Done", [rect("bottom", (0, 24), (240, 64)), image(ACCENT, TEX + "ui/button_round.png"),
                        button([set_active("/Canvas/AvatarPanel", False)])], [label("DONE", 26, (0.1, 0.08, 0.02, 1))])
    return modal("AvatarPanel", "CHOOSE YOUR AVATAR", buttons + [done], (660, 420))


def quit_panel():
    yes = obj("Yes", [rect("bottom", (-120, 40), (200, 68)), image((0.55, 0.12, 0.1, 1), TEX + "ui/button_round.png"),
                      button([call("ExitGame")])], [label("QUIT", 26, PALE)])
    no = obj("No", [rect("bottom", (120, 40), (200, 68)), image(CARD, TEX + "ui/button_round.png"),
                    button([set_active("/Canvas/QuitPanel", False)])], [label("STAY", 26, PALE)])
    return modal("QuitPanel", "LEAVE THE GAME?", [
        label("Your loadout and progress are saved.", 20, PALE, False, "center", "Line",
              rect("center", (0, 20), (520, 40))), yes, no])


def menu():
    ui_controller = {
        "type": "UI_Controller",
        "playerEssential": ["/Stage/Pedestal"],
        "playerSprites": [TEX + "avatars/Avatar%d.png" % i for i in range(AVATARS)],
        "playerRepresentations": ["/Canvas/TopBar/Profile"],
        "playerCharactersButtons": ["/Canvas/AvatarPanel/Box/Avatar%d" % i for i in range(AVATARS)],
        "playerName": "/Canvas/TopBar/PlayerName",
        "gamePanels": ["/Canvas/Main", "/Canvas/Loadout", "/Canvas/Soldiers"],
        "quitPanel": "/Canvas/QuitPanel",
        "baseNames": BASES,
        "baseName": "/Canvas/TopBar/Mission",
        "gunTextures": ["textures/icons/%s.png" % g[0] for g in GUNS],
        "gunTextures_ForMaterial": [CAMO + "%s_Camo%d.png" % (g[0], k) for g in GUNS for k in (1, 2, 3)],
        "characterTextures": [TEX + "portraits/%s.png" % s[0] for s in SOLDIERS],
        "gunModels": ["/GunModels/" + g[0] for g in GUNS],
        "gunWithControllers": ["templates/guns/%s.json" % g[0] for g in GUNS],
        "gunEssential": ["/Canvas/Loadout/GunStats", "/Stage/GunStand"],
        "gunScopes": ["/ScopeModels/" + s[0] for s in SCOPES],
        "equipSprites": [TEX + "ui/equip_on.png", TEX + "ui/equip_off.png"],
        "scopeEquipButton": "/Canvas/Loadout/ScopeEquip",
        "currentGunTexture": "/Canvas/Main/LoadoutCard/PrimaryCard/MainGun",
        "currentGunTexture1": "/Canvas/Main/LoadoutCard/SecondaryCard/Pistol",
        "equipButton": "/Canvas/Loadout/Equip",
        "characters": ["/Soldiers/" + s[0] for s in SOLDIERS],
        "characterButtons": ["/Canvas/Soldiers/Row/" + s[0] for s in SOLDIERS],
        "characterButton": "/Canvas/Soldiers/Select",
        "currentCharacterTexture": "/Canvas/Main/LoadoutCard/PortraitFrame/Portrait",
        "graphics_btn": "/Canvas/TopBar/Graphics",
    }
    for key, node, _ in TABS:
        ui_controller[key] = ["/Canvas/Loadout/Tabs/" + node, "/Canvas/Loadout/" + node + ("List" if key == "scopes"
                                                                                          else "Guns")]
    for field, row in (("damgeSlider", "Damage"), ("fireSlider", "Fire"), ("mobilitySlider", "Mobility"),
                       ("rangeSlider", "Range"), ("controlSlider", "Control"), ("accuracySlider", "Accuracy")):
        ui_controller[field] = "/Canvas/Loadout/GunStats/" + row
    for field, row in (("speedSlider", "Speed"), ("powerSlider", "Power"), ("healthSlider", "Health"),
                       ("stealthSlider", "Stealth"), ("staimnaSlider", "Stamina"), ("sensesSlider", "Senses")):
        ui_controller[field] = "/Canvas/Soldiers/SoldierStats/" + row
    sounds = {"type": "SoundsController_LevelMap", "musicSources": ["/Sounds/Music"], "sfxSounds": "/Sounds/SFX",
              "uiSounds": "/Sounds/UI", "buttonSounds": ["sounds/frontend/click.wav"],
              "startButtonSound": "sounds/frontend/cam_shift.wav"}
    floor = "materials/frontend/menu_floor.json"
    stage = obj("Stage", children=[
        box("Floor", (3, 1, 3), floor, (0, 0, 0), mesh="plane"),
        box("Backdrop", (30, 12, 0.2), "materials/frontend/menu_wall.json", (0, 4, -6)),
        obj("Pedestal", children=[box("Disc", (1.6, 0.12, 1.6), "materials/frontend/pedestal.json",
                                      (SOLDIER_SPOT[0], 0.06, SOLDIER_SPOT[2]), mesh="cylinder"),
                                  box("Rim", (1.75, 0.06, 1.75), "materials/frontend/pedestal_rim.json",
                                      (SOLDIER_SPOT[0], 0.03, SOLDIER_SPOT[2]), mesh="cylinder")]),
        obj("GunStand", active=False, children=[box("Disc", (0.9, 0.06, 0.9), "materials/frontend/pedestal.json",
                                                    (GUN_SPOT[0], 0.62, GUN_SPOT[2]), mesh="cylinder"),
                                                box("Rim", (0.98, 0.03, 0.98), "materials/frontend/pedestal_rim.json",
                                                    (GUN_SPOT[0], 0.6, GUN_SPOT[2]), mesh="cylinder")]),
        obj("SoldierPivot", transform={"position": list(SOLDIER_SPOT)}),
        obj("GunPivot", transform={"position": list(GUN_SPOT)}),
    ])
    scene = {"objects": [
        obj("UI_Controller", [ui_controller]),
        # The run's ad controller, when the game starts here; the splash scene's is kept
        # and this one goes. The splash interstitial comes up once the menu has settled.
        obj("Ads", [{"type": "AllAdsSettings", "isShowLogs": True, "settings": "settings/ads.json"}]),
        obj("SplashAd", [{"type": "Tween", "kind": "scale", "from": 1, "to": 1, "duration": 0, "delay": 1.5,
                          "realTime": True,
                          "onComplete": [{"target": "/UI_Controller", "component": "UI_Controller",
                                          "call": "Splash_Ad"}]}]),
        obj("Sounds", [sounds], [
            obj("Music", [{"type": "AudioSource", "clip": "sounds/frontend/menu_music.wav", "loop": True,
                           "playOnStart": True, "volume": 0.5}]),
            obj("SFX", [{"type": "AudioSource"}]),
            obj("UI", [{"type": "AudioSource", "volume": 0.8}])]),
        obj("Main Camera", [{"type": "Camera", "fieldOfView": 42, "nearClip": 0.1, "farClip": 100,
                             "clearColor": [0.05, 0.06, 0.06, 1]}, {"type": "AudioListener"}],
            tag="MainCamera", transform={"position": [0, 1.35, 4.2], "rotation": [6, 180, 0]}),
        obj("Lights", children=[
            obj("Key", [{"type": "Light", "lightType": "directional", "intensity": 1.15}],
                transform={"rotation": [35, 150, 0]}),
            obj("Fill", [{"type": "Light", "lightType": "directional", "intensity": 0.35}],
                transform={"rotation": [20, -120, 0]})]),
        stage,
        obj("Soldiers", children=[soldier(n, s) for n, _, s in SOLDIERS]),
        obj("GunModels", children=[gun_model(n, s) for n, _, s, _ in GUNS]),
        obj("ScopeModels", children=[scope_model(n) for n, _ in SCOPES]),
        obj("Canvas", [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
                       {"type": "UiNavigation", "firstSelected": "/Canvas/Main/Play"}],
            [top_bar(), main_panel(), loadout_panel(), soldiers_panel(), avatar_panel(), settings_panel(),
             quit_panel()]),
    ]}
    return scene


def write(relative, data):
    path = os.path.join(CONTENT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


def materials():
    mats = {
        "materials/frontend/gun_metal.json": {"color": [0.13, 0.13, 0.14]},
        "materials/frontend/scope_lens.json": {"color": [0.2, 0.35, 0.45]},
        "materials/frontend/menu_floor.json": {"color": [0.16, 0.18, 0.16]},
        "materials/frontend/menu_wall.json": {"color": [0.09, 0.11, 0.1], "shader": "Unlit"},
        "materials/frontend/pedestal.json": {"color": [0.22, 0.24, 0.22]},
        "materials/frontend/pedestal_rim.json": {"color": [0.9, 0.58, 0.1]},
    }
    for path, data in mats.items():
        write(path, data)


def main():
    materials()
    write("scenes/menu.json", menu())
    return 0


if __name__ == "__main__":
    sys.exit(main())
