#!/usr/bin/env bash
# Builds the browser version into build/web: the libraries once (tools/web/deps.sh), then the
# game with Debian's emscripten, incrementally.
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../.."
export NODE_PATH=/usr/share/nodejs  # Debian's emscripten finds acorn there
tools/web/deps.sh
if [[ ! -f build/web/CMakeCache.txt ]]; then
  emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release >build/web-configure.log 2>&1 \
    || { cat build/web-configure.log >&2; exit 1; }
fi
cmake --build build/web -j"$(nproc)" --target brio-trials
