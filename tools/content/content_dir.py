"""Where the content scripts read what they build on and write what they make: content/ of the
repository (the scripts run from its root), or the folder named by --out DIR, which the drift
test regenerates into."""
import os
import sys


def _folder():
    args = sys.argv[1:]
    if not args:
        return "content"
    if len(args) == 2 and args[0] == "--out":
        return args[1]
    sys.exit("usage: python3 tools/content/%s [--out DIR]" % os.path.basename(sys.argv[0]))


FOLDER = _folder()


def path(relative):
    """content/RELATIVE in the output folder, its folder made."""
    full = os.path.join(FOLDER, relative)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    return full
