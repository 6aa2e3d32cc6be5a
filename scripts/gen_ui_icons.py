#!/usr/bin/env python3
"""Draws the interface's icons into content/sprites and the effects' textures into content/textures.

Run from the repository root: python3 scripts/gen_ui_icons.py [NAME...]   (no name: all of them)
Each icon is a stack of shapes given by signed distance functions (negative inside), drawn
with an outline, a vertical shade and a one-pixel smooth edge; no imaging library is needed.
Icons that the interface tints (arrows, marks, empty slots) are drawn in whites and greys so
the tint shows through, but never in one flat colour.
"""
import math
import os
import struct
import sys
import zlib

SPRITES = os.path.join("content", "sprites")
TEXTURES = os.path.join("content", "textures")


# --- output --------------------------------------------------------------------------------------

def write_png(path, size, pixels):
    """pixels: rows of [r, g, b, a] floats in 0..1 (top row first)."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((int(round(255 * min(max(r, 0.0), 1.0))), int(round(255 * min(max(g, 0.0), 1.0))),
                          int(round(255 * min(max(b, 0.0), 1.0))), int(round(255 * min(max(a, 0.0), 1.0)))))

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# --- signed distances over [-1, 1]^2, y up ---------------------------------------------------------

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, w):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - w


def box(cx, cy, hw, hh, rad=0.0, rot=0.0):
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))

    def d(x, y):
        px, py = x - cx, y - cy
        px, py = px * c + py * s, -px * s + py * c
        qx, qy = abs(px) - hw + rad, abs(py) - hh + rad
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - rad
    return d


def capsule(x1, y1, x2, y2, r):
    def d(x, y):
        dx, dy = x2 - x1, y2 - y1
        L = dx * dx + dy * dy
        t = 0.0 if L == 0 else max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / L))
        return math.hypot(x - (x1 + dx * t), y - (y1 + dy * t)) - r
    return d


def polygon(pts):
    n = len(pts)

    def d(x, y):
        best = 1e9
        inside = False
        for i in range(n):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            L = ex * ex + ey * ey
            t = 0.0 if L == 0 else max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / L))
            best = min(best, math.hypot(x - (ax + ex * t), y - (ay + ey * t)))
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                inside = not inside
        return -best if inside else best
    return d


def star_points(cx, cy, outer, inner, n=5, rot=90.0):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + 180.0 * i / n)
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def cut(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def inter(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def heart(cx, cy, s):
    # Two circles and a triangle.
    return union(circle(cx - 0.5 * s, cy + 0.25 * s, 0.55 * s), circle(cx + 0.5 * s, cy + 0.25 * s, 0.55 * s),
                 polygon([(cx - 1.0 * s, cy + 0.05 * s), (cx + 1.0 * s, cy + 0.05 * s), (cx, cy - 1.05 * s)]))


# --- drawing -------------------------------------------------------------------------------------

class Icon:
    def __init__(self, size=128):
        self.size = size
        self.layers = []

    def add(self, sdf, color, outline=None, width=0.0, shade=0.18, bounds=None, alpha=1.0):
        """A shape: `color` shaded from lighter at the top to darker at the bottom by `shade`,
        under an `outline` of `width` (in units of the icon's half size)."""
        self.layers.append((sdf, color, outline, width, shade, alpha))
        return self

    def render(self):
        n = self.size
        px = 2.0 / n
        rows = []
        for j in range(n):
            y = 1.0 - (j + 0.5) * px
            row = []
            for i in range(n):
                x = (i + 0.5) * px - 1.0
                r = g = b = a = 0.0
                for sdf, color, outline, width, shade, alpha in self.layers:
                    d = sdf(x, y)
                    if d > width + px:
                        continue
                    k = 1.0 + shade * y
                    fill = [min(1.0, c * k) for c in color]
                    if outline is not None and width > 0.0:
                        cov = min(max(0.5 - (d - width) / px, 0.0), 1.0) * alpha
                        r, g, b, a = over((r, g, b, a), outline, cov)
                    cov = min(max(0.5 - d / px, 0.0), 1.0) * alpha
                    r, g, b, a = over((r, g, b, a), fill, cov)
                row.append((r, g, b, a))
            rows.append(row)
        return rows


def over(dst, color, cov):
    if cov <= 0.0:
        return dst
    r, g, b, a = dst
    out_a = cov + a * (1.0 - cov)
    if out_a <= 0.0:
        return (0.0, 0.0, 0.0, 0.0)
    mix_c = lambda c, d: (c * cov + d * a * (1.0 - cov)) / out_a
    return (mix_c(color[0], r), mix_c(color[1], g), mix_c(color[2], b), out_a)


def rgb(h):
    return ((h >> 16 & 255) / 255.0, (h >> 8 & 255) / 255.0, (h & 255) / 255.0)


INK = rgb(0x1E1A22)       # outlines of coloured icons
GREY_INK = rgb(0x5A5E66)  # outlines of tintable (white) icons
WHITE = rgb(0xFFFFFF)
PALE = rgb(0xD8DCE2)
GOLD, GOLD_DARK, GOLD_LIGHT = rgb(0xF6C532), rgb(0xB07A16), rgb(0xFFE58A)
STEEL, STEEL_DARK, STEEL_LIGHT = rgb(0x7C838F), rgb(0x3E434C), rgb(0xB9C0CA)
WOOD, WOOD_DARK = rgb(0xA8672F), rgb(0x6B3E1B)
RED, RED_DARK, RED_LIGHT = rgb(0xE0392B), rgb(0x8E1712), rgb(0xFF7A66)
GREEN, GREEN_DARK, GREEN_LIGHT = rgb(0x4FAE3C), rgb(0x2A6A21), rgb(0x9BE07E)
BLUE, BLUE_DARK, BLUE_LIGHT = rgb(0x3C86E0), rgb(0x1E4C8E), rgb(0x8CC4FF)
ORANGE = rgb(0xF28A1E)
SKIN, SKIN_DARK = rgb(0xF2C39B), rgb(0xB97F58)
OLIVE = rgb(0x5E6B35)


# --- the icons -----------------------------------------------------------------------------------

def coin():
    ic = Icon()
    ic.add(circle(0, 0, 0.86), GOLD, INK, 0.07)
    ic.add(ring(0, 0, 0.64, 0.05), GOLD_DARK, shade=0)
    ic.add(polygon(star_points(0, -0.02, 0.42, 0.18)), GOLD_LIGHT, GOLD_DARK, 0.04)
    ic.add(capsule(-0.5, 0.45, -0.2, 0.68, 0.06), rgb(0xFFF6CC), shade=0)
    return ic


def gem():
    ic = Icon()
    top, mid, bot = 0.62, 0.2, -0.82
    outline = polygon([(-0.82, mid), (-0.45, top), (0.45, top), (0.82, mid), (0.0, bot)])
    ic.add(outline, BLUE, INK, 0.07)
    ic.add(polygon([(-0.45, top), (0.45, top), (0.26, mid), (-0.26, mid)]), BLUE_LIGHT, shade=0)
    ic.add(polygon([(-0.82, mid), (-0.26, mid), (0.0, bot)]), rgb(0x5AA8F5), shade=0)
    ic.add(polygon([(0.82, mid), (0.26, mid), (0.0, bot)]), BLUE_DARK, shade=0)
    ic.add(polygon([(-0.26, mid), (0.26, mid), (0.0, bot)]), rgb(0x4B97EB), shade=0)
    ic.add(capsule(-0.3, 0.48, -0.05, 0.48, 0.04), WHITE, shade=0)
    return ic


def key():
    ic = Icon()
    shape = union(ring(-0.45, 0.3, 0.3, 0.11), capsule(-0.2, 0.05, 0.7, -0.55, 0.1),
                  capsule(0.4, -0.35, 0.55, -0.15, 0.08), capsule(0.58, -0.48, 0.75, -0.28, 0.08))
    ic.add(shape, GOLD, INK, 0.06)
    ic.add(capsule(-0.62, 0.42, -0.5, 0.55, 0.04), GOLD_LIGHT, shade=0)
    return ic


def star_icon():
    ic = Icon()
    ic.add(polygon(star_points(0, -0.04, 0.95, 0.42)), GOLD, rgb(0xA85A0C), 0.06)
    ic.add(polygon(star_points(0, 0.02, 0.55, 0.25)), GOLD_LIGHT, shade=0)
    return ic


def gear():
    ic = Icon()

    def teeth(x, y):
        r = math.hypot(x, y)
        a = math.atan2(y, x)
        edge = 0.82 if math.cos(a * 8) > 0.15 else 0.64
        return r - edge
    ic.add(cut(teeth, circle(0, 0, 0.28)), STEEL_LIGHT, INK, 0.06)
    ic.add(ring(0, 0, 0.45, 0.06), STEEL, shade=0)
    return ic


def clock():
    ic = Icon()
    ic.add(circle(0, 0, 0.88), rgb(0xF3F1EA), INK, 0.07)
    ic.add(ring(0, 0, 0.8, 0.06), rgb(0x3C86E0), shade=0)
    for i in range(12):
        a = math.radians(i * 30)
        ic.add(capsule(0.62 * math.cos(a), 0.62 * math.sin(a), 0.7 * math.cos(a), 0.7 * math.sin(a), 0.03), INK, shade=0)
    ic.add(capsule(0, 0, 0, 0.5, 0.06), INK, shade=0)
    ic.add(capsule(0, 0, 0.36, -0.12, 0.06), RED, shade=0)
    ic.add(circle(0, 0, 0.08), INK, shade=0)
    return ic


def arrow(up=True):
    ic = Icon()
    s = 1 if up else -1
    shape = union(polygon([(0, 0.9 * s), (0.75, 0.05 * s), (-0.75, 0.05 * s)]), box(0, -0.38 * s, 0.3, 0.45))
    ic.add(shape, WHITE, GREY_INK, 0.07)
    ic.add(polygon([(0, 0.7 * s), (0.25, 0.42 * s), (-0.25, 0.42 * s)]), PALE, shade=0)
    return ic


def blood(seed):
    import random
    rng = random.Random(seed)
    ic = Icon()
    blobs = [circle(rng.uniform(-0.2, 0.2), rng.uniform(-0.2, 0.2), rng.uniform(0.35, 0.5))]
    for _ in range(7):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(0.3, 0.6)
        blobs.append(circle(d * math.cos(a), d * math.sin(a), rng.uniform(0.1, 0.22)))
    ic.add(union(*blobs), rgb(0x8A0F0C), rgb(0x4E0504), 0.04)
    ic.add(circle(-0.1, 0.1, 0.22), rgb(0xB01E16), shade=0)
    for _ in range(9):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(0.68, 0.9)
        ic.add(circle(d * math.cos(a), d * math.sin(a), rng.uniform(0.03, 0.07)), rgb(0x7A0B09), shade=0)
    return ic


def hand(cuff=BLUE, glove=None):
    """A hand pointing up with the index finger: the tap hint (bare, or in a glove)."""
    ic = Icon()
    fill = glove or SKIN
    palm = box(0.05, -0.32, 0.36, 0.3, 0.14)
    index = capsule(-0.14, -0.1, -0.14, 0.78, 0.13)
    others = union(capsule(0.1, -0.15, 0.1, 0.15, 0.12), capsule(0.3, -0.18, 0.3, 0.08, 0.11),
                   capsule(0.47, -0.22, 0.47, -0.02, 0.1))
    thumb = capsule(-0.35, -0.35, -0.5, -0.05, 0.12)
    ic.add(union(palm, index, others, thumb), fill, rgb(0x5A3520), 0.06, shade=0.12)
    ic.add(box(-0.14, 0.7, 0.07, 0.06, 0.05), rgb(0xFFF1C2) if glove else rgb(0xFFE3D0), shade=0)
    ic.add(box(0.05, -0.74, 0.34, 0.14, 0.04), cuff, INK, 0.05)
    return ic


def gun_icon(kind):
    ic = Icon()
    if kind == "pistol":
        body = union(box(0.08, 0.22, 0.66, 0.16, 0.04), box(-0.3, -0.25, 0.17, 0.38, 0.06, rot=-12),
                     box(0.08, -0.02, 0.16, 0.08, 0.03))
        ic.add(body, STEEL, INK, 0.06)
        ic.add(box(-0.3, -0.3, 0.1, 0.28, 0.05, rot=-12), WOOD, shade=0)
        ic.add(box(0.08, 0.3, 0.6, 0.04), STEEL_LIGHT, shade=0)
        ic.add(ring(0.0, -0.07, 0.14, 0.04), STEEL_DARK, shade=0)
    elif kind == "rifle":
        body = union(box(0.05, 0.1, 0.5, 0.14, 0.03), box(0.72, 0.13, 0.25, 0.05), box(-0.7, 0.02, 0.28, 0.13, 0.05),
                     box(0.12, -0.3, 0.08, 0.25, 0.02, rot=-10), box(-0.22, -0.2, 0.07, 0.18, 0.03, rot=-15))
        ic.add(body, STEEL_DARK, INK, 0.05)
        ic.add(box(-0.7, 0.02, 0.24, 0.09, 0.04), OLIVE, shade=0)
        ic.add(box(0.3, 0.1, 0.22, 0.09), OLIVE, shade=0)
        ic.add(box(0.0, 0.28, 0.3, 0.04), STEEL, shade=0)
    elif kind == "shotgun":
        body = union(box(0.2, 0.12, 0.72, 0.07), box(0.25, -0.02, 0.45, 0.06), box(-0.25, 0.05, 0.22, 0.12, 0.03),
                     polygon([(-0.45, 0.14), (-0.95, -0.02), (-0.95, -0.25), (-0.42, -0.08)]))
        ic.add(body, STEEL, INK, 0.05)
        ic.add(polygon([(-0.45, 0.1), (-0.9, -0.04), (-0.9, -0.21), (-0.45, -0.05)]), WOOD, shade=0)
        ic.add(box(0.32, -0.03, 0.18, 0.08, 0.03), WOOD, WOOD_DARK, 0.02)
        ic.add(box(0.2, 0.17, 0.7, 0.02), STEEL_LIGHT, shade=0)
    elif kind == "smg":
        body = union(box(0.05, 0.1, 0.45, 0.15, 0.04), box(0.6, 0.12, 0.2, 0.06), box(0.05, -0.35, 0.08, 0.3, 0.02),
                     box(-0.28, -0.22, 0.08, 0.2, 0.03, rot=-12), box(-0.62, 0.1, 0.2, 0.04))
        ic.add(body, rgb(0x3A3D44), INK, 0.05)
        ic.add(box(0.05, -0.35, 0.05, 0.27, 0.02), rgb(0x24262B), shade=0)
        ic.add(box(0.05, 0.2, 0.4, 0.03), STEEL, shade=0)
        ic.add(box(-0.8, 0.0, 0.03, 0.16), STEEL_LIGHT, shade=0)
    elif kind == "sniper":
        body = union(box(0.2, 0.0, 0.78, 0.045), box(-0.15, -0.03, 0.3, 0.1, 0.03),
                     polygon([(-0.4, 0.06), (-0.95, -0.02), (-0.95, -0.22), (-0.38, -0.12)]),
                     box(-0.05, 0.28, 0.32, 0.09, 0.06), box(-0.4, 0.28, 0.06, 0.12, 0.03), box(0.3, 0.28, 0.06, 0.12, 0.03))
        ic.add(body, STEEL_DARK, INK, 0.05)
        ic.add(polygon([(-0.42, 0.03), (-0.9, -0.04), (-0.9, -0.18), (-0.42, -0.09)]), WOOD, shade=0)
        ic.add(box(-0.05, 0.3, 0.28, 0.04), STEEL, shade=0)
        ic.add(circle(0.33, 0.28, 0.05), rgb(0x5FB3F0), shade=0)
    elif kind == "minigun":
        barrels = union(box(0.35, 0.18, 0.5, 0.045), box(0.35, 0.04, 0.5, 0.045), box(0.35, -0.1, 0.5, 0.045))
        body = union(box(-0.35, 0.04, 0.32, 0.26, 0.06), box(0.0, 0.04, 0.08, 0.26, 0.02),
                     box(-0.4, 0.4, 0.2, 0.05, 0.03))
        ic.add(union(barrels, body), STEEL, INK, 0.05)
        ic.add(box(-0.35, 0.04, 0.26, 0.2, 0.05), OLIVE, shade=0)
        ic.add(box(0.82, 0.04, 0.04, 0.2, 0.02), STEEL_DARK, shade=0)
        ic.add(box(-0.35, -0.38, 0.16, 0.14, 0.04), rgb(0xD9A441), INK, 0.03)
    return ic


def grenade_icon():
    ic = Icon()
    ic.add(union(circle(0, -0.18, 0.6), box(0, 0.42, 0.2, 0.12, 0.04)), rgb(0x4E6E2E), INK, 0.06)
    for y in (-0.42, -0.12, 0.15):
        ic.add(box(0, y, 0.6, 0.03), rgb(0x344D1E), shade=0)
    ic.add(capsule(-0.02, 0.0, 0.02, -0.5, 0.03), rgb(0x344D1E), shade=0)
    ic.add(box(0.28, 0.2, 0.26, 0.06, 0.03, rot=-30), STEEL_LIGHT, INK, 0.04)
    ic.add(ring(-0.3, 0.58, 0.14, 0.04), STEEL_LIGHT, INK, 0.02)
    ic.add(circle(-0.22, 0.05, 0.1), rgb(0x8DB65A), shade=0)
    return ic


def medkit():
    ic = Icon()
    ic.add(box(0, -0.1, 0.82, 0.62, 0.14), rgb(0xF2F2F2), INK, 0.06)
    ic.add(box(0, 0.62, 0.3, 0.12, 0.06), STEEL, INK, 0.05)
    ic.add(union(box(0, -0.1, 0.14, 0.42, 0.03), box(0, -0.1, 0.42, 0.14, 0.03)), RED, RED_DARK, 0.04)
    ic.add(box(0, 0.38, 0.76, 0.04), PALE, shade=0)
    return ic


def lightning():
    ic = Icon()
    bolt = polygon([(0.15, 0.92), (-0.55, -0.08), (-0.05, -0.08), (-0.25, -0.92), (0.55, 0.15), (0.05, 0.15), (0.3, 0.92)])
    ic.add(bolt, rgb(0xFFD23A), rgb(0x8A4A00), 0.07)
    ic.add(polygon([(0.12, 0.75), (-0.3, 0.05), (-0.05, 0.05)]), rgb(0xFFF2A8), shade=0)
    return ic


def shield():
    ic = Icon()
    outline = polygon([(0, 0.9), (0.75, 0.62), (0.68, -0.05), (0, -0.9), (-0.68, -0.05), (-0.75, 0.62)])
    ic.add(outline, BLUE, INK, 0.07)
    inner = polygon([(0, 0.72), (0.58, 0.5), (0.53, -0.02), (0, -0.7), (-0.53, -0.02), (-0.58, 0.5)])
    ic.add(inner, BLUE_DARK, shade=0.1)
    ic.add(polygon(star_points(0, 0.05, 0.38, 0.16)), WHITE, shade=0)
    return ic


def flame(core=rgb(0xFFE27A)):
    ic = Icon()
    outer = union(circle(0, -0.35, 0.5), polygon([(-0.5, -0.3), (0.0, 0.95), (0.18, 0.3), (0.5, 0.55), (0.5, -0.3)]))
    ic.add(outer, RED, INK, 0.06)
    mid = union(circle(0, -0.4, 0.34), polygon([(-0.34, -0.38), (0.02, 0.5), (0.12, 0.05), (0.34, 0.2), (0.34, -0.38)]))
    ic.add(mid, ORANGE, shade=0)
    ic.add(union(circle(0.02, -0.48, 0.18), polygon([(-0.15, -0.45), (0.05, 0.0), (0.18, -0.45)])), core, shade=0)
    return ic


def ammo_belt():
    ic = Icon()
    ic.add(box(0, -0.3, 0.92, 0.14, 0.04), rgb(0x5B4A2E), INK, 0.05)
    for i in range(5):
        x = -0.7 + i * 0.35
        shell = union(box(x, -0.05, 0.11, 0.3, 0.02), circle(x, 0.3, 0.11))
        ic.add(shell, rgb(0xD9A441), INK, 0.04)
        ic.add(inter(circle(x, 0.3, 0.11), box(x, 0.36, 0.12, 0.16)), rgb(0xB5652B), shade=0)
        ic.add(box(x - 0.04, -0.05, 0.025, 0.25), rgb(0xF4D27C), shade=0)
    return ic


def syringe(liquid):
    ic = Icon()
    barrel = box(0.0, 0.0, 0.62, 0.2, 0.05, rot=35)
    needle = capsule(0.45, 0.32, 0.85, 0.6, 0.035)
    plunger = union(capsule(-0.45, -0.32, -0.75, -0.53, 0.06), box(-0.8, -0.56, 0.22, 0.06, 0.02, rot=35))
    ic.add(union(barrel, needle, plunger), STEEL_LIGHT, INK, 0.05)
    ic.add(box(0.12, 0.08, 0.38, 0.13, 0.04, rot=35), liquid, shade=0)
    for k in (-0.2, 0.05, 0.3):
        ic.add(capsule(k * 0.82 - 0.05, k * 0.57 + 0.12, k * 0.82 + 0.02, k * 0.57 + 0.22, 0.02), INK, shade=0)
    return ic


def hourglass():
    ic = Icon()
    ic.add(union(box(0, 0.78, 0.62, 0.1, 0.04), box(0, -0.78, 0.62, 0.1, 0.04)), WOOD, INK, 0.05)
    glass = polygon([(-0.5, 0.68), (0.5, 0.68), (0.08, 0.0), (0.5, -0.68), (-0.5, -0.68), (-0.08, 0.0)])
    ic.add(glass, rgb(0xCFE8FF), INK, 0.05)
    ic.add(polygon([(-0.3, 0.4), (0.3, 0.4), (0.0, 0.05)]), rgb(0xF2C14E), shade=0)
    ic.add(polygon([(-0.42, -0.62), (0.42, -0.62), (0.0, -0.3)]), rgb(0xF2C14E), shade=0)
    ic.add(ring(0.55, 0.1, 0.3, 0.05), BLUE, shade=0)
    return ic


def damage_perk():
    ic = Icon()
    for rot, col in ((-35, STEEL_LIGHT), (35, STEEL_LIGHT)):
        c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
        blade = polygon([(-0.08 * c - 0.7 * s, -0.08 * s + 0.7 * c), (0.08 * c - 0.7 * s, 0.08 * s + 0.7 * c),
                         (0.08 * c + 0.45 * s, 0.08 * s - 0.45 * c), (-0.08 * c + 0.45 * s, -0.08 * s - 0.45 * c)])
        ic.add(blade, col, INK, 0.05)
        ic.add(box(0.6 * s, -0.6 * c, 0.08, 0.16, 0.03, rot=-rot), WOOD, INK, 0.04)
        ic.add(box(0.42 * s, -0.42 * c, 0.24, 0.05, 0.02, rot=-rot), GOLD, INK, 0.03)
    ic.add(circle(0, 0.12, 0.18), RED, INK, 0.04)
    return ic


def fire_rate():
    ic = Icon()
    for x, col in ((-0.35, ORANGE), (0.25, rgb(0xFFB347))):
        ic.add(polygon([(x - 0.35, 0.75), (x + 0.45, 0.0), (x - 0.35, -0.75), (x - 0.35, -0.32), (x + 0.02, 0.0),
                        (x - 0.35, 0.32)]), col, INK, 0.06)
    return ic


def vitality():
    ic = Icon()
    ic.add(heart(0, 0.05, 0.8), RED, INK, 0.06)
    ic.add(union(box(0.0, 0.05, 0.1, 0.32, 0.02), box(0.0, 0.05, 0.32, 0.1, 0.02)), WHITE, shade=0)
    ic.add(circle(-0.42, 0.42, 0.12), RED_LIGHT, shade=0)
    return ic


def slot(kind):
    """The faint sign of an empty equipment slot (drawn at low alpha, in whites and greys)."""
    if kind == "weapon":
        ic = gun_icon("pistol")
    elif kind == "activable":
        ic = grenade_icon()
    else:
        ic = Icon()
        ic.add(polygon(star_points(0, -0.04, 0.9, 0.4)), WHITE, GREY_INK, 0.07)
        ic.add(polygon(star_points(0, 0.0, 0.5, 0.22)), PALE, shade=0)
        return ic
    # Whitened copy of the icon: keep shapes, drop hue.
    grey = Icon()
    for sdf, color, outline, width, shade, alpha in ic.layers:
        g = sum(color) / 3
        grey.layers.append((sdf, (0.7 + 0.3 * g,) * 3, GREY_INK if outline else None, width, shade, alpha))
    return grey


def thumb_idle():
    ic = clock()
    ic.add(circle(0.5, -0.55, 0.32), GOLD, INK, 0.05)
    ic.add(polygon(star_points(0.5, -0.56, 0.17, 0.07)), GOLD_LIGHT, shade=0)
    return ic


def thumb_score():
    ic = Icon()
    ic.add(box(0, 0, 0.85, 0.55, 0.14), rgb(0x2E3342), INK, 0.06)
    ic.add(polygon(star_points(-0.42, 0.0, 0.34, 0.15)), GOLD, INK, 0.04)
    for i, h in enumerate((0.2, 0.35, 0.5)):
        ic.add(box(0.1 + i * 0.22, -0.35 + h / 2, 0.07, h / 2, 0.02), GREEN_LIGHT, shade=0)
    return ic


def thumb_target():
    ic = Icon()
    ic.add(circle(0, 0, 0.88), WHITE, INK, 0.06)
    ic.add(circle(0, 0, 0.66), RED, shade=0)
    ic.add(circle(0, 0, 0.45), WHITE, shade=0)
    ic.add(circle(0, 0, 0.24), RED, shade=0)
    ic.add(capsule(0.2, 0.2, 0.75, 0.75, 0.05), WOOD, INK, 0.03)
    return ic


def trophy():
    ic = Icon()
    cup = union(inter(circle(0, 0.35, 0.6), box(0, 0.15, 0.6, 0.6)), box(0, -0.32, 0.08, 0.25), box(0, -0.68, 0.38, 0.12, 0.04),
                ring(-0.62, 0.35, 0.22, 0.06), ring(0.62, 0.35, 0.22, 0.06))
    ic.add(cup, GOLD, INK, 0.06)
    ic.add(box(-0.25, 0.35, 0.06, 0.3, 0.04), GOLD_LIGHT, shade=0)
    ic.add(box(0, -0.68, 0.34, 0.05), GOLD_DARK, shade=0)
    return ic


def crosshair():
    ic = Icon(64)
    ticks = union(box(0, 0.62, 0.09, 0.26), box(0, -0.62, 0.09, 0.26), box(0.62, 0, 0.26, 0.09), box(-0.62, 0, 0.26, 0.09))
    ic.add(ticks, WHITE, GREY_INK, 0.08, shade=0)
    ic.add(circle(0, 0, 0.12), PALE, GREY_INK, 0.08, shade=0)
    return ic


def hitmarker():
    ic = Icon(64)
    ticks = union(*(capsule(0.32 * sx, 0.32 * sy, 0.78 * sx, 0.78 * sy, 0.09) for sx in (-1, 1) for sy in (-1, 1)))
    ic.add(ticks, WHITE, GREY_INK, 0.08, shade=0.1)
    return ic


def killmark():
    ic = Icon(96)
    cross = union(capsule(-0.62, -0.62, 0.62, 0.62, 0.17), capsule(-0.62, 0.62, 0.62, -0.62, 0.17))
    ic.add(cross, WHITE, GREY_INK, 0.08, shade=0.15)
    ic.add(union(capsule(-0.5, 0.5, -0.2, 0.2, 0.05), capsule(0.5, 0.5, 0.2, 0.2, 0.05)), PALE, shade=0)
    return ic


def heart_icon():
    ic = Icon(64)
    ic.add(heart(0, 0.05, 0.75), RED, INK, 0.08)
    ic.add(circle(-0.38, 0.38, 0.14), RED_LIGHT, shade=0)
    return ic


def arrow_indicator():
    ic = Icon(96)
    chevron = polygon([(0, 0.9), (0.82, -0.2), (0.4, -0.2), (0, 0.35), (-0.4, -0.2), (-0.82, -0.2)])
    ic.add(chevron, WHITE, GREY_INK, 0.07)
    ic.add(polygon([(0, 0.3), (0.45, -0.45), (0.0, -0.2), (-0.45, -0.45)]), PALE, GREY_INK, 0.05)
    return ic


def skull(eye=rgb(0x1E1A22)):
    ic = Icon()
    head = union(circle(0, 0.15, 0.68), box(0, -0.5, 0.36, 0.3, 0.1))
    ic.add(head, rgb(0xEFEAD8), INK, 0.06)
    ic.add(union(circle(-0.28, 0.08, 0.2), circle(0.28, 0.08, 0.2)), eye, shade=0)
    ic.add(polygon([(0, -0.12), (0.1, -0.3), (-0.1, -0.3)]), INK, shade=0)
    for x in (-0.2, 0.0, 0.2):
        ic.add(box(x, -0.62, 0.05, 0.1), rgb(0xB8B2A0), shade=0)
    return ic


def icon_kills():
    ic = skull(eye=RED)
    ic.add(ring(0, 0, 0.88, 0.05), RED, shade=0)
    for a in (0, 90, 180, 270):
        c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
        ic.add(capsule(0.78 * c, 0.78 * s, 0.98 * c, 0.98 * s, 0.05), RED, shade=0)
    return ic


def stopwatch():
    ic = Icon()
    ic.add(box(0, 0.86, 0.16, 0.09, 0.03), STEEL, INK, 0.04)
    ic.add(circle(0, -0.08, 0.8), rgb(0xF3F1EA), INK, 0.07)
    ic.add(ring(0, -0.08, 0.72, 0.05), ORANGE, shade=0)
    ic.add(capsule(0, -0.08, 0.32, 0.3, 0.06), INK, shade=0)
    ic.add(circle(0, -0.08, 0.08), RED, shade=0)
    return ic


def portrait(hat, hat_dark, face=SKIN, extra=None):
    ic = Icon()
    ic.add(box(0, -0.8, 0.7, 0.3, 0.2), hat_dark, INK, 0.05)
    ic.add(circle(0, -0.02, 0.5), face, INK, 0.06)
    for x in (-0.18, 0.18):
        ic.add(circle(x, 0.0, 0.07), INK, shade=0)
    ic.add(capsule(-0.15, -0.25, 0.15, -0.25, 0.04), rgb(0x8C4A3A), shade=0)
    if extra == "helmet":
        ic.add(inter(circle(0, 0.1, 0.62), box(0, 0.45, 0.7, 0.38)), hat, INK, 0.06)
        ic.add(box(0, 0.12, 0.66, 0.06, 0.03), hat_dark, shade=0)
    elif extra == "cap":
        ic.add(inter(circle(0, 0.15, 0.55), box(0, 0.5, 0.6, 0.35)), hat, INK, 0.06)
        ic.add(union(box(0, 0.4, 0.12, 0.1), box(0, 0.4, 0.04, 0.16)), RED, shade=0)
    elif extra == "bandana":
        ic.add(inter(circle(0, 0.12, 0.56), box(0, 0.48, 0.6, 0.36)), hat, INK, 0.06)
        ic.add(polygon([(0.45, 0.25), (0.85, 0.05), (0.7, 0.4)]), hat, INK, 0.04)
        ic.add(capsule(-0.35, -0.42, 0.35, -0.42, 0.08), rgb(0x4A3020), shade=0)
    elif extra == "firehelmet":
        ic.add(union(inter(circle(0, 0.15, 0.62), box(0, 0.48, 0.7, 0.36)), box(0, 0.16, 0.85, 0.07, 0.05)), hat, INK, 0.06)
        ic.add(box(0, 0.45, 0.1, 0.25, 0.04), GOLD, INK, 0.03)
    elif extra == "hazmat":
        ic.add(cut(circle(0, 0.0, 0.7), circle(0, -0.05, 0.45)), hat, INK, 0.06)
        ic.add(box(0, -0.05, 0.42, 0.28, 0.12), rgb(0x9FD0E6), INK, 0.04, alpha=0.5)
        ic.add(circle(-0.5, -0.45, 0.15), STEEL, INK, 0.04)
        ic.add(circle(0.5, -0.45, 0.15), STEEL, INK, 0.04)
    return ic


def joystick_ring():
    ic = Icon()
    ic.add(ring(0, 0, 0.84, 0.1), WHITE, GREY_INK, 0.05, shade=0.1)
    ic.add(circle(0, 0, 0.74), rgb(0xB4BAC4), alpha=0.35, shade=0)
    for a in (90, 180, 270, 0):
        c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
        ic.add(polygon([(0.6 * c - 0.1 * s, 0.6 * s + 0.1 * c), (0.72 * c, 0.72 * s), (0.6 * c + 0.1 * s, 0.6 * s - 0.1 * c)]),
               WHITE, shade=0)
    return ic


def joystick_knob():
    ic = Icon()
    ic.add(circle(0, 0, 0.86), rgb(0xE9ECF1), GREY_INK, 0.07, shade=0.3)
    ic.add(circle(0, -0.06, 0.58), rgb(0xC7CCD4), shade=0.2)
    ic.add(circle(-0.28, 0.32, 0.16), WHITE, shade=0)
    return ic


def checkbox():
    ic = Icon(64)
    ic.add(cut(box(0, 0, 0.86, 0.86, 0.22), box(0, 0, 0.66, 0.66, 0.12)), rgb(0xC9CFD8), GREY_INK, 0.06)
    ic.add(box(0, 0, 0.64, 0.64, 0.12), rgb(0x1B1E24), shade=0.2)
    return ic


def checkmark():
    ic = Icon(64)
    tick = union(capsule(-0.55, 0.0, -0.15, -0.45, 0.14), capsule(-0.15, -0.45, 0.6, 0.55, 0.14))
    ic.add(tick, rgb(0x6BD25A), rgb(0x1F5A17), 0.08)
    return ic


def magazine(curve):
    ic = Icon(64)
    shape = polygon([(-0.3, 0.8), (0.3, 0.8), (0.3 + curve, -0.8), (-0.3 + curve, -0.8)])
    ic.add(shape, STEEL_DARK, INK, 0.07)
    ic.add(circle(0, 0.7, 0.16), rgb(0xD9A441), INK, 0.04)
    ic.add(box(curve / 2, -0.1, 0.06, 0.5), STEEL, shade=0)
    return ic


def vignette():
    """Transparent in the middle, red towards the edges and deepening into the corners (the
    overlay's colour tints it)."""
    n = 256
    inner, outer = rgb(0xFF6A55), rgb(0x5A0402)
    rows = []
    for j in range(n):
        y = 1.0 - (j + 0.5) * 2.0 / n
        row = []
        for i in range(n):
            x = (i + 0.5) * 2.0 / n - 1.0
            d = math.hypot(x * 0.92, y * 0.8)
            a = min(1.0, max(0.0, (d - 0.55) / 0.7)) ** 1.6
            k = min(1.0, max(0.0, (d - 0.55) / 0.6)) ** 2
            r, g, b = mix_rgb(inner, outer, k)
            row.append((r, g, b, a))
        rows.append(row)
    return rows


def mix_rgb(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def muzzle_flash():
    ic = Icon(128)
    ic.add(polygon(star_points(0, 0, 0.95, 0.3, n=7, rot=0)), rgb(0xFF9A2A), shade=0, alpha=0.85)
    ic.add(polygon(star_points(0, 0, 0.62, 0.25, n=7, rot=25)), rgb(0xFFD45A), shade=0)
    ic.add(circle(0, 0, 0.28), rgb(0xFFF8DC), shade=0)
    return ic


def blood_decal(seed):
    ic = blood(seed + 10)
    return ic


ICONS = {
    "Coin": coin, "Gem": gem, "Key": key, "Star": star_icon, "Gear": gear, "Clock": clock,
    "arrow_up": lambda: arrow(True), "arrow_down": lambda: arrow(False),
    "blood_splatter_0": lambda: blood(1), "blood_splatter_1": lambda: blood(2), "blood_splatter_2": lambda: blood(3),
    "human_hand": lambda: hand(rgb(0x3C86E0)), "tap_hand": lambda: hand(rgb(0xD9541E), glove=rgb(0xFFC23A)),
    "icon_pistol": lambda: gun_icon("pistol"), "icon_rifle": lambda: gun_icon("rifle"),
    "icon_shotgun": lambda: gun_icon("shotgun"), "icon_smg": lambda: gun_icon("smg"),
    "icon_sniper": lambda: gun_icon("sniper"), "icon_minigun": lambda: gun_icon("minigun"),
    "icon_grenade": grenade_icon, "icon_medkit": medkit, "icon_adrenaline": lightning, "icon_shield": shield,
    "icon_rage": flame, "icon_ammo_belt": ammo_belt, "icon_stim": lambda: syringe(rgb(0x5AD65A)),
    "icon_perk_cooldown": hourglass, "icon_perk_damage": damage_perk, "icon_perk_fire_rate": fire_rate,
    "icon_perk_vitality": vitality,
    "slot_weapon": lambda: slot("weapon"), "slot_activable": lambda: slot("activable"), "slot_perk": lambda: slot("perk"),
    "thumb_idle": thumb_idle, "thumb_score": thumb_score, "thumb_target": thumb_target, "thumb_trophy": trophy,
    "crosshair": crosshair, "hitmarker": hitmarker, "killmark": killmark, "heart": heart_icon,
    "arrow_indicator": arrow_indicator, "icon_kills": icon_kills, "icon_skull": skull, "icon_timer": stopwatch,
    "thumb_soldier": lambda: portrait(OLIVE, rgb(0x3D4722), extra="helmet"),
    "thumb_nurse": lambda: portrait(rgb(0xF4F6F8), rgb(0x6FB7C9), extra="cap"),
    "thumb_biker": lambda: portrait(rgb(0x2B2B30), rgb(0x1A1A1E), face=rgb(0xD9A57E), extra="bandana"),
    "thumb_firefighter": lambda: portrait(rgb(0xD8342A), rgb(0xB48A2E), face=rgb(0xC98E66), extra="firehelmet"),
    "thumb_hazmat": lambda: portrait(rgb(0xF2D12E), rgb(0x9C8A1E), extra="hazmat"),
    "joystick_ring": joystick_ring, "joystick_knob": joystick_knob, "checkbox": checkbox, "checkmark": checkmark,
    "pistol_magazine": lambda: magazine(0.0), "smg_magazine": lambda: magazine(0.0),
    "rifle_magazine": lambda: magazine(0.25), "sniper_magazine": lambda: magazine(0.0),
    "shotgun_magazine": lambda: magazine(0.0), "minigun_magazine": lambda: magazine(0.0),
}
TEXTURE_ICONS = {
    "muzzle_flash": muzzle_flash,
    "blood_decal_0": lambda: blood_decal(0), "blood_decal_1": lambda: blood_decal(1), "blood_decal_2": lambda: blood_decal(2),
}


def main():
    wanted = set(sys.argv[1:])
    os.makedirs(SPRITES, exist_ok=True)
    os.makedirs(TEXTURES, exist_ok=True)
    for folder, table in ((SPRITES, ICONS), (TEXTURES, TEXTURE_ICONS)):
        for name, make in table.items():
            if wanted and name not in wanted:
                continue
            ic = make()
            write_png(os.path.join(folder, name + ".png"), ic.size, ic.render())
    if not wanted or "vignette" in wanted:
        write_png(os.path.join(SPRITES, "vignette.png"), 256, vignette())


if __name__ == "__main__":
    main()
