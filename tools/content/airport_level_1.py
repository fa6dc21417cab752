"""Writes content/scenes/AirportLevel_1.json: the first level, an airport apron.

The course, left to right: a flat run-up, a kicker over a crate, a jump across a gap with a
crate in the pit, bumps, a kicker over a barrier, a ledge with steps down, rolling hills, a big
ramp and a long run down, a kicker over a crate, a second gap, more bumps and the climb to the
finish.
Run from the repository root: python3 tools/content/airport_level_1.py
"""
import math

from builder import (Objects, bobbing, camera_extras, comp, drifting, floating, held_ball, leaning, pulsing,
                     random_crates, random_textures, ref, spinning, swinging_barrier, thrown_ball, turning_sky)

# Colours tint the built-in textures: grey ones (Asphalt, Concrete, Metal, Corrugated) take
# their hue from here, Grass, Wood and Earth carry their own and are drawn as they are.
TARMAC = [0.36, 0.37, 0.4, 1]
WALL = [0.78, 0.76, 0.72, 1]
PLAIN = [1, 1, 1, 1]
HANGAR = [0.66, 0.7, 0.76, 1]
ROOF = [0.45, 0.5, 0.58, 1]
GLASS = [0.45, 0.7, 0.85, 1]
STRIPE = [0.95, 0.85, 0.3, 1]


def surface(texture, tiling=0, color=PLAIN):
    """The texture fields of a MeshRenderer: a built-in surface, laid over the world every
    `tiling` metres (0: by the mesh's own coordinates, one copy a face)."""
    fields = {"color": color, "texture": {"asset": "texture/" + texture}}
    if tiling:
        fields["tiling"] = tiling
    return fields



o = Objects()
gc = o.add("GameController", components=[{"type": "GameController",
                                          "SoundControllerprefab": {"template": "SoundController"},
                                          "UiPrefab": {"template": "HUD"}}])
o.add("StartPoint", tag="StartSpawnPoint", position=(0, 1.2, 0), euler=(0, 90, 0))

# Sun and camera rig: the camera sits behind the rig's origin, which follows the bike.
o.add("Sun", euler=(50, 35, 0), components=[{"type": "Light", "intensity": 1.05}])
# The rig runs a little ahead of the bike, so the bike stands left of the middle with the track
# ahead in view, and the camera is close enough for the bike to fill about a fifth of the width.
rig = o.add("CameraRig", position=(0, 2, 0), components=[{"type": "CameraController", "offset": [1.6, 1.0, 0]}])
o.add("Main Camera", parent=rig, tag="MainCamera", position=(0, 0.3, -6.2), euler=(12, 0, 0),
      components=[{"type": "Camera", "fieldOfView": 55, "farClipPlane": 600, "clearToSky": False,
                   "backgroundColor": [0.55, 0.74, 0.93, 1]}])
o.add("WorldCurve", components=[{"type": "CurveController", "EndX": 0.0005, "EndY": 0.0003, "SpeedToChange": 0.4,
                                  "TimeToChange": 6, "Distance": 30, "canUpdate": True}])


def densify(profile, step=3.0):
    """The world bend moves vertices, so long flat segments are cut into short ones."""
    out = [profile[0]]
    for (x0, y0), (x1, y1) in zip(profile, profile[1:]):
        n = max(1, int((x1 - x0) / step))
        for i in range(1, n + 1):
            t = i / n
            out.append((round(x0 + (x1 - x0) * t, 3), round(y0 + (y1 - y0) * t, 3)))
    return out


def towards(p, q, reach):
    """The point `reach` metres from p towards q, at most half way."""
    dx, dy = q[0] - p[0], q[1] - p[1]
    length = math.hypot(dx, dy)
    d = min(reach, length / 2)
    return (p[0] + dx / length * d, p[1] + dy / length * d)


def round_hollows(profile, reach=2.0, samples=6):
    """Rounds every corner where the ground turns upwards (the foot of a ramp), so that riding
    into it at speed bends the bike's path instead of bottoming its suspension out. Crests and
    lips stay sharp."""
    out = [profile[0]]
    for a, p, b in zip(profile, profile[1:], profile[2:]):
        slope_in = (p[1] - a[1]) / (p[0] - a[0])
        slope_out = (b[1] - p[1]) / (b[0] - p[0])
        if slope_out - slope_in < 0.05:
            if p[0] > out[-1][0] + 1e-3:
                out.append(p)
            continue
        start, end = towards(p, a, reach), towards(p, b, reach)
        for i in range(samples + 1):
            t = i / samples
            x = (1 - t) ** 2 * start[0] + 2 * (1 - t) * t * p[0] + t * t * end[0]
            y = (1 - t) ** 2 * start[1] + 2 * (1 - t) * t * p[1] + t * t * end[1]
            if x > out[-1][0] + 1e-3:
                out.append((round(x, 3), round(y, 3)))
    out.append(profile[-1])
    return out


def track(name, profile):
    """Tarmac on top; the front wall and the ends (the pit walls) are concrete."""
    profile = densify(round_hollows(profile))
    shape = {"type": "Track", "profile": [list(p) for p in profile], "width": 6, "depth": 7.5}
    renderer = {"type": "MeshRenderer", "primitive": "None", **surface("Asphalt", 6, TARMAC),
                "sideTexture": {"asset": "texture/Concrete"}, "sideColor": WALL}
    o.add(name, components=[renderer, {"type": "MeshCollider", "friction": 0.9}, shape])
    LATER.append(lambda: hard_ground(name, shape))


# Added after everything else, so that the objects above keep their ids.
LATER = []


def hard_ground(name, shape):
    """The same surface again as an obstacle: the wheels ride on either, but a head or frame that
    strikes the ground throws the rider. The crash switches off only this copy, so the bike and
    rider stay on the track."""
    o.add(name + "_Hard", tag="Obstacle", components=[{"type": "MeshCollider", "friction": 0.9}, dict(shape)])


def box(name, position, size, look, tag=None, collider=True, euler=None):
    """`look` is a colour or the fields of surface()."""
    fields = look if isinstance(look, dict) else {"color": look}
    parts = [{"type": "MeshRenderer", "primitive": "Box", "size": list(size), **fields}]
    if collider:
        parts.append({"type": "BoxCollider", "size": list(size)})
    return o.add(name, tag=tag, position=position, euler=euler, components=parts)


def bumps(start, end, height, step):
    points, x, up = [], start, False
    while x < end:
        points.append((x, height if up else 0))
        x += step
        up = not up
    return points


def hills(start, end, height, length, step=2.0):
    """Rolling ground: whole waves of `length` metres rising to `height`."""
    points, x = [], start
    while x <= end + 1e-6:
        points.append((round(x, 3), round(height * (1 - math.cos(2 * math.pi * (x - start) / length)) / 2, 3)))
        x += step
    return points


def kicker(x0, height=1.6, length=6.4, bend=3):
    """A ramp that curves up to a steep lip and drops straight back to the ground: it throws the
    bike high, so the rider has time in the air to lean, and the rear wheel, still on the steep
    top as the front leaves it, tips the nose down: unless the rider leans back, the bike lands
    on its nose."""
    points = [(round(x0 + length * t, 3), round(height * t ** bend, 3)) for t in (0, 0.2, 0.4, 0.55, 0.7, 0.8, 0.9, 1)]
    return points + [(round(x0 + length + 0.4, 3), 0)]


# Piece one: run-up, a kicker over a crate, a ramp to the lip of the first gap.
RUN_UP = [(-30, 0)] + kicker(21) + [(60, 0), (70, 2.5), (75, 2.5), (76, 2.8)]
# Piece two, across the gap: landing, bumps, a kicker over a barrier, a ledge with steps down,
# rolling hills, a big ramp and a long run down, a kicker over a crate, the lip of the second gap.
LANDING = ([(82, 1.2), (94, 0)] + bumps(100, 124, 0.25, 2.0) +
           [(124, 0)] + kicker(132) + [(168, 0), (184, 3), (196, 3), (198, 2), (206, 2),
            (208, 1), (216, 1), (218, 0), (228, 0)] + hills(230, 310, 1.6, 20) +
           [(330, 0), (350, 5), (360, 5), (390, 0)] + kicker(402) + [(440, 0), (450, 0),
            (458, 2), (460, 2.3)])
# Piece three: the second landing, a last rough stretch and the climb to the finish.
FINAL = [(465, 1.0), (475, 0)] + bumps(480, 500, 0.25, 2.0) + [(505, 0), (520, 3.5), (600, 3.5)]

track("Track_RunUp", RUN_UP)
track("Track_Landing", LANDING)
track("Track_Final", FINAL)


def height_at(x):
    for piece in (RUN_UP, LANDING, FINAL):
        for (x0, y0), (x1, y1) in zip(piece, piece[1:]):
            if x0 <= x <= x1:
                return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    raise ValueError("no track at x %s" % x)


# Obstacles: ride into one and the rider comes off. The crash switches the tagged collider off;
# a solid twin keeps the bike and rider from passing through.
def obstacle(name, position, size, look):
    crate = box(name, position, size, look, tag="Obstacle")
    LATER.append(lambda: o.add(name + "_Solid", parent=crate, components=[{"type": "BoxCollider", "size": list(size)}]))


CRATE = surface("Wood")
obstacle("Crate_AfterKicker", (40.5, 0.45, 0), (0.9, 0.9, 0.9), CRATE)
obstacle("Crate_InThePit", (80.4, -6.3, 0), (1.2, 1.2, 1.2), CRATE)
obstacle("Barrier_AfterKicker", (147.5, 0.5, 0), (0.4, 1.0, 2.5), surface("Metal", 0, [0.9, 0.2, 0.15, 1]))
obstacle("Crate_AfterLastKicker", (417.5, 0.45, 0), (0.9, 0.9, 0.9), CRATE)

# Fall-down volume under the whole course, the gap included.
o.add("FallDownCollider", tag="FallDownCollider", position=(285, -9, 0),
      components=[{"type": "BoxCollider", "isTrigger": True, "size": [700, 4, 40]}])
# What falls through the volume comes to rest on a hidden floor under it instead of falling for ever.
LATER.append(lambda: o.add("CatchFloor", position=(285, -16, 0), components=[{"type": "BoxCollider", "size": [800, 2, 40]}]))
# The two pits, seen through the gaps: an earth floor (drawn only, the fall volume lies just
# under it) and a concrete back wall up to the grass; the track's ends are their side walls.
for i, (x0, x1) in enumerate(((76, 82), (460, 465))):
    box("PitFloor_%d" % i, ((x0 + x1) / 2, -7.4, 0), (x1 - x0, 1, 6), surface("Earth", 3), collider=False)
    # Just in front of the grass verge's face, its top just under the grass.
    box("PitWall_%d" % i, ((x0 + x1) / 2, -3.53, 3.2), (x1 - x0, 6.94, 0.5), surface("Concrete", 3, WALL), collider=False)


# Checkpoints: the first child of each is where a revived bike starts again.
for i, x in ((1, 100), (2, 320)):
    cp = o.add("CheckPoint_%d" % i, position=(x, height_at(x) + 2, 0),
               components=[{"type": "BoxCollider", "isTrigger": True, "size": [1, 5, 6]},
                           {"type": "MeshRenderer", "primitive": "Cylinder", "size": [0.15, 4, 0.15],
                            "color": [0.2, 0.8, 0.3, 1]}])
    o.add("RespawnPoint", parent=cp, position=(0, -0.8, 0), euler=(0, 90, 0))

o.add("LevelComplete", position=(540, 5.5, 0),
      components=[{"type": "BoxCollider", "isTrigger": True, "size": [1, 5, 6]}])
# The finish line: a chequered strip across the track under a banner on two posts, open in
# between so that the close camera sees the bike through it.
box("FinishLine", (540, 3.51, 0), (0.8, 0.02, 6), surface("Checker", 0.8), collider=False)
for side, z in (("Near", -3.25), ("Far", 3.25)):
    box("FinishPost" + side, (540, 5.75, z), (0.2, 4.5, 0.2), surface("Metal", 0, [0.9, 0.9, 0.92, 1]), collider=False)
box("FinishBanner", (540, 7.7, 0), (0.4, 0.6, 6.7), surface("Checker", 0.6), collider=False)
# The celebration at the finish: rounds of fireworks over the line and confetti raining on it.
party = o.add("FinishCelebration", position=(541, 7.5, 0))
fireworks = o.add("Fireworks", parent=party, components=[{
    "type": "ParticleSystem", "look": "Spark", "maxParticles": 600, "lifetime": 1.3, "lifetimeVariation": 0.25,
    "speed": 6.5, "speedVariation": 0.2, "spread": 180, "startSize": 0.3, "endSize": 0.12, "gravity": [0, -2.5, 0],
    "drag": 1.2, "seed": 21,
    "colors": [[1, 0.3, 0.25, 1], [0.35, 1, 0.4, 1], [0.4, 0.6, 1, 1], [1, 0.85, 0.3, 1], [1, 0.45, 0.9, 1]]}])
confetti = o.add("Confetti", parent=party, position=(0, 1.5, 0), components=[{
    "type": "ParticleSystem", "look": "Flake", "maxParticles": 400, "lifetime": 4, "speed": 1.5, "spread": 60,
    "direction": [0, -1, 0], "area": [24, 1, 6], "startSize": 0.26, "endSize": 0.26, "gravity": [0, -3, 0],
    "drag": 1.5, "spinSpeed": 9, "seed": 22,
    "colors": [[0.95, 0.25, 0.3, 1], [0.25, 0.7, 0.95, 1], [1, 0.85, 0.2, 1], [0.4, 0.85, 0.35, 1], [0.9, 0.45, 0.9, 1],
               [1, 1, 1, 1]]}])
o.component(party, {"type": "FinishCelebration", "Fireworks": comp(fireworks, "ParticleSystem"),
                    "Confetti": comp(confetti, "ParticleSystem"), "BurstArea": [14, 4, 3], "Rounds": 10, "SparksPerBurst": 90,
                    "Interval": 0.35})


# Scenery: grass behind the apron, runway stripes, hangars, a control tower and a parked plane.
def tiles(name, x0, x1, z0, z1, y, look, size=24, depth=None):
    """Ground in tiles small enough for the world bend to curve smoothly. Neighbouring grounds
    share their tiles' corners, so the bend cannot open gaps between them."""
    depth = depth or size
    i = 0
    x = x0
    while x < x1:
        z = z0
        while z < z1:
            box("%s_%d" % (name, i), (x + size / 2, y - 0.5, z + depth / 2), (size, 1, depth), look, collider=False)
            i += 1
            z += depth
        x += size


GRASS = surface("Grass", 6)
# Behind the track: a strip of grass, a taxiway with a dashed centre line and blue edge lights on
# posts, then grass up to the hangars. In front, the lower field.
tiles("GrassVerge", -60, 636, 3, 10, -0.05, GRASS, depth=7)
tiles("Taxiway", -60, 636, 10, 26, 0, surface("Asphalt", 4, TARMAC), depth=16)
tiles("Grass", -60, 636, 26, 74, -0.05, GRASS)
tiles("GrassFront", -60, 636, -50, -2, -6, GRASS)
for i in range(38):
    box("RunwayStripe_%d" % i, (-20 + i * 16, 0.02, 18), (8, 0.06, 0.5), STRIPE, collider=False)
for i in range(28):
    x = -20 + i * 22
    post = o.add("RunwayLight_%d" % i, position=(x, 0.2, 9.4),
                 components=[{"type": "MeshRenderer", "primitive": "Cylinder", "size": [0.07, 0.4, 0.07],
                              **surface("Metal", 0, [0.55, 0.57, 0.6, 1])}])
    o.add("Lens", parent=post, position=(0, 0.24, 0),
          components=[{"type": "MeshRenderer", "primitive": "Cylinder", "size": [0.16, 0.09, 0.16],
                       "color": [0.3, 0.45, 0.95, 1]}])
CORRUGATED = surface("Corrugated", 4, HANGAR)
for i, x in enumerate((-5, 45, 120, 190, 290, 370, 450, 560)):
    box("Hangar_%d" % i, (x, 6, 42), (30, 12, 16), CORRUGATED, collider=False)
    box("HangarRoof_%d" % i, (x, 12.5, 42), (31, 1.2, 17), surface("Metal", 6, ROOF), collider=False)
    box("HangarDoor_%d" % i, (x, 4.5, 33.9), (20, 9, 0.2), surface("Corrugated", 3, [0.32, 0.34, 0.38, 1]),
        collider=False)
box("Tower", (150, 11, 28), (4, 22, 4), surface("Concrete", 4, WALL), collider=False)
box("TowerCab", (150, 23, 28), (7, 3, 7), GLASS, collider=False)
PAINT = surface("Metal", 0, [0.93, 0.94, 0.96, 1])
box("PlaneBody", (85, 2.5, 22), (24, 3, 3), PAINT, collider=False)
box("PlaneWing", (86, 2.2, 22), (6, 0.3, 22), PAINT, collider=False)
box("PlaneTail", (74, 5, 22), (3, 4, 0.3), surface("Metal", 0, [0.2, 0.45, 0.85, 1]), collider=False)

for add in LATER:
    add()

# Star targets: a clean full-throttle run takes about 33 s.
o.add("StarTargets", components=[{"type": "LevelStars", "ThreeStars": 38, "TwoStars": 48}])

# Hazards: a ball thrown across the flat after the steps down, an arm swinging over the flat after
# the hills. Placed so that the automatic rider, at its cruising speed, passes both.
swinging_barrier(o, x=316, ground=height_at(316), first=1.5)
thrown_ball(o, x=226, ground=height_at(226))
held_ball(o, (-8, 0.6, 2.2))

# Moving scenery, crate and door variety, the sky.
spinning(o, "TowerRadar", (150, 25.1, 28), (3, 0.4, 0.6), [0.85, 0.85, 0.9, 1], speed=(0, 60, 0))
pulsing(o, "TowerBeacon", (150, 25.8, 28), (0.5, 0.5, 0.5), [1, 0.2, 0.15, 1])
drifting(o, "Blimp", (20, 28, 60), (8, 24, 8), [0.9, 0.9, 0.92, 1], move=(1.5, 0, 0), euler=(0, 0, 90))
bobbing(o, "Balloon_0", (60, 9, 14), (2.4, 2.4, 2.4), [0.95, 0.3, 0.3, 1])
bobbing(o, "Balloon_1", (330, 12, 20), (2.4, 2.4, 2.4), [0.3, 0.5, 0.95, 1], rise=0.9, rate=0.8)
floating(o, "Balloon_2", (205, 10, 16), (2, 2, 2), [0.95, 0.85, 0.2, 1])
leaning(o, "Windsock", (96, 3.5, 5), (0.25, 0.25, 1.4), [1, 0.45, 0.1, 1])
random_crates(o, ["Crate_AfterKicker", "Crate_InThePit", "Crate_AfterLastKicker"],
              colors=[PLAIN, [0.82, 0.74, 0.66, 1], [1, 0.9, 0.78, 1]], texture="Wood",
              tints=[[1, 1, 1, 1], [1, 0.85, 0.75, 1], [0.85, 0.9, 1, 1], [0.2, 0.2, 0.2, 1]])
random_textures(o, ["HangarDoor_%d" % i for i in range(8)], ["Corrugated", "Metal", "Corrugated"])
turning_sky(o, speed=2)
camera_extras(o)

o.write("content/scenes/AirportLevel_1.json")
