"""Writes the home-screen icons of the browser version (tools/web/icon-192.png, icon-512.png):
a bike in the HUD's orange on the page's dark blue, drawn with the shapes of the HUD's icons.
The picture fills the square and keeps its bike inside the middle 80 %, so a phone may cut it
to a circle or a rounded square.

Run from the repository root: python3 tools/web/app_icon.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))
import icons  # noqa: E402

BACKGROUND = (0x1d, 0x2b, 0x44)
BIKE = (0xf2, 0xa3, 0x3a)
SIZES = (192, 512)


def wheel(cx, cy):
    def inside(u, v):
        r = math.hypot(u - cx, v - cy)
        return 0.15 <= r <= 0.24 or r <= 0.05
    return inside


def bike():
    back, front = (-0.42, -0.22), (0.42, -0.22)
    seat, bars, foot = (-0.1, 0.1), (0.26, 0.22), (0.0, -0.12)
    line = icons.thick_line
    return icons.union(
        wheel(*back), wheel(*front),
        line(back, foot, 0.045), line(foot, seat, 0.045), line(back, seat, 0.04),
        line(foot, bars, 0.05), line(bars, front, 0.045),
        line((-0.24, 0.14), (0.04, 0.14), 0.05),  # seat
        line(bars, (0.18, 0.3), 0.035),  # handlebar
    )


def picture(size, samples):
    rows = []
    for row in icons.coverage(bike(), size, samples):
        pixels = bytearray()
        for a in row:
            pixels += bytes(round(b * (1 - a) + f * a) for b, f in zip(BACKGROUND, BIKE)) + b"\xff"
        rows.append(pixels)
    return rows


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for size in SIZES:
        icons.write_png(os.path.join(here, f"icon-{size}.png"), picture(size, 3))
