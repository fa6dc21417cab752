"""Writes content/scenes/EndlessRide.json, its track pieces, content/templates/Piece_*.json, and
the spawner that lays them, content/templates/TrackSpawner.json (level descriptions' spawned
sections use it too).

A course laid while it is ridden: after a short run-up, a spawner chains pool-based track pieces
end to start ahead of the rider, easy ones first and, after the switch time, hard ones mixed in.
After PIECES pieces the finish is put at the end of the last one.
Run from the repository root: python3 tools/content/endless_ride.py
"""
import math

import content_dir
from builder import Objects, Template, bobbing, comp, drifting, ref, turning_sky

LENGTH = 40  # every piece starts and ends at height 0, LENGTH metres apart
PIECES = 12
TARMAC = [0.3, 0.31, 0.34, 1]
HARD_TARMAC = [0.36, 0.28, 0.26, 1]


def smooth(points, step=2.0):
    """Cuts long segments so that the world bend curves them."""
    out = [points[0]]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        n = max(1, int((x1 - x0) / step))
        for i in range(1, n + 1):
            t = i / n
            out.append((round(x0 + (x1 - x0) * t, 3), round(y0 + (y1 - y0) * t, 3)))
    return out


def hills(height, waves):
    return [(x, round(height * (1 - math.cos(2 * math.pi * waves * x / LENGTH)) / 2, 3)) for x in range(0, LENGTH + 1, 2)]


def bumps(height, step):
    pts, x, up = [(0, 0), (6, 0)], 6, True
    while x + step < LENGTH - 6:
        x += step
        pts.append((x, height if up else 0))
        up = not up
    return pts + [(LENGTH - 6, 0), (LENGTH, 0)]


EASY = {
    "Flat": [(0, 0), (LENGTH, 0)],
    "Rollers": hills(0.8, 2),
    "Bumps": bumps(0.2, 2.0),
    "Hump": [(0, 0), (12, 0), (20, 1.2), (28, 0), (LENGTH, 0)],
    "LongWave": hills(1.4, 1),
    "Kicker": [(0, 0), (14, 0), (19, 1.0), (20, 1.0), (22, 0), (LENGTH, 0)],
}
HARD = {
    "TableTop": [(0, 0), (8, 0), (14, 2.0), (26, 2.0), (32, 0), (LENGTH, 0)],
    "Steps": [(0, 0), (8, 0), (10, 1.0), (16, 1.0), (18, 2.0), (24, 2.0), (26, 1.0), (30, 1.0), (32, 0), (LENGTH, 0)],
    "BigHills": hills(2.2, 2),
}


def piece(name, profile, color):
    o = Objects()
    root = o.add(name, components=[
        {"type": "MeshRenderer", "primitive": "None", "color": color},
        {"type": "MeshCollider", "friction": 0.9},
        {"type": "Track", "profile": [list(p) for p in smooth(profile)], "width": 6, "depth": 6}])
    o.add("End", parent=root, position=(LENGTH, 0, 0))
    cp = o.add("CheckPoint", parent=root, position=(3, 2, 0),
               components=[{"type": "BoxCollider", "isTrigger": True, "size": [1, 5, 6]}])
    o.add("RespawnPoint", parent=cp, position=(0, -0.8, 0), euler=(0, 90, 0))
    # A marker post on the far side, so pieces can be told apart.
    o.add("Marker", parent=root, position=(1, 1.5, 3.4),
          components=[{"type": "MeshRenderer", "primitive": "Box", "size": [0.2, 3, 0.2], "color": [0.95, 0.85, 0.3, 1]}])
    o.write(content_dir.path("templates/%s.json" % name))
    return {"template": name}


easy = [piece("Piece_Easy_" + n, p, TARMAC) for n, p in EASY.items()]
hard = [piece("Piece_Hard_" + n, p, HARD_TARMAC) for n, p in HARD.items()]

o = Objects()
o.add("GameController", components=[{"type": "GameController", "SoundControllerprefab": {"template": "SoundController"},
                                      "UiPrefab": {"template": "HUD"}}])
o.add("StartPoint", tag="StartSpawnPoint", position=(0, 1.2, 0), euler=(0, 90, 0))
o.add("Sun", euler=(50, 35, 0), components=[{"type": "Light", "intensity": 1.05}])
rig = o.add("CameraRig", position=(0, 2, 0), components=[{"type": "CameraController", "offset": [0, 1.6, 0]}])
o.add("Main Camera", parent=rig, tag="MainCamera", position=(0, 1.0, -12), euler=(9, 0, 0),
      components=[{"type": "Camera", "fieldOfView": 55, "farClipPlane": 600},
                  {"type": "cullFixer"}])
turning_sky(o, speed=3)

o.add("Track_RunUp", components=[{"type": "MeshRenderer", "primitive": "None", "color": TARMAC},
                                 {"type": "MeshCollider", "friction": 0.9},
                                 {"type": "Track", "profile": [[-30, 0], [20, 0]], "width": 6, "depth": 6}])
o.add("FallDownCollider", tag="FallDownCollider", position=(600, -10, 0),
      components=[{"type": "BoxCollider", "isTrigger": True, "size": [1400, 4, 40]}])

# The spawner's parent is the end of the course so far: it starts where the run-up ends.
course_end = o.add("CourseEnd", position=(20, 0, 0))
spawner_template = Template("TrackSpawner", components=[{
    "type": "ObjectCreatorOnScene", "EasyObjects": easy, "HardObjects": hard, "SwitchObjectTime": 14,
    "SelectedGenType": "poolBased", "OwerTag": "Player", "ObjectName": "TrackSpawner",
    "currentSelection": "EndObjectPosition", "DistanceToCreate": 20, "DistanceToStopCreating": 110,
    "CanStartCreatingObjectsAtStart": True, "CreateObjectsOnStartCount": 3}])
spawner_template.write()
spawner = o.place("TrackSpawner", parent=course_end)

# Parked out of sight until the course is long enough.
finish = o.add("Finish", position=(-500, -60, 0), components=[
    {"type": "MeshRenderer", "primitive": "None", "color": TARMAC},
    {"type": "MeshCollider", "friction": 0.9},
    {"type": "Track", "profile": [[0, 0], [12, 0], [20, 1.5], [60, 1.5]], "width": 6, "depth": 6}])
o.add("LevelComplete", parent=finish, position=(30, 4, 0),
      components=[{"type": "BoxCollider", "isTrigger": True, "size": [1, 5, 6]},
                  {"type": "MeshRenderer", "primitive": "Box", "size": [0.3, 4, 6], "color": [1, 1, 1, 0.9]}])
o.add("FinishBanner", parent=finish, position=(30, 6.2, 0),
      components=[{"type": "MeshRenderer", "primitive": "Box", "size": [0.4, 0.6, 6.4], "color": [0.1, 0.1, 0.1, 1]}])
o.add("CourseLength", components=[{"type": "SpawnedCourseEnd", "Creator": comp(spawner, "ObjectCreatorOnScene"),
                                   "PieceCount": PIECES, "Finish": ref(finish)}])

# Scenery along the whole possible course: grass behind and in front of the track, balloons and a
# blimp drifting overhead.
GRASS = [0.36, 0.55, 0.28, 1]
for i, x in enumerate(range(-60, 700, 80)):
    o.add("Grass_%d" % i, position=(x + 40, -0.55, 40), components=[
        {"type": "MeshRenderer", "primitive": "Box", "size": [80, 1, 74], "color": GRASS}])
    o.add("GrassFront_%d" % i, position=(x + 40, -6.5, -26), components=[
        {"type": "MeshRenderer", "primitive": "Box", "size": [80, 1, 48], "color": GRASS}])
for i, x in enumerate(range(40, 640, 90)):
    bobbing(o, "Balloon_%d" % i, (x, 9 + (i % 3), 18 + 4 * (i % 2)), (2.2, 2.2, 2.2),
            [[0.95, 0.3, 0.3, 1], [0.3, 0.5, 0.95, 1], [0.95, 0.85, 0.2, 1]][i % 3], rate=0.9 + 0.1 * (i % 4))
drifting(o, "Blimp", (0, 26, 70), (8, 24, 8), [0.9, 0.9, 0.92, 1], move=(2, 0, 0), euler=(0, 0, 90))

# The riding pace (40 frames a second) and the effects the run's resolution decision allows.
o.add("QualityManager", components=[{"type": "QualityManager"}])
o.write(content_dir.path("scenes/EndlessRide.json"))
