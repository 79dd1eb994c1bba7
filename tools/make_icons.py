#!/usr/bin/env python3
"""Draws the shell's icons (coins, diamonds, gifts, the store's products, marks) into
assets/textures/ui/ as 128x128 PNG files, and the glow that rings the due daily-reward cell.

Standard library only. Every icon is a stack of flat shapes given by signed distance functions,
each painted with one pixel of antialiasing, so a run always writes the same bytes.

    python3 tools/make_icons.py            # writes into assets/textures/ui next to this tool
    python3 tools/make_icons.py --out DIR  # writes elsewhere
"""

import argparse
import math
import os
import struct
import zlib

SIZE = 128


# ----------------------------------------------------------------------------------------------
# Shapes: each returns the signed distance in pixels from (x, y) to its edge, negative inside.

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r_out, r_in):
    return lambda x, y: max(math.hypot(x - cx, y - cy) - r_out, r_in - math.hypot(x - cx, y - cy))


def box(x0, y0, x1, y1, radius=0.0):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
    return d


def segment(ax, ay, bx, by, width):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - width / 2
    return d


def polygon(points):
    """A convex polygon, points in clockwise screen order."""
    edges = list(zip(points, points[1:] + points[:1]))

    def d(x, y):
        inside = -1e9
        for (ax, ay), (bx, by) in edges:
            ex, ey = bx - ax, by - ay
            length = math.hypot(ex, ey)
            # Outward normal of a clockwise polygon in screen coordinates (y down).
            inside = max(inside, ((x - ax) * -ey + (y - ay) * ex) / length * -1)
        return inside
    return d


def cut(shape, hole):
    return lambda x, y: max(shape(x, y), -hole(x, y))


def above(shape, y_limit):
    """The part of `shape` above the line y = y_limit (y grows downwards)."""
    return lambda x, y: max(shape(x, y), y - y_limit)


# ----------------------------------------------------------------------------------------------
# Painting

def paint(layers, width=SIZE, height=SIZE):
    """layers: (shape, (r, g, b, a)) from the bottom up; returns RGBA rows."""
    pixels = bytearray(width * height * 4)
    for j in range(height):
        for i in range(width):
            x, y = i + 0.5, j + 0.5
            r = g = b = a = 0.0
            for shape, (cr, cg, cb, ca) in layers:
                cover = max(0.0, min(1.0, 0.5 - shape(x, y))) * ca
                if cover <= 0:
                    continue
                # Straight-alpha "over".
                out_a = cover + a * (1 - cover)
                r = (cr * cover + r * a * (1 - cover)) / out_a
                g = (cg * cover + g * a * (1 - cover)) / out_a
                b = (cb * cover + b * a * (1 - cover)) / out_a
                a = out_a
            k = (j * width + i) * 4
            pixels[k:k + 4] = bytes(int(round(v * 255)) for v in (r, g, b, a))
    return pixels


def write_png(path, pixels, width=SIZE, height=SIZE):
    raw = b"".join(b"\x00" + bytes(pixels[j * width * 4:(j + 1) * width * 4]) for j in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# ----------------------------------------------------------------------------------------------
# The icons

GOLD, GOLD_DARK, GOLD_LIGHT = (0.98, 0.76, 0.16, 1), (0.80, 0.52, 0.08, 1), (1.0, 0.9, 0.5, 1)
CYAN, CYAN_DARK, CYAN_LIGHT = (0.35, 0.82, 0.98, 1), (0.15, 0.55, 0.85, 1), (0.75, 0.95, 1.0, 1)
RED, RED_DARK = (0.88, 0.26, 0.2, 1), (0.62, 0.14, 0.12, 1)
STEEL, STEEL_DARK, INK = (0.62, 0.65, 0.7, 1), (0.36, 0.38, 0.42, 1), (0.16, 0.17, 0.2, 1)
GREEN, WHITE = (0.35, 0.78, 0.42, 1), (0.97, 0.97, 0.95, 1)

ICONS = {
    "coin": [
        (circle(64, 64, 54), GOLD_DARK),
        (circle(64, 64, 46), GOLD),
        (ring(64, 64, 36, 30), GOLD_DARK),
        (box(58, 44, 70, 84, 4), GOLD_DARK),
        (segment(40, 36, 52, 28, 6), GOLD_LIGHT),
    ],
    "diamond": [
        (polygon([(18, 46), (42, 20), (86, 20), (110, 46), (64, 110)]), CYAN_DARK),
        (polygon([(30, 46), (48, 26), (80, 26), (98, 46), (64, 98)]), CYAN),
        (polygon([(44, 46), (84, 46), (64, 98)]), CYAN_LIGHT),
        (polygon([(48, 26), (80, 26), (84, 46), (44, 46)]), CYAN_LIGHT),
    ],
    "gift": [
        (box(22, 58, 106, 110, 6), RED),
        (box(16, 42, 112, 62, 6), RED_DARK),
        (box(57, 42, 71, 110), GOLD),
        (ring(48, 32, 14, 7), GOLD),
        (ring(80, 32, 14, 7), GOLD),
    ],
    "fuel": [
        (box(26, 30, 102, 112, 12), RED),
        (cut(box(58, 14, 98, 40, 8), box(66, 22, 90, 32, 4)), RED_DARK),
        (segment(30, 28, 44, 12, 10), STEEL_DARK),
        (segment(44, 58, 84, 94, 8), RED_DARK),
        (segment(84, 58, 44, 94, 8), RED_DARK),
    ],
    "dynamite": [
        (segment(64, 40, 82, 16, 4), STEEL),
        (circle(84, 14, 8), GOLD),
        (box(26, 42, 50, 112, 8), RED),
        (box(52, 38, 76, 112, 8), RED),
        (box(78, 42, 102, 112, 8), RED),
        (box(22, 70, 106, 82, 3), STEEL_DARK),
    ],
    "tyres": [
        (ring(64, 64, 54, 22), (0.3, 0.31, 0.35, 1)),
        (ring(64, 64, 46, 40), STEEL_DARK),
        (circle(64, 64, 16), STEEL),
        (circle(64, 64, 6), STEEL_DARK),
    ],
    "helmet": [
        (above(circle(64, 88, 48), 88), GOLD),
        (box(10, 82, 118, 98, 8), GOLD_DARK),
        (box(58, 38, 70, 84, 4), GOLD_DARK),
        (segment(32, 70, 40, 56, 6), GOLD_LIGHT),
    ],
    "paint": [
        (polygon([(28, 40), (100, 40), (92, 112), (36, 112)]), GOLD),
        (box(24, 34, 104, 48, 7), GOLD_DARK),
        (ring(64, 40, 40, 34), STEEL_DARK),
        (box(44, 40, 54, 78, 5), GOLD_LIGHT),
    ],
    "engine": [
        (box(18, 46, 96, 104, 10), STEEL_DARK),
        (box(30, 30, 84, 50, 6), STEEL),
        (box(32, 58, 40, 94, 3), INK),
        (box(48, 58, 56, 94, 3), INK),
        (box(64, 58, 72, 94, 3), INK),
        (ring(100, 76, 20, 8), STEEL),
    ],
    "floodlights": [
        (box(60, 60, 68, 118, 3), STEEL),
        (box(40, 110, 88, 120, 4), STEEL),
        (box(16, 18, 112, 66, 10), STEEL_DARK),
        (circle(38, 42, 13), GOLD_LIGHT),
        (circle(64, 42, 13), GOLD_LIGHT),
        (circle(90, 42, 13), GOLD_LIGHT),
    ],
    "lock": [
        (cut(box(36, 18, 92, 72, 28), box(48, 30, 80, 72, 16)), STEEL),
        (box(26, 56, 102, 114, 12), GOLD_DARK),
        (circle(64, 80, 9), INK),
        (box(60, 82, 68, 100, 3), INK),
    ],
    "check": [
        (circle(64, 64, 54), GREEN),
        (segment(38, 66, 56, 84, 14), WHITE),
        (segment(56, 84, 92, 46, 14), WHITE),
    ],
    "card": [
        (box(10, 4, 118, 124, 14), (0.2, 0.22, 0.26, 1)),
        (cut(box(18, 12, 110, 116, 10), box(24, 18, 104, 110, 7)), GOLD),
        (circle(64, 64, 26), GOLD_DARK),
        (polygon([(64, 44), (84, 64), (64, 84), (44, 64)]), GOLD),
    ],
}


# The glow around a 150x200 reward cell: a bright frame that fades outwards, clear inside, drawn at
# the size it is shown so its corners keep their shape.
GLOW_SIZE = (182, 232)


def glow_layers():
    w, h = GLOW_SIZE
    frame = box(16, 16, w - 16, h - 16, 20)
    layers = [(lambda x, y, k=k: abs(frame(x, y)) - k, (1.0, 0.86, 0.25, 0.14)) for k in (12, 9, 6)]
    return layers + [(lambda x, y: abs(frame(x, y) + 1) - 3, (1.0, 0.88, 0.3, 1))]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "textures", "ui"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, layers in ICONS.items():
        write_png(os.path.join(args.out, name + ".png"), paint(layers))
    write_png(os.path.join(args.out, "glow.png"), paint(glow_layers(), *GLOW_SIZE), *GLOW_SIZE)
    print("wrote %d icons and the glow to %s" % (len(ICONS), os.path.normpath(args.out)))


if __name__ == "__main__":
    main()
