# as_root: sets the array as_root to the prefix that runs a command as root (empty as root, sudo
# otherwise). Sourced by the set-up scripts.
set_as_root() {
  as_root=()
  if [[ $(id -u) != 0 ]]; then
    command -v sudo >/dev/null || { echo "brio: $1; run as root or install sudo" >&2; exit 1; }
    as_root=(sudo)
  fi
}
