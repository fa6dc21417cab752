"""Writes content/templates/Bike_0.json: the first bike, its rider and the rider's ragdoll.

Run from the repository root: python3 tools/content/bike_0.py

The bike's own frame: +Z forward, +Y up, +X to the rider's right (the track's depth). Its
wheels are raycast suspensions hanging from WHEEL_Y; the wheel visuals ride on the fork and the
swing arm, which the bike moves from the measured wheel heights (0.29 to 0.56 in its frame).
"""
import math

import content_dir
from builder import Objects, comp, ref
from shapes import digit, disc, helix, rounded, spindle, taper

RED = (0.85, 0.12, 0.1, 1)
DARK = (0.12, 0.12, 0.14, 1)
STEEL = (0.7, 0.72, 0.75, 1)
TYRE = (0.08, 0.08, 0.08, 1)
CHROME = (0.86, 0.88, 0.9, 1)
WHITE = (0.94, 0.94, 0.95, 1)
SUIT = (0.15, 0.3, 0.75, 1)
HELMET = (0.95, 0.8, 0.1, 1)

WHEEL_Y, WHEEL_Z, RADIUS, TRAVEL = 0.56, 0.68, 0.33, 0.27
CENTER_OF_MASS = (0, 0.42, 0)


def tube(paths, radius, color, segments=12):
    return {"type": "MeshRenderer", "primitive": "Tube", "size": [2 * radius, 0, 0], "paths": paths,
            "color": list(color), "segments": segments}


def lathe(profile, color, sweep=360, segments=24):
    m = {"type": "MeshRenderer", "primitive": "Lathe", "profile": profile, "color": list(color), "segments": segments}
    if sweep != 360:
        m["sweep"] = sweep
    return m


def shadow(center, length, radius, strength):
    """A soft shadow on the ground under the part; it fades out 6 m up."""
    return {"type": "BlobShadow", "center": list(center), "length": length, "radius": radius,
            "strength": strength, "fadeHeight": 6}


o = Objects()
bike = o.add("Bike_0", tag="Player", euler=(0, 90, 0), components=[
    {"type": "RigidBody", "mass": 160, "angularDrag": 0.5,
     "constraints": ["FreezePositionZ", "FreezeRotationX", "FreezeRotationY"], "centerOfMass": list(CENTER_OF_MASS)},
    {"type": "BoxCollider", "center": [0, 0.55, 0.05], "size": [0.22, 0.3, 0.95]},
    shadow((0, 0.45, 0), 2 * WHEEL_Z, 0.5, 0.75)])

# The frame: a cradle of round tubes in the paint, closed over the engine and carrying the
# subframe under the seat (x is across the bike, the rails a little apart).
RAIL = 0.026
FRAME_PATHS = [
    rounded([[0, 0.92, 0.54], [0, 0.78, -0.08], [0, 0.72, -0.14], [0, 0.46, -0.13]], 0.08),  # backbone, down to the pivot
    rounded([[0.05, 0.8, 0.57], [0.05, 0.36, 0.36], [0.05, 0.27, 0.1], [0.05, 0.3, -0.1], [0.05, 0.46, -0.13]], 0.08),
    rounded([[-0.05, 0.8, 0.57], [-0.05, 0.36, 0.36], [-0.05, 0.27, 0.1], [-0.05, 0.3, -0.1], [-0.05, 0.46, -0.13]], 0.08),
    rounded([[0.06, 0.72, -0.1], [0.07, 0.74, -0.62]], 0.05),  # subframe rails
    rounded([[0.07, 0.5, -0.14], [0.07, 0.73, -0.56]], 0.05),
    rounded([[-0.06, 0.72, -0.1], [-0.07, 0.74, -0.62]], 0.05),
]
# The frame's object sits at the middle of the cradle, where the bike's colliders have their centre.
FRAME_AT = (0, 0.62, 0.05)
o.add("Frame", bike, position=FRAME_AT, components=[
    tube([[[round(c - f, 4) for c, f in zip(p, FRAME_AT)] for p in path] for path in FRAME_PATHS], RAIL, RED, 10)])
o.add("HeadTube", bike, position=(0, 0.8, 0.575), euler=(-14, 0, 0), components=[lathe(taper(0.18, 0.038, 0.038), RED)])
# The tank: a rounded body along the bike, narrower across than it is tall.
o.add("Tank", bike, position=(0, 0.8, 0.15), euler=(90, 0, 0), scale=(1.05, 1, 0.72),
      components=[lathe([[r, round(y - 0.25, 4)] for r, y in spindle(0.5, 0.13, 0.3)], RED)])
o.add("Seat", bike, position=(0, 0.77, -0.1), euler=(-4, 0, 0), scale=(1.15, 0.42, 1),
      components=[tube([rounded([[0, 0, 0.12], [0, 0.02, -0.12], [0, 0, -0.5]], 0.1)], 0.1, DARK, 14)])
# Engine: the crankcase about the bike's width, and a finned cylinder leaning forward.
o.add("Engine", bike, position=(0, 0.4, 0.06), euler=(0, 0, 90), components=[lathe(disc(0.13, 0.2, 0.03), STEEL)])
fins = [[0, -0.01]]
for k in range(5):
    fins += [[0.075, 0.03 * k], [0.095, 0.03 * k + 0.008], [0.095, 0.03 * k + 0.018], [0.075, 0.03 * k + 0.026]]
fins += [[0.07, 0.16], [0, 0.17]]
o.add("Cylinder", bike, position=(0, 0.5, 0.12), euler=(22, 0, 0), components=[lathe(fins, STEEL, segments=16)])
o.add("RearFender", bike, position=(0, 0.76, -0.45), scale=(1.6, 0.35, 1),
      components=[tube([rounded([[0, 0.02, 0.1], [0, 0.04, -0.2], [0, 0.12, -0.45]], 0.15)], 0.05, RED, 12)])
# Side plates under the seat, where a side view reads them: the bike's number in white.
for name, x in (("NumberPlate", 0.115), ("NumberPlateBack", -0.115)):
    o.add(name, bike, position=(x, 0.68, -0.26), euler=(0, 0, 90), scale=(1, 1, 1.35),
          components=[lathe(disc(0.09, 0.012, 0.004), RED)])
o.add("NumberDigit", bike, components=[tube(digit(1, 0.1, (0.124, 0.68, -0.26)), 0.007, WHITE, 6)])
# The exhaust: a header curling down round the cylinder on the camera's side, and the silencer
# under the seat.
o.add("Exhaust", bike, components=[tube([rounded([[0.02, 0.62, 0.2], [0.1, 0.56, 0.34], [0.12, 0.36, 0.3],
                                                   [0.12, 0.3, 0.08], [0.12, 0.44, -0.2], [0.13, 0.56, -0.36]], 0.08)],
                                        0.026, STEEL, 10)])
o.add("Silencer", bike, position=(0.13, 0.56, -0.36), euler=(-72, 0, 0), components=[lathe(spindle(0.42, 0.06, 0.12), DARK)])
# The bars and the stanchions stay with the frame; the fork's sliders below move with the wheel.
o.add("Handlebar", bike, position=(0, 1.07, 0.5), components=[
    tube([rounded([[-0.3, 0.04, -0.04], [-0.12, 0, 0], [0.12, 0, 0], [0.3, 0.04, -0.04]], 0.06)], 0.016, DARK, 8)])
o.add("ForkTubes", bike, components=[
    tube([[[0.09, 1.0, 0.535], [0.09, 0.62, 0.63]], [[-0.09, 1.0, 0.535], [-0.09, 0.62, 0.63]]], 0.022, CHROME, 10)])
o.add("TripleClamp", bike, position=(0, 0.97, 0.545), euler=(0, 0, 90), scale=(1, 1, 0.5),
      components=[lathe(disc(0.05, 0.24, 0.01), DARK)])


def wheel_collider(name, z):
    # A guard sphere about the suspension's top, so that obstacles meet the bike where its wheels
    # are. The level's ground throws the rider when anything but the wheels strikes it: the
    # sphere stays clear of it on level landings even with the suspension fully in, and meets it
    # when a wheel comes down on a steep wheelie. The stiff spring keeps hard landings off it.
    return o.add(name, bike, position=(0, WHEEL_Y, z), components=[
        {"type": "WheelCollider", "radius": RADIUS, "mass": 15, "suspensionDistance": TRAVEL,
         "suspensionSpring": {"spring": 40000, "damper": 3400, "targetPosition": 0.5},
         "forwardFriction": {"extremumSlip": 0.4, "extremumValue": 1.2, "asymptoteSlip": 0.8,
                             "asymptoteValue": 0.8, "stiffness": 1},
         "sidewaysFriction": {"extremumSlip": 0.2, "extremumValue": 1, "asymptoteSlip": 0.5,
                              "asymptoteValue": 0.75, "stiffness": 1}},
        {"type": "SphereCollider", "radius": 0.25}])


front_wheel = wheel_collider("FrontWheel", WHEEL_Z)
rear_wheel = wheel_collider("RearWheel", -WHEEL_Z)


def wheel_visual(name, parent, position, brake_side):
    """Tyre with a rounded tread, rim, hub, laced spokes and a brake disc; the axle is along X."""
    w = o.add(name, parent, position=position)
    tyre = [[0.255, -0.05], [0.3, -0.062], [0.325, -0.05], [RADIUS, -0.025], [RADIUS, 0.025], [0.325, 0.05],
            [0.3, 0.062], [0.255, 0.05]]
    o.add(name + "Tyre", w, euler=(0, 0, 90), components=[lathe(tyre, TYRE, segments=40)])
    rim = [[0.235, -0.035], [0.255, -0.035], [0.255, -0.035], [0.262, -0.02], [0.262, 0.02], [0.255, 0.035],
           [0.255, 0.035], [0.235, 0.035]]
    o.add(name + "Rim", w, euler=(0, 0, 90), components=[lathe(rim, STEEL, segments=40)])
    o.add(name + "Hub", w, euler=(0, 0, 90), components=[lathe(
        [[0, -0.07], [0.03, -0.07], [0.05, -0.06], [0.05, -0.045], [0.035, -0.04], [0.035, 0.04], [0.05, 0.045],
         [0.05, 0.06], [0.03, 0.07], [0, 0.07]], STEEL, segments=16)])
    spokes = []
    for k in range(16):
        side = 0.05 if k % 2 else -0.05
        a = 2 * math.pi * k / 16
        b = a + (0.5 if k % 4 < 2 else -0.5)  # crossed lacing
        spokes.append([[side, round(0.045 * math.sin(a), 4), round(0.045 * math.cos(a), 4)],
                       [round(side * 0.3, 4), round(0.24 * math.sin(b), 4), round(0.24 * math.cos(b), 4)]])
    o.add(name + "Spokes", w, components=[tube(spokes, 0.005, STEEL, 5)])
    o.add(name + "Disc", w, position=(brake_side, 0, 0), euler=(0, 0, 90), components=[lathe(disc(0.12, 0.006), STEEL)])
    return w


# The fork's sliders ride with the front wheel, whose visual sits at their foot, under the
# stanchions fixed to the frame.
FORK_REST_Y = 0.42
fork = o.add("FrontFork", bike, position=(0, FORK_REST_Y, WHEEL_Z))
o.add("ForkLegs", fork, components=[
    tube([[[0.09, 0.0, 0.0], [0.09, 0.4, -0.1]], [[-0.09, 0.0, 0.0], [-0.09, 0.4, -0.1]]], 0.03, DARK, 12)])
o.add("FrontFender", fork, position=(0, 0.38, 0.0), scale=(1.5, 0.3, 1), components=[
    tube([rounded([[0, -0.1, -0.22], [0, 0.02, -0.04], [0, 0.0, 0.2], [0, -0.08, 0.36]], 0.15)], 0.05, WHITE, 12)])
front_visual = wheel_visual("FrontWheelVisual", fork, (0, 0, 0), 0.07)

arm = o.add("SwingArm", bike, position=(0, 0.44, -0.12), euler=(-2, 0, 0))
o.add("ArmBar", arm, scale=(1, 1.5, 1), components=[
    tube([[[0.075, 0, 0.02], [0.075, 0, -0.6]], [[-0.075, 0, 0.02], [-0.075, 0, -0.6]]], 0.022, STEEL, 10)])
# The shock's spring in the bike's paint, over its damper body.
o.add("Shock", arm, position=(0, 0.02, -0.12), euler=(-30, 0, 0), components=[
    tube([helix([0, 0.02, 0], [0, 0.3, 0], 0.032, 7)], 0.007, RED, 6)])
o.add("ShockBody", arm, position=(0, 0.02, -0.12), euler=(-30, 0, 0),
      components=[lathe(taper(0.32, 0.02, 0.024), CHROME, segments=12)])
rear_visual = wheel_visual("RearWheelVisual", arm, (0, 0, -0.56), 0.07)

# Effects: dust where a wheel lands after a jump, sparks where an obstacle throws the rider.
dust = o.add("Dust", bike, components=[{
    "type": "ParticleSystem", "look": "Soft", "maxParticles": 120, "lifetime": 0.9, "speed": 2.2, "spread": 75,
    "direction": [0, 1, 0], "startSize": 0.35, "endSize": 1.1, "gravity": [0, 0.4, 0], "drag": 2.5, "seed": 11,
    "colors": [[0.8, 0.76, 0.68, 0.75], [0.68, 0.64, 0.57, 0.7], [0.9, 0.87, 0.8, 0.6]]}])
sparks = o.add("Sparks", bike, components=[{
    "type": "ParticleSystem", "look": "Spark", "maxParticles": 120, "lifetime": 0.55, "speed": 6, "spread": 80,
    "direction": [0, 1, 0], "startSize": 0.09, "endSize": 0.04, "gravity": [0, -9.81, 0], "drag": 0.6, "seed": 12,
    "colors": [[1, 0.78, 0.3, 1], [1, 0.55, 0.15, 1], [1, 0.92, 0.6, 1]]}])

probe = o.add("WheelHeightProbe", bike)
center = o.add("CenterOfMass", bike, position=CENTER_OF_MASS)
cam_target = o.add("CamTarget", bike, position=(0, 1.0, 0))

# Rider and ragdoll share one skeleton; the ragdoll's bones carry bodies and joints.
# (name, parent, position, euler, (collider primitive, size, offset), mass, joint)
SEAT = (0, 0.86, -0.2)
BONES = [
    ("Hips", None, SEAT, (0, 0, 0), ("Box", (0.3, 0.16, 0.24), (0, 0, 0)), 10, None),
    ("Torso", "Hips", (0, 0.08, 0), (28, 0, 0), ("Box", (0.32, 0.46, 0.2), (0, 0.23, 0)), 15, "cone"),
    ("Head", "Torso", (0, 0.5, 0), (-20, 0, 0), ("Sphere", (0.26, 0.26, 0.26), (0, 0.12, 0)), 5, "cone"),
    ("ArmL", "Torso", (-0.2, 0.42, 0), (-94, 0, 0), ("Capsule", (0.09, 0.6, 0), (0, -0.28, 0)), 3, "cone"),
    ("ArmR", "Torso", (0.2, 0.42, 0), (-94, 0, 0), ("Capsule", (0.09, 0.6, 0), (0, -0.28, 0)), 3, "cone"),
    ("ThighL", "Hips", (-0.18, -0.02, 0.02), (-75, 0, 0), ("Box", (0.12, 0.4, 0.12), (0, -0.2, 0)), 6, "cone"),
    ("ThighR", "Hips", (0.18, -0.02, 0.02), (-75, 0, 0), ("Box", (0.12, 0.4, 0.12), (0, -0.2, 0)), 6, "cone"),
    ("ShinL", "ThighL", (0, -0.4, 0), (95, 0, 0), ("Box", (0.11, 0.42, 0.11), (0, -0.21, 0)), 4, "hinge"),
    ("ShinR", "ThighR", (0, -0.4, 0), (95, 0, 0), ("Box", (0.11, 0.42, 0.11), (0, -0.21, 0)), 4, "hinge"),
]


# What the rider wears, bone by bone: (part, position, euler, scale, mesh). The first part of a
# bone is its "<bone>Mesh"; the colliders above stay the physics' own simple shapes.
BOOT = (0.93, 0.93, 0.95, 1)
GLOVE = (0.1, 0.1, 0.12, 1)
VISOR = (0.06, 0.07, 0.1, 1)
PANTS = (0.12, 0.2, 0.5, 1)
HELMET_PROFILE = [[0, -0.12], [0.06, -0.125], [0.11, -0.1], [0.135, -0.04], [0.14, 0.02], [0.125, 0.08],
                  [0.085, 0.125], [0, 0.145]]


def limb(length, r_top, r_bottom, color):
    """A limb hanging down its bone's -Y, thicker at the joint it hangs from."""
    return ("", (0, -length, 0), (0, 0, 0), None, lathe(taper(length, r_bottom, r_top), color, segments=14))


LOOK = {
    "Hips": [("", (0, 0, 0), (0, 0, 90), (0.85, 1, 1), {"type": "MeshRenderer", "primitive": "Capsule",
                                                          "size": [0.22, 0.34, 0], "color": list(PANTS)})],
    "Torso": [("", (0, -0.02, 0), (0, 0, 0), (1.05, 1, 0.72), lathe(
                  [[0, 0], [0.13, 0.0], [0.15, 0.1], [0.16, 0.3], [0.165, 0.4], [0.11, 0.49], [0, 0.5]], SUIT)),
              ("Neck", (0, 0.49, 0), (0, 0, 0), None, lathe(taper(0.06, 0.05, 0.045), DARK, segments=12)),
              ("Stripe", (0, 0.28, 0), (0, 0, 0), (1.06, 1, 0.74), lathe(
                  [[0.163, 0], [0.163, 0], [0.165, 0.06], [0.165, 0.06]], HELMET, segments=24))],
    "Head": [("", (0, 0.12, 0), (0, 0, 0), None, lathe(HELMET_PROFILE, HELMET)),
             # The chin guard pushes forward and down; the goggles' dark lens across the face.
             ("ChinGuard", (0, 0.05, 0.07), (-20, 0, 0), (0.85, 0.7, 1), lathe(spindle(0.15, 0.07, 0.45), HELMET, segments=16)),
             ("Visor", (0, 0.13, 0.005), (0, 0, 0), None, lathe(
                 [[0.138, -0.035], [0.146, -0.03], [0.146, 0.025], [0.138, 0.03]], VISOR, sweep=120, segments=16)),
             ("Peak", (0, 0.255, 0.09), (-12, 0, 0), (1, 0.2, 1), lathe(spindle(0.14, 0.09, 0.5), HELMET, segments=16))],
    # Arms bend at the elbow (below the line from shoulder to hand) and end in gloves.
    "ArmL": [("", (0, 0, 0), (0, 0, 0), None, tube([rounded([[0, 0, 0], [0, -0.29, -0.07], [0, -0.55, 0]], 0.06, 5)],
                                                    0.045, SUIT, 12)),
             ("Glove", (0, -0.57, 0), (0, 0, 0), (1, 1.3, 1), {"type": "MeshRenderer", "primitive": "Sphere",
                                                               "size": [0.09, 0.09, 0.09], "color": list(GLOVE)})],
    "ThighL": [limb(0.4, 0.08, 0.058, PANTS)],
    "ShinL": [limb(0.4, 0.056, 0.05, PANTS),
              ("Boot", (0, -0.42, 0), (0, 0, 0), None, lathe(taper(0.2, 0.062, 0.058), BOOT, segments=14)),
              ("Toe", (0, -0.42, 0.07), (90, 0, 0), (0.9, 1, 0.7), lathe(spindle(0.24, 0.06, 0.4), BOOT, segments=14)),
              ("KneePad", (0, -0.02, 0.045), (0, 0, 0), (1, 1.3, 0.7), {"type": "MeshRenderer", "primitive": "Sphere",
                                                                          "size": [0.11, 0.11, 0.11], "color": list(BOOT)})],
}
for side in ("R",):
    for bone in ("Arm", "Thigh", "Shin"):
        LOOK[bone + side] = LOOK[bone + "L"]


def skeleton(prefix, root, physics):
    made = {}
    for name, parent, position, euler, (primitive, size, offset), mass, joint in BONES:
        parts = []
        if physics:
            parts.append({"type": "RigidBody", "mass": mass, "angularDrag": 0.3})
            if primitive == "Box":
                parts.append({"type": "BoxCollider", "center": list(offset), "size": list(size)})
            elif primitive == "Sphere":
                parts.append({"type": "SphereCollider", "center": list(offset), "radius": size[0] / 2})
            else:
                parts.append({"type": "CapsuleCollider", "center": list(offset), "radius": size[0] / 2, "height": size[1]})
            if joint == "cone":
                parts.append({"type": "ConeTwistJoint", "connectedBody": ref(made[parent]), "axis": [0, 1, 0],
                              "twistLimit": 20, "swingLimit1": 45, "swingLimit2": 45})
            elif joint == "hinge":
                parts.append({"type": "HingeJoint", "connectedBody": ref(made[parent]), "axis": [1, 0, 0],
                              "useLimits": True, "minAngle": -10, "maxAngle": 120})
        if parent is None:
            parts.append(shadow((0, 0.2, 0), 0, 0.38, 0.4))
        bone = o.add(prefix + name, made[parent] if parent else root, position=position, euler=euler, components=parts)
        for part, position, euler, scale, look in LOOK[name]:
            o.add(prefix + name + (part or "Mesh"), bone, position=position, euler=euler, scale=scale, components=[look])
        made[name] = bone
    return made


rider = o.add("Rider", bike)
rider_bones = skeleton("", rider, False)
ragdoll = o.add("Ragdoll", bike)
ragdoll_bones = skeleton("RD_", ragdoll, True)


def channel(bone, parameter, rotate=None, move=None, lo=-1, hi=1, trigger=False, hold=1):
    c = {"bone": ref(rider_bones[bone]), "parameter": parameter, "min": lo, "max": hi}
    if trigger:
        c.update(isTrigger=True, hold=hold)
    if rotate:
        c["rotate"] = list(rotate)
    if move:
        c["move"] = list(move)
    return c


# Leaning shifts the hips and pitches the torso with the lean axis, throttle crouches, and the
# "FootDown" trigger puts the right foot (the one towards the camera) on the ground for a moment.
o.component(rider, {"type": "Animator", "blendSpeed": 8, "channels": [
    channel("Hips", "posex", move=(0, 0, 0.12)),
    channel("Torso", "posex", rotate=(16, 0, 0)),
    channel("Head", "posex", rotate=(-15, 0, 0)),
    channel("Hips", "posey", move=(0, -0.08, 0.04), lo=0, hi=1),
    channel("Torso", "posey", rotate=(8, 0, 0), lo=0, hi=1),
    channel("ThighR", "FootDown", rotate=(45, 0, 20), trigger=True, hold=1.2),
    channel("ShinR", "FootDown", rotate=(-80, 0, 0), trigger=True, hold=1.2)]})
o.component(ragdoll, {"type": "RagDollDataCopier", "bodyParts": [
    {"Target": ref(rider_bones[name]), "ReTarget": ref(ragdoll_bones[name])} for name, *_ in BONES]})

# The fork's ends: up at the highest measured wheel, down at the lowest.
o.component(bike, {
    "type": "bikeController",
    "wheelColliders": [comp(front_wheel, "WheelCollider"), comp(rear_wheel, "WheelCollider")],
    "WheelMesh": [ref(front_visual), ref(rear_visual)],
    "teleScopeSuspensionRange": [[0, 0.557, WHEEL_Z], [0, 0.288, WHEEL_Z]],
    "WorldToLocalDumyTrans": ref(probe),
    "centerOfMass": ref(center),
    "FrontSuspensionTrans": ref(fork),
    "RearSuspensionTrans": ref(arm),
    "camTarget": ref(cam_target),
    "CharAnimator": comp(rider, "Animator"),
    "MaxMoveVel": 18, "MaxRearMoveVel": 4, "MaxHeightVelocity": 7,
    "ForwardSpeed": 70, "SpeedMultipler": 3,
    "PlayerObject": ref(rider),
    "RagdollObject": ref(ragdoll)})
o.component(bike, {"type": "BikeEffects", "Dust": comp(dust, "ParticleSystem"), "Sparks": comp(sparks, "ParticleSystem"),
                   "DustCount": 20})


def head_centre():
    """Where the rider's helmet sits in the bike's frame, from the bones' rest pose (pitch about X)."""
    bones = {b[0]: b for b in BONES}
    chain, name = [], "Head"
    while name:
        chain.append(bones[name])
        name = bones[name][1]
    point = list(bones["Head"][4][2])  # the collider's offset in the head's own frame
    for _, _, position, euler, *_ in chain:
        a = math.radians(euler[0])
        y, z = point[1], point[2]
        point = [point[0] + position[0], y * math.cos(a) - z * math.sin(a) + position[1],
                 y * math.sin(a) + z * math.cos(a) + position[2]]
    return point


# The rider's helmet as part of the bike's body: when it strikes the ground (a wrong lean, a
# loop), the level's ground throws the rider as any obstacle does.
o.add("HeadGuard", bike, position=[round(c, 3) for c in head_centre()], components=[
    {"type": "SphereCollider", "radius": BONES[2][4][1][0] / 2}])

o.write(content_dir.path("templates/Bike_0.json"))
