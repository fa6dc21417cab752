# Debian's source packages for the browser libraries, sourced by tools/web/deps.sh. Functions whose
# output is captured print only their result on stdout; every message goes to stderr.
source "$(dirname "${BASH_SOURCE[0]}")/root.sh"
apt_dir=${BRIO_APT_DIR:-/etc/apt}  # the tests point this at a simulated machine

# Source packages need a deb-src entry; it is added once, next to the deb one.
ensure_sources() {
  apt-get source --print-uris libsdl2 >/dev/null 2>&1 && return 0
  set_as_root "Debian's source packages need a deb-src entry"
  if [[ -f $apt_dir/sources.list.d/debian.sources ]]; then
    echo "brio: adding a deb-src entry for Debian's source packages ($apt_dir/sources.list.d/debian-src.sources)" >&2
    sed 's/^Types: deb$/Types: deb-src/' "$apt_dir/sources.list.d/debian.sources" \
      | "${as_root[@]}" tee "$apt_dir/sources.list.d/debian-src.sources" >/dev/null
  else
    echo "brio: adding deb-src lines for Debian's source packages ($apt_dir/sources.list.d/debian-src.list)" >&2
    grep -E '^deb ' "$apt_dir/sources.list" | sed 's/^deb /deb-src /' \
      | "${as_root[@]}" tee "$apt_dir/sources.list.d/debian-src.list" >/dev/null
  fi
  "${as_root[@]}" apt-get update -qq >&2
}

# fetch PACKAGE PREFIX SRC_DIR: unpacks the source package into SRC_DIR (once) and prints the
# folder whose name starts with PREFIX-.
fetch() {
  local package=$1 prefix=$2 src=$3 dir
  dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$prefix-*" | head -n 1)
  if [[ -z "$dir" ]]; then
    ensure_sources
    (cd "$src" && apt-get source -qq "$package" >/dev/null)
    dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$prefix-*" | head -n 1)
  fi
  [[ -n "$dir" ]] || { echo "brio: could not unpack the source package $package" >&2; exit 1; }
  echo "$dir"
}
