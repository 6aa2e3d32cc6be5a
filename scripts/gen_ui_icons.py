#!/usr/bin/env python3
"""Draws the menus' simple icons (gear, star, clock, upgrade thumbnails) into content/sprites.

Run from the repository root: python3 scripts/gen_ui_icons.py
The shapes are computed per pixel with a little anti-aliasing; no imaging library is needed.
"""
import math
import os
import struct
import zlib

SIZE = 64
OUT = os.path.join("content", "sprites")


def write_png(path, pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render(coverage, color):
    """coverage(x, y) -> 0..1 over [-1, 1]^2; 4x4 supersampling."""
    rows = []
    for j in range(SIZE):
        row = []
        for i in range(SIZE):
            a = 0.0
            for sj in range(4):
                for si in range(4):
                    x = ((i + (si + 0.5) / 4) / SIZE) * 2 - 1
                    y = 1 - ((j + (sj + 0.5) / 4) / SIZE) * 2
                    a += coverage(x, y)
            a /= 16
            row += [color[0], color[1], color[2], int(255 * max(0.0, min(1.0, a)))]
        rows.append(row)
    return rows


def star(x, y, points=5, outer=0.95, inner=0.42):
    ang = math.atan2(y, x) - math.pi / 2
    r = math.hypot(x, y)
    seg = math.pi / points
    k = (ang % (2 * seg)) / seg
    k = k if k <= 1 else 2 - k
    edge = outer + (inner - outer) * k
    return 1.0 if r <= edge else 0.0


def gear(x, y):
    r = math.hypot(x, y)
    ang = math.atan2(y, x)
    teeth = 0.82 if math.cos(ang * 8) > 0.2 else 0.66
    return 1.0 if 0.3 < r <= teeth else 0.0


def clock(x, y):
    r = math.hypot(x, y)
    if 0.78 < r <= 0.95:
        return 1.0
    if abs(x) < 0.07 and 0 <= y < 0.6:
        return 1.0
    if abs(y) < 0.07 and 0 <= x < 0.45:
        return 1.0
    return 0.0


def up_arrow(x, y):
    if y > 0 and abs(x) < 0.8 * (1 - y / 0.9) and y < 0.9:
        return 1.0
    return 1.0 if abs(x) < 0.3 and -0.85 < y <= 0 else 0.0


def target(x, y):
    r = math.hypot(x, y)
    return 1.0 if r < 0.2 or 0.45 < r < 0.62 or 0.8 < r < 0.95 else 0.0


def trophy(x, y):
    cup = y > -0.1 and y < 0.85 and abs(x) < 0.6 * (0.6 + 0.4 * (y + 0.1))
    stem = abs(x) < 0.12 and -0.6 < y <= -0.1
    base = abs(x) < 0.5 and -0.9 < y <= -0.6
    return 1.0 if cup or stem or base else 0.0


ICONS = {
    "Gear": (gear, (235, 235, 240)),
    "Star": (star, (255, 205, 40)),
    "Clock": (clock, (235, 235, 240)),
    "thumb_idle": (clock, (120, 200, 255)),
    "thumb_score": (up_arrow, (120, 230, 120)),
    "thumb_target": (target, (255, 120, 100)),
    "thumb_trophy": (trophy, (255, 205, 40)),
}

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, (shape, color) in ICONS.items():
        write_png(os.path.join(OUT, name + ".png"), render(shape, color))
