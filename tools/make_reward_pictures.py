#!/usr/bin/env python3
"""Draws the reward cards the results screen shows at a level-up into
content/textures/rewards, one per unlock key: a gun's silhouette on a gold-edged card,
a camouflage as the gun's silhouette over the camouflage's pattern with one to three
pips for its number, a soldier as a figure in the soldier's uniform colour. Levels
without unlocks (24 and above) show a rank badge. Run it again after changing the
reward table; the results are kept in the repository."""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_textures import GUNS, Picture  # noqa: E402

W, H = 192, 128
GOLD = (255, 196, 64, 255)
CARD = (22, 28, 24, 255)
CARD_LIGHT = (38, 46, 40, 255)

# Camouflage 1 woodland, 2 desert, 3 night.
CAMOS = {
    1: [(58, 78, 44), (92, 110, 60), (40, 46, 32), (120, 120, 80)],
    2: [(176, 150, 104), (140, 112, 76), (204, 184, 140), (110, 90, 64)],
    3: [(40, 44, 60), (64, 70, 92), (24, 26, 36), (90, 96, 120)],
}
SOLDIERS = {"Male1": (70, 86, 54), "Male2": (150, 126, 86), "Girl1": (80, 84, 92), "Girl2": (48, 54, 74)}


def card(p):
    p.rect(0, 0, W, H, GOLD)
    p.rect(3, 3, W - 3, H - 3, CARD)
    for y in range(3, H // 2):
        p.rect(3, y, W - 3, y + 1, (CARD_LIGHT[0], CARD_LIGHT[1], CARD_LIGHT[2], 120 - y * 2))


def camo_field(p, variant, seed):
    rng = random.Random(seed)
    colours = CAMOS[variant]
    for y in range(6, H - 6):
        for x in range(6, W - 6):
            p.pixels[y * W + x] = list(colours[0]) + [255]
    for _ in range(70):
        cx, cy = rng.uniform(6, W - 6), rng.uniform(6, H - 6)
        r = rng.uniform(5, 14)
        c = colours[rng.randint(1, 3)]
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r * 1.6), int(cx + r * 1.6) + 1):
                if 6 <= x < W - 6 and 6 <= y < H - 6 and ((x - cx) / 1.6) ** 2 + (y - cy) ** 2 <= r * r:
                    p.pixels[y * W + x] = list(c) + [255]


def gun(p, name, colour, shadow=True):
    # The icon drawer saves to a file; it draws into a picture that keeps it instead.
    from make_textures import gun_icon as draw
    globals_icon = draw.__globals__
    old = globals_icon["Picture"]
    holder = {}

    class Capture(old):
        def __init__(self, w, h, fill=(0, 0, 0, 0)):
            super().__init__(w, h, fill)
            holder["p"] = self

        def save(self, relative):
            pass

    globals_icon["Picture"] = Capture
    try:
        draw(name)
    finally:
        globals_icon["Picture"] = old
    src = holder["p"]
    ox, oy = (W - 128 * 1.3) / 2, (H - 48 * 1.3) / 2 - 4
    for y in range(int(48 * 1.3)):
        for x in range(int(128 * 1.3)):
            a = src.pixels[int(y / 1.3) * 128 + int(x / 1.3)][3]
            if a:
                if shadow:
                    p.put(int(ox + x) + 2, int(oy + y) + 3, (0, 0, 0, 140))
                p.put(int(ox + x), int(oy + y), colour)


def pips(p, count):
    for i in range(count):
        p.disc(W / 2 + (i - (count - 1) / 2) * 18, H - 18, 6, GOLD)


def soldier(p, colour):
    c = (colour[0], colour[1], colour[2], 255)
    skin = (214, 170, 130, 255)
    cx = W // 2
    p.disc(cx, 30, 13, skin)
    p.rect(cx - 15, 20, cx + 15, 26, (40, 44, 36, 255))  # cap
    p.rect(cx - 22, 46, cx + 22, 86, c)  # torso
    p.rect(cx - 32, 48, cx - 22, 82, c)  # arms
    p.rect(cx + 22, 48, cx + 32, 82, c)
    p.rect(cx - 20, 86, cx - 3, 118, (44, 48, 40, 255))  # legs
    p.rect(cx + 3, 86, cx + 20, 118, (44, 48, 40, 255))
    p.rect(cx - 22, 62, cx + 22, 66, (30, 30, 30, 255))  # belt


def rank_badge(p, stripes):
    card(p)
    cx = W / 2
    for i in range(stripes):
        y0 = 30 + i * 16
        for t in range(8):
            for x in range(-40, 41):
                y = y0 + abs(x) * 0.45 + t
                p.put(int(cx + x), int(y), GOLD)
    p.disc(cx, 22, 8, GOLD)


def reward_picture(key):
    p = Picture(W, H)
    name = key[:-len("Lock")]
    if name in SOLDIERS:
        card(p)
        soldier(p, SOLDIERS[name])
        return p
    if name in GUNS:
        card(p)
        gun(p, name, (235, 235, 228, 255))
        return p
    base, variant = name[:-1], int(name[-1])
    card(p)
    camo_field(p, variant, sum(map(ord, base)) * 31 + variant)
    gun(p, base, (250, 250, 244, 255))
    pips(p, variant)
    return p


def main():
    table = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "game", "progression",
                         "LevelRewards.cpp")
    keys = []
    with open(table) as f:
        for line in f:
            if line.startswith("constexpr std::string_view kLevel"):
                keys += [part.split('"')[1] for part in line.split(",") if '"' in part]
    random.seed(0)
    for key in keys:
        reward_picture(key).save(os.path.join("rewards", key + ".png"))
    badge = Picture(W, H)
    rank_badge(badge, 3)
    badge.save(os.path.join("rewards", "rank.png"))
    print(len(keys), "reward cards")
    return 0


if __name__ == "__main__":
    sys.exit(main())
