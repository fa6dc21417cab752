"""Draws levels 4 to 80 of the build list as level descriptions (content/levels/NAME.level) from one
kit of sections, so that skill decides: every level after the first few holds a jump that must be
taken slowly enough to land before a gate and a gap that must be taken fast, so no held key, no
single speed and no rider who lets go before lips finishes; later levels add ledges with drops
that need a lean to land. Each area has its own hazards, and the levels grow longer and harder
within it. Levels 1 to 3 are drawn by hand.

Run from the repository root: python3 tools/content/levels.py, then python3
tools/levels/set_stars.py to set the star times from the skilled rider's runs. A level drawn again
keeps the stars line content/levels/ has for it.
"""
import os
import random
import re

import content_dir

AREAS = [("Airport", "AirportLevel", 1), ("Jungle", "ForestLevel", 21), ("Water", "WaterLevel", 41),
         ("Sky", "SkyLevel", 61)]

# The scenery sets of each area and how far apart each is placed.
SCENERY = {
    "Airport": [("Hangar", 80), ("Tower", 260), ("Plane", 300), ("Windsock", 200), ("Balloon", 240),
                ("FloatingBalloon", 320), ("Blimp", 500)],
    "Jungle": [("JungleTrees", 70), ("JungleRocks", 140), ("JunglePool", 230), ("JungleVines", 190)],
    "Water": [("WaterBoat", 180), ("WaterBuoys", 120), ("WaterIsland", 260), ("WaterJetty", 150)],
    "Sky": [("SkyClouds", 90), ("SkyIsland", 200), ("SkyBalloon", 240), ("SkyWindmill", 280)],
}

# Each area's own hazards, flung across the track as a rider comes (tools/content/areas.py).
HAZARDS = {
    "Airport": ["RollingTyre", "BaggageCart"],
    "Jungle": ["RollingLog", "RollingBoulder"],
    "Water": ["RollingBarrel", "WashedBuoy"],
    "Sky": ["BlownCrate", "FallingStone"],
}

RUNUP = 30


class Course:
    """Track statements laid left to right, with the x and height where the last one ended."""

    def __init__(self):
        self.lines, self.placed, self.checkpoints = [], [], []
        self.x, self.h = -RUNUP, 0.0

    def lay(self, text, length, rise=0.0, comment=""):
        self.lines.append("%-25s # %s" % (text, comment) if comment else text)
        self.x += length
        self.h += rise

    def flat(self, length, comment=""):
        self.lay("flat %g" % length, length, comment=comment)

    def ramp(self, length, height, comment=""):
        self.lay("ramp %s %g %g" % ("up" if height > 0 else "down", length, abs(height)), length, height, comment)

    def gap(self, length, landing, comment=""):
        self.lay("gap %g %g" % (length, round(landing, 2)), length, round(landing, 2) - self.h, comment)

    def place(self, kind, name, at, extra=""):
        self.placed.append("%s %s %.1f%s" % (kind, name, at, extra))


# Sections. Each lays its pieces from where the course is, the first with a comment naming it.
def lip(c, comment):
    """The short steep lip every jump leaves from."""
    c.ramp(2, 0.6, comment)


def slow_jump(c, gap, gate):
    """A jump onto a table with a gate over it `gate` metres past the lip: only a slow lip lands
    before the gate; a fast one flies into it."""
    lip(c, "a slow jump: land before the gate")
    edge = c.x
    c.gap(gap, c.h - 0.3)
    c.flat(gate + 14 - gap)
    c.place("obstacle", "Gate", edge + gate)


def fast_gap(c, gap):
    """A long gap that only a fast lip clears."""
    lip(c, "a fast gap")
    c.gap(gap, c.h - 1.1)
    c.ramp(12, -1)


def kicker(c, height, length):
    c.lay("kicker %g %g" % (height, length), length, comment="a kicker")
    c.flat(30)


def drop(c, height):
    """Up onto a ledge and off its end: a drop to land on both wheels."""
    c.ramp(4 * height, height, "a ledge and a drop of %g m" % height)
    c.flat(10)
    c.lay("drop %g" % height, max(height / 4, 0.5), -height)
    c.flat(20)


def steps_down(c, count, height):
    c.lay("steps down %d %g 8" % (count, height), count * 10, -count * height, "steps down")
    c.flat(12)


def rough(c, length):
    c.lay("bumps %g 0.3 2" % length, length, comment="rough ground")
    c.flat(10)


def hills(c, length, height):
    c.lay("hills %g %g 30" % (length, height), length, comment="rolling hills")
    c.flat(10)


def table(c, height):
    c.ramp(20, height, "a table top")
    c.flat(10)
    c.ramp(30, -height)
    c.flat(10)


def hazard(c, name):
    c.flat(40)
    c.place("hazard", name, c.x - 6)
    c.flat(20)


GATES = [(3, 9), (3, 10), (4, 10)]
FASTS = [14, 15, 16]
KICKERS = [(1.2, 4.8), (1.6, 6.4), (2.2, 8.8)]


def extra_section(area, k, rng):
    """One more section for an area's k-th level (0 first): the later, the more kinds."""
    t = k / 19
    pool = ["kicker", "steps_down", "rough", "hills", "table"]
    if area != "Airport" or k >= 8:
        pool += ["drop", "slow_jump", "fast_gap"]
    kind = rng.choice(pool)
    args = {
        "kicker": lambda: rng.choice(KICKERS),
        "drop": lambda: (round(3 + 2 * t * rng.random(), 1),),
        "slow_jump": lambda: rng.choice(GATES),
        "fast_gap": lambda: (rng.choice(FASTS),),
        "steps_down": lambda: (rng.choice([2, 3]), 0.8),
        "rough": lambda: (rng.choice([12, 20]),),
        "hills": lambda: (rng.choice([40, 60]), rng.choice([1.0, 1.4])),
        "table": lambda: (rng.choice([2.5, 3.5, 4.5]),),
    }[kind]()
    return kind, args


# Seconds the skilled rider is meant to take: the airport's levels 22 to 44 s, the other areas'
# 32 to 56 s after an opening level of 26 s; and the metres a second it covers on average.
def target_seconds(area, k):
    if area == "Airport":
        return 22 + 22 * k / 19
    return 26 if k == 0 else 32 + 24 * (k - 1) / 18


PACE = 15.5


def sections_for(area, k, rng):
    """The sections of an area's k-th level, in order: two slow jumps and a fast gap in every one,
    hazards, and more sections until the level is as long as it is meant to take."""
    t = k / 19
    out = [("slow_jump", rng.choice(GATES)), ("slow_jump", rng.choice(GATES)),
           ("fast_gap", (FASTS[min(len(FASTS) - 1, int(t * len(FASTS)))],))]
    for _ in range(1 + int(t * 2)):
        out.append(("hazard", (rng.choice(HAZARDS[area]),)))
    rng.shuffle(out)
    while lay(out, Course()).x < target_seconds(area, k) * PACE:
        out.insert(rng.randrange(len(out) + 1), extra_section(area, k, rng))
    return out


BUILD = {"slow_jump": slow_jump, "fast_gap": fast_gap, "kicker": kicker, "drop": drop,
         "steps_down": steps_down, "rough": rough, "hills": hills, "table": table, "hazard": hazard}

# Metres of flat between sections, and the gap between checkpoints.
BETWEEN = 40
CHECKPOINT_EVERY = 170


def lay(sections, c):
    """The course: the run-up, each section after a stretch of flat with a checkpoint before it
    once the last is far enough behind, and the run to the finish."""
    c.flat(RUNUP + 30, "the run-up")
    last_checkpoint = 0.0
    for kind, args in sections:
        if c.x - last_checkpoint >= CHECKPOINT_EVERY:
            c.checkpoints.append(c.x + 4)
            last_checkpoint = c.x + 4
        c.flat(BETWEEN)
        BUILD[kind](c, *args)
    c.flat(30)
    return c


# Levels drawn again from another seed: the skilled rider could not finish the first drawing on
# every bike, or (AirportLevel_19) it took longer than the airport's 45 s.
REDRAWN = {19: 2, 24: 1, 26: 1, 32: 1, 35: 1, 50: 1, 56: 2, 66: 1, 67: 1, 72: 1}


def draw(area, prefix, number, k):
    rng = random.Random(number + 1000 * REDRAWN.get(number, 0))
    c = lay(sections_for(area, k, rng), Course())
    finish = c.x
    c.flat(40, "past the finish")
    lines = ["# %s_%d: drawn by tools/content/levels.py" % (prefix, number), "area " + area,
             "stars 60 72 90", "runup %d" % RUNUP, ""]
    lines += c.lines + [""] + c.placed
    lines += ["checkpoint %.1f" % x for x in c.checkpoints]
    lines.append("finish %.1f" % finish)
    for name, every in SCENERY[area]:
        xs = [x for x in range(int(rng.uniform(0, every)) - 20, int(finish) + 20, every)]
        if xs:
            lines.append("scenery %s %s" % (name, " ".join(str(x) for x in xs)))
    return "\n".join(lines) + "\n"


def keep_stars(text, path):
    """The stars line the level has, if it has one."""
    if os.path.exists(path):
        with open(path) as f:
            old = re.search(r"^stars .*$", f.read(), flags=re.M)
        if old:
            return re.sub(r"^stars .*$", old.group(0), text, count=1, flags=re.M)
    return text


def main():
    for area, prefix, first in AREAS:
        for k in range(20):
            number = first + k
            if number <= 3:
                continue
            name = "%s_%d" % (prefix, number)
            text = keep_stars(draw(area, prefix, number, k), os.path.join("content/levels", name + ".level"))
            with open(content_dir.path("levels/%s.level" % name), "w") as f:
                f.write(text)


if __name__ == "__main__":
    main()
