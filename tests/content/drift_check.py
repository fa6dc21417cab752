#!/usr/bin/env python3
"""The generated part of content/ kept true to its scripts: runs every script of tools/content/,
in the order they build on each other, into a scratch folder, and compares each file a script
writes with the one in content/. Prints each difference with the file and the script that writes
it, and exits 1 on any.

    drift_check.py ROOT
"""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

# Scripts in the order they read each other's output (bikes.py reads Bike_0, menu.py the bikes
# and the build list).
SCRIPTS = ["level_kit.py", "areas.py", "levels.py", "endless_ride.py", "hud.py", "bike_0.py", "bikes.py",
           "build_list.py", "menu.py", "splash.py", "sounds.py", "icons.py"]
# The scripts' libraries (Pillow) are Debian packages (tools/packages.txt), installed for Debian's
# interpreter, which a python3 of another installation earlier on the PATH may not see.
SCRIPT_PYTHON = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable
# Folders a script owns whole: a file there that it does not write is stale.
OWNED = {"sounds": "sounds.py"}


def files_under(folder):
    found = set()
    for dirpath, _, names in os.walk(folder):
        for name in names:
            found.add(os.path.relpath(os.path.join(dirpath, name), folder))
    return found


def check(root):
    content = os.path.join(root, "content")
    tools = os.path.join(root, "tools", "content")
    missing = sorted(set(n for n in os.listdir(tools) if n.endswith(".py")) - set(SCRIPTS) -
                     {"builder.py", "content_dir.py", "shapes.py"})
    faults = [f"tools/content/{name}: a content script missing from SCRIPTS in {__file__}" for name in missing]
    scratch = tempfile.mkdtemp(prefix="brio-content-drift-")
    try:
        writer = {}
        for script in SCRIPTS:
            before = files_under(scratch)
            # The same paths as a run from the repository root, with the output in scratch.
            run = subprocess.run([SCRIPT_PYTHON, os.path.join(tools, script), "--out", scratch], cwd=root,
                                 capture_output=True, text=True)
            if run.returncode != 0:
                faults.append(f"tools/content/{script} failed ({run.returncode}): {run.stderr.strip()}")
                continue
            for name in files_under(scratch) - before:
                writer[name] = script
        for name in sorted(writer):
            shipped = os.path.join(content, name)
            made = os.path.join(scratch, name)
            if not os.path.exists(shipped):
                faults.append(f"content/{name}: written by tools/content/{writer[name]} but not in content/")
            elif not filecmp.cmp(shipped, made, shallow=False):
                faults.append(f"content/{name}: differs from what tools/content/{writer[name]} writes")
        for folder, script in OWNED.items():
            for name in sorted(files_under(os.path.join(content, folder))):
                if os.path.join(folder, name) not in writer and name.endswith(".json"):
                    faults.append(f"content/{folder}/{name}: tools/content/{script} no longer writes it")
        if not writer:
            faults.append("the scripts wrote nothing")
        return faults, len(writer)
    finally:
        shutil.rmtree(scratch)


def main():
    faults, count = check(sys.argv[1])
    for line in faults:
        print(line)
    print(f"{len(faults)} difference(s)" if faults else f"the {count} generated files match their scripts")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
