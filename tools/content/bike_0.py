"""Writes content/templates/Bike_0.json: the first bike, its rider and the rider's ragdoll.

Run from the repository root: python3 tools/content/bike_0.py

The bike's own frame: +Z forward, +Y up, +X to the rider's right (the track's depth). Its
wheels are raycast suspensions hanging from WHEEL_Y; the wheel visuals ride on the fork and the
swing arm, which the bike moves from the measured wheel heights (0.29 to 0.56 in its frame).
"""
import math

import content_dir
from builder import Objects, comp, ref

RED = (0.85, 0.12, 0.1, 1)
DARK = (0.12, 0.12, 0.14, 1)
STEEL = (0.7, 0.72, 0.75, 1)
TYRE = (0.08, 0.08, 0.08, 1)
SUIT = (0.15, 0.3, 0.75, 1)
HELMET = (0.95, 0.8, 0.1, 1)

WHEEL_Y, WHEEL_Z, RADIUS, TRAVEL = 0.56, 0.68, 0.33, 0.27
CENTER_OF_MASS = (0, 0.42, 0)


def mesh(primitive, size, color):
    m = {"type": "MeshRenderer", "primitive": primitive, "size": list(size), "color": list(color)}
    # Bare metal shows the built-in brushed texture; paint, rubber and cloth stay plain.
    if color == STEEL:
        m["texture"] = {"asset": "texture/Metal"}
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

o.add("Frame", bike, position=(0, 0.62, 0.05), components=[mesh("Box", (0.2, 0.22, 0.8), RED)])
o.add("Tank", bike, position=(0, 0.78, 0.2), components=[mesh("Box", (0.26, 0.16, 0.36), RED)])
o.add("Seat", bike, position=(0, 0.74, -0.22), components=[mesh("Box", (0.24, 0.06, 0.42), DARK)])
o.add("Engine", bike, position=(0, 0.42, 0.02), components=[mesh("Box", (0.2, 0.2, 0.3), STEEL)])
o.add("RearFender", bike, position=(0, 0.8, -0.55), euler=(-12, 0, 0), components=[mesh("Box", (0.14, 0.03, 0.4), RED)])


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


def wheel_visual(name, parent, position):
    w = o.add(name, parent, position=position)
    o.add(name + "Tyre", w, euler=(0, 0, 90), components=[mesh("Torus", (2 * RADIUS, 0.12, 0), TYRE)])
    o.add(name + "Rim", w, euler=(0, 0, 90), components=[mesh("Cylinder", (0.36, 0.05, 0), STEEL)])
    o.add(name + "Spoke", w, components=[mesh("Box", (0.06, 0.06, 0.4), STEEL)])
    return w


# The fork slides between its two ends with the front wheel, whose visual rides at its foot.
FORK_REST_Y = 0.42
fork = o.add("FrontFork", bike, position=(0, FORK_REST_Y, WHEEL_Z))
o.add("ForkLegs", fork, position=(0, 0.3, -0.04), euler=(-14, 0, 0), components=[mesh("Box", (0.2, 0.62, 0.05), STEEL)])
o.add("Handlebar", fork, position=(0, 0.64, -0.12), euler=(0, 0, 90), components=[mesh("Cylinder", (0.04, 0.6, 0), DARK)])
front_visual = wheel_visual("FrontWheelVisual", fork, (0, 0, 0))

arm = o.add("SwingArm", bike, position=(0, 0.44, -0.12), euler=(-2, 0, 0))
o.add("ArmBar", arm, position=(0, 0, -0.28), components=[mesh("Box", (0.18, 0.06, 0.56), STEEL)])
rear_visual = wheel_visual("RearWheelVisual", arm, (0, 0, -0.56))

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
# (name, parent, position, euler, (primitive, size, mesh offset, colour), mass, joint)
SEAT = (0, 0.86, -0.2)
BONES = [
    ("Hips", None, SEAT, (0, 0, 0), ("Box", (0.3, 0.16, 0.24), (0, 0, 0), SUIT), 10, None),
    ("Torso", "Hips", (0, 0.08, 0), (28, 0, 0), ("Box", (0.32, 0.46, 0.2), (0, 0.23, 0), SUIT), 15, "cone"),
    ("Head", "Torso", (0, 0.5, 0), (-20, 0, 0), ("Sphere", (0.26, 0.26, 0.26), (0, 0.12, 0), HELMET), 5, "cone"),
    ("ArmL", "Torso", (-0.2, 0.42, 0), (-94, 0, 0), ("Capsule", (0.09, 0.6, 0), (0, -0.28, 0), SUIT), 3, "cone"),
    ("ArmR", "Torso", (0.2, 0.42, 0), (-94, 0, 0), ("Capsule", (0.09, 0.6, 0), (0, -0.28, 0), SUIT), 3, "cone"),
    ("ThighL", "Hips", (-0.18, -0.02, 0.02), (-75, 0, 0), ("Box", (0.12, 0.4, 0.12), (0, -0.2, 0), SUIT), 6, "cone"),
    ("ThighR", "Hips", (0.18, -0.02, 0.02), (-75, 0, 0), ("Box", (0.12, 0.4, 0.12), (0, -0.2, 0), SUIT), 6, "cone"),
    ("ShinL", "ThighL", (0, -0.4, 0), (95, 0, 0), ("Box", (0.11, 0.42, 0.11), (0, -0.21, 0), DARK), 4, "hinge"),
    ("ShinR", "ThighR", (0, -0.4, 0), (95, 0, 0), ("Box", (0.11, 0.42, 0.11), (0, -0.21, 0), DARK), 4, "hinge"),
]


def skeleton(prefix, root, physics):
    made = {}
    for name, parent, position, euler, (primitive, size, offset, color), mass, joint in BONES:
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
        o.add(prefix + name + "Mesh", bone, position=offset, components=[mesh(primitive, size, color)])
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
    point = list(bones["Head"][4][2])  # the mesh offset in the head's own frame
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
