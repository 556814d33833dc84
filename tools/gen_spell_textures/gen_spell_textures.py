#!/usr/bin/env python3
"""Draws the light explosion's shader textures from code
(render/textures/MagicalExplosion), beside the beam's.

    tools/gen_spell_textures/gen_spell_textures.py <content>

  Mask      128 x 128: a soft white disc (alpha), the burst's bounds
  WaveMask  8 x 128: the ring profile, read from the centre (v 0) to the rim
            (v 1) and slid outwards by the explosion: red the bright leading
            edge near the top, green the broad glow behind it, blue sparse
            sparkles inside; black at both ends so nothing shows off the wave
MagicalExplosionShader.h says how each is read. Same bytes on every run.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gen_beam_textures"))
from gen_beam_textures import hash01, png, smoothstep  # noqa: E402


def mask(size=128):
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d = math.hypot((x + 0.5) / size - 0.5, (y + 0.5) / size - 0.5) * 2
            row.append((1.0, 1.0, 1.0, 1.0 - smoothstep(0.86, 0.99, d)))
        rows.append(row)
    return rows


def wave(width=8, height=128):
    rows = []
    for y in range(height):
        v = (y + 0.5) / height
        ends = smoothstep(0.0, 0.06, v) * (1.0 - smoothstep(0.94, 1.0, v))
        edge = math.exp(-((v - 0.82) / 0.05) ** 2)
        glow = math.exp(-((v - 0.62) / 0.2) ** 2) * 0.8
        row = []
        for x in range(width):
            sparkle = 1.0 if hash01(x, y, 7) > 0.93 and v < 0.75 else 0.15 * glow
            row.append((edge * ends, glow * ends, sparkle * ends, 1.0))
        rows.append(row)
    return rows


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    out = os.path.join(sys.argv[1], "render", "textures", "MagicalExplosion")
    os.makedirs(out, exist_ok=True)
    png(os.path.join(out, "Mask.png"), 128, 128, mask())
    png(os.path.join(out, "WaveMask.png"), 8, 128, wave())


if __name__ == "__main__":
    main()
