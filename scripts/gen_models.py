#!/usr/bin/env python3
"""Builds the game's low-poly models into content/models (OBJ text with a colour per vertex).

Run from the repository root: python3 scripts/gen_models.py
Everything is made of a few primitives (boxes, tapered boxes, prisms, fans) with one colour per
face, so the models read as flat-shaded facets. The zombies are fitted to the hit boxes of
content/zombies/*.json: each body part's mesh lies inside its part's box (or capsule) in the
part's own frame, so a part torn off is the piece that was shot. Each zombie kind gets a few
outfits (clothes, tears, hair, blood), chosen per spawn by the game.

Colours that the game tints (a scenery piece's ambiance colour) are kept light, so the tint
shows; details meant to stay dark (tyres, windows, straps) are dark whatever the tint.
"""
import json
import math
import os
import random

OUT = os.path.join("content", "models")
ZOMBIES = os.path.join("content", "zombies")


# --- small vector and matrix helpers -------------------------------------------------------------

def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def rot_x(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return ((1, 0, 0), (0, c, -s), (0, s, c))


def rot_y(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return ((c, 0, s), (0, 1, 0), (-s, 0, c))


def rot_z(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return ((c, -s, 0), (s, c, 0), (0, 0, 1))


IDENTITY = ((1, 0, 0), (0, 1, 0), (0, 0, 1))


def mat_mul(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))


def apply(m, v):
    return (m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2])


def euler(deg):
    """Rotation of Euler angles in degrees, applied Z, then X, then Y (as the engine reads them)."""
    return mat_mul(rot_y(deg[1]), mat_mul(rot_x(deg[0]), rot_z(deg[2])))


def shade(c, k):
    return tuple(max(0.0, min(1.0, x * k)) for x in c)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


# --- meshes --------------------------------------------------------------------------------------

class Mesh:
    """Polygons with a colour per corner; vertices shared when position and colour agree."""

    def __init__(self, name):
        self.name = name
        self.verts = []
        self.index = {}
        self.faces = []
        # Placement applied to everything added: rotation then offset.
        self.frame = [(IDENTITY, (0.0, 0.0, 0.0))]

    def push(self, rot=IDENTITY, offset=(0.0, 0.0, 0.0)):
        prot, poff = self.frame[-1]
        self.frame.append((mat_mul(prot, rot), add(poff, apply(prot, offset))))

    def pop(self):
        self.frame.pop()

    def place(self, p):
        rot, off = self.frame[-1]
        return add(apply(rot, p), off)

    def vertex(self, p, color):
        key = (round(p[0], 4), round(p[1], 4), round(p[2], 4), round(color[0], 3), round(color[1], 3),
               round(color[2], 3))
        i = self.index.get(key)
        if i is None:
            i = len(self.verts)
            self.index[key] = i
            self.verts.append(key)
        return i

    def poly(self, points, color):
        """A polygon, counter-clockwise seen from its front, in the current frame."""
        self.faces.append([self.vertex(self.place(p), color) for p in points])

    def tri(self, a, b, c, color):
        self.poly([a, b, c], color)

    def triangles(self):
        return sum(len(f) - 2 for f in self.faces)

    def bounds(self):
        xs = [v[0] for v in self.verts]
        ys = [v[1] for v in self.verts]
        zs = [v[2] for v in self.verts]
        return (min(xs), min(ys), min(zs)), (max(xs), max(ys), max(zs))


def box(m, c, s, color, rot=IDENTITY, top=(1.0, 1.0), faces=None, shift=(0.0, 0.0)):
    """A box of full sizes `s` centred on `c`; `top` scales the top face (a taper), `shift` moves
    it (x, z). `faces` may give a colour per side: {"+x", "-x", "+y", "-y", "+z", "-z"}."""
    hx, hy, hz = s[0] / 2, s[1] / 2, s[2] / 2
    tx, tz = hx * top[0], hz * top[1]
    b = [(-hx, -hy, -hz), (hx, -hy, -hz), (hx, -hy, hz), (-hx, -hy, hz)]
    t = [(-tx + shift[0], hy, -tz + shift[1]), (tx + shift[0], hy, -tz + shift[1]),
         (tx + shift[0], hy, tz + shift[1]), (-tx + shift[0], hy, tz + shift[1])]
    col = lambda k: (faces or {}).get(k, color)
    m.push(rot, c)
    m.poly([t[0], t[3], t[2], t[1]], col("+y"))
    m.poly([b[0], b[1], b[2], b[3]], col("-y"))
    m.poly([b[3], b[2], t[2], t[3]], col("+z"))
    m.poly([b[1], b[0], t[0], t[1]], col("-z"))
    m.poly([b[2], b[1], t[1], t[2]], col("+x"))
    m.poly([b[0], b[3], t[3], t[0]], col("-x"))
    m.pop()


def prism(m, c, r0, r1, h, sides, color, rot=IDENTITY, cap=True, cap_color=None, phase=0.0, jag=None,
          ring_colors=None):
    """A frustum along +Y from c - h/2 (radius r0) to c + h/2 (radius r1). `jag` (list of floats,
    one per side) lowers the bottom rim per corner: a torn cuff."""
    m.push(rot, c)
    lo, hi = [], []
    for i in range(sides):
        a = phase + 2 * math.pi * i / sides
        dy = jag[i % len(jag)] if jag else 0.0
        lo.append((r0 * math.cos(a), -h / 2 - dy, -r0 * math.sin(a)))
        hi.append((r1 * math.cos(a), h / 2, -r1 * math.sin(a)))
    for i in range(sides):
        j = (i + 1) % sides
        col = ring_colors[i % len(ring_colors)] if ring_colors else color
        m.poly([lo[i], lo[j], hi[j], hi[i]], col)
    if cap:
        cc = cap_color or color
        m.poly(hi, cc)
        m.poly(list(reversed(lo)), cc)
    m.pop()


def fan(m, centre, normal_axis, radius, points, color, seed, spikes=0.45, rot=IDENTITY):
    """A jagged star-shaped patch (a tear, a stain) on the plane through `centre` facing the given
    axis ("+z", "-z", "+x", "-x", "+y"): `points` rim corners at random radii."""
    rng = random.Random(seed)
    rim = []
    for i in range(points):
        a = 2 * math.pi * (i + rng.uniform(-0.2, 0.2)) / points
        r = radius * rng.uniform(1.0 - spikes, 1.0)
        rim.append((r * math.cos(a), r * math.sin(a)))
    axes = {
        "+z": lambda u, v: (u, v, 0.0), "-z": lambda u, v: (-u, v, 0.0),
        "+x": lambda u, v: (0.0, v, -u), "-x": lambda u, v: (0.0, v, u),
        "+y": lambda u, v: (u, 0.0, -v), "-y": lambda u, v: (u, 0.0, v),
    }
    to3 = axes[normal_axis]
    m.push(rot, centre)
    for i in range(points):
        a, b = rim[i], rim[(i + 1) % points]
        m.tri((0.0, 0.0, 0.0), to3(*a), to3(*b), color)
    m.pop()


def write_obj(path, meshes, header):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    lines = ["# " + header, "# Made by scripts/gen_models.py; edit the script, not this file."]
    base = 0
    for m in meshes:
        lines.append("o " + m.name)
        for v in m.verts:
            lines.append("v %g %g %g %g %g %g" % v)
        for f in m.faces:
            lines.append("f " + " ".join(str(base + i + 1) for i in f))
        base += len(m.verts)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return sum(m.triangles() for m in meshes)


# --- palettes ------------------------------------------------------------------------------------

BLOOD = (0.5, 0.05, 0.04)
WOUND = (0.3, 0.03, 0.03)
BONE = (0.9, 0.87, 0.74)
MOUTH = (0.18, 0.02, 0.02)
SOCKET = (0.08, 0.06, 0.06)
SHOE = (0.12, 0.1, 0.09)
HAIR = [(0.12, 0.09, 0.07), (0.3, 0.22, 0.12), (0.45, 0.43, 0.4)]

# Per kind: skin tones and outfits (shirt, trousers), the eye colour, and extras.
KINDS = {
    "walker": {
        "skins": [(0.56, 0.68, 0.47), (0.62, 0.66, 0.6), (0.66, 0.64, 0.46)],
        "shirts": [(0.3, 0.42, 0.62), (0.72, 0.68, 0.56), (0.45, 0.56, 0.36)],
        "pants": [(0.2, 0.25, 0.4), (0.36, 0.28, 0.2), (0.32, 0.32, 0.34)],
        "eyes": (1.0, 0.95, 0.55),
    },
    "runner": {
        "skins": [(0.7, 0.66, 0.5), (0.66, 0.7, 0.56), (0.72, 0.62, 0.56)],
        "shirts": [(0.78, 0.16, 0.14), (0.9, 0.5, 0.12), (0.85, 0.78, 0.2)],
        "pants": [(0.14, 0.14, 0.2), (0.2, 0.2, 0.24), (0.1, 0.18, 0.3)],
        "eyes": (1.0, 0.98, 0.7),
        "shorts": True, "sleeveless": True,
    },
    "brute": {
        "skins": [(0.5, 0.6, 0.44), (0.56, 0.56, 0.5), (0.6, 0.55, 0.42)],
        "shirts": [(0.35, 0.42, 0.25), (0.78, 0.42, 0.16), (0.3, 0.32, 0.4)],
        "pants": [(0.35, 0.42, 0.25), (0.78, 0.42, 0.16), (0.3, 0.32, 0.4)],
        "eyes": (1.0, 0.85, 0.3),
        "overalls": True, "bald": True, "sleeveless": True,
    },
    "crawler": {
        "skins": [(0.6, 0.7, 0.52), (0.66, 0.66, 0.6), (0.7, 0.64, 0.5)],
        "shirts": [(0.55, 0.5, 0.42), (0.6, 0.4, 0.38), (0.42, 0.46, 0.55)],
        "pants": [(0.3, 0.27, 0.22), (0.24, 0.26, 0.32), (0.34, 0.3, 0.26)],
        "eyes": (1.0, 0.95, 0.5),
    },
    "armoured": {
        "skins": [(0.56, 0.64, 0.5), (0.6, 0.62, 0.58), (0.64, 0.6, 0.5)],
        "shirts": [(0.2, 0.24, 0.34), (0.3, 0.34, 0.22), (0.16, 0.16, 0.18)],
        "pants": [(0.2, 0.24, 0.34), (0.3, 0.34, 0.22), (0.16, 0.16, 0.18)],
        "plates": [(0.62, 0.66, 0.72), (0.58, 0.6, 0.5), (0.5, 0.52, 0.56)],
        "eyes": (0.5, 1.0, 0.9),
        "armour": True,
    },
    "boss": {
        "skins": [(0.62, 0.42, 0.4), (0.56, 0.46, 0.5), (0.6, 0.5, 0.4)],
        "shirts": [(0.78, 0.76, 0.7), (0.7, 0.66, 0.58), (0.74, 0.72, 0.7)],
        "pants": [(0.22, 0.18, 0.16), (0.18, 0.18, 0.2), (0.26, 0.2, 0.16)],
        "eyes": (1.0, 0.25, 0.1),
        "apron": True, "spikes": True, "bald": True, "sleeveless": True,
    },
}


# --- zombie parts (built in each part's own frame, inside its hit box) ---------------------------

def head(m, size, kind, v, rng):
    sx, sy, sz = size
    k = KINDS[kind]
    skin = k["skins"][v]
    dark = shade(skin, 0.78)
    skull_h = sy * 0.74
    skull_y = sy / 2 - skull_h / 2
    if k.get("armour"):
        # A riot helmet over the skull, a dark visor and a bare, rotten jaw below.
        plate = k["plates"][v]
        box(m, (0, skull_y, -sz * 0.02), (sx * 0.96, skull_h, sz * 0.9), plate, top=(0.86, 0.86))
        box(m, (0, skull_y - skull_h * 0.08, sz * 0.44), (sx * 0.82, skull_h * 0.36, sz * 0.06), (0.1, 0.12, 0.14))
        for ex in (-1, 1):
            box(m, (ex * sx * 0.18, skull_y - skull_h * 0.08, sz * 0.475), (sx * 0.14, sy * 0.06, sz * 0.02),
                k["eyes"])
        box(m, (0, skull_y + skull_h * 0.45, 0), (sx * 0.3, skull_h * 0.08, sz * 0.5), shade(plate, 0.8))
    else:
        box(m, (0, skull_y, 0), (sx * 0.9, skull_h, sz * 0.86), skin, top=(0.9, 0.88),
            faces={"+z": shade(skin, 1.04)})
        # Brow, sockets and bright eyes: they read as two dots from 20 m.
        eye_y = skull_y - skull_h * 0.02
        box(m, (0, eye_y + sy * 0.085, sz * 0.44), (sx * 0.84, sy * 0.06, sz * 0.05), dark)
        for ex in (-1, 1):
            box(m, (ex * sx * 0.2, eye_y, sz * 0.44), (sx * 0.28, sy * 0.12, sz * 0.04), SOCKET)
            box(m, (ex * sx * 0.2, eye_y, sz * 0.465), (sx * 0.17, sy * 0.075, sz * 0.03), k["eyes"])
        box(m, (0, eye_y - sy * 0.09, sz * 0.45), (sx * 0.12, sy * 0.1, sz * 0.08), dark)
        for ex in (-1, 1):
            box(m, (ex * sx * 0.47, eye_y, 0), (sx * 0.06, sy * 0.14, sz * 0.18), dark)
        # Hair: tufts of a few heights, or a bald, scarred scalp.
        if not k.get("bald") and v != 2:
            hair = HAIR[v % len(HAIR)]
            for i in range(7):
                hx = rng.uniform(-0.28, 0.28) * sx
                hz = rng.uniform(-0.28, 0.24) * sz
                h = rng.uniform(0.05, 0.12) * sy
                box(m, (hx, sy / 2 - h / 2, hz), (sx * rng.uniform(0.2, 0.3), h, sz * rng.uniform(0.2, 0.3)), hair)
        else:
            fan(m, (sx * 0.12, sy / 2 - 0.001, -sz * 0.05), "+y", sx * 0.2, 7, WOUND, rng.random())
    # The jaw hangs open: a dark mouth, upper teeth and a lower jaw pushed forward.
    jaw_h = sy * 0.22
    jaw_y = -sy / 2 + jaw_h / 2
    box(m, (0, jaw_y + jaw_h * 0.55, sz * 0.06), (sx * 0.62, jaw_h * 0.5, sz * 0.7), MOUTH)
    for i in range(5):
        tx = (i - 2) * sx * 0.11
        box(m, (tx, jaw_y + jaw_h * 0.62, sz * 0.41), (sx * 0.07, jaw_h * 0.3, sz * 0.04), BONE)
    jaw_col = dark if not k.get("armour") else shade(skin, 0.7)
    box(m, (0, jaw_y, sz * 0.05), (sx * 0.74, jaw_h * 0.55, sz * 0.78), jaw_col, top=(1.0, 0.96))
    for i in range(4):
        tx = (i - 1.5) * sx * 0.12
        box(m, (tx, jaw_y + jaw_h * 0.3, sz * 0.4), (sx * 0.06, jaw_h * 0.22, sz * 0.04), BONE)
    fan(m, (sx * 0.22 * (1 if v % 2 else -1), skull_y - skull_h * 0.25, sz * 0.431 + 0.001), "+z", sx * 0.08, 6,
        BLOOD, rng.random())


def torso(m, size, kind, v, rng):
    """Upright torso in a box (x width, y height, z depth); front +Z."""
    sx, sy, sz = size
    k = KINDS[kind]
    skin = k["skins"][v]
    shirt = k["shirts"][v]
    pants = k["pants"][v]
    h_main = sy * 0.86
    y_main = -sy / 2 + h_main / 2
    if k.get("overalls") or k.get("apron") or k.get("sleeveless"):
        chest_col = skin if (k.get("overalls") or k.get("apron")) else shirt
    else:
        chest_col = shirt
    box(m, (0, y_main, 0), (sx * 0.8, h_main, sz * 0.84), chest_col, top=(1.22, 1.0),
        faces={"+y": shade(chest_col, 0.9)})
    # The neck, in the gap below the head.
    box(m, (0, sy / 2 - (sy - h_main) / 2, sz * 0.02), (sx * 0.3, sy - h_main, sz * 0.42), shade(skin, 0.85))
    # Waist band in the trousers' colour, so legs and torso meet.
    box(m, (0, -sy / 2 + sy * 0.07, 0), (sx * 0.84, sy * 0.14, sz * 0.9), pants)
    front = sz * 0.42 + 0.002
    back = -front
    if k.get("overalls"):
        box(m, (0, -sy * 0.12, front - 0.004), (sx * 0.56, sy * 0.42, 0.012), shirt)
        box(m, (0, -sy * 0.12, back + 0.004), (sx * 0.56, sy * 0.42, 0.012), shirt)
        for ex in (-1, 1):
            box(m, (ex * sx * 0.2, sy * 0.18, front), (sx * 0.08, sy * 0.4, 0.012), shirt)
            box(m, (ex * sx * 0.2, sy * 0.18, back), (sx * 0.08, sy * 0.4, 0.012), shirt)
            box(m, (ex * sx * 0.2, sy * 0.02, front + 0.006), (sx * 0.06, sy * 0.05, 0.01), BONE)
    if k.get("apron"):
        box(m, (0, -sy * 0.05, front), (sx * 0.7, sy * 0.7, 0.014), shirt)
        for i in range(4):
            fan(m, (rng.uniform(-0.25, 0.25) * sx, rng.uniform(-0.3, 0.2) * sy, front + 0.009), "+z",
                sx * rng.uniform(0.08, 0.16), 7, BLOOD, rng.random())
    if k.get("armour"):
        plate = k["plates"][v]
        box(m, (0, sy * 0.08, front - 0.01), (sx * 0.7, sy * 0.5, 0.03), plate, top=(1.1, 1.0))
        box(m, (0, sy * 0.08, back + 0.01), (sx * 0.7, sy * 0.5, 0.03), shade(plate, 0.85), top=(1.1, 1.0))
        box(m, (0, -sy * 0.24, front - 0.008), (sx * 0.6, sy * 0.14, 0.026), shade(plate, 0.9))
        for ex in (-1, 1):
            box(m, (ex * sx * 0.22, -sy * 0.24, front + 0.01), (sx * 0.12, sy * 0.1, 0.014), (0.15, 0.15, 0.16))
    if not (k.get("overalls") or k.get("apron") or k.get("armour")):
        # Torn shirt: holes show skin and wounds, front and back; stains below the collar.
        for side, z, axis in ((1, front, "+z"), (-1, back, "-z")):
            for i in range(2 + v % 2):
                cx = rng.uniform(-0.28, 0.28) * sx
                cy = rng.uniform(-0.2, 0.3) * sy
                r = rng.uniform(0.07, 0.12) * sy
                fan(m, (cx, cy, z), axis, r, 9, skin, rng.random(), spikes=0.5)
                fan(m, (cx, cy, z + 0.002 * side), axis, r * 0.45, 6, WOUND, rng.random())
        fan(m, (rng.uniform(-0.15, 0.15) * sx, sy * 0.3, front + 0.004), "+z", sx * 0.14, 8, BLOOD, rng.random())
        # A ragged flap hanging at the hem.
        fx = rng.uniform(-0.25, 0.25) * sx
        m.tri((fx - sx * 0.08, -sy * 0.36, front), (fx + sx * 0.09, -sy * 0.36, front),
              (fx + sx * 0.02, -sy * 0.49, front), shade(shirt, 0.85))
    if k.get("sleeveless") and not (k.get("overalls") or k.get("apron")):
        for ex in (-1, 1):
            box(m, (ex * sx * 0.45, sy * 0.28, 0), (sx * 0.1, sy * 0.2, sz * 0.6), skin)
    if k.get("spikes"):
        for i in range(5):
            sxp = (i - 2) * sx * 0.16
            spike(m, (sxp, sy * 0.25 - abs(i - 2) * sy * 0.06, back), sx * 0.05, sz * 0.06, BONE, "-z")
    # Ribs through a tear on the belly.
    if v == 1 and not k.get("armour"):
        for i in range(3):
            box(m, (sx * 0.1, -sy * 0.05 + i * sy * 0.05, front + 0.004), (sx * 0.16, sy * 0.018, 0.006), BONE)


def spike(m, base, r, length, color, axis):
    """A four-sided spike from `base` along the given axis."""
    d = {"-z": (0, 0, -1), "+z": (0, 0, 1), "+y": (0, 1, 0)}[axis]
    tip = add(base, mul(d, length))
    if axis in ("-z", "+z"):
        ring = [add(base, (r, 0, 0)), add(base, (0, r, 0)), add(base, (-r, 0, 0)), add(base, (0, -r, 0))]
    else:
        ring = [add(base, (r, 0, 0)), add(base, (0, 0, -r)), add(base, (-r, 0, 0)), add(base, (0, 0, r))]
    for i in range(4):
        a, b = ring[i], ring[(i + 1) % 4]
        if axis == "-z":
            m.tri(b, a, tip, color)
        else:
            m.tri(a, b, tip, color)


def limb_arm(m, r, h, kind, v, rng, inner):
    """An arm hanging along -Y from the shoulder at +h/2: sleeve, forearm, hand and claws.
    `inner` is +1 or -1: the side (canonical x) the thumb is on."""
    k = KINDS[kind]
    skin = k["skins"][v]
    shirt = k["shirts"][v]
    top = h / 2
    upper = h * 0.46
    fore = h * 0.34
    hand = h - upper - fore
    if k.get("sleeveless") or k.get("overalls"):
        prism(m, (0, top - upper / 2, 0), r * 0.82, r * 0.95, upper, 6, skin, phase=0.3)
        if k.get("spikes"):
            spike(m, (0, top - r * 0.5, 0), r * 0.3, r * 0.35, BONE, "+y")
    else:
        jag = [rng.uniform(0.0, 0.06) * h for _ in range(6)]
        prism(m, (0, top - upper / 2, 0), r * 0.88, r * 0.98, upper, 6, shirt, jag=jag, phase=0.3)
    if k.get("armour"):
        plate = k["plates"][v]
        box(m, (0, top - r * 0.7, 0), (r * 1.9, r * 1.3, r * 1.9), plate, top=(0.7, 0.7))
        box(m, (0, top - upper - fore * 0.45, 0), (r * 1.6, fore * 0.7, r * 1.6), shade(plate, 0.9))
    y_fore = top - upper - fore / 2
    prism(m, (0, y_fore, 0), r * 0.62, r * 0.74, fore, 5, shade(skin, 0.95), phase=0.1)
    fan(m, (r * 0.7, y_fore, 0), "+x", r * 0.35, 6, WOUND, rng.random())
    # The hand: a palm and four crooked fingers with dark claws, a thumb on the inner side.
    y_palm = top - upper - fore - hand * 0.28
    box(m, (0, y_palm, r * 0.05), (r * 1.5, hand * 0.5, r * 0.55), skin)
    for i in range(4):
        fx = (i - 1.5) * r * 0.36
        fl = hand * (0.42 if i in (1, 2) else 0.34)
        yf = y_palm - hand * 0.25 - fl / 2
        box(m, (fx, yf, r * 0.22), (r * 0.26, fl, r * 0.3), shade(skin, 0.92), rot=rot_x(-18))
        box(m, (fx, yf - fl * 0.45, r * 0.42), (r * 0.2, fl * 0.25, r * 0.18), SOCKET)
    box(m, (inner * r * 0.78, y_palm - hand * 0.05, r * 0.35), (r * 0.26, hand * 0.32, r * 0.26), skin,
        rot=rot_z(inner * 25))


def limb_leg(m, r, h, kind, v, rng):
    """A leg standing along -Y from the hip at +h/2: trousers (torn at the knee), shin, shoe."""
    k = KINDS[kind]
    skin = k["skins"][v]
    pants = k["pants"][v]
    top = h / 2
    foot_h = h * 0.1
    if k.get("shorts"):
        thigh = h * 0.42
        jag = [rng.uniform(0.0, 0.04) * h for _ in range(6)]
        prism(m, (0, top - thigh / 2, 0), r * 0.9, r * 0.98, thigh, 6, pants, jag=jag)
        shin = h - thigh - foot_h
        prism(m, (0, top - thigh - shin / 2, -r * 0.05), r * 0.55, r * 0.7, shin, 5, skin)
        sock = (0.9, 0.9, 0.88)
        prism(m, (0, -top + foot_h + h * 0.04, -r * 0.05), r * 0.6, r * 0.6, h * 0.08, 5, sock)
        box(m, (0, -top + foot_h / 2, r * 0.18), (r * 1.3, foot_h, r * 1.6), (0.85, 0.85, 0.86),
            faces={"-y": SHOE})
        return
    leg = h - foot_h
    jag = [rng.uniform(0.0, 0.07) * h for _ in range(6)]
    prism(m, (0, top - leg * 0.21, 0), r * 0.86, r * 0.98, leg * 0.42, 6, pants)
    prism(m, (0, top - leg * 0.42 - leg * 0.58 / 2, 0), r * 0.7, r * 0.86, leg * 0.58, 6, shade(pants, 0.92), jag=jag)
    # A hole at the knee, showing a wound.
    ky = top - leg * 0.45
    fan(m, (0, ky, r * 0.93), "+z", r * 0.45, 7, skin, rng.random())
    fan(m, (0, ky, r * 0.94), "+z", r * 0.2, 5, WOUND, rng.random())
    if k.get("armour"):
        plate = k["plates"][v]
        box(m, (0, ky, r * 0.78), (r * 1.3, leg * 0.18, r * 0.4), plate)
    prism(m, (0, -top + foot_h + h * 0.03, 0), r * 0.6, r * 0.66, h * 0.06, 5, skin)
    if kind == "boss" or (kind == "crawler" and v == 2):
        box(m, (0, -top + foot_h / 2, r * 0.18), (r * 1.2, foot_h, r * 1.6), shade(skin, 0.85))
    else:
        box(m, (0, -top + foot_h / 2, r * 0.18), (r * 1.3, foot_h, r * 1.6), SHOE,
            faces={"+y": shade(SHOE, 1.5)})


def part_frame(part, parts):
    """Rotation from the canonical build frame into the part's frame, and the canonical size.
    Limbs are built hanging from their joint at +Y; the joint is the capsule end nearest the
    torso's top (arms) or bottom (legs). A torso longer front to back than high lies prone."""
    body = next(p for p in parts if p["type"] == "BODY")
    rot = euler(part.get("rotation", [0, 0, 0]))
    size = part["size"]
    if part["shape"] == "Capsule":
        r, h = size[0], size[1]
        pos = part["position"]
        axis = apply(rot, (0, 1, 0))
        end_pos = add(pos, mul(axis, h / 2))
        end_neg = add(pos, mul(axis, -h / 2))
        by = body["position"][1] + (body["size"][1] / 2 if part["type"] == "ARM" else -body["size"][1] / 2)
        anchor = (pos[0], by, body["position"][2])
        dist = lambda p: math.dist(p, anchor)
        flip = dist(end_neg) < dist(end_pos)
        local = rot_z(180) if flip else IDENTITY
        return local, (2 * r, h, 2 * r)
    if part["type"] == "BODY" and size[2] > size[1]:
        return rot_x(90), (size[0], size[2], size[1])
    return IDENTITY, tuple(size)


def build_part(part, parts, kind, v):
    m = Mesh("%s.%d" % (part["name"], v))
    local, canon = part_frame(part, parts)
    rng = random.Random("%s/%s/%d" % (kind, part["name"], v))
    m.push(local)
    if part["type"] == "HEAD":
        head(m, canon, kind, v, rng)
    elif part["type"] == "BODY":
        torso(m, canon, kind, v, rng)
    elif part["type"] == "ARM":
        # The thumb on the side nearer the body's middle, wherever the frame puts it.
        world_x = apply(euler(part.get("rotation", [0, 0, 0])), apply(local, (1, 0, 0)))[0]
        inner = 1 if world_x * -part["position"][0] > 0 else -1
        limb_arm(m, canon[0] / 2, canon[1], kind, v, rng, inner)
    elif part["type"] == "LEG":
        limb_leg(m, canon[0] / 2, canon[1], kind, v, rng)
    m.pop()
    return m


def zombies():
    total = {}
    for name in sorted(KINDS):
        with open(os.path.join(ZOMBIES, name + ".json")) as f:
            zdef = json.load(f)
        parts = zdef["bodyParts"]
        meshes = []
        for v in range(3):
            for part in parts:
                meshes.append(build_part(part, parts, name, v))
        total[name] = write_obj(os.path.join(OUT, "zombies", name + ".obj"), meshes,
                                "Zombie '%s': one mesh per body part and outfit (Part.outfit)" % name)
    return total


# --- the player's arms, per skin -----------------------------------------------------------------

SKINS = {
    "soldier": {"sleeve": (0.3, 0.36, 0.22), "cuff": (0.24, 0.28, 0.18), "glove": (0.2, 0.18, 0.14),
                "skin": (0.86, 0.66, 0.52), "patch": (0.42, 0.46, 0.3), "fingerless": True},
    "nurse": {"sleeve": (0.45, 0.72, 0.78), "cuff": (0.38, 0.62, 0.7), "glove": (0.82, 0.86, 0.95),
              "skin": (0.92, 0.74, 0.62), "short": True},
    "biker": {"sleeve": (0.14, 0.13, 0.13), "cuff": (0.3, 0.3, 0.32), "glove": (0.1, 0.09, 0.09),
              "skin": (0.78, 0.58, 0.44), "patch": (0.55, 0.1, 0.08), "fingerless": True},
    "firefighter": {"sleeve": (0.7, 0.55, 0.22), "cuff": (0.9, 0.9, 0.5), "glove": (0.45, 0.32, 0.18),
                    "skin": (0.7, 0.5, 0.38), "stripe": (0.92, 0.95, 0.55)},
    "hazmat": {"sleeve": (0.9, 0.78, 0.15), "cuff": (0.2, 0.2, 0.22), "glove": (0.2, 0.42, 0.2),
               "skin": (0.86, 0.66, 0.52)},
}


def player_arms():
    """Bones point along +Z from their joint: upper arm, forearm, hand (fingers curled round a
    grip below the palm). Lengths match content/player/arms_rig.json."""
    with open(os.path.join("content", "player", "arms_rig.json")) as f:
        rig = json.load(f)
    upper_len = rig["right"]["upperLength"]
    fore_len = rig["right"]["forearmLength"]
    t = rig["right"]["thickness"]
    hs = rig["handSize"]
    total = {}
    for name, s in SKINS.items():
        meshes = []
        along = rot_x(90)  # canonical +Y (prism axis) onto +Z
        up = Mesh("UpperArm")
        prism(up, (0, 0, upper_len / 2), t * 0.62, t * 0.58, upper_len, 7, s["sleeve"], rot=along)
        if s.get("patch"):
            box(up, (t * 0.55, 0, upper_len * 0.5), (0.01, t * 0.5, t * 0.6), s["patch"])
        meshes.append(up)
        fo = Mesh("Forearm")
        if s.get("short"):
            prism(fo, (0, 0, fore_len * 0.12), t * 0.56, t * 0.58, fore_len * 0.24, 7, s["sleeve"], rot=along)
            prism(fo, (0, 0, fore_len * 0.62), t * 0.4, t * 0.46, fore_len * 0.76, 7, s["skin"], rot=along)
        else:
            prism(fo, (0, 0, fore_len * 0.44), t * 0.5, t * 0.56, fore_len * 0.88, 7, s["sleeve"], rot=along)
            prism(fo, (0, 0, fore_len * 0.93), t * 0.54, t * 0.54, fore_len * 0.1, 7, s["cuff"], rot=along)
            if s.get("stripe"):
                prism(fo, (0, 0, fore_len * 0.6), t * 0.53, t * 0.53, fore_len * 0.08, 7, s["stripe"], rot=along)
        meshes.append(fo)
        for side, sign in (("HandR", 1), ("HandL", -1)):
            h = Mesh(side)
            glove = s["glove"]
            finger = s["skin"] if s.get("fingerless") else glove
            # Palm along +Z, fingers wrapped down and back round the grip, thumb over the top.
            box(h, (0, 0, hs[2] * 0.3), (hs[0], hs[1], hs[2] * 0.6), glove)
            for i in range(4):
                fx = (i - 1.5) * hs[0] * 0.24
                box(h, (fx, -hs[1] * 0.2, hs[2] * 0.72), (hs[0] * 0.2, hs[1] * 0.6, hs[2] * 0.28), finger,
                    rot=rot_x(35))
                box(h, (fx, -hs[1] * 0.75, hs[2] * 0.8), (hs[0] * 0.19, hs[1] * 0.6, hs[2] * 0.18), finger)
            box(h, (-sign * hs[0] * 0.55, hs[1] * 0.35, hs[2] * 0.5), (hs[0] * 0.22, hs[1] * 0.5, hs[2] * 0.5), finger,
                rot=rot_y(sign * 20))
            meshes.append(h)
        total[name] = write_obj(os.path.join(OUT, "player", "arms_" + name + ".obj"), meshes,
                                "The player's arms in the %s skin" % name)
    return total


# --- weapons -------------------------------------------------------------------------------------

GUNMETAL = (0.2, 0.21, 0.24)
STEEL = (0.46, 0.48, 0.52)
DARK = (0.1, 0.1, 0.11)
WOOD = (0.5, 0.31, 0.16)
POLYMER = (0.16, 0.16, 0.17)
OLIVE = (0.33, 0.36, 0.22)
BRASS = (0.85, 0.65, 0.25)
RED_SHELL = (0.75, 0.12, 0.1)


def barrel(m, c, r, length, color, sides=6):
    prism(m, c, r, r, length, sides, color, rot=rot_x(90), cap_color=DARK)


def sights(m, front_z, rear_z, y):
    box(m, (0, y + 0.008, front_z), (0.006, 0.016, 0.01), DARK)
    box(m, (0.008, y + 0.008, rear_z), (0.006, 0.016, 0.012), DARK)
    box(m, (-0.008, y + 0.008, rear_z), (0.006, 0.016, 0.012), DARK)


def pistol():
    b = Mesh("Body")
    box(b, (0, 0.02, 0.02), (0.034, 0.036, 0.2), GUNMETAL, faces={"+y": shade(GUNMETAL, 1.2)})
    for i in range(5):
        box(b, (0, 0.02, -0.055 + i * 0.01), (0.036, 0.03, 0.004), DARK)
    box(b, (0, -0.005, 0.035), (0.03, 0.02, 0.16), POLYMER)
    barrel(b, (0, 0.022, 0.124), 0.008, 0.01, DARK)
    box(b, (0, -0.022, 0.012), (0.008, 0.012, 0.04), POLYMER)
    box(b, (0, -0.03, 0.012), (0.022, 0.004, 0.05), POLYMER)
    box(b, (0, -0.05, -0.04), (0.03, 0.09, 0.042), POLYMER, rot=rot_x(12), faces={"-z": (0.24, 0.22, 0.2)})
    sights(b, 0.11, -0.07, 0.038)
    mag = Mesh("Magazine")
    box(mag, (0, -0.05, -0.036), (0.024, 0.09, 0.03), DARK, rot=rot_x(12), faces={"-y": STEEL})
    return [b, mag]


def rifle():
    b = Mesh("Body")
    box(b, (0, 0.0, 0.05), (0.05, 0.07, 0.36), GUNMETAL)
    box(b, (0, 0.045, 0.02), (0.03, 0.02, 0.24), DARK)  # rail
    for i in range(6):
        box(b, (0, 0.058, -0.06 + i * 0.035), (0.032, 0.006, 0.012), GUNMETAL)
    box(b, (0, 0.0, 0.3), (0.046, 0.05, 0.18), OLIVE, faces={"+y": shade(OLIVE, 1.15)})  # handguard
    barrel(b, (0, 0.005, 0.46), 0.009, 0.16, DARK)
    box(b, (0, 0.005, 0.545), (0.024, 0.024, 0.03), DARK)  # muzzle brake
    box(b, (0, 0.05, 0.36), (0.01, 0.05, 0.01), DARK)  # front sight post
    box(b, (0, 0.065, -0.08), (0.024, 0.03, 0.03), DARK)  # rear sight
    box(b, (0, -0.02, -0.24), (0.04, 0.07, 0.2), OLIVE, top=(1.0, 1.0), shift=(0.0, 0.01))
    box(b, (0, -0.02, -0.345), (0.042, 0.09, 0.012), DARK)
    box(b, (0, -0.07, -0.05), (0.03, 0.09, 0.04), POLYMER, rot=rot_x(15))
    box(b, (0, -0.04, 0.0), (0.008, 0.012, 0.05), DARK)
    mag = Mesh("Magazine")
    box(mag, (0, -0.09, 0.03), (0.026, 0.1, 0.045), DARK, rot=rot_x(-12), faces={"-y": STEEL})
    return [b, mag]


def shotgun():
    b = Mesh("Body")
    box(b, (0, 0.0, 0.0), (0.05, 0.07, 0.3), GUNMETAL)
    barrel(b, (0, 0.018, 0.34), 0.014, 0.42, STEEL, sides=7)
    box(b, (0, 0.038, 0.54), (0.008, 0.01, 0.008), (0.9, 0.85, 0.3))  # bead sight
    box(b, (0, -0.03, -0.27), (0.046, 0.08, 0.26), WOOD, top=(0.9, 1.0), shift=(0.0, 0.02))
    box(b, (0, -0.03, -0.4), (0.048, 0.1, 0.014), DARK)
    box(b, (0, -0.055, -0.09), (0.032, 0.06, 0.05), WOOD, rot=rot_x(20))
    box(b, (0, -0.04, 0.02), (0.008, 0.014, 0.05), DARK)
    for i in range(4):  # shells on a side saddle
        barrel(b, (0.03, 0.01, -0.06 + i * 0.028), 0.009, 0.05, RED_SHELL, sides=5)
    pump = Mesh("Pump")
    prism(pump, (0, -0.012, 0.26), 0.024, 0.024, 0.16, 8, WOOD, rot=rot_x(90),
          ring_colors=[WOOD, shade(WOOD, 0.8)])
    tube = Mesh("Magazine")  # the tube under the barrel, loaded shell by shell
    barrel(tube, (0, -0.012, 0.3), 0.012, 0.32, GUNMETAL, sides=6)
    shell = Mesh("Shell")
    prism(shell, (0, 0, 0), 0.009, 0.009, 0.055, 6, RED_SHELL, rot=rot_x(90))
    prism(shell, (0, 0, -0.024), 0.0095, 0.0095, 0.012, 6, BRASS, rot=rot_x(90))
    return [b, pump, tube, shell]


def smg():
    b = Mesh("Body")
    box(b, (0, 0.0, 0.02), (0.048, 0.07, 0.26), POLYMER, faces={"+y": shade(POLYMER, 1.3)})
    box(b, (0, 0.04, 0.02), (0.028, 0.012, 0.2), DARK)
    barrel(b, (0, 0.01, 0.2), 0.012, 0.14, DARK, sides=6)
    box(b, (0, 0.01, 0.25), (0.03, 0.03, 0.06), GUNMETAL)  # suppressor stub
    box(b, (0, 0.055, 0.12), (0.008, 0.02, 0.008), DARK)
    box(b, (0, 0.055, -0.08), (0.02, 0.02, 0.012), DARK)
    box(b, (0.0, 0.0, -0.16), (0.012, 0.04, 0.12), STEEL)  # folding stock rails
    box(b, (0, -0.01, -0.225), (0.03, 0.07, 0.012), STEEL)
    box(b, (0, -0.07, -0.04), (0.03, 0.09, 0.04), POLYMER, rot=rot_x(15))
    box(b, (0, -0.05, 0.14), (0.026, 0.05, 0.03), POLYMER, rot=rot_x(-10))  # fore grip
    mag = Mesh("Magazine")
    box(mag, (0, -0.11, 0.06), (0.026, 0.14, 0.032), DARK, faces={"-y": STEEL})
    return [b, mag]


def sniper():
    b = Mesh("Body")
    box(b, (0, 0.0, 0.0), (0.046, 0.07, 0.36), WOOD, faces={"+y": shade(WOOD, 1.15)})
    box(b, (0, 0.03, 0.02), (0.034, 0.03, 0.22), GUNMETAL)
    barrel(b, (0, 0.012, 0.43), 0.011, 0.52, GUNMETAL, sides=7)
    box(b, (0, 0.012, 0.68), (0.03, 0.026, 0.04), DARK)
    box(b, (0, -0.02, -0.3), (0.044, 0.09, 0.26), WOOD, top=(0.9, 1.0), shift=(0.0, 0.02))
    box(b, (0, 0.025, -0.28), (0.03, 0.03, 0.12), WOOD)  # cheek rest
    box(b, (0, -0.02, -0.44), (0.046, 0.1, 0.014), DARK)
    box(b, (0, -0.07, -0.1), (0.03, 0.09, 0.04), WOOD, rot=rot_x(15))
    box(b, (0.03, 0.03, -0.02), (0.03, 0.008, 0.008), STEEL)  # bolt handle
    box(b, (0.045, 0.03, -0.02), (0.012, 0.012, 0.012), STEEL)
    # The scope: a tube with wide bells, a lens that catches the light, two rings.
    prism(b, (0, 0.075, 0.02), 0.017, 0.017, 0.2, 8, DARK, rot=rot_x(90))
    prism(b, (0, 0.075, 0.135), 0.022, 0.026, 0.05, 8, DARK, rot=rot_x(90), cap_color=(0.3, 0.55, 0.75))
    prism(b, (0, 0.075, -0.095), 0.024, 0.02, 0.04, 8, DARK, rot=rot_x(90), cap_color=(0.3, 0.55, 0.75))
    box(b, (0, 0.1, 0.03), (0.016, 0.014, 0.016), GUNMETAL)
    for z in (-0.03, 0.08):
        box(b, (0, 0.05, z), (0.02, 0.03, 0.014), GUNMETAL)
    mag = Mesh("Magazine")
    box(mag, (0, -0.065, 0.04), (0.028, 0.05, 0.06), DARK)
    return [b, mag]


def minigun():
    b = Mesh("Body")
    box(b, (0, 0.0, -0.02), (0.12, 0.12, 0.3), OLIVE, faces={"+y": shade(OLIVE, 1.15)})
    box(b, (0, 0.0, -0.19), (0.08, 0.08, 0.05), GUNMETAL)  # motor
    box(b, (0, 0.1, -0.02), (0.03, 0.03, 0.16), DARK)  # carry handle
    for z in (-0.08, 0.04):
        box(b, (0, 0.075, z), (0.02, 0.04, 0.02), DARK)
    box(b, (0, -0.09, -0.08), (0.03, 0.08, 0.04), POLYMER, rot=rot_x(10))
    box(b, (0.09, 0.0, -0.02), (0.06, 0.04, 0.1), GUNMETAL)  # feed chute
    barrels = Mesh("Barrels")
    prism(barrels, (0, 0, 0.16), 0.055, 0.055, 0.05, 8, GUNMETAL, rot=rot_x(90))
    prism(barrels, (0, 0, 0.5), 0.05, 0.05, 0.03, 8, GUNMETAL, rot=rot_x(90))
    for i in range(6):
        a = 2 * math.pi * i / 6
        barrel(barrels, (0.036 * math.cos(a), 0.036 * math.sin(a), 0.36), 0.011, 0.46, STEEL, sides=5)
    mag = Mesh("Magazine")
    box(mag, (0.09, -0.02, -0.02), (0.08, 0.14, 0.14), OLIVE, faces={"+y": shade(OLIVE, 0.8)})
    for i in range(5):
        box(mag, (0.09, 0.055, -0.07 + i * 0.025), (0.014, 0.01, 0.012), BRASS)
    return [b, barrels, mag]


def grenade():
    g = Mesh("Body")
    # A segmented egg: a prism stack with raised rings, the fuse on top and the lever along it.
    rings = [(-0.05, 0.018), (-0.042, 0.034), (-0.02, 0.045), (0.005, 0.046), (0.028, 0.04), (0.045, 0.026)]
    body = (0.26, 0.36, 0.18)
    for i in range(len(rings) - 1):
        (y0, r0), (y1, r1) = rings[i], rings[i + 1]
        col = body if i % 2 == 0 else shade(body, 0.8)
        prism(g, (0, (y0 + y1) / 2, 0), r0, r1, y1 - y0, 8, col, cap=(i == 0))
    prism(g, (0, 0.055, 0), 0.014, 0.014, 0.02, 6, STEEL)
    box(g, (0, 0.06, 0.02), (0.012, 0.012, 0.03), STEEL)
    box(g, (0, 0.02, 0.046), (0.012, 0.07, 0.006), STEEL, rot=rot_x(-8))
    prism(g, (-0.018, 0.066, 0), 0.012, 0.012, 0.004, 8, (0.8, 0.78, 0.7), rot=rot_z(90), cap=False)
    return [g]


def weapons():
    total = {}
    for name, fn in (("pistol", pistol), ("rifle", rifle), ("shotgun", shotgun), ("smg", smg), ("sniper", sniper),
                     ("minigun", minigun), ("grenade", grenade)):
        total[name] = write_obj(os.path.join(OUT, "weapons", name + ".obj"), fn(), "The %s" % name)
    return total


# --- props ---------------------------------------------------------------------------------------

LIGHT = (0.95, 0.95, 0.95)  # tinted by the ambiance's colour


def crate():
    m = Mesh("Crate")
    s = 1.2
    box(m, (0, 0, 0), (s * 0.96, s * 0.96, s * 0.96), shade(LIGHT, 0.92))
    # Planks and a cross brace on each side, the edges framed in a darker wood.
    h = s / 2
    for axis in ("+x", "-x", "+z", "-z"):
        rot = {"+x": rot_y(90), "-x": rot_y(-90), "+z": IDENTITY, "-z": rot_y(180)}[axis]
        m.push(rot, (0, 0, 0))
        for i in range(3):
            box(m, (0, -h * 0.6 + i * h * 0.6, h * 0.49), (s * 0.9, s * 0.005, 0.01), shade(LIGHT, 0.6))
        for sx in (-1, 1):
            box(m, (sx * h * 0.92, 0, h * 0.485), (s * 0.08, s, s * 0.03), shade(LIGHT, 0.75))
        box(m, (0, h * 0.92, h * 0.485), (s, s * 0.08, s * 0.03), shade(LIGHT, 0.75))
        box(m, (0, -h * 0.92, h * 0.485), (s, s * 0.08, s * 0.03), shade(LIGHT, 0.75))
        box(m, (0, 0, h * 0.48), (s * 0.08, s * 1.2, s * 0.02), shade(LIGHT, 0.8), rot=rot_z(45))
        m.pop()
    box(m, (0, h * 0.49, 0), (s * 0.9, 0.01, s * 0.9), shade(LIGHT, 0.85))
    return [m]


def barrel_prop(name, color, stripes):
    m = Mesh(name)
    r, h = 0.4, 1.1
    prism(m, (0, 0, 0), r * 0.96, r * 0.96, h, 12, color, cap_color=shade(color, 0.8))
    for y in (-0.3, 0.3):
        prism(m, (0, y * h, 0), r, r, 0.05, 12, shade(color, 0.8), cap=False)
    prism(m, (0, h / 2 - 0.02, 0), r, r * 0.98, 0.04, 12, shade(color, 0.7), cap=False)
    prism(m, (-r * 0.45, h / 2 + 0.005, 0), 0.06, 0.06, 0.02, 6, DARK)
    if stripes:
        for y in (-0.12, 0.12):
            prism(m, (0, y * h, 0), r * 0.97, r * 0.97, 0.08, 12, stripes, cap=False)
    return [m]


def gas_can():
    m = Mesh("GasCan")
    col = (0.88, 0.72, 0.1)
    box(m, (0, -0.02, 0), (0.35, 0.4, 0.2), col, faces={"+z": shade(col, 1.05)})
    box(m, (0, -0.02, 0.101), (0.24, 0.26, 0.005), shade(col, 0.8))
    box(m, (-0.06, 0.205, 0), (0.16, 0.03, 0.05), DARK)
    box(m, (0.12, 0.2, 0), (0.05, 0.05, 0.05), (0.75, 0.12, 0.08))
    return [m]


def car():
    """Fits the old box pair (body 1.9 x 0.8 x 4.2 centred on the origin, cabin above): the tyres
    stand on y = -0.4, the roof tops out near 1.05."""
    m = Mesh("Car")
    paint = LIGHT
    trim = (0.15, 0.15, 0.16)
    glass = (0.16, 0.22, 0.3)
    box(m, (0, 0.1, 0), (1.86, 0.5, 4.1), paint, faces={"+y": shade(paint, 0.95), "-y": DARK})
    box(m, (0, 0.39, 1.35), (1.8, 0.1, 1.3), paint, top=(0.97, 0.9))  # bonnet
    box(m, (0, 0.39, -1.6), (1.8, 0.1, 0.9), paint)  # boot
    # Cabin with sloped windscreens and dark windows on every side.
    box(m, (0, 0.71, -0.3), (1.7, 0.56, 2.2), paint, top=(0.92, 0.72), shift=(0.0, -0.1))
    box(m, (0, 0.73, 0.55), (1.5, 0.46, 0.02), glass, rot=rot_x(-38))
    box(m, (0, 0.73, -1.2), (1.46, 0.42, 0.02), glass, rot=rot_x(35))
    for sx in (-1, 1):
        box(m, (sx * 0.8, 0.73, -0.3), (0.02, 0.38, 1.5), glass, rot=rot_z(sx * -8))
        box(m, (sx * 0.94, 0.1, 0.1), (0.02, 0.04, 3.4), trim)
        for z in (1.3, -1.3):
            prism(m, (sx * 0.82, -0.06, z), 0.34, 0.34, 0.26, 10, DARK, rot=rot_z(90), cap_color=(0.55, 0.56, 0.6))
    box(m, (0, -0.05, 2.07), (1.8, 0.16, 0.06), trim)
    box(m, (0, -0.05, -2.07), (1.8, 0.16, 0.06), trim)
    for sx in (-1, 1):
        box(m, (sx * 0.65, 0.17, 2.06), (0.32, 0.1, 0.02), (1.0, 0.95, 0.7))
        box(m, (sx * 0.7, 0.2, -2.06), (0.26, 0.08, 0.02), (0.85, 0.1, 0.08))
    box(m, (0, 0.05, 2.08), (0.7, 0.18, 0.02), DARK)  # grille
    return [m]


def lamp():
    """A street lamp: a post of the old cylinder's height (4 m, centred), an arm and a hood; the
    bulb is its own mesh so ambiances can hide it."""
    post = Mesh("Post")
    prism(post, (0, -1.85, 0), 0.13, 0.12, 0.3, 8, shade(LIGHT, 0.8))
    prism(post, (0, 0.1, 0), 0.075, 0.06, 3.7, 8, LIGHT)
    box(post, (0.3, 1.97, 0), (0.7, 0.06, 0.06), LIGHT)
    box(post, (0.62, 1.9, 0), (0.32, 0.1, 0.26), shade(LIGHT, 0.7), top=(0.7, 0.7))
    bulb = Mesh("Bulb")
    box(bulb, (0.62, -0.25, 0), (0.22, 0.06, 0.18), (1.0, 1.0, 0.95))
    return [post, bulb]


def fence():
    """A chain-link fence panel 3 m wide and 1.6 m high, centred on the origin."""
    m = Mesh("Fence")
    for x in (-1.5, 0.0, 1.5):
        prism(m, (x, 0, 0), 0.04, 0.04, 1.6, 6, LIGHT)
    for y in (0.75, -0.72):
        prism(m, (0, y, 0), 0.025, 0.025, 3.0, 6, LIGHT, rot=rot_z(90))
    for i in range(12):
        x = -1.5 + 0.125 + i * 0.25
        box(m, (x, 0.0, 0), (0.012, 1.45, 0.012), shade(LIGHT, 0.7), rot=rot_z(20))
        box(m, (x, 0.0, 0), (0.012, 1.45, 0.012), shade(LIGHT, 0.7), rot=rot_z(-20))
    return [m]


def sandbags():
    """A wall of sandbags 2 m wide, 0.9 m high and 0.6 m deep, centred on the origin."""
    m = Mesh("Sandbags")
    rng = random.Random("sandbags")
    cloth = [(0.72, 0.64, 0.46), (0.66, 0.58, 0.42), (0.76, 0.68, 0.5)]
    rows = 4
    for r in range(rows):
        y = -0.45 + 0.1125 + r * 0.225
        n = 4 if r % 2 == 0 else 3
        w = 2.0 / 4
        for i in range(n):
            x = -1.0 + w / 2 + i * w + (w / 2 if r % 2 else 0)
            box(m, (x, y, rng.uniform(-0.03, 0.03)), (w * 0.96, 0.21, 0.56 - r * 0.04), rng.choice(cloth),
                top=(0.88, 0.8), rot=rot_y(rng.uniform(-4, 4)))
    return [m]


def chest():
    """The reward chest of 0.9 x 0.6 x 0.6 standing on the origin: a body and a lid hinged at its back
    top edge (the lid mesh has its hinge at its origin)."""
    body = Mesh("Body")
    wood = (0.62, 0.4, 0.2)
    band = (0.82, 0.66, 0.25)
    box(body, (0, 0.22, 0), (0.9, 0.44, 0.6), wood, faces={"+y": (0.15, 0.08, 0.04)})
    for x in (-0.3, 0.3):
        box(body, (x, 0.22, 0), (0.07, 0.45, 0.62), band)
    box(body, (0, 0.3, 0.305), (0.12, 0.14, 0.02), band)
    box(body, (0, 0.28, 0.315), (0.04, 0.05, 0.01), DARK)
    box(body, (0, 0.02, 0), (0.94, 0.04, 0.64), shade(wood, 0.7))
    lid = Mesh("Lid")
    # Hinge at the back top edge of the body: the lid lies forward (+Z) from it.
    box(lid, (0, 0.06, 0.3), (0.92, 0.12, 0.62), wood, top=(0.96, 0.7), faces={"-y": (0.15, 0.08, 0.04)})
    for x in (-0.3, 0.3):
        box(lid, (x, 0.065, 0.3), (0.08, 0.13, 0.64), band, top=(1.0, 0.7))
    box(lid, (0, 0.02, 0.615), (0.14, 0.08, 0.02), band)
    return [body, lid]


def pickups():
    """Rarity rings under pickups: a flat ring and light rays, white (the rarity's colour tints)."""
    ring = Mesh("RarityRing")
    sides = 16
    for i in range(sides):
        a0 = 2 * math.pi * i / sides
        a1 = 2 * math.pi * (i + 1) / sides
        p = lambda a, r: (r * math.cos(a), 0.0, -r * math.sin(a))
        ring.poly([p(a0, 0.34), p(a0, 0.46), p(a1, 0.46), p(a1, 0.34)], (1.0, 1.0, 1.0))
        ring.poly([p(a0, 0.0), p(a0, 0.3), p(a1, 0.3)], (0.6, 0.6, 0.6))
    beam = Mesh("Beam")
    for i in range(4):
        a = math.pi / 4 * i
        c, s = math.cos(a), math.sin(a)
        pts = [(-0.22 * c, 0.0, 0.22 * s), (0.22 * c, 0.0, -0.22 * s), (0.08 * c, 1.4, -0.08 * s),
               (-0.08 * c, 1.4, 0.08 * s)]
        beam.poly(pts, (1.0, 1.0, 1.0))
        beam.poly(list(reversed(pts)), (1.0, 1.0, 1.0))
    return [ring, beam]


def item_models():
    """The activables and perks as they lie on a chest, about a hand across."""
    medkit = Mesh("Medkit")
    box(medkit, (0, 0, 0), (0.34, 0.22, 0.12), (0.92, 0.92, 0.9))
    box(medkit, (0, 0.0, 0.062), (0.06, 0.16, 0.004), (0.85, 0.1, 0.08))
    box(medkit, (0, 0.0, 0.062), (0.16, 0.06, 0.004), (0.85, 0.1, 0.08))
    box(medkit, (0, 0.14, 0), (0.12, 0.05, 0.04), STEEL)
    syringe = Mesh("Syringe")
    prism(syringe, (0, 0, 0), 0.035, 0.035, 0.26, 6, (0.85, 0.9, 0.95), rot=rot_z(90))
    prism(syringe, (0.02, 0, 0), 0.028, 0.028, 0.16, 6, (0.3, 0.85, 0.35), rot=rot_z(90))
    prism(syringe, (0.18, 0, 0), 0.006, 0.006, 0.1, 4, STEEL, rot=rot_z(90))
    box(syringe, (-0.15, 0, 0), (0.02, 0.09, 0.09), STEEL)
    shield = Mesh("Shield")
    box(shield, (0, 0, 0), (0.3, 0.4, 0.04), (0.25, 0.5, 0.9), top=(1.0, 1.0))
    box(shield, (0, -0.22, 0), (0.2, 0.08, 0.04), (0.25, 0.5, 0.9), top=(1.5, 1.0))
    box(shield, (0, 0.02, 0.025), (0.06, 0.26, 0.01), (0.95, 0.95, 0.95))
    box(shield, (0, 0.05, 0.025), (0.2, 0.06, 0.01), (0.95, 0.95, 0.95))
    ammo = Mesh("AmmoBox")
    box(ammo, (0, 0, 0), (0.34, 0.2, 0.18), OLIVE)
    box(ammo, (0, 0.11, 0), (0.14, 0.03, 0.04), DARK)
    for i in range(5):
        prism(ammo, (-0.12 + i * 0.06, 0.13, 0.0), 0.012, 0.012, 0.08, 5, BRASS)
    rage = Mesh("Rage")
    prism(rage, (0, 0, 0), 0.07, 0.08, 0.22, 8, (0.85, 0.12, 0.08), cap_color=(0.95, 0.6, 0.1))
    prism(rage, (0, 0.13, 0), 0.03, 0.03, 0.05, 6, DARK)
    perk = Mesh("Perk")
    prism(perk, (0, 0, 0), 0.16, 0.16, 0.04, 12, (0.95, 0.78, 0.25), rot=rot_x(90), cap_color=(1.0, 0.88, 0.4))
    box(perk, (0, 0, 0.022), (0.1, 0.1, 0.004), (0.8, 0.5, 0.1), rot=rot_z(45))
    return [medkit, syringe, shield, ammo, rage, perk]


def props():
    total = {}
    items = (("crate", crate()), ("barrel", barrel_prop("Barrel", LIGHT, None)),
             ("barrel_explosive", barrel_prop("Barrel", (0.8, 0.14, 0.1), (0.95, 0.8, 0.15))),
             ("gas_can", gas_can()), ("car", car()), ("lamp", lamp()), ("fence", fence()),
             ("sandbags", sandbags()), ("chest", chest()), ("pickup", pickups()), ("items", item_models()))
    for name, meshes in items:
        total[name] = write_obj(os.path.join(OUT, "props", name + ".obj"), meshes, "Scenery: %s" % name)
    return total


def main():
    report = {}
    report.update({"zombies/" + k: v for k, v in zombies().items()})
    report.update({"player/arms_" + k: v for k, v in player_arms().items()})
    report.update({"weapons/" + k: v for k, v in weapons().items()})
    report.update({"props/" + k: v for k, v in props().items()})
    for name in sorted(report):
        print("%-28s %6d triangles" % (name, report[name]))


if __name__ == "__main__":
    main()
