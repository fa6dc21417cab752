#!/usr/bin/env python3
"""The layer boundary, read from the sources: every #include of the game folders, of platform/ and
of engine/ must keep to its layer. Game code may name platform/ headers, standard headers and the
headers of the game folders its row of ALLOWED lists; platform/ only itself and standard headers;
engine/ only engine/, platform/ and libraries. No include climbs out with "..", and the engine's
folders include each other without a loop.

    include_check.py ROOT          checks the tree at ROOT; prints each fault, exits 1 on any
    include_check.py --self-test   checks the rules themselves on planted lines
"""
import os
import re
import sys

# Which game folders each game folder may include (besides itself, platform/ and the standard
# library). Lower folders call up through the interfaces of core/ (core/RideHooks.h, core/Menus.h).
ALLOWED = {
    "core": set(),
    "audio": {"core"},
    "riding": {"core", "audio"},
    "autorider": {"core", "riding"},
    "progress": {"core", "audio"},
    "ads": {"core", "audio", "progress"},
    "hud": {"core", "audio", "riding", "autorider", "progress", "ads"},
    "replay": {"core", "audio", "riding", "hud"},
    "run": {"core", "audio", "riding", "hud", "replay"},
    "menus": {"core", "audio", "riding", "progress", "replay"},
    "hazards": {"core"},
    "devtools": {"core"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
STANDARD = re.compile(r"^(experimental/)?[a-z_0-9]+$")  # <vector>, <cstdint>: no folder, no extension


def fault(layer, folder, bracket, path):
    """Why `#include <path>` or "path" is refused in a file of `folder` of `layer`, or None."""
    if ".." in path.split("/"):
        return 'climbs out of its folder with ".."'
    top = path.split("/")[0] if "/" in path else None
    if layer == "game":
        if bracket == "<":
            return None if STANDARD.match(path) else "a library header; game code names only standard headers"
        if top == "platform" or top == folder:
            return None
        if top in ALLOWED:
            return None if top in ALLOWED[folder] else f"{folder}/ may not include {top}/ (see ALLOWED)"
        return "not a platform/ or game-folder header"
    if layer == "platform":
        if bracket == "<":
            return None if STANDARD.match(path) else "a library header in platform/"
        return None if top == "platform" else "platform/ names only platform/ headers"
    if layer == "engine":
        if bracket == "<":
            return None
        return None if top in ("engine", "platform") else "engine code names only engine/ and platform/ headers"
    raise ValueError(layer)


def files_of(root, sub):
    for dirpath, _, names in os.walk(os.path.join(root, sub)):
        for name in sorted(names):
            if name.endswith((".h", ".cpp")):
                yield os.path.join(dirpath, name)


def check(root):
    faults = []
    places = [("platform", "platform", "platform"), ("engine", "engine", "engine")]
    game = os.path.join(root, "game")
    folders = sorted(os.listdir(game))
    for folder in folders:
        if folder not in ALLOWED:
            faults.append(f"game/{folder}/: a game folder missing from ALLOWED in {__file__}")
        places.append(("game", folder, os.path.join("game", folder)))
    engine_pairs = {}  # engine folder -> the engine folders its files include
    for layer, folder, sub in places:
        for path in files_of(root, sub):
            relative = os.path.relpath(path, root)
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    why = fault(layer, folder, m.group(1), m.group(2))
                    if why:
                        faults.append(f"{relative}:{number}: {line.strip()}: {why}")
                    if layer == "engine" and m.group(1) == '"':
                        here, there = engine_folder(relative), engine_folder(m.group(2))
                        if here and there and here != there:
                            engine_pairs.setdefault(here, set()).add(there)
    loop = cycle(engine_pairs)
    if loop:
        faults.append("engine folders include each other in a loop: " + " -> ".join(loop))
    return faults


def engine_folder(path):
    """The folder of engine/ that `path` lies in (engine/scene/lifecycle.h: scene), or None."""
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "engine" else None


def cycle(allowed):
    """A loop in the allowed pairs, as a list of folders, or None."""
    state = {}

    def visit(node, trail):
        state[node] = "open"
        for nxt in sorted(allowed.get(node, ())):
            if state.get(nxt) == "open":
                return trail[trail.index(nxt):] + [nxt] if nxt in trail else [node, nxt]
            if nxt not in state:
                found = visit(nxt, trail + [nxt])
                if found:
                    return found
        state[node] = "done"
        return None

    for start in sorted(allowed):
        if start not in state:
            found = visit(start, [start])
            if found:
                return found
    return None


def self_test():
    cases = [  # layer, folder, include, refused?
        ("game", "riding", '"../engine/settings/open_settings.h"', True),
        ("game", "riding", '"../../engine/settings/open_settings.h"', True),
        ("game", "riding", '"engine/runtime/frame_loop.h"', True),
        ("game", "riding", '"app/backends.h"', True),
        ("game", "riding", "<sqlite3.h>", True),
        ("game", "riding", "<nlohmann/json.hpp>", True),
        ("game", "riding", "<SDL2/SDL.h>", True),
        ("game", "riding", "<math.h>", True),
        ("game", "riding", '"hud/INGameUI.h"', True),
        ("game", "progress", '"menus/LevelButtonCreator.h"', True),
        ("game", "riding", '"bikeController.h"', True),
        ("game", "riding", "<vector>", False),
        ("game", "riding", '"platform/world.h"', False),
        ("game", "riding", '"riding/bikeController.h"', False),
        ("game", "hud", '"riding/bikeController.h"', False),
        ("platform", "platform", "<SDL.h>", True),
        ("platform", "platform", '"platform/ref.h"', False),
        ("engine", "engine", '"riding/bikeController.h"', True),
        ("engine", "engine", '"game/riding/bikeController.h"', True),
        ("engine", "engine", '"app/backends.h"', True),
        ("engine", "engine", '"../game/hud/INGameUI.h"', True),
        ("engine", "engine", "<sqlite3.h>", False),
        ("engine", "engine", '"engine/gl/gl_renderer.h"', False),
    ]
    wrong = []
    for layer, folder, text, refused in cases:
        m = INCLUDE.match("#include " + text)
        if (fault(layer, folder, m.group(1), m.group(2)) is not None) != refused:
            wrong.append(f"{layer} {folder}: #include {text} should be {'refused' if refused else 'allowed'}")
    if cycle({"a": {"b"}, "b": {"c"}, "c": {"a"}}) is None:
        wrong.append("a planted loop a -> b -> c -> a was not found")
    return wrong


def main():
    if sys.argv[1:] == ["--self-test"]:
        wrong = self_test()
    else:
        wrong = check(sys.argv[1])
        loop = cycle(ALLOWED)
        if loop:
            wrong.append("the allowed pairs make a loop: " + " -> ".join(loop))
    for line in wrong:
        print(line)
    print(f"{len(wrong)} fault(s)" if wrong else "includes keep to their layers")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
