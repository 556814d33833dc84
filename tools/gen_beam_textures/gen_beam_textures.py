#!/usr/bin/env python3
"""Draws the light beam's shader textures from code (render/textures/LightBeam).

    tools/gen_beam_textures/gen_beam_textures.py <content>

White images whose alpha carries the pattern, so the beam's layer colours
tint them (LightBeamShader.h says how each is read):
  Layer1   the core: long streaks of light along the beam, brightest mid-beam
  Layer2   the glow: slow soft bands that waver across the beam
  Layer3   the sparks: sparse motes and short glints
  Noise    smooth tileable value noise (grey, in the red channel and alpha)
  Control  the mask over the whole beam: soft sides, a base that fades in
           (v 0 to 0.5) and a tip that fades out (v 0.5 to 1)
Every image tiles where it scrolls and is the same bytes on every run (no
clock; a fixed hash instead of a random source). Standard library only.
"""

import math
import os
import struct
import sys
import zlib

SIZE = 128


def png(path, width, height, pixels):
    """pixels: rows bottom first of (r, g, b, a) floats in [0, 1]."""
    raw = bytearray()
    for row in reversed(pixels):
        raw.append(0)
        for r, g, b, a in row:
            raw.extend(int(round(max(0.0, min(1.0, c)) * 255)) for c in (r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n"
    data += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    data += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def hash01(x, y, seed):
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFFFF) / float(0xFFFFFF)


def smooth(t):
    return t * t * (3 - 2 * t)


def smoothstep(a, b, x):
    if a == b:
        return 0.0 if x < a else 1.0
    return smooth(max(0.0, min(1.0, (x - a) / (b - a))))


def value_noise(u, v, cells, seed):
    """Tileable over [0, 1) with `cells` lattice cells per side."""
    x, y = u * cells, v * cells
    x0, y0 = int(math.floor(x)), int(math.floor(y))
    fx, fy = smooth(x - x0), smooth(y - y0)

    def at(i, j):
        return hash01(i % cells, j % cells, seed)

    top = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx
    bottom = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx
    return top * (1 - fy) + bottom * fy


def fractal(u, v, seed):
    return 0.55 * value_noise(u, v, 4, seed) + 0.3 * value_noise(u, v, 8, seed + 1) + 0.15 * value_noise(u, v, 16, seed + 2)


def image(shade):
    return [[shade((i + 0.5) / SIZE, (j + 0.5) / SIZE) for i in range(SIZE)] for j in range(SIZE)]


def layer1(u, v):
    # Streaks: a few bright lines across, each broken along the beam by noise.
    streaks = 0.0
    for k, (centre, width) in enumerate(((0.5, 0.10), (0.3, 0.05), (0.7, 0.05), (0.15, 0.03), (0.85, 0.03))):
        d = abs(u - centre)
        streaks += math.exp(-(d * d) / (2 * width * width)) * (0.55 + 0.45 * value_noise(u, v, 4, 10 + k))
    core = 0.35 + 0.65 * math.exp(-((u - 0.5) ** 2) / 0.08)
    return (1, 1, 1, min(1.0, 0.25 + streaks * core))


def layer2(u, v):
    wave = math.sin(2 * math.pi * (v * 2 + 0.12 * math.sin(2 * math.pi * u)))
    glow = 0.45 + 0.35 * wave + 0.2 * fractal(u, v, 20)
    return (1, 1, 1, max(0.0, min(1.0, glow)))


def layer3(u, v):
    # Motes on a jittered 8 x 8 grid, each a soft dot stretched along the beam.
    a = 0.0
    cells = 8
    cu, cv = int(u * cells), int(v * cells)
    for di in (-1, 0, 1):
        for dj in (-1, 0, 1):
            i, j = (cu + di) % cells, (cv + dj) % cells
            if hash01(i, j, 30) < 0.45:
                continue
            px = (cu + di + 0.2 + 0.6 * hash01(i, j, 31)) / cells
            py = (cv + dj + 0.2 + 0.6 * hash01(i, j, 32)) / cells
            dx, dy = (u - px) * cells, (v - py) * cells * 0.5
            a += math.exp(-(dx * dx + dy * dy) * 18) * (0.6 + 0.4 * hash01(i, j, 33))
    return (1, 1, 1, min(1.0, a))


def noise(u, v):
    n = fractal(u, v, 40)
    return (n, n, n, n)


def control(u, v):
    sides = smoothstep(0.0, 0.2, u) * smoothstep(0.0, 0.2, 1 - u)
    along = smoothstep(0.0, 0.5, v) if v < 0.5 else 1 - smoothstep(0.5, 1.0, v)
    return (1, 1, 1, sides * along)


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: gen_beam_textures.py <content>\n")
        return 2
    out = os.path.join(sys.argv[1], "render", "textures", "LightBeam")
    os.makedirs(out, exist_ok=True)
    for name, shade in (("Layer1", layer1), ("Layer2", layer2), ("Layer3", layer3), ("Noise", noise), ("Control", control)):
        png(os.path.join(out, name + ".png"), SIZE, SIZE, image(shade))
    return 0


if __name__ == "__main__":
    sys.exit(main())
