"""Writes content/build.json: the scenes in build order. The splash opens the scene after it; the
theme lists load their levels by build index from the first of each area's block (menu.py
reads them from here), so each area's levels stand together and in order.
Run from the repository root, before menu.py: python3 tools/content/build_list.py
"""
import json

import content_dir

AREAS = [("AirportLevel", 1), ("ForestLevel", 21), ("WaterLevel", 41), ("SkyLevel", 61)]
LEVELS = ["%s_%d" % (prefix, n) for prefix, first in AREAS for n in range(first, first + 20)]
SCENES = ["Splash", "MainMenu"] + LEVELS + ["EndlessRide"]

with open(content_dir.path("build.json"), "w") as f:
    f.write(json.dumps({"scenes": SCENES}) + "\n")
