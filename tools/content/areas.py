"""Writes each area's look (content/templates/): Area_<Area> (sun, sky, fog, ambient light),
Ground_<Area> (the track's surface), Pit_<Area> (what a gap shows), Backdrop_<Area> (48 m of
surroundings repeated along the course) and its scenery sets Scenery_* for the airport, the
jungle, the water and the sky. How a level places them: content/levels/README.md.

The Atmosphere of Area_<Area> gives the scene its sky (the level camera clears to it), fog and
ambient light; its child Sun carries the Light, turned to the sun's angle. The level music
follows the level's name (the level controller's table), not these templates.
Scenery stays cheap: every part is a draw, so a backdrop strip has at most a handful and a set a
few boxes, cylinders and balls, on the built-in surfaces.
Run from the repository root: python3 tools/content/areas.py
"""
from builder import (Template, bobbing, drifting, floating, leaning, pulsing, random_textures, spinning, surface,
                     turning_sky)

STRIP = 48


def area(name, sun_euler, sun_color, sun_intensity, ambient, fog_color, fog_start, fog_end, top, horizon, below):
    t = Template("Area_" + name, components=[{
        "type": "Atmosphere", "ambient": ambient, "fog": True, "fogColor": fog_color, "fogStart": fog_start,
        "fogEnd": fog_end, "skyTop": top, "skyHorizon": horizon, "skyBelow": below}])
    t.add("Sun", euler=sun_euler, components=[{"type": "Light", "color": sun_color, "intensity": sun_intensity}])
    return t


def ground(name, top, side):
    """The track's look: `top` and `side` (its walls) are surface() fields; the level sets the
    profile."""
    return Template("Ground_" + name, components=[
        {"type": "MeshRenderer", "primitive": "None", **top, "sideTexture": side["texture"], "sideColor": side["color"]},
        {"type": "MeshCollider", "friction": 0.9},
        {"type": "Track", "profile": [[0, 0], [1, 0]], "width": 6, "depth": 7.5}])


def pit(name, parts):
    """What a gap shows: (part name, centre, size, look) boxes, each made as wide as the gap."""
    t = Template("Pit_" + name)
    for part_name, position, size, look in parts:
        part(t, part_name, position, size, look)
    return t


def tethered(t, balloon, height, radius):
    """A line from under the balloon down to the ground `height` below its middle; it moves with
    the balloon."""
    t.add("Tether", parent=balloon, components=[
        {"type": "MeshRenderer", "primitive": "Tube", "size": [0.05, 0, 0], "segments": 6,
         "paths": [[[0, -radius, 0], [0, -height, 0]]], "color": [0.9, 0.9, 0.9, 1]}])


def part(t, name, position, size, look, primitive="Box", euler=None, parent=None):
    """A drawn part, no collider; `look` is a colour or surface() fields. A sphere is a unit ball
    scaled to `size` (so it may be squashed): give it no children."""
    fields = look if isinstance(look, dict) else {"color": list(look)}
    scale = None
    if primitive == "Sphere":
        size, scale = (1, 1, 1), size
    return t.add(name, parent=parent, position=position, euler=euler, scale=scale,
                 components=[{"type": "MeshRenderer", "primitive": primitive, "size": list(size), **fields}])


def band(t, name, z0, z1, top, look):
    """Ground across the strip from z0 to z1, its surface at height `top`."""
    part(t, name, (STRIP / 2, top - 0.5, (z0 + z1) / 2), (STRIP, 1, z1 - z0), look)


# --- Airport: tarmac, grass, a taxiway with its lights, hangars, a tower and planes. ---------

TARMAC = [0.36, 0.37, 0.4, 1]
WALL = [0.78, 0.76, 0.72, 1]
HANGAR = [0.66, 0.7, 0.76, 1]
ROOF = [0.45, 0.5, 0.58, 1]
GLASS = [0.45, 0.7, 0.85, 1]
STRIPE = [0.95, 0.85, 0.3, 1]
PAINT = surface("Metal", 0, [0.93, 0.94, 0.96, 1])


def airport():
    # The sky is one colour, that of the camera's own background.
    sky = [0.55, 0.74, 0.93, 1]
    look = area("Airport", sun_euler=[50, 35, 0], sun_color=[1, 0.96, 0.9, 1], sun_intensity=1.05,
                ambient=[0.45, 0.47, 0.52, 1], fog_color=[0.62, 0.74, 0.86, 1], fog_start=60, fog_end=400,
                top=sky, horizon=sky, below=sky)
    turning_sky(look, speed=2)
    out = [look, ground("Airport", surface("Asphalt", 6, TARMAC), surface("Concrete", 0, WALL)),
           # An earth floor (drawn only, the fall volume lies just under it) and a concrete back
           # wall up to the grass, just in front of the verge's face.
           pit("Airport", [("Floor", (0, -7.4, 0), (1, 1, 6), surface("Earth", 3)),
                           ("Wall", (0, -3.53, 3.2), (1, 6.94, 0.5), surface("Concrete", 3, WALL))])]

    # Behind the track a grass verge, the taxiway with a dashed centre line and blue edge lights on
    # posts, then grass up to the hangars; in front, the lower field.
    b = Template("Backdrop_Airport")
    grass = surface("Grass", 6)
    for i, x in enumerate((12, 36)):
        part(b, "GrassVerge_%d" % i, (x, -0.55, 6.5), (24, 1, 7), grass)
        part(b, "Taxiway_%d" % i, (x, -0.5, 18), (24, 1, 16), surface("Asphalt", 4, TARMAC))
        for j, z in enumerate((38, 62)):
            part(b, "Grass_%d_%d" % (i, j), (x, -0.55, z), (24, 1, 24), grass)
        for j, z in enumerate((-38, -14)):
            part(b, "GrassFront_%d_%d" % (i, j), (x, -6.5, z), (24, 1, 24), grass)
    for i, x in enumerate((4, 20, 36)):
        part(b, "RunwayStripe_%d" % i, (x, 0.02, 18), (8, 0.06, 0.5), STRIPE)
    for i, x in enumerate((10, 34)):
        post = part(b, "RunwayLight_%d" % i, (x, 0.2, 9.4), (0.07, 0.4, 0.07), surface("Metal", 0, [0.55, 0.57, 0.6, 1]),
                    primitive="Cylinder")
        part(b, "Lens", (0, 0.24, 0), (0.16, 0.09, 0.16), [0.3, 0.45, 0.95, 1], primitive="Cylinder", parent=post)
    out.append(b)

    h = Template("Scenery_Hangar")
    part(h, "Hangar", (0, 6, 42), (30, 12, 16), surface("Corrugated", 4, HANGAR))
    part(h, "HangarRoof", (0, 12.5, 42), (31, 1.2, 17), surface("Metal", 6, ROOF))
    part(h, "HangarDoor", (0, 4.5, 33.9), (20, 9, 0.2), surface("Corrugated", 3, [0.32, 0.34, 0.38, 1]))
    random_textures(h, ["HangarDoor"], ["Corrugated", "Metal", "Corrugated"])
    out.append(h)

    t = Template("Scenery_Tower")
    part(t, "Tower", (0, 11, 28), (4, 22, 4), surface("Concrete", 4, WALL))
    part(t, "TowerCab", (0, 23, 28), (7, 3, 7), GLASS)
    spinning(t, "TowerRadar", (0, 25.1, 28), (3, 0.4, 0.6), [0.85, 0.85, 0.9, 1], speed=(0, 60, 0))
    pulsing(t, "TowerBeacon", (0, 25.8, 28), (0.5, 0.5, 0.5), [1, 0.2, 0.15, 1])
    out.append(t)

    p = Template("Scenery_Plane")
    part(p, "PlaneBody", (0, 2.5, 22), (24, 3, 3), PAINT)
    part(p, "PlaneWing", (1, 2.2, 22), (6, 0.3, 22), PAINT)
    part(p, "PlaneTail", (-11, 5, 22), (3, 4, 0.3), surface("Metal", 0, [0.2, 0.45, 0.85, 1]))
    out.append(p)

    # Things in the air over the field.
    for name, add in (("Blimp", lambda t: drifting(t, "Blimp", (0, 28, 60), (8, 24, 8), [0.9, 0.9, 0.92, 1],
                                                   move=(1.5, 0, 0), euler=(0, 0, 90))),
                      # Balloons on their tethers, low enough to stay under the HUD's top band.
                      ("Balloon", lambda t: tethered(t, bobbing(t, "Balloon", (0, 5.5, 14), (2.4, 2.4, 2.4),
                                                                [0.95, 0.3, 0.3, 1]), 5.5, 1.2)),
                      ("FloatingBalloon", lambda t: tethered(t, floating(t, "Balloon", (0, 6, 16), (2, 2, 2),
                                                                         [0.95, 0.85, 0.2, 1]), 6, 1)),
                      ("Windsock", lambda t: leaning(t, "Windsock", (0, 3.5, 5), (0.25, 0.25, 1.4),
                                                     [1, 0.45, 0.1, 1]))):
        t = Template("Scenery_" + name)
        add(t)
        out.append(t)
    # The apron's own hazards: an aircraft tyre rolled across and a runaway baggage cart.
    out.append(flung("RollingTyre", "Cylinder", (1.1, 0.5, 1.1), surface("Metal", 0, (0.12, 0.12, 0.13, 1)),
                     height=0.6, euler=(0, 0, 90)))
    out.append(flung("BaggageCart", "Box", (1.4, 0.9, 1.0), surface("Metal", 0, (0.2, 0.45, 0.85, 1))))
    return out


def thrown(t, name, body, lead=8.0, z=2.5, height=0.5, euler=None):
    """A loose thing at the far edge of the track and a trigger `lead` metres before it: a rider
    entering the trigger has it flung across the track towards the camera (as the thrown ball)."""
    thing = t.add(name, tag="Obstacle", position=(0, height, z), euler=euler, components=body)
    t.add(name + "_Trigger", position=(-lead, 2.5, 0), components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [1, 5, 6]},
        {"type": "Thrower", "BallRigidBody": {"component": [thing, "RigidBody"]}}])
    return thing


def flung(name, shape, size, look, mass=400.0, height=None, euler=None):
    """Hazard_NAME: one loose body of `shape` flung across the track as the thrown ball is."""
    collider = {"Sphere": {"type": "SphereCollider", "radius": size[0] / 2},
                "Box": {"type": "BoxCollider", "size": list(size)},
                "Cylinder": {"type": "CapsuleCollider", "radius": size[0] / 2, "height": size[1], "direction": 1}}[shape]
    h = Template("Hazard_" + name)
    thrown(h, name, [{"type": "RigidBody", "mass": mass, "angularDrag": 0.4}, collider,
                     {"type": "MeshRenderer", "primitive": shape, "size": list(size), **look}],
           height=height if height is not None else size[1] / 2 + 0.05, euler=euler)
    return h


# --- Jungle: an earth trail through the forest floor, trees, rocks and pools, a green haze. ---

LEAF = [0.55, 0.78, 0.45, 1]
DARK_LEAF = [0.36, 0.56, 0.32, 1]
BARK = surface("Earth", 2, [0.62, 0.48, 0.38, 1])
MOSSY = [0.5, 0.55, 0.46, 1]
POOL = [0.28, 0.5, 0.48, 0.92]


def tree(t, name, x, z, height, crown, lean=0):
    """A trunk and a crown of two overlapping leafy balls."""
    trunk = part(t, name, (x, height / 2, z), (0.9, height, 0.9), BARK, primitive="Cylinder", euler=(0, 0, lean))
    part(t, "Crown", (0, height / 2, 0), (crown, crown * 0.7, crown), surface("Grass", 3, LEAF), primitive="Sphere",
         parent=trunk)
    part(t, "Crown2", (crown * 0.3, height / 2 - crown * 0.25, crown * 0.2), (crown * 0.7, crown * 0.5, crown * 0.7),
         surface("Grass", 3, DARK_LEAF), primitive="Sphere", parent=trunk)
    return trunk


def jungle():
    out = [area("Jungle", sun_euler=[38, -30, 0], sun_color=[1, 0.9, 0.7, 1], sun_intensity=0.95,
                ambient=[0.4, 0.5, 0.38, 1], fog_color=[0.62, 0.75, 0.6, 1], fog_start=25, fog_end=230,
                top=[0.32, 0.55, 0.62, 1], horizon=[0.66, 0.78, 0.64, 1], below=[0.22, 0.32, 0.2, 1]),
           ground("Jungle", surface("Earth", 1.5), surface("Earth", 0, [0.72, 0.62, 0.52, 1])),
           # A muddy pool fills the pit, under earth banks.
           pit("Jungle", [("Pool", (0, -3.2, 0), (1, 0.2, 6), surface("Water", 4, [0.3, 0.4, 0.32, 1])),
                          ("Bank", (0, -3.53, 3.2), (1, 6.94, 0.5), surface("Earth", 3, [0.6, 0.5, 0.42, 1]))])]

    # The forest floor behind and in front of the trail, ferns along its edge and a dark wall of
    # crowns at the back that the haze swallows.
    b = Template("Backdrop_Jungle")
    floor = surface("Grass", 5, [0.62, 0.75, 0.5, 1])
    band(b, "Floor", 3, 27, -0.05, floor)
    band(b, "FloorBack", 27, 75, 0.4, surface("Grass", 7, [0.5, 0.64, 0.42, 1]))
    band(b, "FloorFront", -50, -2, -6, floor)
    part(b, "Fern", (21, 0.2, 4.8), (3.6, 1.8, 2.5), surface("Grass", 2, DARK_LEAF), primitive="Sphere")
    part(b, "Canopy", (24, 10, 78), (52, 24, 8), surface("Grass", 8, [0.3, 0.45, 0.28, 1]), primitive="Sphere")
    out.append(b)

    t = Template("Scenery_JungleTrees")
    tree(t, "Tree_0", 0, 9, 11, 7)
    tree(t, "Tree_1", 10, 18, 14, 9, lean=4)
    out.append(t)

    r = Template("Scenery_JungleRocks")
    for i, (x, z, size) in enumerate(((0, 6, (3.2, 2.2, 2.6)), (3.5, 7.5, (2.2, 1.5, 2)), (-2.8, 8.5, (2.6, 3.4, 2.4)))):
        part(r, "Rock_%d" % i, (x, size[1] * 0.3, z), size, surface("Stone", 2, MOSSY), primitive="Sphere",
             euler=(0, 25 * i, 8 * i))
    out.append(r)

    # A still pool behind the trail with stones round it and a log across one end.
    p = Template("Scenery_JunglePool")
    part(p, "Water", (0, 0.0, 12), (16, 0.1, 9), surface("Water", 4, POOL))
    for i, (x, z) in enumerate(((-8, 10), (7.5, 15), (-3, 16.8), (8.2, 8.6))):
        part(p, "Stone_%d" % i, (x, 0.2, z), (1.6, 0.9, 1.3), surface("Stone", 2, MOSSY), primitive="Sphere")
    part(p, "Log", (-6, 0.35, 13), (0.7, 6, 0.7), BARK, primitive="Cylinder", euler=(90, 30, 0))
    floating(p, "Leaf", (2, 0.1, 11), (0.9, 0.05, 0.9), DARK_LEAF, rate=0.2, primitive="Cylinder")
    out.append(p)

    # Vines hanging from a low branch on the trail's far side, swaying in the wind.
    v = Template("Scenery_JungleVines")
    part(v, "Bough", (0, 7.2, 6), (13, 0.7, 0.7), BARK, euler=(0, 0, 5))
    for i, x in enumerate((-4, 0, 4)):
        vine = v.add("Vine_%d" % i, position=(x, 7.0 + x * 0.09, 5.6), components=[
            {"type": "pingPongRotate", "InvokeTime": [1.5 + i * 0.4, 3 + i * 0.5], "rotateSpeed": 8 + i,
             "catchUpSpeed": 0.8}])
        length = 2.6 + (i % 2) * 1.4
        part(v, "Strand", (0, -length / 2, 0), (0.16, length, 0.16), surface("Grass", 1, DARK_LEAF),
             primitive="Cylinder", parent=vine)
        part(v, "Tuft", (0, -length, 0), (0.9, 0.7, 0.9), surface("Grass", 1, LEAF), primitive="Sphere", parent=vine)
    out.append(v)

    # A log rolling down off the bank across the trail.
    h = Template("Hazard_RollingLog")
    thrown(h, "RollingLog", [
        {"type": "RigidBody", "mass": 400.0, "angularDrag": 0.3},
        {"type": "CapsuleCollider", "radius": 0.35, "height": 3.2, "direction": 1},
        {"type": "MeshRenderer", "primitive": "Capsule", "size": [0.7, 3.2, 0.7], **surface("Earth", 0, BARK["color"])}],
        height=0.4, euler=(0, 0, 90))
    out.append(h)
    out.append(flung("RollingBoulder", "Sphere", (1.0, 1.0, 1.0), surface("Earth", 0, MOSSY), mass=600.0))
    return out


# --- Water: a pier of planks on piles over the sea, boats, buoys and islands. ----------------

SEA = [0.25, 0.48, 0.66, 1]
SAND = surface("Concrete", 4, [0.95, 0.86, 0.64, 1])
WHITE_PAINT = surface("Metal", 0, [0.95, 0.95, 0.93, 1])


def water():
    out = [area("Water", sun_euler=[55, 20, 0], sun_color=[1, 0.97, 0.9, 1], sun_intensity=1.15,
                ambient=[0.5, 0.55, 0.62, 1], fog_color=[0.74, 0.86, 0.94, 1], fog_start=60, fog_end=480,
                top=[0.18, 0.45, 0.85, 1], horizon=[0.76, 0.88, 0.96, 1], below=[0.2, 0.4, 0.55, 1]),
           ground("Water", surface("Planks", 3), surface("Planks", 0, [0.6, 0.52, 0.46, 1])),
           # Between the pier's ends the sea shows, at the sea's level.
           pit("Water", [("Sea", (0, -1.9, 0), (1, 1, 6.5), surface("Water", 5, SEA))])]

    # The sea all round, lower than the deck, with the pier's piles standing in it in front.
    b = Template("Backdrop_Water")
    sea = surface("Water", 5, SEA)
    band(b, "Sea", 3, 51, -1.4, sea)
    band(b, "SeaFar", 51, 147, -1.4, surface("Water", 9, SEA))
    band(b, "SeaFront", -50, -2, -1.4, sea)
    for i in range(2):
        part(b, "Pile_%d" % i, (12 + 24 * i, -1.6, -3.25), (0.45, 3.4, 0.45), surface("Planks", 0, [0.5, 0.42, 0.36, 1]),
             primitive="Cylinder")
    out.append(b)

    # A fishing boat at anchor, rocking on the swell.
    s = Template("Scenery_WaterBoat")
    boat = s.add("Hull", position=(0, -1.2, 20), components=[
        {"type": "TrignometricMovement", "CheckForSin_Y_Move": True, "MovementDistance": [0, 0.25, 0],
         "MovementFrequency": [0, 0.9, 0], "CheckForSin_Z_Rotate": True, "CheckForSin_X_Rotate": True,
         "RoationAngle": [2, 0, 4], "RotationFrequency": [0.7, 0, 0.8]}])
    part(s, "Keel", (0, 0, 0), (9, 1.6, 3), surface("Planks", 0, [0.85, 0.3, 0.25, 1]), parent=boat)
    part(s, "Deck", (0, 0.85, 0), (9.2, 0.15, 3.1), surface("Planks", 2), parent=boat)
    part(s, "Cabin", (-1.5, 1.9, 0), (3, 2, 2.2), WHITE_PAINT, parent=boat)
    part(s, "Mast", (2, 3.5, 0), (0.2, 5.5, 0.2), surface("Planks", 0), primitive="Cylinder", parent=boat)
    part(s, "Flag", (2.5, 5.9, 0), (0.9, 0.5, 0.05), [0.2, 0.4, 0.9, 1], parent=boat)
    out.append(s)

    # Channel buoys drifting on the swell, one with a blinking top light.
    y = Template("Scenery_WaterBuoys")
    for i, (x, z, color) in enumerate(((0, 7, [0.95, 0.2, 0.15, 1]), (14, 9, [0.2, 0.75, 0.3, 1]),
                                       (-12, 12, [0.95, 0.8, 0.2, 1]))):
        floating(y, "Buoy_%d" % i, (x, -1.1, z), (0.9, 1.6, 0.9), color, rate=0.3 + 0.1 * i, primitive="Capsule")
    pulsing(y, "BuoyLight", (0, 0.1, 7), (0.35, 0.35, 0.35), [1, 0.95, 0.6, 1], amount=0.12, rate=3)
    out.append(y)

    # An island off shore: a sandy mound, palms and rocks.
    n = Template("Scenery_WaterIsland")
    part(n, "Mound", (0, -2.4, 70), (46, 7, 26), SAND, primitive="Sphere")
    part(n, "Hill", (-5, -0.5, 74), (20, 9, 14), surface("Grass", 5, [0.7, 0.85, 0.5, 1]), primitive="Sphere")
    for i, (x, z, h) in enumerate(((6, 64, 8), (-11, 67, 9))):
        palm = part(n, "Palm_%d" % i, (x, 0.4 + h / 2, z), (0.6, h, 0.6), BARK, primitive="Cylinder",
                    euler=(0, 0, 6 - 5 * i))
        part(n, "Fronds", (0, h / 2, 0), (5, 1.2, 5), surface("Grass", 2, LEAF), primitive="Sphere", parent=palm)
    part(n, "Rock", (17, -0.6, 60), (5, 3, 4), surface("Stone", 3, [0.8, 0.78, 0.74, 1]), primitive="Sphere")
    out.append(n)

    # A jetty behind the course with a boat shed and a lamp post.
    j = Template("Scenery_WaterJetty")
    part(j, "Deck", (0, -0.3, 16), (5, 0.3, 22), surface("Planks", 3))
    for i, z in enumerate((8, 22)):
        for side, x in (("L", -2.3), ("R", 2.3)):
            part(j, "Post_%d%s" % (i, side), (x, -1.6, z), (0.35, 2.6, 0.35), surface("Planks", 0, [0.5, 0.42, 0.36, 1]),
                 primitive="Cylinder")
    part(j, "Shed", (0, 1.6, 24), (4.6, 3.5, 5), surface("Planks", 2, [0.75, 0.85, 0.95, 1]))
    part(j, "ShedRoof", (0, 3.6, 24), (5.2, 0.4, 5.6), surface("Metal", 0, [0.7, 0.25, 0.2, 1]))
    part(j, "Lamp", (2.2, 1.7, 8), (0.15, 4, 0.15), surface("Metal", 0, [0.3, 0.3, 0.32, 1]), primitive="Cylinder")
    out.append(j)
    # The pier's own hazards: a barrel rolled off the planks and a buoy washed across them.
    out.append(flung("RollingBarrel", "Cylinder", (0.8, 1.0, 0.8), surface("Wood", 0, (0.75, 0.5, 0.3, 1)),
                     height=0.45, euler=(0, 0, 90)))
    out.append(flung("WashedBuoy", "Sphere", (0.9, 0.9, 0.9), surface("Metal", 0, (0.95, 0.3, 0.2, 1))))
    return out


# --- Sky: floating stone above a sea of clouds, drifting clouds and floating islands. ---------

CLOUD = [0.97, 0.97, 1.0, 1]
STONE = [0.84, 0.76, 0.66, 1]


def cloud(t, name, position, size, move):
    """Three soft balls drifting together."""
    root = t.add(name, position=position, components=[
        {"type": "AutoMoveAndRotate", "moveUnitsPerSecond": {"value": list(move), "space": "World"},
         "rotateDegreesPerSecond": {"value": [0, 0, 0], "space": "Self"}}])
    for i, (dx, dy, k, h) in enumerate(((0, 0, 0.6, 1), (-0.3, -0.15, 0.5, 0.75), (0.32, -0.1, 0.45, 0.7))):
        part(t, "Puff_%d" % i, (dx * size[0], dy * size[1], 0), (size[0] * k, size[1] * h, size[2] * k), CLOUD,
             primitive="Sphere", parent=root)
    return root


def sky():
    out = [area("Sky", sun_euler=[32, 40, 0], sun_color=[1, 0.97, 0.92, 1], sun_intensity=1.2,
                ambient=[0.56, 0.58, 0.68, 1], fog_color=[0.84, 0.88, 0.96, 1], fog_start=70, fog_end=520,
                top=[0.1, 0.28, 0.72, 1], horizon=[0.84, 0.88, 0.96, 1], below=[0.93, 0.94, 0.98, 1]),
           ground("Sky", surface("Stone", 4, STONE), surface("Stone", 0, [0.62, 0.58, 0.56, 1])),
           # A gap opens onto the clouds far below: its pit draws nothing.
           pit("Sky", [])]

    # The cloud sea far below, its tops in soft mounds.
    b = Template("Backdrop_Sky")
    band(b, "CloudSea", -60, 36, -42, {"color": CLOUD})
    band(b, "CloudSeaFar", 36, 180, -42, {"color": CLOUD})
    for i, (x, z, w) in enumerate(((12, -10, 30), (36, 60, 40))):
        part(b, "CloudTop_%d" % i, (x, -42, z), (w, 9, w * 0.6), {"color": CLOUD}, primitive="Sphere")
    out.append(b)

    # Clouds drifting slowly past behind the course.
    c = Template("Scenery_SkyClouds")
    cloud(c, "Cloud_0", (0, 6, 24), (12, 4, 6), move=(0.6, 0, 0))
    cloud(c, "Cloud_1", (22, 14, 46), (18, 6, 8), move=(0.4, 0, 0))
    cloud(c, "Cloud_2", (-16, -6, 30), (14, 5, 7), move=(0.5, 0, 0))
    out.append(c)

    # A floating island: a stone slab with a rocky root under it and a tree, bobbing gently.
    p = Template("Scenery_SkyIsland")
    island = p.add("Island", position=(0, 2, 34), components=[
        {"type": "TrignometricMovement", "CheckForSin_Y_Move": True, "MovementDistance": [0, 0.8, 0],
         "MovementFrequency": [0, 0.35, 0]}])
    part(p, "Slab", (0, 0, 0), (16, 2, 10), surface("Stone", 4, STONE), parent=island)
    part(p, "Turf", (0, 1.05, 0), (15.6, 0.2, 9.6), surface("Grass", 4), parent=island)
    part(p, "Root", (0, -3.2, 0), (12, 7, 8), surface("Stone", 3, [0.7, 0.66, 0.62, 1]), primitive="Sphere", parent=island)
    trunk = part(p, "Tree", (3, 3.5, 1), (0.6, 4.8, 0.6), BARK, primitive="Cylinder", parent=island)
    part(p, "Crown", (0, 2.6, 0), (4.5, 3.5, 4.5), surface("Grass", 2, LEAF), primitive="Sphere", parent=trunk)
    out.append(p)

    # A hot-air balloon riding the wind.
    a = Template("Scenery_SkyBalloon")
    balloon = a.add("Balloon", position=(0, 12, 20), components=[
        {"type": "TrignometricMovement", "CheckForSin_Y_Move": True, "MovementDistance": [0, 1.2, 0],
         "MovementFrequency": [0, 0.5, 0], "CheckForSin_Z_Rotate": True, "RoationAngle": [0, 0, 3],
         "RotationFrequency": [0, 0, 0.4]}])
    part(a, "Envelope", (0, 0, 0), (5, 6, 5), [0.95, 0.45, 0.2, 1], primitive="Sphere", parent=balloon)
    part(a, "Band", (0, 0.3, 0), (5.1, 1.2, 5.1), [0.98, 0.85, 0.25, 1], primitive="Cylinder", parent=balloon)
    part(a, "Basket", (0, -3.4, 0), (1.2, 1, 1.2), surface("Wood"), parent=balloon)
    out.append(a)

    # A windmill on a floating rock, its sails turning in the wind that blows up here.
    w = Template("Scenery_SkyWindmill")
    part(w, "Rock", (0, -1, 18), (7, 4, 6), surface("Stone", 3, STONE), primitive="Sphere")
    part(w, "Tower", (0, 4, 18), (2.4, 8, 2.4), surface("Concrete", 2, [0.95, 0.92, 0.85, 1]), primitive="Cylinder")
    part(w, "Cap", (0, 8.4, 18), (3, 1.2, 3), surface("Metal", 0, [0.6, 0.3, 0.25, 1]), primitive="Sphere")
    sails = spinning(w, "Sails", (0, 7.4, 16.6), (0.4, 9, 0.2), [0.95, 0.95, 0.92, 1], speed=(0, 0, 45))
    part(w, "Sail2", (0, 0, 0), (9, 0.4, 0.2), [0.95, 0.95, 0.92, 1], parent=sails)
    out.append(w)

    # A crate the wind blows off the far edge of the platform and across the course.
    h = Template("Hazard_BlownCrate")
    thrown(h, "BlownCrate", [
        {"type": "RigidBody", "mass": 400.0, "angularDrag": 0.5},
        {"type": "BoxCollider", "size": [0.9, 0.9, 0.9]},
        {"type": "MeshRenderer", "primitive": "Box", "size": [0.9, 0.9, 0.9], **surface("Wood")}], height=0.46)
    out.append(h)
    out.append(flung("FallingStone", "Sphere", (0.9, 0.9, 0.9), surface("Concrete", 0, (0.7, 0.7, 0.72, 1)), mass=500.0))
    return out


ROUND = ("Sphere", "Cylinder", "Capsule")


def coarse(t):
    """Scenery is seen from afar: its round parts are cut into fewer segments than the bike's."""
    for entry in t.objects:
        for c in entry["components"]:
            if c["type"] == "MeshRenderer" and c.get("primitive") in ROUND:
                c.setdefault("segments", 12)
    return t


def main():
    for t in airport() + jungle() + water() + sky():
        coarse(t).write()


if __name__ == "__main__":
    main()
