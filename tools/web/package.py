#!/usr/bin/env python3
"""Readies a browser build for serving, after every link: puts the offline worker (stamped with
this build's version), the app manifest and the icons beside the page, and writes a gzip copy
(NAME.gz, with Debian's gzip) of every file worth compressing, which tools/web/serve.py sends to
browsers that accept it. Usage: package.py BUILD_DIR"""
import hashlib
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
GAME = ["brio-trials.html", "brio-trials.js", "brio-trials.wasm", "brio-trials.data"]
BESIDE = ["manifest.json", "icon-192.png", "icon-512.png"]
COMPRESSED = GAME + ["manifest.json", "sw.js"]  # PNG files are compressed already


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    version = hashlib.sha256()
    for name in GAME:
        path = os.path.join(out, name)
        if not os.path.isfile(path):
            sys.exit(f"package.py: {path} is missing: the build did not write it")
        with open(path, "rb") as f:
            version.update(f.read())
    for name in BESIDE:
        shutil.copyfile(os.path.join(HERE, name), os.path.join(out, name))
        with open(os.path.join(HERE, name), "rb") as f:
            version.update(f.read())
    with open(os.path.join(HERE, "sw.js")) as f:
        worker = f.read().replace("@VERSION@", version.hexdigest()[:16])
    with open(os.path.join(out, "sw.js"), "w") as f:
        f.write(worker)
    for name in COMPRESSED:
        # -n leaves the name and time out, so one build always compresses to the same bytes.
        subprocess.run(["gzip", "-9", "-n", "-k", "-f", os.path.join(out, name)], check=True)


if __name__ == "__main__":
    main()
