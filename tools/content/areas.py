"""Writes content/templates/{Area,Backdrop,TrackLook}_<Area>.json and Scenery_<Area>_<Set>.json:
how each of the four areas looks.

What a level takes from its area, and how it places it:
- Area_<Area>: placed once. Its Atmosphere gives the scene its sky (cameras that clear to the
  sky draw the gradient), fog and ambient light; its child Sun carries the Light, turned to the
  sun's angle.
- Backdrop_<Area>: a strip STRIP metres long in x from its origin (its left end), laid end to
  end along the whole course with its origin at height 0 (the course's base ground) and z 0:
  the ground behind the track and the lower ground in front of it.
- Scenery_<Area>_<Set>: one set placed at a point along the course (origin at x, height 0,
  z 0). A set stands behind the track (z beyond 3) or well below it, never on the course.
- TrackLook_<Area>: its root's MeshRenderer fields (color, texture, tiling, sideTexture,
  sideColor) go onto every track piece; its children PitFloor and PitWall carry the same fields
  for the floor and the back wall of a pit under a gap.
The level music follows the level's name (the level controller's table), not these templates.

Scenery stays cheap: a few boxes, cylinders and spheres a set, on the built-in surfaces.
Run from the repository root: python3 tools/content/areas.py
"""
from builder import (Template, bobbing, drifting, floating, leaning, pulsing, random_textures, spinning,
                     surface)

STRIP = 48
TEMPLATES = "content/templates/"


def area(name, sun_euler, sun_color, sun_intensity, ambient, fog_color, fog_start, fog_end, top, horizon, below):
    t = Template("Area_" + name, components=[{
        "type": "Atmosphere", "ambient": ambient, "fog": True, "fogColor": fog_color, "fogStart": fog_start,
        "fogEnd": fog_end, "skyTop": top, "skyHorizon": horizon, "skyBelow": below}])
    t.add("Sun", euler=sun_euler, components=[{"type": "Light", "color": sun_color, "intensity": sun_intensity}])
    return t


def track_look(name, top, side, pit_floor, pit_wall):
    """`top`, `side` (the walls), `pit_floor` and `pit_wall` are surface() fields."""
    root = {"type": "MeshRenderer", "primitive": "None", **top, "sideTexture": side["texture"],
            "sideColor": side["color"]}
    t = Template("TrackLook_" + name, components=[root])
    for part, look in (("PitFloor", pit_floor), ("PitWall", pit_wall)):
        t.add(part, active=False, components=[{"type": "MeshRenderer", "primitive": "Box", **look}])
    return t


def part(t, name, position, size, look, primitive="Box", euler=None, parent=None):
    """A drawn part, no collider; `look` is a colour or surface() fields."""
    fields = look if isinstance(look, dict) else {"color": list(look)}
    return t.add(name, parent=parent, position=position, euler=euler,
                 components=[{"type": "MeshRenderer", "primitive": primitive, "size": list(size), **fields}])


def band(t, name, z0, z1, top, look, rows=1):
    """Ground across the strip from z0 to z1, its surface at height `top`, in `rows` boxes
    front to back (short enough in depth for the world bend to curve it)."""
    depth = (z1 - z0) / rows
    for i in range(rows):
        part(t, "%s_%d" % (name, i) if rows > 1 else name, (STRIP / 2, top - 0.5, z0 + depth * (i + 0.5)),
             (STRIP, 1, depth), look)


# --- Airport: tarmac, grass, a taxiway with its lights, hangars, a tower and planes. ---------

TARMAC = [0.36, 0.37, 0.4, 1]
WALL = [0.78, 0.76, 0.72, 1]
HANGAR = [0.66, 0.7, 0.76, 1]
ROOF = [0.45, 0.5, 0.58, 1]
GLASS = [0.45, 0.7, 0.85, 1]
STRIPE = [0.95, 0.85, 0.3, 1]
PAINT = surface("Metal", 0, [0.93, 0.94, 0.96, 1])


def airport():
    out = [area("Airport", sun_euler=[50, 35, 0], sun_color=[1, 0.96, 0.9, 1], sun_intensity=1.05,
                ambient=[0.45, 0.47, 0.52, 1], fog_color=[0.62, 0.74, 0.86, 1], fog_start=60, fog_end=400,
                top=[0.36, 0.58, 0.86, 1], horizon=[0.66, 0.78, 0.92, 1], below=[0.5, 0.6, 0.55, 1]),
           track_look("Airport", surface("Asphalt", 6, TARMAC), surface("Concrete", 0, WALL), surface("Earth", 3),
                      surface("Concrete", 3, WALL))]

    # Behind the track a grass verge, the taxiway with a dashed centre line and blue edge lights on
    # posts, then grass up to the hangars; in front, the lower field.
    b = Template("Backdrop_Airport")
    grass = surface("Grass", 6)
    band(b, "GrassVerge", 3, 10, -0.05, grass)
    band(b, "Taxiway", 10, 26, 0, surface("Asphalt", 4, TARMAC))
    band(b, "Grass", 26, 74, -0.05, grass, rows=2)
    band(b, "GrassFront", -50, -2, -6, grass, rows=2)
    for i in range(3):
        part(b, "Stripe_%d" % i, (8 + 16 * i, 0.02, 18), (8, 0.06, 0.5), STRIPE)
    for i in range(2):
        post = part(b, "Light_%d" % i, (12 + 24 * i, 0.2, 9.4), (0.07, 0.4, 0.07), surface("Metal", 0, [0.55, 0.57, 0.6, 1]),
                    primitive="Cylinder")
        part(b, "Lens", (0, 0.24, 0), (0.16, 0.09, 0.16), [0.3, 0.45, 0.95, 1], primitive="Cylinder", parent=post)
    out.append(b)

    h = Template("Scenery_Airport_Hangar")
    part(h, "Shed", (0, 6, 42), (30, 12, 16), surface("Corrugated", 4, HANGAR))
    part(h, "Roof", (0, 12.5, 42), (31, 1.2, 17), surface("Metal", 6, ROOF))
    part(h, "Door", (0, 4.5, 33.9), (20, 9, 0.2), surface("Corrugated", 3, [0.32, 0.34, 0.38, 1]))
    random_textures(h, ["Door"], ["Corrugated", "Metal", "Corrugated"])
    out.append(h)

    t = Template("Scenery_Airport_Tower")
    part(t, "Shaft", (0, 11, 28), (4, 22, 4), surface("Concrete", 4, WALL))
    part(t, "Cab", (0, 23, 28), (7, 3, 7), GLASS)
    spinning(t, "Radar", (0, 25.1, 28), (3, 0.4, 0.6), [0.85, 0.85, 0.9, 1], speed=(0, 60, 0))
    pulsing(t, "Beacon", (0, 25.8, 28), (0.5, 0.5, 0.5), [1, 0.2, 0.15, 1])
    out.append(t)

    p = Template("Scenery_Airport_Plane")
    part(p, "Body", (0, 2.5, 22), (24, 3, 3), PAINT)
    part(p, "Wing", (1, 2.2, 22), (6, 0.3, 22), PAINT)
    part(p, "Tail", (-11, 5, 22), (3, 4, 0.3), surface("Metal", 0, [0.2, 0.45, 0.85, 1]))
    out.append(p)

    # Things in the air over the field: a blimp crossing, tethered balloons, a windsock.
    s = Template("Scenery_Airport_Sky")
    drifting(s, "Blimp", (0, 28, 60), (8, 24, 8), [0.9, 0.9, 0.92, 1], move=(1.5, 0, 0), euler=(0, 0, 90))
    bobbing(s, "Balloon_0", (30, 9, 14), (2.4, 2.4, 2.4), [0.95, 0.3, 0.3, 1])
    floating(s, "Balloon_1", (70, 10, 16), (2, 2, 2), [0.95, 0.85, 0.2, 1])
    leaning(s, "Windsock", (10, 3.5, 5), (0.25, 0.25, 1.4), [1, 0.45, 0.1, 1])
    out.append(s)
    return out


def main():
    for t in airport():
        name = t.objects[0]["name"]
        t.write(TEMPLATES + name + ".json")


if __name__ == "__main__":
    main()
