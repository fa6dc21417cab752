"""Sets each level's star times from the skilled rider's clean run on the first bike (or the steady
rider's, where that is faster: the skilled rider waits out swinging arms it has not yet seen
swing).

Run from the repository root after building: python3 tools/levels/set_stars.py [NAME...]

It rides the levels with `brio-levels --rider skilled --json` (and `--rider steady`) and rewrites
the `stars` line of each content/levels/NAME.level whose skilled run finished without a crash:
three stars at the faster clean time rounded up to the second, two and one at the multiples the
level tool uses (riders.h). A level the skilled rider crashed on keeps its times, and is listed.
"""
import json
import math
import re
import subprocess
import sys

TOOL = "build/release/tools/levels/brio-levels"
TWO, ONE = 1.2, 1.5  # as kTwoStarsOver and kOneStarOver


def rides(rider, names):
    return json.loads(subprocess.run([TOOL, "--rider", rider, "--json", "--jobs", "8"] + names,
                                     capture_output=True, text=True).stdout)["levels"]


def main(names):
    steady = {l["level"]: l for l in rides("steady", names)}
    kept = []
    for level in rides("skilled", names):
        path = "content/levels/%s.level" % level["level"]
        if level["result"] != "finished" or level["crashes"] > 0:
            kept.append(level["level"])
            continue
        time, who = level["time"], "skilled"
        other = steady.get(level["level"])
        if other and other["result"] == "finished" and other["crashes"] == 0 and other["time"] < time:
            time, who = other["time"], "steady"
        three = math.ceil(time)
        line = "stars %d %d %d" % (three, math.ceil(three * TWO), math.ceil(three * ONE))
        comment = "# the %s rider takes %.1f s on Bike_0" % (who, time)
        with open(path) as f:
            text = f.read()
        text = re.sub(r"^stars .*$", "%-25s %s" % (line, comment), text, count=1, flags=re.M)
        with open(path, "w") as f:
            f.write(text)
    if kept:
        print("kept, the skilled rider crashed or did not finish: " + " ".join(kept))


if __name__ == "__main__":
    main(sys.argv[1:])
