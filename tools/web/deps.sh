#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, Bullet, SQLite, zlib) from Debian's own source
# packages with the emscripten tools, once, into build/web-deps. Nothing is downloaded but
# Debian's source packages; emscripten's ports are never used (they come from the internet).
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../.."

deps=build/web-deps
prefix=$deps/prefix
mkdir -p "$deps/src" "$prefix/lib" "$prefix/include"
deps=$(readlink -f "$deps")
prefix=$(readlink -f "$prefix")
export NODE_PATH=/usr/share/nodejs  # Debian's emscripten finds acorn there

source tools/setup/sources.sh

if [[ ! -f "$prefix/lib/libSDL2.a" ]]; then
  src=$(fetch libsdl2 libsdl2 "$deps/src")
  echo "brio: building SDL2 for the browser (a few minutes, once)" >&2
  emcmake cmake -S "$src" -B "$deps/sdl2-build" -DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >"$deps/sdl2-configure.log" 2>&1 \
    || { tail -n 30 "$deps/sdl2-configure.log" >&2; exit 1; }
  cmake --build "$deps/sdl2-build" -j"$(nproc)" >"$deps/sdl2-build.log" 2>&1 \
    || { tail -n 30 "$deps/sdl2-build.log" >&2; exit 1; }
  cmake --install "$deps/sdl2-build" >/dev/null
fi

if [[ ! -f "$prefix/lib/libBullet.a" ]]; then
  src=$(fetch bullet bullet "$deps/src")
  echo "brio: building Bullet for the browser" >&2
  mkdir -p "$deps/bullet-build" "$prefix/include/bullet"
  for unit in btLinearMathAll btBulletCollisionAll btBulletDynamicsAll; do
    em++ -O2 -std=c++20 -I"$src/src" -c "$src/src/$unit.cpp" -o "$deps/bullet-build/$unit.o" &
  done
  wait
  emar rcs "$prefix/lib/libBullet.a" "$deps"/bullet-build/*.o
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
fi

if [[ ! -f "$prefix/lib/libsqlite3.a" ]]; then
  src=$(fetch sqlite3 sqlite3 "$deps/src")
  echo "brio: building SQLite for the browser" >&2
  if [[ ! -f "$src/sqlite3.c" ]]; then
    (cd "$src" && ./configure --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
  fi
  # One thread, no extensions; rollback journal (WAL needs shared memory the browser lacks).
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -c "$src/sqlite3.c" -o "$deps/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$deps/sqlite3.o"
  cp "$src/sqlite3.h" "$prefix/include/"
fi

if [[ ! -f "$prefix/lib/libz.a" ]]; then
  src=$(fetch zlib zlib "$deps/src")
  echo "brio: building zlib for the browser" >&2
  mkdir -p "$deps/zlib-build"
  for unit in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
    emcc -O2 -c "$src/$unit.c" -o "$deps/zlib-build/$unit.o" &
  done
  wait
  emar rcs "$prefix/lib/libz.a" "$deps"/zlib-build/*.o
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
fi

# Header-only libraries come from the Debian packages the desktop build uses.
mkdir -p "$prefix/include/nlohmann" "$prefix/include/stb"
cp -r /usr/include/nlohmann/. "$prefix/include/nlohmann/"
cp /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h /usr/include/stb/stb_truetype.h "$prefix/include/stb/"
