"""Shape helpers for the engine's Tube and Lathe meshes: rounded paths, springs, ovals, digits.

Tube paths are lists of [x, y, z]; lathe profiles are lists of [distance from the axis, height],
bottom to top, a repeated point making a sharp edge.
"""
import math


def _r(v):
    return [round(c, 4) for c in v]


def rounded(points, radius=0.05, steps=4):
    """The polyline with each inner corner replaced by a curve that starts and ends `radius` (at
    most half a segment) from the corner, so a tube along it bends instead of kinking."""
    if len(points) < 3:
        return [_r(p) for p in points]
    out = [_r(points[0])]
    for i in range(1, len(points) - 1):
        p, c, n = points[i - 1], points[i], points[i + 1]
        a = [ci - pi for pi, ci in zip(p, c)]
        b = [ni - ci for ci, ni in zip(c, n)]
        la, lb = math.sqrt(sum(x * x for x in a)), math.sqrt(sum(x * x for x in b))
        d = min(radius, la / 2, lb / 2)
        start = [ci - ai / la * d for ci, ai in zip(c, a)]
        end = [ci + bi / lb * d for ci, bi in zip(c, b)]
        for k in range(steps + 1):
            t = k / steps
            # A quadratic curve with the corner as its control point.
            out.append(_r([(1 - t) ** 2 * s + 2 * (1 - t) * t * ci + t * t * e for s, ci, e in zip(start, c, end)]))
    out.append(_r(points[-1]))
    return out


def helix(bottom, top, radius, turns, steps_per_turn=10):
    """A coil spring between two points on a vertical line (same x and z)."""
    n = int(turns * steps_per_turn)
    return [_r([bottom[0] + radius * math.cos(2 * math.pi * turns * k / n),
                bottom[1] + (top[1] - bottom[1]) * k / n,
                bottom[2] + radius * math.sin(2 * math.pi * turns * k / n)]) for k in range(n + 1)]


def disc(radius, thickness, edge=0.0):
    """A flat round plate about Y, centred on y = 0, its rim rounded by `edge`."""
    h = thickness / 2
    if edge <= 0:
        return [[0, -h], [radius, -h], [radius, -h], [radius, h], [radius, h], [0, h]]
    return [[0, -h], [radius - edge, -h], [radius, -h + edge], [radius, h - edge], [radius - edge, h], [0, h]]


def spindle(length, radius, ends=0.35, steps=5):
    """A long rounded body about Y from 0 to `length`, tapering over `ends` of its length at each
    end to a round tip: a tank, a limb, a silencer."""
    profile = [[0, 0]]
    for k in range(1, steps + 1):
        a = k / steps * math.pi / 2
        profile.append([radius * math.sin(a), length * ends * (1 - math.cos(a))])
    for k in range(steps, -1, -1):
        a = k / steps * math.pi / 2
        profile.append([radius * math.sin(a), length - length * ends * (1 - math.cos(a))])
    return [_r(p) for p in profile]


def taper(length, r0, r1, cap=True):
    """About Y from 0 to `length`, radius r0 at the bottom and r1 at the top, with domed ends."""
    profile = [[0, -r0 * 0.6], [r0 * 0.7, -r0 * 0.45], [r0, 0], [r1, length], [r1 * 0.7, length + r1 * 0.45],
               [0, length + r1 * 0.6]]
    return [_r(p) for p in (profile if cap else profile[2:4])]


# Seven-segment strokes of the digits 1 to 6, in a unit cell (x 0..0.6, y 0..1).
_SEGMENTS = {"a": ((0, 1), (0.6, 1)), "b": ((0.6, 1), (0.6, 0.5)), "c": ((0.6, 0.5), (0.6, 0)),
             "d": ((0.6, 0), (0, 0)), "e": ((0, 0), (0, 0.5)), "f": ((0, 0.5), (0, 1)), "g": ((0, 0.5), (0.6, 0.5))}
_DIGITS = {1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afedcg"}


def digit(number, height, centre):
    """The strokes of `number` (1 to 6) `height` tall, centred at `centre`, drawn in the Z-Y plane
    (x constant, reading forwards along +Z), as tube paths."""
    paths = []
    s = height
    for seg in _DIGITS[number]:
        (x0, y0), (x1, y1) = _SEGMENTS[seg]
        paths.append([_r([centre[0], centre[1] + (y - 0.5) * s, centre[2] + (x - 0.3) * s]) for x, y in ((x0, y0), (x1, y1))])
    return paths
