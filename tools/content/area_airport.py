"""Writes the airport area's templates (content/templates/): Area_Airport (sun, turning sky),
Ground_Airport (the track's tarmac and concrete walls), Pit_Airport (what a gap shows),
Backdrop_Airport (48 m of grass, taxiway and lights, repeated along the course) and the scenery
sets Scenery_Hangar, Scenery_Tower, Scenery_Plane, Scenery_Blimp, Scenery_Balloon,
Scenery_FloatingBalloon and Scenery_Windsock.
Run from the repository root: python3 tools/content/area_airport.py
"""
from builder import Template, bobbing, drifting, floating, leaning, pulsing, random_textures, spinning, turning_sky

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
    """A built-in surface laid over the world every `tiling` metres (0: one copy a face)."""
    fields = {"color": color, "texture": {"asset": "texture/" + texture}}
    if tiling:
        fields["tiling"] = tiling
    return fields


def box(t, name, position, size, look, parent=None):
    fields = look if isinstance(look, dict) else {"color": look}
    return t.add(name, parent=parent, position=position,
                 components=[{"type": "MeshRenderer", "primitive": "Box", "size": list(size), **fields}])


t = Template("Area_Airport")
t.add("Sun", euler=(50, 35, 0), components=[{"type": "Light", "intensity": 1.05}])
turning_sky(t, speed=2)
t.write()

# The level sets the profile; tarmac on top, the front wall and the ends (the pit walls) concrete.
t = Template("Ground_Airport", components=[
    {"type": "MeshRenderer", "primitive": "None", **surface("Asphalt", 6, TARMAC),
     "sideTexture": {"asset": "texture/Concrete"}, "sideColor": WALL},
    {"type": "MeshCollider", "friction": 0.9},
    {"type": "Track", "profile": [[0, 0], [1, 0]], "width": 6, "depth": 7.5}])
t.write()

# A pit seen through a gap: an earth floor (drawn only, the fall volume lies just under it) and
# a concrete back wall up to the grass; the level sets their width to the gap's.
t = Template("Pit_Airport")
box(t, "Floor", (0, -7.4, 0), (1, 1, 6), surface("Earth", 3))
# Just in front of the grass verge's face, its top just under the grass.
box(t, "Wall", (0, -3.53, 3.2), (1, 6.94, 0.5), surface("Concrete", 3, WALL))
t.write()

# Behind the track: a strip of grass, a taxiway with a dashed centre line and blue edge lights on
# posts, then grass up to the hangars. In front, the lower field. Tiles are small enough for the
# world bend to curve them smoothly, and neighbours share corners so the bend opens no gaps.
GRASS = surface("Grass", 6)
t = Template("Backdrop_Airport")
for i, x in enumerate((12, 36)):
    box(t, "GrassVerge_%d" % i, (x, -0.55, 6.5), (24, 1, 7), GRASS)
    box(t, "Taxiway_%d" % i, (x, -0.5, 18), (24, 1, 16), surface("Asphalt", 4, TARMAC))
    for j, z in enumerate((38, 62)):
        box(t, "Grass_%d_%d" % (i, j), (x, -0.55, z), (24, 1, 24), GRASS)
    for j, z in enumerate((-38, -14)):
        box(t, "GrassFront_%d_%d" % (i, j), (x, -6.5, z), (24, 1, 24), GRASS)
for i, x in enumerate((4, 20, 36)):
    box(t, "RunwayStripe_%d" % i, (x, 0.02, 18), (8, 0.06, 0.5), STRIPE)
for i, x in enumerate((10, 34)):
    post = t.add("RunwayLight_%d" % i, position=(x, 0.2, 9.4),
                 components=[{"type": "MeshRenderer", "primitive": "Cylinder", "size": [0.07, 0.4, 0.07],
                              **surface("Metal", 0, [0.55, 0.57, 0.6, 1])}])
    t.add("Lens", parent=post, position=(0, 0.24, 0),
          components=[{"type": "MeshRenderer", "primitive": "Cylinder", "size": [0.16, 0.09, 0.16],
                       "color": [0.3, 0.45, 0.95, 1]}])
t.write()

t = Template("Scenery_Hangar")
box(t, "Hangar", (0, 6, 42), (30, 12, 16), surface("Corrugated", 4, HANGAR))
box(t, "HangarRoof", (0, 12.5, 42), (31, 1.2, 17), surface("Metal", 6, ROOF))
box(t, "HangarDoor", (0, 4.5, 33.9), (20, 9, 0.2), surface("Corrugated", 3, [0.32, 0.34, 0.38, 1]))
random_textures(t, ["HangarDoor"], ["Corrugated", "Metal", "Corrugated"])
t.write()

t = Template("Scenery_Tower")
box(t, "Tower", (0, 11, 28), (4, 22, 4), surface("Concrete", 4, WALL))
box(t, "TowerCab", (0, 23, 28), (7, 3, 7), GLASS)
spinning(t, "TowerRadar", (0, 25.1, 28), (3, 0.4, 0.6), [0.85, 0.85, 0.9, 1], speed=(0, 60, 0))
pulsing(t, "TowerBeacon", (0, 25.8, 28), (0.5, 0.5, 0.5), [1, 0.2, 0.15, 1])
t.write()

PAINT = surface("Metal", 0, [0.93, 0.94, 0.96, 1])
t = Template("Scenery_Plane")
box(t, "PlaneBody", (0, 2.5, 22), (24, 3, 3), PAINT)
box(t, "PlaneWing", (1, 2.2, 22), (6, 0.3, 22), PAINT)
box(t, "PlaneTail", (-11, 5, 22), (3, 4, 0.3), surface("Metal", 0, [0.2, 0.45, 0.85, 1]))
t.write()

t = Template("Scenery_Blimp")
drifting(t, "Blimp", (0, 28, 60), (8, 24, 8), [0.9, 0.9, 0.92, 1], move=(1.5, 0, 0), euler=(0, 0, 90))
t.write()
t = Template("Scenery_Balloon")
bobbing(t, "Balloon", (0, 9, 14), (2.4, 2.4, 2.4), [0.95, 0.3, 0.3, 1])
t.write()
t = Template("Scenery_FloatingBalloon")
floating(t, "Balloon", (0, 10, 16), (2, 2, 2), [0.95, 0.85, 0.2, 1])
t.write()
t = Template("Scenery_Windsock")
leaning(t, "Windsock", (0, 3.5, 5), (0.25, 0.25, 1.4), [1, 0.45, 0.1, 1])
t.write()
