#!/usr/bin/env python3
"""Draws the game's generated pictures (gun icons, crosshairs, markers, button faces,
ground) into content/textures as PNG files. Run it again after changing a picture here;
the results are kept in the repository so that a build needs no extra step."""

import math
import os
import random
import struct
import sys
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "textures")


class Picture:
    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        self.pixels = [list(fill) for _ in range(width * height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            src = colour
            dst = self.pixels[y * self.width + x]
            a = src[3] / 255.0
            for i in range(3):
                dst[i] = int(src[i] * a + dst[i] * (1 - a))
            dst[3] = max(dst[3], src[3])

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(int(y0), int(y1)):
            for x in range(int(x0), int(x1)):
                self.put(x, y, colour)

    def disc(self, cx, cy, radius, colour, inner=0.0):
        for y in range(int(cy - radius - 1), int(cy + radius + 2)):
            for x in range(int(cx - radius - 1), int(cx + radius + 2)):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if inner <= d <= radius:
                    self.put(x, y, colour)

    def save(self, relative):
        path = os.path.join(ROOT, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        rows = b"".join(b"\x00" + bytes(v for p in self.pixels[y * self.width:(y + 1) * self.width] for v in p)
                        for y in range(self.height))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
                    chunk(b"IEND", b""))


WHITE = (255, 255, 255, 255)
DARK = (40, 44, 40, 255)

# Gun silhouettes: (barrel length, stock, magazine, scope, body length), on a 128 x 48 icon.
GUNS = {
    "AK5": (34, True, "straight", False, 46),
    "AK47": (30, True, "curved", False, 44),
    "FAMAS": (22, True, "straight", True, 52),
    "M4": (30, True, "straight", True, 42),
    "MP5": (18, True, "curved", False, 36),
    "BENELLI": (46, True, None, False, 40),
    "M870": (44, True, None, False, 42),
    "L96": (46, True, "short", True, 48),
    "M82": (50, False, "straight", True, 50),
    "COLT": (14, False, "grip", False, 26),
    "GLOCK": (12, False, "grip", False, 24),
}


# Every icon fills its 128 x 48 picture the same way, short pistol or long rifle, so that
# each fills the button it is shown on: the silhouette is drawn to its own measure, then
# scaled to reach the margin on the side that is longest for its shape.
ICON_SIZE = (128, 48)
ICON_MARGIN = 3


def fit_rects(rects, width, height, margin):
    """The rectangles (x0, y0, x1, y1) scaled as one and centred to touch the margin."""
    x0 = min(r[0] for r in rects)
    y0 = min(r[1] for r in rects)
    x1 = max(r[2] for r in rects)
    y1 = max(r[3] for r in rects)
    scale = min((width - 2 * margin) / (x1 - x0), (height - 2 * margin) / (y1 - y0))
    ox = (width - (x1 - x0) * scale) / 2 - x0 * scale
    oy = (height - (y1 - y0) * scale) / 2 - y0 * scale
    return [(r[0] * scale + ox, r[1] * scale + oy, r[2] * scale + ox, r[3] * scale + oy) for r in rects]


def fill_rects(picture, rects, colour, samples=4):
    """Rectangles with fractional edges, each pixel as opaque as it is covered."""
    for y in range(picture.height):
        for x in range(picture.width):
            covered = 0
            for sy in range(samples):
                py = y + (sy + 0.5) / samples
                for sx in range(samples):
                    px = x + (sx + 0.5) / samples
                    if any(r[0] <= px < r[2] and r[1] <= py < r[3] for r in rects):
                        covered += 1
            if covered:
                picture.put(x, y, colour[:3] + (colour[3] * covered // (samples * samples),))


def gun_icon(name):
    barrel, stock, magazine, scope, body = GUNS[name]
    pistol = magazine == "grip"
    rects = []
    x = 0
    if stock:
        rects.append((x, 18, x + 24, 28))
        x += 24
    rects.append((x, 15, x + body, 27))  # receiver
    rects.append((x + body, 18, x + body + barrel, 22))  # barrel
    grip_x = x + (4 if pistol else body // 3)
    rects.append((grip_x, 27, grip_x + 8, 40 if pistol else 37))  # grip
    if magazine == "straight":
        rects.append((x + body // 2 + 4, 27, x + body // 2 + 12, 42))
    elif magazine == "curved":
        for i in range(14):
            rects.append((x + body // 2 + 4 + i // 3, 27 + i, x + body // 2 + 12 + i // 3, 28 + i))
    elif magazine == "short":
        rects.append((x + body // 2 + 4, 27, x + body // 2 + 12, 34))
    if scope:
        rects.append((x + 6, 9, x + body - 4, 14))
    p = Picture(*ICON_SIZE)
    fill_rects(p, fit_rects(rects, ICON_SIZE[0], ICON_SIZE[1], ICON_MARGIN), WHITE)
    p.save(os.path.join("icons", name + ".png"))


def crosshair(name, gap, arm, dot):
    p = Picture(64, 64)
    c = 32
    green = (120, 255, 120, 255)
    p.rect(c - 1, c - gap - arm, c + 1, c - gap, green)
    p.rect(c - 1, c + gap, c + 1, c + gap + arm, green)
    p.rect(c - gap - arm, c - 1, c - gap, c + 1, green)
    p.rect(c + gap, c - 1, c + gap + arm, c + 1, green)
    if dot:
        p.disc(c, c, 2, green)
    p.save(os.path.join("ui", name + ".png"))


def ring(name, colour, radius, width, size=128):
    p = Picture(size, size)
    p.disc(size / 2, size / 2, radius, colour, radius - width)
    p.save(os.path.join("ui", name + ".png"))


def tile_noise(size, cells, seed):
    """Smooth value noise that wraps at the picture's edges: size x size values in 0..1."""
    rng = random.Random(seed)
    grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]
    out = []
    for y in range(size):
        gy = y * cells / size
        j = int(gy)
        fy = gy - j
        fy = fy * fy * (3 - 2 * fy)
        row = []
        for x in range(size):
            gx = x * cells / size
            i = int(gx)
            fx = gx - i
            fx = fx * fx * (3 - 2 * fx)
            a = grid[j % cells][i % cells]
            b = grid[j % cells][(i + 1) % cells]
            c = grid[(j + 1) % cells][i % cells]
            d = grid[(j + 1) % cells][(i + 1) % cells]
            row.append((a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy)
        out.append(row)
    return out


def ground_blend():
    """The ground's detail in three channels, each the brightness of one surface that the
    ground shader tints and blends: red sand (wind ripples and grain), green rock (broad
    blotches and dark cracks), blue grass (tufts of blades). It tiles."""
    size = 256
    rng = random.Random(11)
    broad = tile_noise(size, 4, 21)
    mid = tile_noise(size, 16, 22)
    fine = tile_noise(size, 64, 23)
    cracks = tile_noise(size, 8, 24)
    tufts = tile_noise(size, 32, 25)
    picture = Picture(size, size)
    for y in range(size):
        for x in range(size):
            ripple = 0.5 + 0.5 * math.sin((x + y * 0.35 + mid[y][x] * 40) * 2 * math.pi * 6 / size)
            sand = 0.45 + 0.18 * ripple + 0.2 * mid[y][x] + 0.17 * fine[y][x] + rng.uniform(-0.06, 0.06)
            crack = 1.0 - max(0.0, 1.0 - abs(cracks[y][x] - 0.5) * 18) * 0.7
            rock = (0.3 + 0.35 * broad[y][x] + 0.25 * mid[y][x] + 0.1 * fine[y][x]) * crack
            blade = fine[y][x] * 0.6 + tufts[y][x] * 0.4
            grass = 0.25 + 0.55 * blade + rng.uniform(-0.1, 0.1)
            picture.pixels[y * size + x] = [
                max(0, min(255, int(v * 255))) for v in (sand, rock, grass)
            ] + [255]
    picture.save(os.path.join("terrain", "ground_blend.png"))


# Camouflage variants 1 to 3 of every gun, laid on the gun model's "camo" parts:
# woodland blots, desert pixels, urban stripes; each gun's own seed shifts the pattern.
CAMOS = {
    1: [(70, 84, 52), (44, 56, 34), (96, 78, 50), (26, 28, 22)],
    2: [(196, 170, 120), (160, 128, 84), (120, 96, 64), (210, 196, 156)],
    3: [(120, 124, 130), (70, 74, 80), (170, 172, 176), (36, 38, 42)],
}


def camouflage(gun, variant):
    rng = random.Random(gun + str(variant))
    colours = CAMOS[variant]
    size = 64
    p = Picture(size, size, colours[0] + (255,))
    if variant == 1:
        for colour in colours[1:]:
            for _ in range(9):
                cx, cy, r = rng.uniform(0, size), rng.uniform(0, size), rng.uniform(5, 11)
                for dx in (-size, 0, size):  # wraps, so the pattern tiles
                    for dy in (-size, 0, size):
                        p.disc(cx + dx, cy + dy, r, colour + (255,))
    elif variant == 2:
        cell = 4
        for y in range(0, size, cell):
            for x in range(0, size, cell):
                pick = rng.random()
                if pick > 0.45:
                    colour = colours[1 + int((pick - 0.45) / 0.55 * 3) % 3]
                    p.rect(x, y, x + cell, y + cell, colour + (255,))
    else:
        for colour in colours[1:]:
            for _ in range(6):
                y0, h = rng.randint(0, size - 1), rng.randint(3, 7)
                slope = rng.uniform(-0.6, 0.6)
                for x in range(size):
                    y = int(y0 + slope * x) % size
                    p.rect(x, y, x + 1, y + h, colour + (255,))
                    if y + h > size:
                        p.rect(x, 0, x + 1, y + h - size, colour + (255,))
    p.save(os.path.join("camo", "%s_Camo%d.png" % (gun, variant)))


def hit_mark(name, colour):
    """Four short strokes on the diagonals around an open centre: the reticle's mark
    for a shot that landed (white) or killed (red)."""
    size = 64
    picture = Picture(size, size)
    for t in range(12, 26):
        for w in range(-2, 3):
            for sx, sy in ((1, 1), (1, -1), (-1, 1), (-1, -1)):
                x = 32 + sx * t + w
                y = 32 + sy * t
                picture.put(x, y, colour)
    picture.save(os.path.join("ui", name + ".png"))


def objective_marks():
    """The objective line's box (an open square with a dot, tinted by the HUD), the tick
    that fills it once the objective is done, and the shield a revived soldier carries."""
    box = Picture(32, 32)
    box.rect(2, 2, 30, 5, WHITE)
    box.rect(2, 27, 30, 30, WHITE)
    box.rect(2, 5, 5, 27, WHITE)
    box.rect(27, 5, 30, 27, WHITE)
    box.disc(16, 16, 5, WHITE)
    box.save(os.path.join("ui", "objective.png"))
    tick = Picture(32, 32)
    for i in range(9):  # the short stroke down to the corner, then the long one up
        tick.disc(7 + i, 15 + i, 2.6, WHITE)
    for i in range(15):
        tick.disc(15 + i, 23 - i * 1.2, 2.6, WHITE)
    tick.save(os.path.join("ui", "objective_done.png"))
    shield = Picture(64, 64)
    for y in range(6, 60):
        if y < 40:
            half = 24 - max(0, 10 - y) * 0.8
        else:
            half = 24 * math.sqrt(max(0.0, 1 - ((y - 40) / 20.0) ** 2))
        inner = half - 5
        for x in range(64):
            d = abs(x + 0.5 - 32)
            if d <= half:
                shield.put(x, y, WHITE if d >= inner or y < 11 or y > 54 else (255, 255, 255, 90))
    shield.save(os.path.join("ui", "shield.png"))


def vignette():
    """Clear in the middle, deep red towards the edges: the glow of a blow taken."""
    size = 256
    picture = Picture(size, size)
    for y in range(size):
        for x in range(size):
            dx = (x + 0.5) / size * 2 - 1
            dy = (y + 0.5) / size * 2 - 1
            d = math.sqrt(dx * dx + dy * dy) / math.sqrt(2)
            a = max(0.0, min(1.0, (d - 0.42) / 0.5)) ** 1.5
            picture.pixels[y * size + x] = [190, 18, 14, int(a * 255)]
    picture.save(os.path.join("ui", "damage_vignette.png"))


# Ripples on water: waves of whole periods across the picture, so that it tiles as the
# pond's texture scrolls; the crests are lighter.
def water():
    size = 128
    pic = Picture(size, size)
    waves = [(1, 2, 0.0, 0.5), (3, -1, 1.3, 0.3), (-2, 5, 2.1, 0.2), (7, 3, 0.4, 0.12)]
    for y in range(size):
        for x in range(size):
            h = 0.0
            for kx, ky, phase, weight in waves:
                h += weight * math.sin(2 * math.pi * (kx * x + ky * y) / size + phase)
            crest = max(0.0, h) ** 2
            pic.pixels[y * size + x] = [int(min(255, 150 + 60 * h + 80 * crest)),
                                        int(min(255, 185 + 45 * h + 60 * crest)),
                                        int(min(255, 205 + 35 * h + 40 * crest)), 255]
    pic.save(os.path.join("terrain", "water.png"))


def hurt_marker():
    """A red crescent round the rim of the reticle, thickest in its middle and fading at
    its ends, pointing up; the game turns it toward the danger. It leaves the middle of
    the screen clear, so a marker over an enemy never hides him."""
    size, outer, spread = 256, 122.0, 30.0
    hurt = Picture(size, size)
    centre = size / 2
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - centre, y + 0.5 - centre
            r = math.hypot(dx, dy)
            angle = abs(math.degrees(math.atan2(dx, -dy)))
            if angle >= spread or r > outer + 1:
                continue
            along = angle / spread
            inner = outer - (4 + 16 * (1 - along * along))
            cover = min(1.0, outer + 0.5 - r, r - inner + 0.5)  # a pixel's worth of soft edge
            if cover <= 0:
                continue
            ends = min(1.0, (1 - along) / 0.3)  # the last third of each side fades out
            hurt.pixels[y * size + x] = [235, 35, 30, int(235 * cover * ends)]
    hurt.save(os.path.join("ui", "hurt_marker.png"))


def main():
    for gun in GUNS:
        for variant in CAMOS:
            camouflage(gun, variant)
    for gun in GUNS:
        gun_icon(gun)
    crosshair("crosshair_hip", 6, 10, False)
    crosshair("crosshair_pistol", 3, 6, True)

    lock = Picture(64, 64)
    lock.disc(32, 32, 28, (255, 60, 60, 255), 24)
    lock.disc(32, 32, 4, (255, 60, 60, 255))
    lock.save(os.path.join("ui", "target_locked.png"))
    ring("target_unlocked", (255, 255, 255, 160), 28, 3, 64)

    hurt_marker()

    ring("button", (255, 255, 255, 200), 60, 6)
    button_fill = Picture(128, 128)
    button_fill.disc(64, 64, 60, (255, 255, 255, 255))
    button_fill.save(os.path.join("ui", "button_fill.png"))
    ring("joystick_base", (255, 255, 255, 120), 62, 4)

    rng = random.Random(7)
    ground = Picture(64, 64)
    for y in range(64):
        for x in range(64):
            shade = rng.randint(-18, 18)
            ground.pixels[y * 64 + x] = [96 + shade, 118 + shade, 70 + shade // 2, 255]
    ground.save(os.path.join("terrain", "ground.png"))
    sand = Picture(64, 64)
    for y in range(64):
        for x in range(64):
            shade = rng.randint(-14, 14)
            sand.pixels[y * 64 + x] = [176 + shade, 156 + shade, 112 + shade, 255]
    sand.save(os.path.join("terrain", "sand.png"))
    ground_blend()
    hit_mark("hit_marker", (255, 255, 255, 240))
    hit_mark("kill_marker", (235, 40, 35, 250))
    objective_marks()
    vignette()
    water()
    return 0


if __name__ == "__main__":
    sys.exit(main())
