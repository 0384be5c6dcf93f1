#!/usr/bin/env python3
"""Draws the start screens' pictures (the dusk backdrop over an enemy base, the game's
emblem) into content/textures/frontend/start and writes the sign-in and privacy consent
scenes (content/scenes/signin.json, content/scenes/privacy.json). The results are kept in
the repository; run this again after changing a picture or a screen here."""

import json
import math
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_textures import Picture  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.join(HERE, "..", "content", "scenes")
START = "frontend/start"

ORANGE = [0.96, 0.66, 0.12, 1]
PALE = [0.86, 0.88, 0.82, 1]
MUTED = [0.62, 0.68, 0.6, 1]
CARD = [0.04, 0.06, 0.05, 0.9]
DARK = [0.02, 0.03, 0.03, 0.96]
BUTTON_GREY = [0.16, 0.19, 0.18, 1]
ROUND = "textures/frontend/ui/button_round.png"
CARD_SPRITE = "textures/frontend/ui/card.png"
PRIVACY_URL = "https://commando.example.com/privacy"


# The pictures -------------------------------------------------------------------

def polygon(p, points, colour):
    ys = [y for _, y in points]
    for y in range(max(int(min(ys)), 0), min(int(max(ys)) + 1, p.height)):
        cy = y + 0.5
        xs = []
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            if (y0 <= cy < y1) or (y1 <= cy < y0):
                xs.append(x0 + (cy - y0) * (x1 - x0) / (y1 - y0))
        xs.sort()
        for a, b in zip(xs[::2], xs[1::2]):
            for x in range(max(int(a + 0.5), 0), min(int(b + 0.5), p.width)):
                p.put(x, y, colour)


def backdrop():
    w, h = 640, 360
    p = Picture(w, h, (0, 0, 0, 255))
    horizon = 250
    # Dusk: a deep blue-green sky warming to an orange band at the horizon.
    for y in range(h):
        t = min(y / horizon, 1.0)
        top, mid, low = (10, 18, 24), (34, 46, 48), (186, 104, 34)
        if t < 0.7:
            k = t / 0.7
            c = [int(top[i] + (mid[i] - top[i]) * k) for i in range(3)]
        else:
            k = (t - 0.7) / 0.3
            c = [int(mid[i] + (low[i] - mid[i]) * k * k) for i in range(3)]
        for x in range(w):
            p.pixels[y * w + x] = c + [255]
    rng = random.Random(7)
    for _ in range(90):
        x, y = rng.randrange(w), rng.randrange(int(horizon * 0.55))
        b = rng.randrange(120, 230)
        p.put(x, y, (b, b, b - 10, rng.randrange(90, 200)))
    # A low sun behind the far ridge.
    for y in range(horizon - 80, horizon + 10):
        for x in range(380, 560):
            d = math.hypot(x - 470, y - horizon + 8) / 70
            if d < 1:
                p.put(x, y, (255, 190, 90, int(90 * (1 - d) ** 2)))
    p.disc(470, horizon - 8, 16, (255, 214, 130, 255))

    def ridge(base, height, waves, colour, seed):
        r = random.Random(seed)
        phases = [r.random() * 6.28 for _ in waves]
        pts = [(0, h)]
        for x in range(0, w + 4, 4):
            y = base - height * sum(math.sin(x / wl + ph) * a for (wl, a), ph in zip(waves, phases))
            pts.append((x, y))
        pts.append((w, h))
        polygon(p, pts, colour)

    ridge(horizon - 30, 26, [(90, 0.6), (37, 0.3), (13, 0.1)], (52, 50, 46, 255), 3)
    ridge(horizon - 6, 18, [(70, 0.5), (25, 0.35), (9, 0.15)], (30, 32, 30, 255), 5)
    ground = (14, 17, 16, 255)
    p.rect(0, horizon + 8, w, h, ground)
    ridge(horizon + 14, 10, [(120, 0.7), (31, 0.3)], ground, 9)
    # The enemy base on the left: a watchtower, a fence, a hut and a flag.
    sil = (8, 10, 10, 255)
    tx = 120
    for leg in (-18, 18):
        polygon(p, [(tx + leg - 2, horizon + 14), (tx + leg * 0.55 - 2, horizon - 70),
                    (tx + leg * 0.55 + 2, horizon - 70), (tx + leg + 2, horizon + 14)], sil)
    p.rect(tx - 10, horizon - 40, tx + 10, horizon - 37, sil)
    p.rect(tx - 14, horizon - 16, tx + 14, horizon - 13, sil)
    p.rect(tx - 16, horizon - 88, tx + 16, horizon - 70, sil)
    polygon(p, [(tx - 20, horizon - 88), (tx, horizon - 100), (tx + 20, horizon - 88)], sil)
    p.rect(tx - 12, horizon - 84, tx + 12, horizon - 76, (200, 150, 60, 255))  # a lit window
    p.rect(tx - 1, horizon - 118, tx + 1, horizon - 100, sil)
    polygon(p, [(tx + 1, horizon - 118), (tx + 15, horizon - 113), (tx + 1, horizon - 108)], sil)
    for x in range(0, 300, 14):
        p.rect(x, horizon - 4, x + 2, horizon + 16, sil)
    p.rect(0, horizon + 1, 300, horizon + 2, sil)
    p.rect(0, horizon + 8, 300, horizon + 9, sil)
    polygon(p, [(190, horizon + 14), (190, horizon - 14), (215, horizon - 26), (240, horizon - 14),
                (240, horizon + 14)], sil)
    # The commando on the right, on the rise, his rifle up towards the base.
    s = (4, 5, 5, 255)
    cx, cy = 548, 292
    polygon(p, [(cx - 12, cy), (cx - 2, cy), (cx - 12, cy + 62), (cx - 24, cy + 62)], s)   # legs
    polygon(p, [(cx + 2, cy), (cx + 12, cy), (cx + 20, cy + 62), (cx + 8, cy + 62)], s)
    polygon(p, [(cx - 14, cy + 2), (cx - 16, cy - 54), (cx + 12, cy - 56), (cx + 14, cy + 2)], s)  # body
    p.rect(cx + 10, cy - 52, cx + 24, cy - 16, s)                                           # pack
    p.disc(cx - 2, cy - 68, 11, s)                                                          # head
    polygon(p, [(cx - 16, cy - 70), (cx - 12, cy - 82), (cx + 4, cy - 84), (cx + 12, cy - 72)], s)  # helmet
    polygon(p, [(cx - 90, cy - 50), (cx + 6, cy - 50), (cx + 6, cy - 42), (cx - 90, cy - 45)], s)  # rifle
    polygon(p, [(cx - 62, cy - 44), (cx - 55, cy - 44), (cx - 52, cy - 30), (cx - 59, cy - 30)], s)  # magazine
    polygon(p, [(cx - 8, cy - 54), (cx - 56, cy - 48), (cx - 54, cy - 40), (cx - 4, cy - 38)], s)  # arms
    # A vignette towards the edges.
    for y in range(h):
        for x in range(w):
            d = math.hypot((x - w / 2) / (w / 2), (y - h / 2) / (h / 2))
            if d > 0.75:
                p.put(x, y, (0, 0, 0, int(min(1.0, (d - 0.75) / 0.7) * 200)))
    p.save(os.path.join(START, "backdrop.png"))


def emblem():
    n = 128
    p = Picture(n, n)
    c = n / 2
    gold, dark = (240, 170, 40, 255), (20, 24, 22, 255)
    p.disc(c, c, 60, gold)
    p.disc(c, c, 54, dark)
    p.disc(c, c, 50, gold, 47)
    # A five-pointed star.
    pts = []
    for i in range(10):
        r = 34 if i % 2 == 0 else 14
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((c + r * math.cos(a), c + 2 + r * math.sin(a)))
    polygon(p, pts, gold)
    p.save(os.path.join(START, "emblem.png"))


# The scenes ---------------------------------------------------------------------

def rect(anchor, pos=(0, 0), size=None, **more):
    r = {"type": "UiRect", "anchor": anchor}
    if pos != (0, 0):
        r["anchoredPosition"] = list(pos)
    if size is not None:
        r["size"] = list(size)
    r.update(more)
    return r


def text(t, size, colour=PALE, align="center", bold=False):
    c = {"type": "Text", "text": t, "fontSize": size, "alignment": align, "color": colour}
    if bold:
        c["bold"] = True
    return c


def obj(name, *components, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = children
    return o


def label(t, size, colour=PALE, bold=True):
    return obj("Label", rect("stretch"), text(t, size, colour, bold=bold))


def button(name, anchor, pos, size, caption, colour, on_click, caption_colour=PALE, font=28, **button_fields):
    b = {"type": "Button", "onClick": on_click}
    b.update(button_fields)
    return obj(name, rect(anchor, pos, size), {"type": "Image", "color": colour, "sprite": ROUND}, b,
               children=[label(caption, font, caption_colour)])


def call(target, operation, arg=None, component=None):
    c = {"target": target, "call": operation}
    if component:
        c["component"] = component
    if arg is not None:
        c["arg"] = arg
    return c


def backdrop_objects():
    return [
        obj("Backdrop", rect("stretch"), {"type": "RawImage", "texture": "textures/%s/backdrop.png" % START}),
        obj("Title", rect("top", (0, -36), (900, 140)), children=[
            obj("Emblem", rect("left", (120, 0), (104, 104)),
                {"type": "Image", "sprite": "textures/%s/emblem.png" % START, "preserveAspect": True}),
            obj("Name", rect("center", (60, 14), (620, 90)), text("COMMANDO", 82, ORANGE, bold=True)),
            obj("Tagline", rect("center", (60, -44), (620, 30)), text("BEHIND ENEMY LINES", 22, PALE, bold=True)),
        ]),
    ]


def write(name, scene):
    path = os.path.join(SCENES, name)
    with open(path, "w") as f:
        json.dump(scene, f)
    subprocess.run([sys.executable, os.path.join(HERE, "format_json.py"), path], check=True)


def signin_scene():
    ctrl = "/SignIn_Authentication"
    login = obj("LoginPanel", rect("center", (0, 10), (560, 300)),
                {"type": "Image", "color": CARD, "sprite": CARD_SPRITE}, children=[
        obj("Caption", rect("top", (0, -18), (500, 34)), text("ENTER YOUR CALL SIGN", 24, ORANGE, bold=True)),
        obj("Name", rect("top", (-70, -66), (340, 60)),
            {"type": "Image", "color": [0.1, 0.12, 0.11, 1], "sprite": ROUND},
            {"type": "InputField", "characterLimit": 24, "textComponent": "Text", "placeholder": "Placeholder"},
            children=[
                obj("Text", rect("stretch", size=(-36, 0)), text("", 26, PALE, align="left", bold=True)),
                obj("Placeholder", rect("stretch", size=(-36, 0)), text("Type a name", 26, MUTED, align="left")),
            ]),
        button("Roger", "top", (190, -66), (150, 60), "ROGER", ORANGE,
               [call(ctrl, "GetDataFromInputField")], caption_colour=[0.08, 0.08, 0.06, 1], interactable=False),
        obj("Roster", rect("top", (0, -146), (500, 28)), children=[
            obj("Caption", rect("left", (90, 0), (180, 28)), text("ROSTER NAME", 18, MUTED, align="left", bold=True)),
            obj("Result", rect("left", (330, 0), (300, 28)), text("", 22, PALE, align="left", bold=True)),
        ]),
        obj("Or", rect("top", (0, -188), (500, 24)), text("or", 18, MUTED)),
        button("SignIn", "top", (0, -240), (340, 58), "SIGN IN WITH THIS DEVICE", BUTTON_GREY,
               [call(ctrl, "SignInWithService")], font=22),
    ])
    error = obj("ErrorPanel", rect("center", (0, 10), (560, 120)),
                {"type": "Image", "color": [0.45, 0.1, 0.08, 0.96], "sprite": CARD_SPRITE}, active=False, children=[
        obj("Title", rect("top", (0, -20), (520, 36)), text("SIGN-IN FAILED", 28, PALE, bold=True)),
        obj("Body", rect("top", (0, -64), (520, 44)),
            text("No account on this device. Type a call sign, or carry on as Player.", 18, PALE)),
    ])
    loading = obj("LoadingPanel", rect("stretch-bottom", size=(0, 150)), active=False, children=[
        obj("Status", rect("top", (0, 0), (800, 28)), text("LOADING MISSION DATA", 20, MUTED, bold=True)),
        obj("Track", rect("top", (0, -38), (800, 22)),
            {"type": "Image", "color": [0.1, 0.12, 0.11, 0.95], "sprite": ROUND}, children=[
                obj("Fill", rect("stretch", size=(-6, -6)),
                    {"type": "Image", "color": ORANGE, "imageType": "filled", "fillMethod": "horizontal",
                     "fillAmount": 0}),
            ]),
        obj("Percent", rect("top", (0, -70), (200, 36)), text("00 %", 28, ORANGE, bold=True)),
        obj("Hint", rect("top", (0, -110), (900, 24)),
            text("Tip: crouch behind cover before you reload.", 16, MUTED)),
    ])
    extra = [
        obj("LoadingPanel2", rect("stretch"), {"type": "Image", "color": DARK}, active=False),
        obj("CharacterInfoPanel", rect("center", (0, 10), (560, 300)),
            {"type": "Image", "color": CARD, "sprite": CARD_SPRITE}, active=False),
        obj("GettingDataPanel", rect("center", (0, 10), (560, 120)),
            {"type": "Image", "color": CARD, "sprite": CARD_SPRITE}, active=False,
            children=[obj("Label", rect("stretch"), text("CONTACTING HQ...", 26, ORANGE, bold=True))]),
    ]
    link = obj("PrivacyLink", rect("bottom-right", (-24, 16), (240, 34)), {"type": "Image", "color": [0, 0, 0, 0]},
               {"type": "Button", "onClick": [call(ctrl, "OpenURL", PRIVACY_URL)]},
               children=[obj("Label", rect("stretch"), text("Privacy policy  >", 18, ORANGE, align="right"))])
    version = obj("Version", rect("bottom-left", (24, 16), (240, 34)), text("v1.0", 16, MUTED, align="left"))
    canvas = obj("Canvas", {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
                 {"type": "UiNavigation", "firstSelected": "/Canvas/LoginPanel/Name"},
                 children=backdrop_objects() + [login] + extra + [loading, error, link, version])
    controller = obj("SignIn_Authentication", {
        "type": "SignIn_Authentication",
        "loadingPanel": "/Canvas/LoadingPanel",
        "loadingPanel2": "/Canvas/LoadingPanel2",
        "loginPanel": "/Canvas/LoginPanel",
        "characterInfoPanel": "/Canvas/CharacterInfoPanel",
        "gettingDataPanel": "/Canvas/GettingDataPanel",
        "errorSignInPanel": "/Canvas/ErrorPanel",
        "rogerButton": "/Canvas/LoginPanel/Roger",
        "loadingFill": "/Canvas/LoadingPanel/Track/Fill",
        "loadingText": "/Canvas/LoadingPanel/Percent",
        "playerNameString": "/Canvas/LoginPanel/Name",
        "playerNameResult": "/Canvas/LoginPanel/Roster/Result",
    })
    write("signin.json", {"objects": [controller, canvas]})


POLICY = (
    "Commando is played on this device. Your progress, your loadout, your settings and the call sign you "
    "choose are kept in the game's own save on this device, and nowhere else.\n\n"
    "Signing in with this device uses the name of your account here and makes a picture from it; neither "
    "leaves the device.\n\n"
    "The game shows advertisements between missions and offers a video to revive at a checkpoint. It keeps a "
    "record of mission results (base, soldier and guns used, win or loss) to balance the missions.\n\n"
    "Removing the game removes everything it kept. By tapping AGREE you accept this policy; CLOSE goes on "
    "without it, and you will be asked again next time.")


def privacy_scene():
    ctrl = "/privacyPolicy"
    bg = obj("BG", rect("stretch"), {"type": "Image", "color": [0, 0, 0, 0.35]}, children=[
        obj("Status", rect("bottom", (0, 70), (800, 30)), text("CHECKING YOUR PROFILE...", 22, MUTED, bold=True)),
    ])
    panel = obj("PrivacyPanel", rect("center", (0, -62), (760, 440)),
                {"type": "Image", "color": CARD, "sprite": CARD_SPRITE}, active=False, children=[
        obj("Title", rect("top", (0, -22), (700, 40)), text("PRIVACY POLICY", 32, ORANGE, bold=True)),
        obj("Rule", rect("top", (0, -70), (700, 2)), {"type": "Image", "color": [0.96, 0.66, 0.12, 0.5]}),
        obj("Policy", rect("top", (0, -86), (690, 270)), text(POLICY, 18, PALE, align="top-left")),
        button("Close", "bottom", (-150, 30), (260, 64), "CLOSE", BUTTON_GREY,
               [call(ctrl, "OnCloseButton")]),
        button("Agree", "bottom", (150, 30), (260, 64), "AGREE", ORANGE,
               [call(ctrl, "OnAgreeButton")], caption_colour=[0.08, 0.08, 0.06, 1]),
    ])
    loading = obj("LoadingPanel", rect("stretch"), {"type": "Image", "color": DARK}, active=False, children=[
        obj("Emblem", rect("center", (0, 90), (120, 120)),
            {"type": "Image", "sprite": "textures/%s/emblem.png" % START, "preserveAspect": True}),
        obj("Title", rect("center", (0, -10), (600, 60)), text("LOADING...", 40, ORANGE, bold=True)),
        obj("Track", rect("center", (0, -70), (600, 14)),
            {"type": "Image", "color": [0.1, 0.12, 0.11, 1], "sprite": ROUND}, children=[
                obj("Bar", rect("left", (0, 0), (150, 10), pivot=[0, 0.5]),
                    {"type": "Image", "color": ORANGE, "sprite": ROUND},
                    {"type": "Tween", "kind": "localMove", "from": [3, 0, 0], "to": [447, 0, 0], "duration": 1.2,
                     "loops": -1, "loopType": "yoyo", "ease": "inOutSine", "autoKill": False}),
            ]),
        obj("Percent", rect("center", (0, -106), (600, 30)), text("PREPARING YOUR LOADOUT", 18, MUTED, bold=True)),
        obj("Hint", rect("bottom", (0, 60), (900, 30)),
            text("Stay low and check your corners.", 20, MUTED)),
    ])
    rect_ad = obj("RectAd", rect("bottom-right", (-24, 24), (300, 250)), active=False)
    canvas = obj("Canvas", {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
                 {"type": "UiNavigation", "firstSelected": "/Canvas/PrivacyPanel/Agree",
                  "backButtons": ["/Canvas/PrivacyPanel/Close"]},
                 children=backdrop_objects() + [bg, panel, loading, rect_ad])
    controller = obj("privacyPolicy", {
        "type": "privacyPolicy",
        "sceneToLoad": "MainMenu",
        "loadingPanel": "/Canvas/LoadingPanel",
        "PrivacyPanel": "/Canvas/PrivacyPanel",
        "progressBar": "/Canvas/LoadingPanel/Track/Bar",
        "percentLoaded": "/Canvas/LoadingPanel/Percent",
        "BG": "/Canvas/BG",
        "rectad": "/Canvas/RectAd",
    })
    write("privacy.json", {"objects": [controller, canvas]})


def main():
    if "--scenes-only" not in sys.argv:
        backdrop()
        emblem()
    signin_scene()
    privacy_scene()


if __name__ == "__main__":
    main()
