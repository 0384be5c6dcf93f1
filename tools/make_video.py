#!/usr/bin/env python3
"""Draws the first base's opening film: a satellite feed closing in on the enemy base,
an intelligence card and the insertion count-down, as frames under
content/textures/video/opening and the film file content/videos/opening.json that
shows them in order (its sound track is content/sounds/opening_feed.wav, from
tools/make_sounds.sh). The results are kept in the repository; run this again after
changing the film here."""

import json
import math
import os
import random
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")
FRAMES = os.path.join("textures", "video", "opening")
W, H = 480, 270
RATE = 12

# A 5 x 7 pixel font for the feed's captions: each glyph is seven rows of five bits.
FONT = {
    "A": "01110 10001 10001 11111 10001 10001 10001", "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01110 10001 10000 10000 10000 10001 01110", "D": "11110 10001 10001 10001 10001 10001 11110",
    "E": "11111 10000 10000 11110 10000 10000 11111", "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01110 10001 10000 10111 10001 10001 01111", "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "01110 00100 00100 00100 00100 00100 01110", "J": "00111 00010 00010 00010 00010 10010 01100",
    "K": "10001 10010 10100 11000 10100 10010 10001", "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001", "N": "10001 10001 11001 10101 10011 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110", "P": "11110 10001 10001 11110 10000 10000 10000",
    "Q": "01110 10001 10001 10001 10101 10010 01101", "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110", "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110", "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010", "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 01010 00100 00100 00100 00100", "Z": "11111 00001 00010 00100 01000 10000 11111",
    "0": "01110 10001 10011 10101 11001 10001 01110", "1": "00100 01100 00100 00100 00100 00100 01110",
    "2": "01110 10001 00001 00010 00100 01000 11111", "3": "11111 00010 00100 00010 00001 10001 01110",
    "4": "00010 00110 01010 10010 11111 00010 00010", "5": "11111 10000 11110 00001 00001 10001 01110",
    "6": "00110 01000 10000 11110 10001 10001 01110", "7": "11111 00001 00010 00100 01000 01000 01000",
    "8": "01110 10001 10001 01110 10001 10001 01110", "9": "01110 10001 10001 01111 00001 00010 01100",
    ".": "00000 00000 00000 00000 00000 01100 01100", ":": "00000 01100 01100 00000 01100 01100 00000",
    "/": "00001 00010 00010 00100 01000 01000 10000", "-": "00000 00000 00000 11111 00000 00000 00000",
    "'": "00100 00100 01000 00000 00000 00000 00000", " ": "00000 00000 00000 00000 00000 00000 00000",
    ">": "10000 01000 00100 00010 00100 01000 10000", "x": "00000 00000 10001 01010 00100 01010 10001",
}

SAND = (196, 164, 112)


class Frame:
    def __init__(self, fill=(0, 0, 0)):
        self.px = bytearray(bytes(fill) * (W * H))

    def get(self, x, y):
        i = (y * W + x) * 3
        return self.px[i], self.px[i + 1], self.px[i + 2]

    def put(self, x, y, colour, alpha=1.0):
        if 0 <= x < W and 0 <= y < H:
            i = (y * W + x) * 3
            for k in range(3):
                self.px[i + k] = int(colour[k] * alpha + self.px[i + k] * (1 - alpha))

    def rect(self, x0, y0, x1, y1, colour, alpha=1.0):
        for y in range(max(0, int(y0)), min(H, int(y1))):
            for x in range(max(0, int(x0)), min(W, int(x1))):
                self.put(x, y, colour, alpha)

    def frame_box(self, x0, y0, x1, y1, colour, width=1):
        self.rect(x0, y0, x1, y0 + width, colour)
        self.rect(x0, y1 - width, x1, y1, colour)
        self.rect(x0, y0, x0 + width, y1, colour)
        self.rect(x1 - width, y0, x1, y1, colour)

    def text(self, x, y, words, colour, scale=2, alpha=1.0):
        for n, ch in enumerate(words):
            rows = FONT.get(ch, FONT[" "]).split()
            for r, row in enumerate(rows):
                for c, bit in enumerate(row):
                    if bit == "1":
                        self.rect(x + (n * 6 + c) * scale, y + r * scale, x + (n * 6 + c + 1) * scale,
                                  y + (r + 1) * scale, colour, alpha)

    def text_centred(self, y, words, colour, scale=2, alpha=1.0):
        self.text((W - len(words) * 6 * scale) // 2, y, words, colour, scale, alpha)

    def dim(self, share):
        for i in range(len(self.px)):
            self.px[i] = int(self.px[i] * share)

    def save(self, name):
        path = os.path.join(CONTENT, FRAMES, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        stride = W * 3
        rows = b"".join(b"\x00" + bytes(self.px[y * stride:(y + 1) * stride]) for y in range(H))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
                    chunk(b"IEND", b""))
        return os.path.join(FRAMES, name).replace(os.sep, "/")


# The ground seen from above, twice the size of a frame: dunes, a road, and the base's
# walled compound with its buildings, towers and helipad, at (cx, cy).
GW, GH = 2 * W, 2 * H
CX, CY = 610, 300


def ground():
    rng = random.Random(7)
    g = [[SAND] * GW for _ in range(GH)]
    for y in range(GH):
        for x in range(GW):
            d = math.sin(x * 0.018 + math.sin(y * 0.011) * 2.4) * 0.5 + math.sin((x + y) * 0.007) * 0.5
            s = 0.86 + 0.12 * d
            g[y][x] = (int(SAND[0] * s), int(SAND[1] * s), int(SAND[2] * s))

    def fill(x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(GH, y1)):
            for x in range(max(0, x0), min(GW, x1)):
                g[y][x] = colour

    # The road from the west and the compound.
    for x in range(GW):
        yy = int(CY + 30 + 40 * math.sin(x * 0.006))
        fill(x, yy - 6, x + 1, yy + 6, (150, 130, 98))
    fill(CX - 150, CY - 110, CX + 150, CY + 110, (170, 146, 104))
    for wall in ((CX - 150, CY - 110, CX + 150, CY - 104), (CX - 150, CY + 104, CX + 150, CY + 110),
                 (CX - 150, CY - 110, CX - 144, CY + 110), (CX + 144, CY - 110, CX + 150, CY + 110)):
        fill(*wall, (96, 84, 66))
    fill(CX - 152, CY + 20, CX - 142, CY + 44, (150, 130, 98))  # the gate
    for (bx, by, bw, bh) in ((-120, -86, 90, 50), (-10, -86, 60, 40), (70, -86, 58, 70), (-120, 10, 60, 70),
                             (-30, 40, 70, 46), (66, 30, 52, 56)):
        fill(CX + bx + 6, CY + by + 6, CX + bx + bw + 6, CY + by + bh + 6, (120, 100, 72))  # shadow
        fill(CX + bx, CY + by, CX + bx + bw, CY + by + bh, (138, 128, 112))
        fill(CX + bx + 4, CY + by + 4, CX + bx + bw - 4, CY + by + bh - 4, (156, 146, 128))
    for (tx, ty) in ((-150, -110), (144, -110), (-150, 104), (144, 104)):
        fill(CX + tx - 6, CY + ty - 6, CX + tx + 12, CY + ty + 12, (70, 62, 50))
    for y in range(GH):
        for x in range(GW):
            if abs(math.hypot(x - (CX - 70), y - (CY + 2)) - 20) < 2.5:
                g[y][x] = (220, 214, 196)
    # Scattered rocks and scrub.
    for _ in range(240):
        x, y = rng.randrange(GW), rng.randrange(GH)
        if abs(x - CX) < 160 and abs(y - CY) < 120:
            continue
        r = rng.randrange(2, 5)
        fill(x, y, x + r, y + r, (120, 108, 80) if rng.random() < 0.5 else (110, 120, 70))
    return g


def feed(g, centre, zoom):
    """The part of the ground at `centre` seen at `zoom` (1 shows the whole ground), in
    the feed's green."""
    f = Frame()
    cx, cy = centre
    half_w, half_h = GW / (2 * zoom), GH / (2 * zoom)
    for y in range(H):
        gy = min(GH - 1, max(0, int(cy - half_h + (y + 0.5) * 2 * half_h / H)))
        row = g[gy]
        scan = 0.82 if y % 3 == 0 else 1.0
        for x in range(W):
            gx = min(GW - 1, max(0, int(cx - half_w + (x + 0.5) * 2 * half_w / W)))
            r, gg, b = row[gx]
            lum = (0.3 * r + 0.59 * gg + 0.11 * b) / 255.0
            i = (y * W + x) * 3
            f.px[i] = int(40 * lum * scan)
            f.px[i + 1] = int(235 * lum * scan)
            f.px[i + 2] = int(90 * lum * scan)
    return f


def hud(f, caption, zoom, second, lock=None):
    green = (150, 255, 170)
    # Corner brackets of the feed.
    for (x, y, dx, dy) in ((8, 8, 1, 1), (W - 9, 8, -1, 1), (8, H - 9, 1, -1), (W - 9, H - 9, -1, -1)):
        f.rect(min(x, x + 24 * dx), min(y, y + 2 * dy), max(x, x + 24 * dx) + 1, max(y, y + 2 * dy) + 1, green)
        f.rect(min(x, x + 2 * dx), min(y, y + 24 * dy), max(x, x + 2 * dx) + 1, max(y, y + 24 * dy) + 1, green)
    f.text(18, 16, "SAT FEED 04", green, 2)
    f.text(W - 18 - 12 * 9, 16, "ZOOM x%.1f" % zoom, green, 2)
    f.text(18, H - 30, caption, green, 2)
    f.text(W - 18 - 12 * 8, H - 30, "00:00:%02d" % second, green, 2)
    if second % 2 == 0:
        f.rect(W - 18 - 12 * 8 - 14, H - 29, W - 18 - 12 * 8 - 6, H - 21, (255, 80, 60))  # recording light
    if lock is not None:
        x, y, size = lock
        for (sx, sy) in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
            ex, ey = x + sx * size, y + sy * size
            f.rect(min(ex, ex - sx * 12), ey - 1, max(ex, ex - sx * 12), ey + 1, (255, 210, 80))
            f.rect(ex - 1, min(ey, ey - sy * 12), ex + 1, max(ey, ey - sy * 12), (255, 210, 80))
        f.rect(x - 1, y - 6, x + 1, y + 6, (255, 210, 80))
        f.rect(x - 6, y - 1, x + 6, y + 1, (255, 210, 80))


def main():
    g = ground()
    runs = []

    def shot(frame, name, seconds):
        runs.append({"count": max(1, round(seconds * RATE)), "image": frame.save(name)})

    # Static, then the title coming up out of the dark.
    rng = random.Random(3)
    for n in range(3):
        f = Frame()
        for y in range(0, H, 2):
            for x in range(0, W, 2):
                v = rng.randrange(0, 90)
                f.rect(x, y, x + 2, y + 2, (v, v, v))
        shot(f, "static_%d.png" % n, 0.25)
    for n, share in enumerate((0.3, 0.65, 1.0)):
        f = Frame((6, 10, 8))
        f.text_centred(104, "OPERATION", (int(200 * share), int(200 * share), int(200 * share)), 3)
        f.text_centred(138, "DESERT FANG", (int(255 * share), int(216 * share), int(77 * share)), 5)
        shot(f, "title_%d.png" % n, 0.4 if n < 2 else 1.6)

    # The feed closes in on the base: from the whole valley to the compound.
    steps = 12
    for n in range(steps):
        t = n / (steps - 1)
        e = t * t * (3 - 2 * t)
        zoom = 1.0 + 1.6 * e
        centre = (GW / 2 + (CX - GW / 2) * e, GH / 2 + (CY - GH / 2) * e)
        f = feed(g, centre, zoom)
        lock = None
        if n >= 6:
            lx = int(W / 2 + (CX - centre[0]) * zoom / 2)
            ly = int(H / 2 + (CY - centre[1]) * zoom / 2)
            lock = (lx, ly, int(60 + 60 * (1 - (n - 6) / 5.0)))
        hud(f, "TRACKING" if n < 6 else "TARGET ACQUIRED", zoom, 3 + n // 2, lock)
        shot(f, "feed_%02d.png" % n, 0.5)

    # The intelligence card over the dimmed feed.
    base = feed(g, (CX, CY), 2.6)
    base.dim(0.35)
    lines = ["TARGET: ENEMY COMPOUND", "HOSTILES: CONFIRMED", "ORDERS: CLEAR THE BASE", "EXTRACT ON SIGNAL"]
    for n in range(len(lines)):
        f = Frame()
        f.px[:] = base.px
        f.rect(60, 58, W - 60, 212, (6, 14, 8), 0.8)
        f.frame_box(60, 58, W - 60, 212, (255, 216, 77), 2)
        f.text(76, 70, "INTEL BRIEF", (255, 216, 77), 2)
        for k in range(n + 1):
            f.text(76, 100 + k * 26, lines[k], (220, 255, 225), 2)
        shot(f, "intel_%d.png" % n, 1.0)

    # The count-down to the insertion, and to black.
    for n, word in enumerate(("3", "2", "1")):
        f = Frame((4, 6, 5))
        f.text_centred(90, "INSERTION IN", (200, 200, 200), 3)
        f.text_centred(130, word, (255, 216, 77), 8)
        shot(f, "count_%d.png" % n, 1.0)
    f = Frame()
    shot(f, "black.png", 0.5)

    film = {"frameRate": RATE, "width": W, "height": H, "frames": runs, "audioTracks": ["sounds/opening_feed.wav"]}
    path = os.path.join(CONTENT, "videos", "opening.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(json.dumps(film, indent=2) + "\n")
    total = sum(r["count"] for r in runs) / RATE
    print("opening film: %d pictures, %.1f s" % (len(runs), total))


if __name__ == "__main__":
    main()
