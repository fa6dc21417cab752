"""Writes the templates every level description is built from (content/templates/):
LevelBase (controller, camera rig, world bend), CheckPoint, Finish, the obstacles Obstacle_*
and the hazards Hazard_*. Each stands where it stands on flat ground at x 0; the level adds the
x and the ground's height. The area looks (Area_*, Ground_*, Pit_*, Backdrop_*, Scenery_*) are
written by the area scripts.
Run from the repository root: python3 tools/content/level_kit.py
"""
from builder import Template, comp, held_ball, surface, swinging_barrier, thrown_ball


def box(size, look, collider=True, **extra):
    parts = [{"type": "MeshRenderer", "primitive": "Box", "size": list(size), **look, **extra}]
    if collider:
        parts.append({"type": "BoxCollider", "size": list(size)})
    return parts


# The rig of every level: the controller, the start point's camera and the world's bend.
t = Template("LevelBase")
t.add("GameController", components=[{"type": "GameController", "SoundControllerprefab": {"template": "SoundController"},
                                     "UiPrefab": {"template": "HUD"}}])
# The rig runs a little ahead of the bike, so the bike stands left of the middle with the track
# ahead in view, and the camera is close enough for the bike to fill about a fifth of the width.
# On the throttle it turns 42 degrees down the track (34 saw 21 m ahead on a 16:9 screen, 1.2 s at
# top speed; 42 sees 50 m, over 2 s for the fastest bike).
rig = t.add("CameraRig", position=(0, 2, 0), components=[{"type": "CameraController", "offset": [1.6, 1.0, 0],
                                                          "FrontRotation": 42}])
t.add("Main Camera", parent=rig, tag="MainCamera", position=(0, 0.3, -6.2), euler=(12, 0, 0),
      components=[{"type": "Camera", "fieldOfView": 55, "farClipPlane": 600, "clearToSky": True,
                   "backgroundColor": [0.55, 0.74, 0.93, 1]}, {"type": "cullFixer"}])
t.add("WorldCurve", components=[{"type": "CurveController", "EndX": 0.0005, "EndY": 0.0003, "SpeedToChange": 0.4,
                                 "TimeToChange": 6, "Distance": 30, "canUpdate": True}])
t.add("RestartKey", components=[{"type": "RestartLevel"}])
# The riding pace (40 frames a second) and the effects the run's resolution decision allows.
t.add("QualityManager", components=[{"type": "QualityManager"}])
t.write()

# A checkpoint: its first child is where a revived bike starts again.
t = Template("CheckPoint", position=(0, 2, 0), components=[
    {"type": "BoxCollider", "isTrigger": True, "size": [1, 5, 6]},
    {"type": "MeshRenderer", "primitive": "Cylinder", "size": [0.15, 4, 0.15], "color": [0.2, 0.8, 0.3, 1]}])
t.add("RespawnPoint", position=(0, -0.8, 0), euler=(0, 90, 0))
t.write()

# The finish: the trigger, a chequered strip across the track under a banner on two posts, open
# in between so that the close camera sees the bike through it, and the celebration.
t = Template("Finish", position=(0, 2, 0), components=[{"type": "BoxCollider", "isTrigger": True, "size": [1, 5, 6]}])
t.add("FinishLine", position=(0, -1.99, 0), components=box((0.8, 0.02, 6), surface("Checker", 0.8), collider=False))
for side, z in (("Near", -3.25), ("Far", 3.25)):
    t.add("FinishPost" + side, position=(0, 0.25, z),
          components=box((0.2, 4.5, 0.2), surface("Metal", 0, (0.9, 0.9, 0.92, 1)), collider=False))
t.add("FinishBanner", position=(0, 2.2, 0), components=box((0.4, 0.6, 6.7), surface("Checker", 0.6), collider=False))
party = t.add("FinishCelebration", position=(1, 2, 0))
fireworks = t.add("Fireworks", parent=party, components=[{
    "type": "ParticleSystem", "look": "Spark", "maxParticles": 600, "lifetime": 1.3, "lifetimeVariation": 0.25,
    "speed": 6.5, "speedVariation": 0.2, "spread": 180, "startSize": 0.3, "endSize": 0.12, "gravity": [0, -2.5, 0],
    "drag": 1.2, "seed": 21,
    "colors": [[1, 0.3, 0.25, 1], [0.35, 1, 0.4, 1], [0.4, 0.6, 1, 1], [1, 0.85, 0.3, 1], [1, 0.45, 0.9, 1]]}])
confetti = t.add("Confetti", parent=party, position=(0, 1.5, 0), components=[{
    "type": "ParticleSystem", "look": "Flake", "maxParticles": 400, "lifetime": 4, "speed": 1.5, "spread": 60,
    "direction": [0, -1, 0], "area": [24, 1, 6], "startSize": 0.26, "endSize": 0.26, "gravity": [0, -3, 0],
    "drag": 1.5, "spinSpeed": 9, "seed": 22,
    "colors": [[0.95, 0.25, 0.3, 1], [0.25, 0.7, 0.95, 1], [1, 0.85, 0.2, 1], [0.4, 0.85, 0.35, 1], [0.9, 0.45, 0.9, 1],
               [1, 1, 1, 1]]}])
t.component(party, {"type": "FinishCelebration", "Fireworks": comp(fireworks, "ParticleSystem"),
                    "Confetti": comp(confetti, "ParticleSystem"), "BurstArea": [14, 4, 3], "Rounds": 10,
                    "SparksPerBurst": 90, "Interval": 0.35})
t.write()


# Obstacles: ride into one and the rider comes off. The crash switches the tagged collider off;
# the solid twin keeps the bike and rider from passing through.
def obstacle(name, size, look, materials=None):
    t = Template("Obstacle_" + name, tag="Obstacle", position=(0, size[1] / 2, 0), components=box(size, look))
    t.add(name + "_Solid", components=[{"type": "BoxCollider", "size": list(size)}])
    if materials:
        # Each copy picks one of its own shared materials, each tinted at random (never the last tint).
        colors, tints = materials
        made = [t.add("Material_%d" % i, components=[{"type": "SharedMaterial", "color": list(c), **surface("Wood")}])
                for i, c in enumerate(colors)]
        refs = [comp(m, "SharedMaterial") for m in made]
        t.add("Tints", components=[{"type": "MeterialcolorChange", "materials": refs, "Colors": tints}])
        t.component(t.root, {"type": "MaterialRandomChanger", "materials": refs})
    t.write()


WOOD = ([(1, 1, 1, 1), (0.82, 0.74, 0.66, 1), (1, 0.9, 0.78, 1)],
        [[1, 1, 1, 1], [1, 0.85, 0.75, 1], [0.85, 0.9, 1, 1], [0.2, 0.2, 0.2, 1]])
obstacle("Crate", (0.9, 0.9, 0.9), surface("Wood"), WOOD)
obstacle("BigCrate", (1.2, 1.2, 1.2), surface("Wood"), WOOD)
obstacle("Barrier", (0.4, 1.0, 2.5), surface("Metal", 0, (0.9, 0.2, 0.15, 1)))
obstacle("Tyres", (0.9, 0.8, 1.8), surface("Metal", 0, (0.15, 0.15, 0.16, 1)))


# A gate: a beam across the track on two posts, its underside GATE_CLEARANCE above the ground. A
# rider on the ground passes under it; one still in the air from a jump before it strikes it, so
# the jump must be taken slowly enough to land first.
GATE_CLEARANCE = 2.4


def gate(name, beam, look, post_look):
    height = beam[1]
    t = Template("Obstacle_" + name, tag="Obstacle", position=(0, GATE_CLEARANCE + height / 2, 0),
                 components=box(beam, look))
    t.add(name + "_Solid", components=[{"type": "BoxCollider", "size": list(beam)}])
    for side, z in (("Near", -beam[2] / 2), ("Far", beam[2] / 2)):
        t.add(name + "Post" + side, position=(0, -GATE_CLEARANCE / 2, z),
              components=box((0.25, GATE_CLEARANCE + height, 0.25), post_look, collider=False))
    t.write()


gate("Gate", (0.6, 2.4, 5.5), surface("Metal", 0, (0.95, 0.75, 0.1, 1)), surface("Metal", 0, (0.3, 0.3, 0.32, 1)))


# Hazards, from the builder's vocabulary, each under one root at the origin.
def hazard(name, build):
    t = Template("Hazard_" + name)
    build(t)
    t.write()


hazard("SwingingBarrier", lambda t: swinging_barrier(t, x=0))
hazard("ThrownBall", lambda t: thrown_ball(t, x=0))
hazard("HeldBall", lambda t: held_ball(t, (0, 0.6, 2.2)))
