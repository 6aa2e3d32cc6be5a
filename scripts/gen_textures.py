#!/usr/bin/env python3
"""Draws the scenery's tiling textures (concrete, asphalt, wood, metal, cloth, skin) into
content/textures.

Run from the repository root: python3 scripts/gen_textures.py
Each texture is 128x128 and repeats seamlessly (its noise is periodic). They are mostly neutral
detail around a light grey: the material's tint gives the colour, so one texture serves every
ambiance. The same run always draws the same pictures; no imaging library is needed.
"""
import math
import os
import random
import struct
import zlib

SIZE = 128
OUT = os.path.join("content", "textures")


def write_png(path, pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


class Noise:
    """Periodic value noise: a grid of random values, smoothly interpolated, wrapping at `period`."""

    def __init__(self, period, seed):
        rng = random.Random(seed)
        self.period = period
        self.values = [[rng.random() for _ in range(period)] for _ in range(period)]

    def at(self, u, v):
        """u, v in texture units (0..1 covers the texture once)."""
        x, y = u * self.period, v * self.period
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        p = self.period
        a = self.values[y0 % p][x0 % p]
        b = self.values[y0 % p][(x0 + 1) % p]
        c = self.values[(y0 + 1) % p][x0 % p]
        d = self.values[(y0 + 1) % p][(x0 + 1) % p]
        return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy


def fbm(layers, u, v):
    total = weight = 0.0
    for noise, w in layers:
        total += noise.at(u, v) * w
        weight += w
    return total / weight


def clamp01(x):
    return max(0.0, min(1.0, x))


def image(shade):
    """shade(u, v) -> (r, g, b) in 0..1, sampled at pixel centres."""
    rows = []
    for j in range(SIZE):
        row = []
        for i in range(SIZE):
            r, g, b = shade((i + 0.5) / SIZE, (j + 0.5) / SIZE)
            row += [int(255 * clamp01(r) + 0.5), int(255 * clamp01(g) + 0.5), int(255 * clamp01(b) + 0.5)]
        rows.append(row)
    return rows


def grey(x, tint=(1.0, 1.0, 1.0)):
    return (x * tint[0], x * tint[1], x * tint[2])


def concrete():
    layers = [(Noise(4, 1), 0.5), (Noise(16, 2), 0.3), (Noise(64, 3), 0.2)]
    pores = Noise(128, 4)

    def shade(u, v):
        n = fbm(layers, u, v)
        hole = 0.18 if pores.at(u, v) > 0.93 else 0.0
        return grey(0.9 + (n - 0.5) * 0.22 - hole, (1.0, 0.99, 0.97))

    return shade


def asphalt():
    grain = Noise(128, 11)
    patches = [(Noise(4, 12), 0.6), (Noise(16, 13), 0.4)]

    def shade(u, v):
        g = grain.at(u, v)
        p = fbm(patches, u, v)
        speck = 0.12 if g > 0.86 else (-0.1 if g < 0.12 else 0.0)
        return grey(0.86 + (p - 0.5) * 0.14 + speck)

    return shade


def wood():
    grain = Noise(8, 21)
    fine = Noise(64, 22)
    planks = 4

    def shade(u, v):
        # Planks run along u; each has its own offset into the grain.
        k = int(v * planks)
        local = v * planks - k
        wave = math.sin((v * 14.0 + grain.at(u, (k + 0.5) / planks) * 3.0) * math.pi)
        n = 0.92 + wave * 0.05 + (fine.at(u * 0.25 + k * 0.37, v) - 0.5) * 0.1
        if local < 0.04 or local > 0.96:
            n -= 0.3
        return grey(n, (1.0, 0.93, 0.84))

    return shade


def metal():
    streak = Noise(128, 31)
    dents = [(Noise(4, 32), 0.7), (Noise(16, 33), 0.3)]

    def shade(u, v):
        # Brushed along u: noise stretched across v only.
        s = streak.at(0.03 * u, v)
        d = fbm(dents, u, v)
        n = 0.9 + (s - 0.5) * 0.16 + (d - 0.5) * 0.08
        # Panel seams and a rivet in each panel's corner.
        pu, pv = (u * 2) % 1.0, (v * 2) % 1.0
        if pu < 0.015 or pv < 0.015:
            n -= 0.28
        if math.hypot(pu - 0.08, pv - 0.08) < 0.025:
            n += 0.12
        return grey(n, (0.98, 1.0, 1.02))

    return shade


def cloth():
    fibre = Noise(64, 41)
    stains = Noise(4, 42)

    def shade(u, v):
        # A plain weave: warp and weft threads alternate over and under.
        threads = 32
        a, b = u * threads, v * threads
        over = (int(a) + int(b)) % 2 == 0
        along = a % 1.0 if over else b % 1.0
        n = 0.88 + 0.06 * math.sin(along * math.pi) + (fibre.at(u, v) - 0.5) * 0.1
        n -= (stains.at(u, v) - 0.5) * 0.12
        return grey(n, (0.98, 0.98, 1.0))

    return shade


def skin():
    blotch = [(Noise(4, 51), 0.5), (Noise(8, 52), 0.3), (Noise(32, 53), 0.2)]
    pores = Noise(128, 54)

    def shade(u, v):
        n = fbm(blotch, u, v)
        p = -0.05 if pores.at(u, v) > 0.8 else 0.0
        x = 0.92 + (n - 0.5) * 0.14 + p
        # Blotches lean red, the rest a little yellow.
        return (x * (1.0 + (n - 0.5) * 0.1), x * 0.96, x * (0.92 - (n - 0.5) * 0.08))

    return shade


TEXTURES = {
    "concrete": concrete,
    "asphalt": asphalt,
    "wood": wood,
    "metal": metal,
    "cloth": cloth,
    "skin": skin,
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, recipe in TEXTURES.items():
        path = os.path.join(OUT, name + ".png")
        write_png(path, image(recipe()))
        print("wrote", path)


if __name__ == "__main__":
    main()
