"""Writes content/scenes/Splash.json: the title card and load bar shown while the menu loads.

Run from the repository root: python3 tools/content/splash.py
"""
import math

import content_dir
from builder import Objects, comp, image, rect, text

NIGHT = (0.05, 0.07, 0.13, 1)
GOLD = (1, 0.84, 0.3, 1)
RED = (0.85, 0.12, 0.1, 1)
FULL = dict(stretch=((0, 0), (1, 1)), size=(0, 0))

o = Objects()
root = o.add("SplashCanvas", components=[{"type": "Canvas", "referenceResolution": [1280, 720],
                                          "matchWidthOrHeight": 0.5}])
o.add("Backdrop", root, components=[rect(**FULL), image(NIGHT, catches=False)])
# The title art: a ramp in side view with the name riding over it. The UI turns nothing, so the
# ramp is a wedge: a pie slice of a rectangle centred on its foot, from its right edge up through
# the slope, rising 110 units over its 560, centred under the name on the ground's top.
RISE, RUN = 110, 560
o.add("Ramp", root, components=[rect(pos=(-RUN / 2, -104), size=(2 * RUN, 2 * RISE)), image(
    RED, catches=False, imageType="Filled", fillMethod="Radial360", fillOrigin=1, fillClockwise=False,
    fillAmount=round(math.degrees(math.atan2(RISE, RUN)) / 360, 5))])
o.add("Ground", root, components=[rect(pos=(0, -110), size=(1400, 12)), image((0.2, 0.25, 0.35, 1), catches=False)])
o.add("Title", root, components=[rect(pos=(0, 120), size=(700, 160)), text("BRIO", 140, color=GOLD)])
o.add("Subtitle", root, components=[rect(pos=(0, 20), size=(700, 70)), text("TRIALS", 64)])
o.add("Tagline", root, components=[rect(pos=(0, -170), size=(700, 40)),
                                    text("ramps, gaps and one brave rider", 26, color=(0.7, 0.78, 0.9, 1))])
bar = o.add("LoadBar", root, components=[rect(anchor=(0.5, 0), pos=(0, 90), size=(520, 22)),
                                          image((1, 1, 1, 0.2), catches=False)])
fill = o.add("LoadFill", bar, components=[rect(**FULL), image(GOLD, catches=False, imageType="Filled",
                                                              fillMethod="Horizontal", fillAmount=0)])
o.component(root, {"type": "SplashScreen", "LoadingBar": comp(fill, "Image")})
# The run's one resolution and effects decision, and the menus' pace (30 frames a second).
o.add("ResolutionManager", components=[{"type": "BrioResolutionManager"}])

o.write(content_dir.path("scenes/Splash.json"))
