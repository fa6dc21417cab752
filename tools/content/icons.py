"""Writes the HUD's icons to content/textures/: white shapes on transparency, tinted in the UI.

Each icon is a few geometric shapes, supersampled for smooth edges, so the PNGs are small and
can be redrawn at any size by changing SIZE.

Run from the repository root: python3 tools/content/icons.py [--out DIR]
"""
import math

from PIL import Image

import content_dir

SIZE = 128
SAMPLES = 4  # per axis and pixel


def write_png(path, pixels):
    """pixels: rows from the top, each a bytearray of RGBA, as many rows as each row has pixels."""
    size = len(pixels)
    Image.frombytes("RGBA", (size, size), b"".join(bytes(row) for row in pixels)).save(path, optimize=True)


def coverage(alpha_at, size=SIZE, samples=SAMPLES):
    """Rows from the top of alpha_at(u, v) -> 0..1 with u, v in [-1, 1], v up, each pixel the
    average of its samples."""
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            total = 0.0
            for sy in range(samples):
                for sx in range(samples):
                    u = ((x + (sx + 0.5) / samples) / size) * 2 - 1
                    v = 1 - ((y + (sy + 0.5) / samples) / size) * 2
                    total += alpha_at(u, v)
            row.append(total / (samples * samples))
        rows.append(row)
    return rows


def render(alpha_at):
    """White with the shape's coverage as alpha."""
    return [bytearray(b for a in row for b in (255, 255, 255, round(255 * a))) for row in coverage(alpha_at)]


def triangle(a, b, c):
    def inside(u, v):
        def side(p, q):
            return (q[0] - p[0]) * (v - p[1]) - (q[1] - p[1]) * (u - p[0])
        s1, s2, s3 = side(a, b), side(b, c), side(c, a)
        return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)
    return inside


def box(x0, y0, x1, y1):
    return lambda u, v: x0 <= u <= x1 and y0 <= v <= y1


def ring_segment(cx, cy, r0, r1, a0, a1):
    """Between radii r0 and r1, angles a0..a1 in degrees counter-clockwise from +u."""
    def inside(u, v):
        r = math.hypot(u - cx, v - cy)
        if not r0 <= r <= r1:
            return False
        a = math.degrees(math.atan2(v - cy, u - cx)) % 360
        lo, hi = a0 % 360, a1 % 360
        return lo <= a <= hi if lo <= hi else a >= lo or a <= hi
    return inside


def thick_line(p, q, half_width):
    def inside(u, v):
        dx, dy = q[0] - p[0], q[1] - p[1]
        t = max(0.0, min(1.0, ((u - p[0]) * dx + (v - p[1]) * dy) / (dx * dx + dy * dy)))
        return math.hypot(u - (p[0] + t * dx), v - (p[1] + t * dy)) <= half_width
    return inside


def union(*shapes):
    return lambda u, v: 1.0 if any(s(u, v) for s in shapes) else 0.0


def mirrored(shape):
    return lambda u, v: shape(-u, v)


def rounded_square_distance(u, v, half, radius):
    """Signed distance to a square of half-size `half` with corners of `radius` (negative inside)."""
    qx, qy = abs(u) - (half - radius), abs(v) - (half - radius)
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - radius


def pad(u, v):
    """A see-through face inside a white line and a dark rim, with a soft shadow outside: the dark
    reads on concrete, planks and cloud, the white and the face on earth and shade. The UI's
    tint colours the light parts only (a pressed pad), the dark stays dark."""
    d = rounded_square_distance(u, v, 0.9, 0.3)
    if d > 0.1:
        return (0, 0, 0, 0)
    if d > 0:
        return (0, 0, 0, 0.6 * (1 - d / 0.1))
    if d > -0.07:
        return (0, 0, 0, 1)
    if d > -0.145:
        return (1, 1, 1, 1)
    return (1, 1, 1, 0.45)


def render_rgba(rgba_at):
    """Like render, for shapes of their own colours: rgba_at(u, v) -> (r, g, b, a), 0..1."""
    rows = []
    for y in range(SIZE):
        row = bytearray()
        for x in range(SIZE):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    u = ((x + (sx + 0.5) / SAMPLES) / SIZE) * 2 - 1
                    v = 1 - ((y + (sy + 0.5) / SAMPLES) / SIZE) * 2
                    cr, cg, cb, ca = rgba_at(u, v)
                    r, g, b, a = r + cr * ca, g + cg * ca, b + cb * ca, a + ca
            n = SAMPLES * SAMPLES
            row += bytes((round(255 * r / a) if a else 255, round(255 * g / a) if a else 255,
                          round(255 * b / a) if a else 255, round(255 * a / n)))
        rows.append(row)
    return rows


def outlined(rows, width=10, strength=0.9):
    """A white icon inside a dark outline `width` pixels wide, so it reads on white ground too."""
    alpha = [[row[4 * x + 3] / 255 for x in range(SIZE)] for row in rows]
    disk = [(dx, dy) for dy in range(-width, width + 1) for dx in range(-width, width + 1) if dx * dx + dy * dy <= width * width]
    out = []
    for y in range(SIZE):
        row = bytearray()
        for x in range(SIZE):
            grown = max(alpha[y + dy][x + dx] for dx, dy in disk if 0 <= x + dx < SIZE and 0 <= y + dy < SIZE)
            a = alpha[y][x]
            total = a + grown * strength * (1 - a)
            white = round(255 * a / total) if total else 255
            row += bytes((white, white, white, round(255 * total)))
        out.append(row)
    return out


def arc_arrow():
    """A clockwise arrow over the top: the bike pitching forward. Its mirror pitches back."""
    r0, r1, end, start = 0.40, 0.60, 15, 165
    mid = (r0 + r1) / 2
    e = math.radians(end)
    base = (mid * math.cos(e), mid * math.sin(e))
    radial = (math.cos(e), math.sin(e))
    tangent = (math.sin(e), -math.cos(e))  # clockwise
    half = 0.27
    tip = (base[0] + tangent[0] * 0.36, base[1] + tangent[1] * 0.36)
    head = triangle((base[0] + radial[0] * half, base[1] + radial[1] * half),
                    (base[0] - radial[0] * half, base[1] - radial[1] * half), tip)
    return union(ring_segment(0, -0.08, r0, r1, end, start), lambda u, v: head(u, v + 0.08))


def speaker(with_waves):
    body = box(-0.62, -0.2, -0.34, 0.2)
    cone = lambda u, v: -0.36 <= u <= 0.02 and abs(v) <= 0.2 + (u + 0.36) / 0.38 * 0.36
    if with_waves:
        return union(body, cone, ring_segment(0.02, 0, 0.22, 0.33, -50, 50), ring_segment(0.02, 0, 0.44, 0.55, -50, 50))
    return union(body, cone, thick_line((0.22, -0.26), (0.66, 0.26), 0.075), thick_line((0.22, 0.26), (0.66, -0.26), 0.075))


ICONS = {
    "ControlPad": pad,
    "IconGo": union(triangle((-0.42, -0.56), (-0.42, 0.56), (0.6, 0))),
    "IconBrake": union(triangle((0.42, -0.56), (0.42, 0.56), (-0.6, 0))),
    "IconLeanForward": arc_arrow(),
    "IconLeanBack": mirrored(arc_arrow()),
    "IconPause": union(box(-0.4, -0.5, -0.12, 0.5), box(0.12, -0.5, 0.4, 0.5)),
    "IconSoundOn": speaker(True),
    "IconSoundOff": speaker(False),
}



# The store's icons: a coin, the three upgrade items and the video that pays for a coin pack.
def coin(u, v, scale=1.0):
    """A minted coin seen face on: a milled rim, a bevel lit from the upper left, a sunken face
    and a raised star struck in the middle."""
    u, v = u / scale, v / scale
    r = math.hypot(u, v)
    if r > 0.92:
        return 0.0
    if r > 0.84:
        # Milling: notches round the edge.
        return 0.75 if math.degrees(math.atan2(v, u)) % 12 < 5 else 1.0
    if r > 0.68:
        # The bevel: brighter towards the light.
        return 0.8 + 0.2 * max(0.0, (-u + v) / (r * math.sqrt(2)))
    if star(u / 0.55, v / 0.55 - 0.02):
        return 1.0
    return 0.62


def engine(u, v):
    """A single-cylinder engine from the side: the crankcase below, the finned barrel and the head
    above, and the spark plug on top."""
    case = rounded_square_distance(u / 0.85, (v + 0.52) / 0.36, 1.0, 0.45) <= 0
    if case:
        # The clutch cover, a darker round on the case.
        return 0.7 if math.hypot(u + 0.3, v + 0.52) < 0.22 else 1.0
    for k in range(5):
        y = -0.12 + 0.16 * k
        half = 0.58 - 0.04 * k
        if y - 0.05 <= v <= y + 0.05 and abs(u) <= half:
            return 1.0
    if abs(u) <= 0.2 and -0.16 <= v <= 0.62:
        return 0.8  # the barrel behind the fins
    if abs(u) <= 0.07 and 0.62 <= v <= 0.86:
        return 1.0  # the plug
    return 0.0


def free_coins(u, v):
    """Free coins: a coin with a video's play badge over its lower right."""
    bu, bv = u - 0.42, v + 0.42
    d = rounded_square_distance(bu, bv * 1.25, 0.5, 0.16)
    if d <= 0:
        return 0.0 if triangle((-0.14, -0.2), (-0.14, 0.2), (0.22, 0))(bu, bv) else 1.0
    if d <= 0.1:
        return 0.0  # a gap round the badge
    return coin(u + 0.16, v - 0.16, 0.82)


def tyre(u, v):
    r = math.hypot(u, v)
    a = math.degrees(math.atan2(v, u)) % 30
    # A thick tyre with tread blocks round its outside, a rim gap and a hub with three spokes.
    if 0.56 <= r <= 0.8 or (0.8 < r <= 0.93 and a < 15):
        return 1.0
    if r <= 0.18:
        return 1.0
    spoke = any(thick_line((0, 0), (0.56 * math.cos(t), 0.56 * math.sin(t)), 0.06)(u, v)
                for t in (math.pi / 2, math.pi / 2 + 2.094, math.pi / 2 + 4.189))
    return 1.0 if spoke else 0.0


def spring(u, v):
    ends = box(-0.5, 0.68, 0.5, 0.84)(u, v) or box(-0.5, -0.84, 0.5, -0.68)(u, v)
    zig = [(-0.4, 0.68), (0.4, 0.45), (-0.4, 0.22), (0.4, -0.01), (-0.4, -0.24), (0.4, -0.47), (-0.4, -0.68)]
    coil = any(thick_line(zig[i], zig[i + 1], 0.08)(u, v) for i in range(len(zig) - 1))
    return 1.0 if ends or coil else 0.0


def video(u, v):
    d = rounded_square_distance(u, v * 1.35, 0.9, 0.25)
    if d > 0:
        return 0.0
    return 0.0 if triangle((-0.25, -0.35), (-0.25, 0.35), (0.38, 0))(u, v) else 1.0


def star(u, v):
    """A five-pointed star, a point up, its arms full enough to show at button size."""
    a = math.atan2(v + 0.06, u)
    r = math.hypot(u, v + 0.06)
    # The star's edge: between the outer points (radius 0.95) and the inner corners (0.45).
    k = (math.degrees(a) - 90) % 72 / 72
    t = abs(k - 0.5) * 2  # 1 at a point, 0 between two
    outer, inner = 0.95, 0.45
    # Straight edges from corner to point, in polar form.
    ang = math.radians(36 * (1 - t))
    p = (outer * math.cos(0), outer * math.sin(0))
    q = (inner * math.cos(math.radians(36)), inner * math.sin(math.radians(36)))
    dx, dy = q[0] - p[0], q[1] - p[1]
    # Where the ray at `ang` from the centre meets the edge p-q.
    det = math.cos(ang) * dy - math.sin(ang) * dx
    edge = (p[0] * dy - p[1] * dx) / det if det else outer
    return 1.0 if r <= edge else 0.0


def ring(u, v):
    """A round ring: the revive offer's countdown, which empties as its time runs out."""
    return 1.0 if 0.68 <= math.hypot(u, v) <= 0.96 else 0.0


def garage_coin(u, v):
    """The garage coins: a hex nut, so the garage's wallet never reads as the round coins."""
    # Flat-sided hexagon of circumradius 0.92 with a round hole.
    for k in range(6):
        a = math.radians(30 + 60 * k)
        if u * math.cos(a) + v * math.sin(a) > 0.8:
            return 0.0
    return 0.0 if math.hypot(u, v) < 0.36 else 1.0


ICONS.update({
    "IconStar": star,
    "IconRing": ring,
    "IconCoin": coin,
    "IconGarageCoin": garage_coin,
    "IconEngine": engine,
    "IconFreeCoins": free_coins,
    "IconTyre": tyre,
    "IconSpring": spring,
    "IconVideo": video,
})

# Drawn over the level: outlined, and the pad in its own colours.
OVER_THE_LEVEL = ("IconGo", "IconBrake", "IconLeanForward", "IconLeanBack", "IconPause", "IconSoundOn", "IconSoundOff")

if __name__ == "__main__":
    for name, shape in ICONS.items():
        if name == "ControlPad":
            pixels = render_rgba(shape)
        elif name in OVER_THE_LEVEL:
            pixels = outlined(render(shape))
        else:
            pixels = render(shape)
        write_png(content_dir.path("textures/%s.png" % name), pixels)
