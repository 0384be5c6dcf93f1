#!/usr/bin/env python3
"""Draws the front end's pictures (avatars, soldier and target portraits, equip buttons,
selection frames, lock marks, the base map's indicators and the scope overlays) into content/textures/frontend as PNG files. The results are kept in the
repository; run this again after changing a picture here."""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_textures import Picture  # noqa: E402

OUT = "frontend"


def save(picture, *parts):
    picture.save(os.path.join(OUT, *parts))


def round_rect(p, x0, y0, x1, y1, r, colour):
    for y in range(int(y0), int(y1)):
        for x in range(int(x0), int(x1)):
            cx = min(max(x + 0.5, x0 + r), x1 - r)
            cy = min(max(y + 0.5, y0 + r), y1 - r)
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if d <= r:
                a = min(1.0, r - d + 0.5)
                p.put(x, y, colour[:3] + (int(colour[3] * a),))


def ellipse(p, cx, cy, rx, ry, colour):
    for y in range(int(cy - ry - 1), int(cy + ry + 2)):
        for x in range(int(cx - rx - 1), int(cx + rx + 2)):
            if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0:
                p.put(x, y, colour)


def bust(p, w, h, skin, uniform, helmet, extra=None):
    """A soldier's head and shoulders, facing the viewer (y grows downwards)."""
    ellipse(p, w / 2, h * 0.98, w * 0.46, h * 0.30, uniform)
    p.rect(w * 0.42, h * 0.55, w * 0.58, h * 0.72, skin)
    ellipse(p, w / 2, h * 0.45, w * 0.20, h * 0.20, skin)
    if helmet:
        ellipse(p, w / 2, h * 0.34, w * 0.24, h * 0.14, helmet)
        p.rect(w * 0.25, h * 0.34, w * 0.75, h * 0.38, helmet)
    dark = (25, 25, 25, 255)
    p.disc(w * 0.43, h * 0.46, w * 0.025, dark)
    p.disc(w * 0.57, h * 0.46, w * 0.025, dark)
    if extra == "beard":
        ellipse(p, w / 2, h * 0.58, w * 0.16, h * 0.08, (40, 30, 24, 255))
    elif extra == "hair":
        p.rect(w * 0.28, h * 0.40, w * 0.34, h * 0.66, (60, 40, 28, 255))
        p.rect(w * 0.66, h * 0.40, w * 0.72, h * 0.66, (60, 40, 28, 255))
    elif extra == "scar":
        p.rect(w * 0.60, h * 0.40, w * 0.62, h * 0.54, (150, 40, 40, 255))
    elif extra == "mask":
        p.rect(w * 0.30, h * 0.50, w * 0.70, h * 0.62, (30, 30, 30, 255))
    elif extra == "glasses":
        p.rect(w * 0.36, h * 0.44, w * 0.64, h * 0.49, (20, 20, 20, 255))


def avatars():
    backs = [(170, 60, 50), (60, 110, 170), (70, 140, 80), (150, 120, 50), (110, 70, 150),
             (50, 140, 140), (160, 90, 40), (90, 100, 110), (140, 50, 100), (40, 80, 60)]
    helmets = [(70, 90, 60, 255), (110, 100, 70, 255), None, (50, 60, 70, 255), (90, 80, 50, 255)]
    extras = [None, "beard", "glasses", "scar", "mask"]
    skins = [(230, 190, 160, 255), (190, 140, 100, 255), (140, 95, 65, 255), (210, 170, 130, 255)]
    for i, back in enumerate(backs):
        p = Picture(128, 128)
        p.disc(64, 64, 62, back + (255,))
        p.disc(64, 64, 62, (255, 255, 255, 200), 58)
        face = Picture(128, 128)
        bust(face, 128, 128, skins[i % 4], (60, 70, 50, 255), helmets[i % 5], extras[(i * 3) % 5])
        for y in range(128):
            for x in range(128):
                if math.hypot(x + 0.5 - 64, y + 0.5 - 64) < 57:
                    c = face.pixels[y * 128 + x]
                    if c[3]:
                        p.put(x, y, tuple(c))
        save(p, "avatars", "Avatar%d.png" % i)


def portraits():
    soldiers = {
        "Male1": ((225, 185, 150, 255), (80, 95, 60, 255), (70, 85, 55, 255), None),
        "Male2": ((160, 115, 80, 255), (95, 85, 60, 255), (100, 90, 60, 255), "beard"),
        "Girl1": ((235, 195, 165, 255), (70, 80, 95, 255), None, "hair"),
        "Girl2": ((185, 135, 100, 255), (60, 75, 60, 255), (55, 70, 55, 255), "glasses"),
    }
    for name, (skin, uniform, helmet, extra) in soldiers.items():
        p = Picture(128, 160, (36, 44, 38, 255))
        for y in range(160):
            shade = int(30 * y / 160)
            p.rect(0, y, 128, y + 1, (50 + shade, 62 + shade, 52 + shade, 255))
        bust(p, 128, 160, skin, uniform, helmet, extra)
        save(p, "portraits", name + ".png")
    rng = random.Random(11)
    extras = ["beard", "scar", "mask", "glasses", None, "beard", "scar", "mask", "beard", "glasses"]
    for n in range(1, 11):
        p = Picture(128, 160)
        for y in range(160):
            shade = int(40 * y / 160)
            p.rect(0, y, 128, y + 1, (70 + shade, 24, 24, 255))
        skin = (rng.randint(150, 220), rng.randint(110, 170), rng.randint(80, 130), 255)
        hat = (rng.randint(30, 80), rng.randint(30, 60), rng.randint(20, 40), 255)
        bust(p, 128, 160, skin, (50, 45, 40, 255), hat if n % 3 else None, extras[n - 1])
        for y in range(0, 160, 4):  # scan lines of a surveillance photo
            p.rect(0, y, 128, y + 1, (0, 0, 0, 50))
        save(p, "targets", "Target%d.png" % n)


def ui():
    on = Picture(256, 72)
    round_rect(on, 0, 0, 256, 72, 16, (235, 170, 30, 255))
    round_rect(on, 3, 3, 253, 36, 14, (255, 210, 90, 120))
    save(on, "ui", "equip_on.png")
    off = Picture(256, 72)
    round_rect(off, 0, 0, 256, 72, 16, (60, 150, 80, 255))
    save(off, "ui", "equip_off.png")
    button = Picture(256, 72)
    round_rect(button, 0, 0, 256, 72, 14, (255, 255, 255, 255))
    save(button, "ui", "button_round.png")
    card = Picture(128, 128)
    round_rect(card, 0, 0, 128, 128, 14, (255, 255, 255, 255))
    save(card, "ui", "card.png")
    frame = Picture(128, 128)
    round_rect(frame, 0, 0, 128, 128, 14, (255, 200, 40, 255))
    for y in range(6, 122):
        for x in range(6, 122):
            frame.pixels[y * 128 + x] = [0, 0, 0, 0]
    save(frame, "ui", "frame.png")
    glow = Picture(128, 128)
    for y in range(128):
        for x in range(128):
            d = math.hypot(x - 64, y - 64) / 64
            if d < 1:
                glow.pixels[y * 128 + x] = [255, 210, 80, int(120 * (1 - d))]
    save(glow, "ui", "glow.png")
    lock = Picture(64, 64)
    lock.disc(32, 24, 14, (230, 230, 230, 255), 9)
    round_rect(lock, 12, 26, 52, 58, 6, (230, 230, 230, 255))
    lock.disc(32, 40, 5, (40, 40, 40, 255))
    lock.rect(30, 40, 34, 50, (40, 40, 40, 255))
    save(lock, "ui", "lock.png")
    play = Picture(64, 64)
    for y in range(14, 50):
        half = (y - 14) if y < 32 else (50 - y)
        play.rect(22, y, 22 + half * 1.3, y + 1, (255, 255, 255, 255))
    save(play, "ui", "play.png")


def map_pictures():
    locked = Picture(96, 96)
    locked.disc(48, 48, 30, (40, 40, 44, 220))
    locked.disc(48, 48, 30, (170, 170, 170, 255), 26)
    locked.disc(48, 40, 9, (200, 200, 200, 255), 6)
    round_rect(locked, 37, 42, 59, 62, 4, (200, 200, 200, 255))
    save(locked, "map", "base_locked.png")
    open_ = Picture(96, 96)
    open_.disc(48, 48, 44, (230, 40, 30, 110), 38)
    open_.disc(48, 48, 30, (230, 40, 30, 230), 25)
    open_.disc(48, 48, 9, (255, 220, 60, 255))
    open_.rect(46, 8, 50, 26, (255, 255, 255, 230))
    open_.rect(46, 70, 50, 88, (255, 255, 255, 230))
    open_.rect(8, 46, 26, 50, (255, 255, 255, 230))
    open_.rect(70, 46, 88, 50, (255, 255, 255, 230))
    save(open_, "map", "base_open.png")
    ring = Picture(96, 96)
    ring.disc(48, 48, 46, (255, 210, 60, 255), 41)
    save(ring, "map", "base_highlight.png")


def scopes():
    size = 512
    sniper = Picture(size, size, (0, 0, 0, 255))
    c = size / 2
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - c, y + 0.5 - c)
            if d < 236:
                vignette = int(min(1.0, max(0.0, (d - 150) / 86)) ** 2 * 200)
                sniper.pixels[y * size + x] = [0, 0, 0, vignette]
    dark = (0, 0, 0, 255)
    sniper.rect(c - 1, 20, c + 1, size - 20, dark)
    sniper.rect(20, c - 1, size - 20, c + 1, dark)
    sniper.rect(c - 3, c + 40, c + 3, size - 20, dark)
    sniper.rect(20, c - 3, c - 40, c + 3, dark)
    sniper.rect(c + 40, c - 3, size - 20, c + 3, dark)
    for k in range(1, 6):
        sniper.rect(c - 8, c + 14 * k, c + 8, c + 14 * k + 1, dark)
    sniper.disc(c, c, 2, (230, 30, 30, 255))
    save(sniper, "scopes", "Sniper.png")

    def sight(name, draw):
        p = Picture(256, 256)
        for y in range(256):
            for x in range(256):
                d = math.hypot(x + 0.5 - 128, y + 0.5 - 128)
                if d > 116:
                    p.pixels[y * 256 + x] = [0, 0, 0, 255]
                elif d > 100:
                    p.pixels[y * 256 + x] = [20, 20, 20, int(255 * (d - 100) / 16)]
        draw(p)
        save(p, "scopes", name + ".png")

    sight("RedDot", lambda p: p.disc(128, 128, 3.5, (255, 30, 30, 255)))

    def holo(p):
        p.disc(128, 128, 26, (255, 60, 40, 230), 23)
        p.disc(128, 128, 2.5, (255, 60, 40, 255))

    sight("Holo", holo)

    def acog(p):
        for y in range(100, 129):
            half = (128 - y) * 0.35
            p.rect(128 - half, y, 128 + half + 1, y + 1, (230, 60, 30, 255))
        p.rect(127, 128, 129, 200, (20, 20, 20, 255))
        for k in range(1, 5):
            p.rect(120, 128 + 16 * k, 137, 129 + 16 * k, (20, 20, 20, 255))

    sight("Acog", acog)


def main():
    avatars()
    portraits()
    ui()
    map_pictures()
    scopes()
    return 0


if __name__ == "__main__":
    sys.exit(main())
