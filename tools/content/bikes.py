"""Writes content/templates/Bike_1.json ... Bike_5.json from Bike_0.json, and holds the bike table
the menu shows.

Run from the repository root after bike_0.py: python3 tools/content/bikes.py

Every bike is Bike_0 with its feel scaled by multipliers (mass, wheel torque, speed caps,
suspension), its own paint and number, and its own proportions (tank, silencer, spoked or disc
wheels), so a retune of Bike_0 carries over to all six. The physics shapes are Bike_0's.
"""
import copy
import json

import content_dir
from shapes import digit

# name, paint, price (the same in both shops: the garage's own six prices), and multipliers of
# Bike_0's values:
# mass, torque, top speed, jump (upward speed cap), spring stiffness per kg, damping; and its look:
# tank and silencer size against Bike_0's, and its wheels.
BIKES = [
    dict(name="Scout", paint=(0.85, 0.12, 0.1, 1), price=0,
         mass=1.0, torque=1.0, top=1.0, jump=1.0, stiff=1.0, damp=1.0, tank=1.0, silencer=1.0, wheels="spoked"),
    dict(name="Trail", paint=(0.15, 0.62, 0.25, 1), price=500,
         mass=0.88, torque=1.0, top=1.0, jump=1.05, stiff=1.0, damp=1.0, tank=0.85, silencer=0.9, wheels="spoked"),
    dict(name="Enduro", paint=(0.95, 0.55, 0.1, 1), price=1000,
         mass=1.0, torque=1.15, top=1.06, jump=1.0, stiff=1.1, damp=1.1, tank=1.15, silencer=1.1, wheels="spoked"),
    dict(name="Hopper", paint=(0.2, 0.75, 0.85, 1), price=1500,
         mass=0.85, torque=1.08, top=0.97, jump=1.15, stiff=1.25, damp=1.2, tank=0.8, silencer=0.85, wheels="disc"),
    dict(name="Tanker", paint=(0.35, 0.35, 0.4, 1), price=2000,
         mass=1.3, torque=1.35, top=1.08, jump=0.95, stiff=1.15, damp=1.3, tank=1.35, silencer=1.2, wheels="disc"),
    dict(name="Comet", paint=(0.6, 0.2, 0.8, 1), price=3000,
         mass=0.95, torque=1.35, top=1.15, jump=1.05, stiff=1.05, damp=1.0, tank=1.1, silencer=1.3, wheels="disc"),
]

PAINTED = ("Frame", "HeadTube", "Tank", "RearFender", "NumberPlate", "NumberPlateBack", "Shock")
# A disc wheel's cover in place of the spokes, about the axle like the rim.
DISC_COVER = [[0, -0.045], [0.12, -0.04], [0.245, -0.022], [0.245, -0.022], [0.245, 0.022], [0.245, 0.022],
              [0.12, 0.04], [0, 0.045]]


def read_bike_0():
    with open(content_dir.path("templates/Bike_0.json")) as f:
        return json.load(f)["objects"]


def values(objects):
    """Bike_0's tuning, as the menu needs it for its stat bars and texts."""
    root = objects[0]
    body = next(c for c in root["components"] if c["type"] == "RigidBody")
    ctrl = next(c for c in root["components"] if c["type"] == "bikeController")
    wheel = next(c for o in objects for c in o["components"] if c["type"] == "WheelCollider")
    return dict(mass=body["mass"], torque=ctrl["ForwardSpeed"] * ctrl.get("SpeedMultipler", 3),
                top=ctrl["MaxMoveVel"], jump=ctrl["MaxHeightVelocity"],
                spring=wheel["suspensionSpring"]["spring"], damper=wheel["suspensionSpring"]["damper"])


def derive(objects, index, bike):
    objects = copy.deepcopy(objects)
    name = "Bike_%d" % index
    root = objects[0]
    root["name"] = name
    for c in root["components"]:
        if c["type"] == "RigidBody":
            c["mass"] = round(c["mass"] * bike["mass"], 3)
        elif c["type"] == "bikeController":
            c["ForwardSpeed"] = round(c["ForwardSpeed"] * bike["torque"], 3)
            c["MaxMoveVel"] = round(c["MaxMoveVel"] * bike["top"], 3)
            c["MaxHeightVelocity"] = round(c["MaxHeightVelocity"] * bike["jump"], 3)
    for o in objects:
        for c in o["components"]:
            if c["type"] == "WheelCollider":
                # Springs carry the bike's weight: they scale with its mass as well as its stiffness.
                s = c["suspensionSpring"]
                s["spring"] = round(s["spring"] * bike["mass"] * bike["stiff"], 1)
                s["damper"] = round(s["damper"] * bike["mass"] * bike["damp"], 1)
            elif c["type"] == "MeshRenderer" and o["name"] in PAINTED:
                c["color"] = list(bike["paint"])
        look(o, index, bike, objects)
    return objects


def scaled(o, by):
    t = o.setdefault("transform", {})
    t["scale"] = [round(a * b, 4) for a, b in zip(t.get("scale", [1, 1, 1]), by)]


def look(o, index, bike, objects):
    """The bike's own proportions on Bike_0's parts."""
    name = o["name"]
    if name == "Tank":
        scaled(o, (bike["tank"], 0.9 + 0.1 * bike["tank"], bike["tank"]))
    elif name == "Silencer":
        scaled(o, (1, bike["silencer"], 1))
    elif name == "NumberDigit":
        plate = next(p for p in objects if p["name"] == "NumberPlate")["transform"]["position"]
        o["components"][0]["paths"] = digit(index + 1, 0.1, (plate[0] + 0.009, plate[1], plate[2]))
    elif name.endswith("WheelVisualSpokes") and bike["wheels"] == "disc":
        c = o["components"][0]
        c.update(primitive="Lathe", profile=DISC_COVER, segments=32, color=list(bike["paint"]))
        c.pop("paths")
        o.setdefault("transform", {})["euler"] = [0, 0, 90]


def stats(base, bike):
    """Stat bars (0 to 1) and texts that say how the bike really rides, from its real numbers."""
    top = base["top"] * bike["top"]
    pull = bike["torque"] / bike["mass"]
    stiff = bike["stiff"]
    mass = base["mass"] * bike["mass"]
    springs = "soft" if stiff < 0.95 else "firm" if stiff > 1.15 else "medium"
    return dict(
        percentage=[round(min(1, top / 22), 3), round(min(1, pull / 1.6), 3), round(min(1, stiff / 1.4), 3)],
        info=["Top speed %d m/s" % round(top), "Pull %.2fx, %d kg" % (pull, round(mass)),
              "Springs: %s" % springs])


def write(objects, name):
    with open(content_dir.path("templates/%s.json" % name), "w") as f:
        f.write('{\n  "objects": [\n')
        f.write(",\n".join("    " + json.dumps(o) for o in objects))
        f.write("\n  ]\n}\n")


if __name__ == "__main__":
    bike_0 = read_bike_0()
    for i, bike in enumerate(BIKES[1:], start=1):
        write(derive(bike_0, i, bike), "Bike_%d" % i)
